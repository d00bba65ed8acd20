/*
 * Runs a timing game on a ring. Init turns the level's chain of block ids into parallel lists of
 * launch data; Update walks them with pointNumber, launches a PointMove when its interval is over,
 * and passes presses to Tap. Tap looks for a marker inside [min, max]: a hit advances the boost
 * counter, while a miss goes through DestroyPoint, which a marker also calls once it has passed
 * the zone. During the tutorial, two routines slow the game down and bring it back around each
 * accepted tap.
 */
#include "vehicle/tapper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/global_variables.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/scene/templates.h"
#include "platform/store/settings_store.h"
#include "platform/ui/animation.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "vehicle/block_points.h"
#include "vehicle/boost.h"
#include "vehicle/level_block_chain.h"
#include "vehicle/player_controller.h"
#include "vehicle/point_move.h"

void Tapper::Describe(Fields<Tapper>& f) {
    f("boostTime", &Tapper::boostTime);
    f("speedTutorialFactor", &Tapper::speedTutorialFactor);
    f("min", &Tapper::min);
    f("max", &Tapper::max);
    f("playerController", &Tapper::playerController);
    f("boost", &Tapper::boost);
    f("tapZone", &Tapper::tapZone);
    f("tapZoneChangeAngleCurve", &Tapper::tapZoneChangeAngleCurve);
    f("tutorialCurve", &Tapper::tutorialCurve);
    f("tutorialImage", &Tapper::tutorialImage);
    f("pointTemplate", &Tapper::pointTemplate);
    f("parentPoints", &Tapper::parentPoints);
    f("tutorial_BlockPoints", &Tapper::tutorial_BlockPoints);
    f("easy_BlockPoints", &Tapper::easy_BlockPoints);
    f("medium_BlockPoints", &Tapper::medium_BlockPoints);
    f("hard_BlockPoints", &Tapper::hard_BlockPoints);
    f("levelBlockChain", &Tapper::levelBlockChain);
    f("ringObj", &Tapper::ringObj);
    f("tapZoneObj", &Tapper::tapZoneObj);
    f("startGame", &Tapper::startGame);
    f("timer", &Tapper::timer);
    f("activePoints", &Tapper::activePoints);
    f("parseBlockID", &Tapper::parseBlockID);
    f("timeLaunchPoint", &Tapper::timeLaunchPoint);
    f("speedLaunchPoint", &Tapper::speedLaunchPoint);
    f("angleLaunchPoint", &Tapper::angleLaunchPoint);
    f("pointNumber", &Tapper::pointNumber);
    f("newAngle", &Tapper::newAngle);
    f("currentAngle", &Tapper::currentAngle);
    f("thisAnimationObj", &Tapper::thisAnimationObj);
    f("tutorialGame", &Tapper::tutorialGame);
    f("tutorialStep", &Tapper::tutorialStep);
    f("tutorialStepRunning", &Tapper::tutorialStepRunning);
    f("tutorialAccessTap", &Tapper::tutorialAccessTap);
    f("timerTutorialStep", &Tapper::timerTutorialStep);
    f("timerTutorialFactor", &Tapper::timerTutorialFactor);
    f("changeTapZoneTimer", &Tapper::changeTapZoneTimer);
    f.Method("StartGame", &Tapper::StartGame);
    f.Method("StopGame", &Tapper::StopGame);
    f.Method("Tap", &Tapper::Tap);
}

void Tapper::Start() {
    // The game sits in a level scene and cannot name the car of the main scene it lands beside.
    if (!playerController) playerController = World::Current()->FindObjectOfType<PlayerController>();
    if (!thisAnimationObj) thisAnimationObj = GetComponent<Animation>();
    // newAngle starts at 0, so 20 counts as a change and the zone opens even before the first
    // launch.
    SetNewMinMaxTapZone(20);
    Init();
}

