/*
 * Expresses each vehicle's distance from the start point as a share of the straight
 * start-to-finish length and places the fill and markers by it. A successful Init has to come
 * first: it stores the points and the length, clears the progress and decides whether an opponent
 * is followed. Update then calls Follow for each followed vehicle until Reset, or until the start
 * object is gone.
 */
#include "finish/finish_path.h"

#include "core/global_variables.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"

void FinishPath::Describe(Fields<FinishPath>& f) {
    f("car", &FinishPath::car);
    f("bot", &FinishPath::bot);
    f("point", &FinishPath::point);
    f("pointBot", &FinishPath::pointBot);
    f("progressBar", &FinishPath::progressBar);
    f("distance", &FinishPath::distance);
    f("start", &FinishPath::start);
    f("finish", &FinishPath::finish);
    f("init", &FinishPath::init);
    f("progress", &FinishPath::progress);
    f("progressBot", &FinishPath::progressBot);
    f("pointPosX", &FinishPath::pointPosX);
    f("pointPosXBot", &FinishPath::pointPosXBot);
    f("calculateBot", &FinishPath::calculateBot);
    f.Method("Init", &FinishPath::Init);
    f.Method("Reset", &FinishPath::Reset);
    f.Method("GetPersentParh", &FinishPath::GetPersentParh);
}

// Both checks return before a field is touched, so a refused call leaves the previous state in
// force.
void FinishPath::Init(Transform* startPoint, Transform* finishPoint, bool bonusLevel, bool forcebot) {
    if (!startPoint || !finishPoint) {
        Log::Error("FinishPath-Init-Start or finish point is null");
        return;
    }
    float length = Vector3::Distance(startPoint->position(), finishPoint->position());
    // A zero length would make every progress infinite.
    if (!(length > 0)) {
        Log::Error("FinishPath-Init-Start and finish points coincide");
        return;
    }
    progress = 0;
    progressBot = 0;
    start = startPoint->gameObject();
    finish = finishPoint->gameObject();
    calculateBot = false;
    distance = length;
    init = true;
    ShowBot(false);
    const int level = GlobalVariables::levelOfGame;
    // Levels 5, 10, 15 and so on have an opponent. Level 0 would also pass the modulo test; the
    // lower bound keeps it out.
    if (!bonusLevel && level >= 2 && level % 5 == 0) {
        ShowBot(true);
        calculateBot = true;
    }
    if (forcebot) {
        ShowBot(true);
        calculateBot = true;
    }
}

void FinishPath::Reset() { init = false; }

// The progress is not clamped here: 0.456 gives "46", and a car beyond the finish can give more
// than 100.
std::string FinishPath::GetPersentParh() const { return std::to_string(Mathf::RoundToInt(progress * 100)); }

void FinishPath::Update() {
    GameObject* startObject = start.get();
    if (!init || !startObject) return;
    const Transform* startPoint = startObject->transform();
    pointPosX = Follow(car, startPoint, distance, progress, point);
    if (progressBar) progressBar->SetFillAmount(progress);
    if (calculateBot) pointPosXBot = Follow(bot, startPoint, distance, progressBot, pointBot);
}

float FinishPath::Follow(const Transform* vehicle, const Transform* startPoint, float length, float& value,
                         Transform* marker) {
    if (vehicle) {
        Vector3 at = vehicle->position(), from = startPoint->position();
        // A vehicle behind the start line leaves its progress where it was.
        if (at.x >= from.x) value = Vector3::Distance(from, at) / length;
    }
    // Progress 0.5 puts the marker at 0.5 * 740 - 410 = -40. The clamp holds it at 330 past the
    // finish, while value itself may exceed 1.
    float x = Mathf::Lerp(0, MarkerRun, Mathf::Clamp01(value)) + MarkerLeft;
    if (marker) marker->SetLocalPosition({x, 0, 0});
    return x;
}

void FinishPath::ShowBot(bool show) {
    if (pointBot) pointBot->gameObject()->SetActive(show);
}