void Tapper::Init() {
    if (SettingsStore::GetInt(kTutorialKey) != 1) tutorialGame = true;
    activePoints.clear();
    timeLaunchPoint.clear();
    speedLaunchPoint.clear();
    directionLaunchPoint.clear();
    angleLaunchPoint.clear();
    pointNumber = 0;
    speedTutorialFactor = 1;

    parseBlockID.clear();
    const size_t chains = levelBlockChain ? levelBlockChain->blockChain.size() : 0;
    if (chains > 0) {
        const int wanted = GlobalVariables::levelOfGame - 1;
        // Level 1 takes chain 0, level 2 chain 1 and so on; a level without a chain of its own
        // gets a random one.
        const size_t index = wanted >= 0 && static_cast<size_t>(wanted) < chains
                                 ? static_cast<size_t>(wanted)
                                 : static_cast<size_t>(Random::Range(0, static_cast<int>(chains)));
        const std::string& chain = levelBlockChain->blockChain[index];
        size_t from = 0;
        // Splits the chain at its colons: "M:H" gives "M" and "H", and a chain without a colon
        // gives a single id. An empty piece is kept as an id and later counts as an easy block.
        for (;;) {
            const size_t colon = chain.find(':', from);
            parseBlockID.push_back(chain.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
            if (colon == std::string::npos) break;
            from = colon + 1;
        }
    } else {
        parseBlockID.push_back("");  // no chains: easy blocks throughout
    }

    // The tutorial block has to go in first, since launches follow the order of the lists. Its
    // direction is fixed by the content, while the other blocks draw theirs at random.
    if (tutorialGame && tutorial_BlockPoints) AppendPoints(*tutorial_BlockPoints, tutorial_BlockPoints->forward);
    for (const std::string& id : parseBlockID) AppendBlock(id);
}

void Tapper::AppendBlock(const std::string& id) {
    // Only "M" and "H" select a pool of their own; any other id, the empty one included, means
    // easy.
    const std::vector<BlockPoints*>* pool = id == "M" ? &medium_BlockPoints : id == "H" ? &hard_BlockPoints : &easy_BlockPoints;
    // A pool left empty in the content falls back to the easy blocks rather than to no markers.
    if (pool->empty()) pool = &easy_BlockPoints;
    if (pool->empty()) return;
    BlockPoints* block = (*pool)[static_cast<size_t>(Random::Range(0, static_cast<int>(pool->size())))];
    // Drawn once per block, so the markers of one block run the same way.
    const bool forward = Random::Range(0, 100) > 50;
    if (block) AppendPoints(*block, forward);
}

void Tapper::AppendPoints(const BlockPoints& block, bool forward) {
    // The four lists grow together and share one index, so an entry must be added to each of them.
    // The times are gaps since the previous launch, not absolute times: 2, 1, 1 launches at 2, 3
    // and 4 seconds.
    for (float interval : block.pointTime) {
        timeLaunchPoint.push_back(interval);
        speedLaunchPoint.push_back(block.speedBlock);
        directionLaunchPoint.push_back(forward);
        angleLaunchPoint.push_back(block.angle);
    }
}

void Tapper::SetNewMinMaxTapZone(int32_t angle) {
    // Each launch asks for its block's angle again; without this check every marker of a block
    // would restart the blend.
    if (angle == newAngle) return;
    newAngle = angle;
    changeTapZoneTimer = 0;
    StartRoutine(ZoneWidth());
}

Routine Tapper::ZoneWidth() {
    while (changeTapZoneTimer < 1) {
        // At 0.3 a second the blend lasts a little over three seconds. Each step starts from the
        // angle already reached, not from the angle at the start, so the steps compound.
        changeTapZoneTimer += Time::deltaTime * 0.3f;
        currentAngle = Mathf::Lerp(currentAngle, static_cast<float>(newAngle), tapZoneChangeAngleCurve.Evaluate(changeTapZoneTimer));
        ShowZone();
        co_await Wait::Frames{1};
    }
}

void Tapper::ShowZone() {
    if (tapZone) {
        // currentAngle is a half-width: 20 fills 20/180 of the circle, an arc of 40 degrees, and
        // the image is turned by half that arc.
        tapZone->SetFillAmount(currentAngle / 180);
        tapZone->transform()->SetLocalRotation(Quaternion::Euler(0, 0, currentAngle));
    }
    // The rounding widens the window: 20 gives 160 to 200, and 20.5 gives 160 to 201.
    min = 180 - static_cast<int32_t>(std::floor(currentAngle));
    max = 180 + static_cast<int32_t>(std::ceil(currentAngle));
}

void Tapper::Update() {
    if (!startGame || boostTime) return;

    // The flag stays set until a tap is accepted, so one step's routine is started once and not
    // again every frame.
    if (tutorialGame && !tutorialStepRunning) {
        tutorialStepRunning = true;
        StartRoutine(TutorialStep(tutorialStep == 0 ? kFirstTutorialDelay : kNextTutorialDelay));
    }

    // When the schedule runs out, a random id of the level's chain supplies another block, so the
    // markers keep coming. This has to precede the launch check, which reads the next entry.
    if (static_cast<size_t>(pointNumber) >= timeLaunchPoint.size() && !parseBlockID.empty())
        AppendBlock(parseBlockID[static_cast<size_t>(Random::Range(0, static_cast<int>(parseBlockID.size())))]);

    // PointMove scales its own clock by the same factor, so launches and sweeping markers slow
    // down together.
    timer += Time::deltaTime * speedTutorialFactor;
    if (static_cast<size_t>(pointNumber) < timeLaunchPoint.size() && timer >= timeLaunchPoint[static_cast<size_t>(pointNumber)])
        LaunchPoint();

    if (TapPressed()) Tap();
}

void Tapper::LaunchPoint() {
    const size_t k = static_cast<size_t>(pointNumber);
    std::string error;
    GameObject* go = Templates::Instantiate(pointTemplate, parentPoints, &error);
    PointMove* point = go ? go->GetComponent<PointMove>() : nullptr;
    if (go && !point) error = "template '" + pointTemplate + "' has no PointMove";
    // A failed launch still uses up its entry below, so the error is logged once per entry rather
    // than on every frame.
    if (!point) {
        Log::Error(gameObject()->Path() + ": Tapper.pointTemplate: " + error);
    } else {
        // Named by launch, so each marker on the ring has a path of its own.
        go->name = "Point" + std::to_string(pointNumber);
        go->transform()->SetLocalPosition(Vector3::zero);
        go->transform()->SetLocalScale(Vector3::one);
        go->SetActive(true);
        point->StartPoint(directionLaunchPoint[k], this, static_cast<float>(speedLaunchPoint[k]));
        activePoints.push_back(point);
    }
    // The interval is subtracted instead of zeroing the timer, which keeps the schedule from
    // drifting: 1.52 seconds against an interval of 1.5 leaves 0.02 for the next marker.
    timer -= timeLaunchPoint[k];
    SetNewMinMaxTapZone(angleLaunchPoint[k]);
    ++pointNumber;
}

bool Tapper::TapPressed() {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    // The mouse's other buttons tap while the left one holds the throttle; so do Enter and the pad.
    return Input::GetMouseButtonDown(1) || Input::GetMouseButtonDown(2) || Input::GetKeyDown(KeyCode::Return) ||
           Input::GetGamepadButtonDown(GamepadButton::A);
}

void Tapper::Tap() {
    if (tutorialGame) {
        // Until TutorialStep has finished its slowdown, a tap is dropped entirely and does not
        // even count as a miss.
        if (!tutorialAccessTap) return;
        if (tutorialImage) tutorialImage->alpha = 0;
        tutorialStepRunning = false;
        tutorialAccessTap = false;
        StartRoutine(TutorialSpeedReturn());
        tutorialStep += 1;
        // The third accepted tap ends the tutorial, whether it hits or misses, and stores that so
        // Init no longer arms it.
        if (tutorialStep > 2) {
            tutorialGame = false;
            SettingsStore::SetInt(kTutorialKey, 1);
        }
    }

    auto inWindow = [this](const PointMove* p) {
        // Backward markers have negative angles; the absolute value lets one window serve both
        // directions, so -170 is judged as 170.
        const float a = std::fabs(p->rotationValue);
        return a >= static_cast<float>(min) && a <= static_cast<float>(max);
    };
    // The list runs oldest first, so when several markers are in the zone the oldest one is taken.
    auto hit = std::find_if(activePoints.begin(), activePoints.end(), inWindow);
    if (hit == activePoints.end()) {
        DestroyPoint();
        return;
    }
    (*hit)->DestroyPoint(false);
    // The marker destroys itself once it has faded, so it must leave the list now or the pointer
    // would dangle.
    activePoints.erase(hit);
    // When the step completes the counter, the game halts and the remaining markers fade in white,
    // not as misses. The signal comes last, so its listeners find the game already stopped and the
    // list empty.
    if (boost && boost->AddStep()) {
        boostTime = true;
        startGame = false;
        for (PointMove* p : activePoints) p->DestroyPoint(false);
        activePoints.clear();
        boostCompleted.Emit();
    }
}

void Tapper::DestroyPoint() {
    // The counter is emptied and the game shakes even when no marker is on the ring, as after a
    // tap made too early.
    if (boost) boost->ResetBooster(true);
    Shake();
    if (!activePoints.empty()) {
        activePoints.front()->DestroyPoint(true);
        activePoints.erase(activePoints.begin());
    }
}

void Tapper::Shake() {
    for (Animation* a : {thisAnimationObj, ringObj, tapZoneObj}) {
        if (!a) continue;
        // Stopping first lets a second miss restart an animation that is still playing.
        a->Stop();
        a->PlayDefault();
    }
}

Routine Tapper::TutorialStep(float delay) {
    co_await Wait::Seconds{delay};
    timerTutorialStep = 1;
    // The timer runs from 1 down to 0 in one second, so the speed curve is read backward. The
    // hint's curve input is 2 - 2t: 0 at the start, 1 halfway and 2 at the end.
    while (timerTutorialStep > 0) {
        timerTutorialStep -= Time::deltaTime;
        speedTutorialFactor = tutorialCurve.Evaluate(timerTutorialStep);
        if (tutorialImage) tutorialImage->alpha = tapZoneChangeAngleCurve.Evaluate(1 - (2 * timerTutorialStep - 1));
        co_await Wait::Frames{1};
    }
    tutorialAccessTap = true;
}

Routine Tapper::TutorialSpeedReturn() {
    timerTutorialFactor = 0;
    while (timerTutorialFactor < 1) {
        // Reads the same curve forward, undoing the slowdown in a fifth of a second. Plain frame
        // time is used, so the return is not slowed by the factor it is changing.
        timerTutorialFactor = Mathf::Clamp01(timerTutorialFactor + Time::deltaTime * 5);
        speedTutorialFactor = tutorialCurve.Evaluate(timerTutorialFactor);
        co_await Wait::Frames{1};
    }
}
