/*
 * Turns a finger, keys or a gamepad trigger into the throttle and hands it to the vehicle, the
 * tachometer, the engine sound and the help. StartGame chooses between sliding and steering; in
 * each frame of a race that mode may write newPower, the target, and Update then eases power
 * towards it. Everything downstream reads power, not the target. The easing, the pedal's fade and
 * the haptics also run outside a race, which lets the throttle close smoothly after StopGame.
 * systemVolume is shared by all instances and mutes the haptics during an ad.
 */
#include "vehicle/accelerator.h"

#include <algorithm>

#include "audio/engine_sound.h"
#include "platform/engine/screen.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/ad_mediator.h"
#include "vehicle/player_controller.h"
#include "vehicle/system_help.h"
#include "vehicle/tachometer.h"

namespace {

// The throttle never asks the vehicle for a speed limit; only the gearbox does.
constexpr float kNoSpeedLimit = 100000;

// The variable exists only so that the registration runs during static initialisation.
const bool kStaticsRegistered = Statics::Register([] { Accelerator::systemVolume = 1; });

}  // namespace

// The local static connects on the first call, and later calls add no second connection. The
// handler touches only the static volume, so it needs no living Accelerator.
void Accelerator::FollowAdPauses() {
    static Connection following =
        AdMediator::pausedForAd.Connect([](bool paused) { systemVolume = paused ? 0 : 1; });
}

void Accelerator::Describe(Fields<Accelerator>& f) {
    f("maximumOffsetInchDistance", &Accelerator::maximumOffsetInchDistance);
    f("canvasRT", &Accelerator::canvasRT);
    f("showPedalAnimationCurve", &Accelerator::showPedalAnimationCurve);
    f.Static("systemVolume", &Accelerator::systemVolume);
    f("playerController", &Accelerator::playerController);
    f("tachometer", &Accelerator::tachometer);
    f("systemHelp", &Accelerator::systemHelp);
    f("pedal", &Accelerator::pedal);
    f("AHAP", &Accelerator::AHAP);
    f("rumbleWaveform", &Accelerator::rumbleWaveform);
    f("engineSound", &Accelerator::engineSound);
    f("isPlayingGame", &Accelerator::isPlayingGame);
    f("startTouchPosition", &Accelerator::startTouchPosition);
    f("currentTouchPosition", &Accelerator::currentTouchPosition);
    f("distance", &Accelerator::distance);
    f("newPower", &Accelerator::newPower);
    f("power", &Accelerator::power);
    f("showingPedal", &Accelerator::showingPedal);
    f("showingPedalTimer", &Accelerator::showingPedalTimer);
    f("pedalAlpha", &Accelerator::pedalAlpha);
    f("pedalImage", &Accelerator::pedalImage);
    f("setHaptic", &Accelerator::setHaptic);
    f("timerHaptic", &Accelerator::timerHaptic);
    f("controllerSlide", &Accelerator::controllerSlide);
    f("controllerRule", &Accelerator::controllerRule);
    f("ruleController", &Accelerator::ruleController);
    f("startTouchPositionX", &Accelerator::startTouchPositionX);
    f("powerByRule", &Accelerator::powerByRule);
    f("ruleAngle", &Accelerator::ruleAngle);
    f("previousRuleAngle", &Accelerator::previousRuleAngle);
    f.Method("StartGame", &Accelerator::StartGame);
    f.Method("StopGame", &Accelerator::StopGame);
    f.Method("GetPower", &Accelerator::GetPower);
}

// Bands are an eighth wide and include their lower bound: 0.125 already gives id 1, and 0.3 gives
// id 2. The top two ids are not in order: 0.8 gives id 7 with the longer pause, and 0.875 or more
// gives id 6. The ids index AHAP and rumbleWaveform, so those lists must keep the same order.
Accelerator::HapticBand Accelerator::HapticBandFor(float p) {
    if (p < 0.125f) return {0, 0.2f};
    if (p < 0.25f) return {1, 0.2f};
    if (p < 0.375f) return {2, 0.2f};
    if (p < 0.5f) return {3, 0.2f};
    if (p < 0.625f) return {4, 0.2f};
    if (p < 0.75f) return {5, 0.2f};
    if (p < 0.875f) return {7, 0.28f};
    return {6, 0.2f};
}

void Accelerator::OnEnable() {
    if (playerController) playerController->ResetDeep();
}

void Accelerator::Start() {
    // The race HUD is a template of its own and cannot name the vehicle of the scene it lands in.
    if (!playerController) playerController = World::Current()->FindObjectOfType<PlayerController>();
    if (pedal) pedalImage = pedal->GetComponent<Image>();
    // Armed with no pause pending, so the first Update plays a pulse at once.
    setHaptic = true;
    timerHaptic = 0;
    if (playerController) playerController->SetPower(power, kNoSpeedLimit);
}

void Accelerator::StartGame(bool ruleControllerIsTrue) {
    ruleController = ruleControllerIsTrue;
    isPlayingGame = true;
    Vector3 pointer = Input::mousePosition();
    // This height is the zero point of the slide, so a finger already down and held still asks for
    // half power.
    startTouchPosition = pointer.y;
    // A race started without a finger on the screen (a key, or a swipe already lifted) has no
    // finger to put the pedal under: it waits at its rest place instead of where the pointer was.
    if (Input::GetMouseButton(0))
        PlacePedal(pointer.x, pointer.y);
    else
        PlacePedalAtRest();
    if (playerController) playerController->SetPower(power, kNoSpeedLimit);

    Rigidbody* body = nullptr;
    // The vehicle's own reference is preferred; the component lookup covers a vehicle whose rb is
    // not set.
    if (playerController) body = playerController->rb ? playerController->rb : playerController->GetComponent<Rigidbody>();
    if (ruleControllerIsTrue) {
        controllerRule = true;
        powerByRule = 0;
        if (body) body->constraints = RigidbodyConstraints::None;
        showingPedal = false;
    } else {
        controllerSlide = true;
        // Sliding drives along the track line only, nose along it: with the heading free, a wheel
        // that loses its grip in a trench turns the car across the track and leaves it stuck.
        if (body) body->constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationY;
        showingPedal = true;
    }
}

// Only the target is closed here; power keeps easing to 0 in Update, so the needle, sound and
// vehicle run down instead of dropping. With the key state cleared, a key still held at the next
// start takes the pedal afresh.
void Accelerator::StopGame() {
    keyPower_ = 0;
    keysHold_ = false;
    isPlayingGame = false;
    newPower = 0;
    powerByRule = 0;
    showingPedal = false;
}

void Accelerator::Update() {
    if (isPlayingGame) {
        // The last StartGame chooses the mode; both flags may be left on from earlier races.
        if (ruleController && controllerRule)
            UpdateRule();
        else if (controllerSlide)
            UpdateSlide();
    }

    // Closes a share of the gap each frame: at 0.02 s the share is 0.2, so from 0 towards 1 power
    // reads 0.2, then 0.36.
    power = Mathf::Lerp(power, newPower, Time::deltaTime * 10);
    float c = Mathf::Clamp01(power);
    if (pedal) pedal->transform()->SetLocalRotation(Quaternion::Euler(-50 * c, 15 * c, 5 * c));
    HandOnPower();
    FadePedal();
    UpdateHaptics();
}

void Accelerator::UpdateSlide() {
    Vector3 finger = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        startTouchPosition = finger.y;
        PlacePedal(finger.x, finger.y);
        showingPedal = true;
    }
    if (Input::GetMouseButton(0)) {
        currentTouchPosition = finger.y;
        float max = maximumOffsetInchDistance;
        // Travel is measured in inches, so the same finger movement gives the same throttle on any
        // screen density. With a limit of 0.5 at 200 dpi, 50 pixels up is 0.25 inch and gives
        // 0.75; half an inch down gives 0.
        distance = Mathf::Clamp((currentTouchPosition - startTouchPosition) / ScreenDpi(), -max, max);
        // A travel of zero would divide by zero: the finger's side alone decides then.
        newPower = max > 0 ? (distance + max) / (2 * max) : (distance > 0 ? 1.0f : distance < 0 ? 0.0f : 0.5f);
    }
    if (Input::GetMouseButtonUp(0)) {
        newPower = 0;
        showingPedal = false;
    }
    // The release frame is left out as well, so lifting the finger closes the throttle before the
    // keys can take it.
    if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) UpdateKeys();
}

void Accelerator::UpdateKeys() {
    if (Input::GetKeyDown(KeyCode::RightArrow)) keyPower_ = Mathf::Clamp01(keyPower_ + kKeyStep);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) keyPower_ = Mathf::Clamp01(keyPower_ - kKeyStep);
    if (Input::GetKeyDown(KeyCode::DownArrow)) keyPower_ = 0;
    const bool full = Input::GetKey(KeyCode::Space) || Input::GetKey(KeyCode::UpArrow);
    const float wanted = full ? 1 : std::max(keyPower_, Input::GetGamepadAxis(GamepadAxis::RightTrigger));
    // Keys only take the pedal while they hold it, and give it back closed; the pedal shows them
    // pressing it at its rest place, clear of the car.
    if (wanted > 0) {
        if (!keysHold_) PlacePedalAtRest();
        newPower = wanted;
        keysHold_ = true;
        showingPedal = true;
    } else if (keysHold_) {
        newPower = 0;
        keysHold_ = false;
        showingPedal = false;
    }
}

// Sideways travel steers while the time held builds up the throttle, so here the finger's height
// has no effect.
void Accelerator::UpdateRule() {
    Vector3 finger = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) startTouchPositionX = finger.x;
    if (Input::GetMouseButton(0)) {
        currentTouchPosition = finger.x;
        // An inch of travel is worth 30 degrees: at 200 dpi, 100 pixels to the right add 15 to the
        // angle kept from the last drag, and the sum is held within 35 either way.
        float angle = (currentTouchPosition - startTouchPositionX) / ScreenDpi() * 30;
        ruleAngle = Mathf::Clamp(angle + previousRuleAngle, -35, 35);
        if (playerController) playerController->rotateWheelRule = -ruleAngle;
        // Grows by 0.2 for each second held, so the target reaches its cap of 0.75 after 3.75 s.
        powerByRule += Time::deltaTime * 0.2f;
        newPower = Mathf::Clamp(powerByRule, 0, 0.75f);
    }
    if (Input::GetMouseButtonUp(0)) {
        newPower = 0;
        powerByRule = 0;
        // Keeps the angle the finger left, so the next drag continues from it instead of jumping
        // back to straight.
        previousRuleAngle = ruleAngle;
    }
}

void Accelerator::PlacePedal(float pointerX, float pointerY) {
    if (!pedal || !canvasRT) return;
    Rect canvas = canvasRT->rect();
    // Pixels become canvas units, shifted by half the canvas and a fixed offset: on a canvas 1000
    // wide, a pointer at mid-screen gives 500 - 650 = -150.
    float x = pointerX / Screen::width * canvas.width - (canvas.width * 0.5f + 150);
    float y = pointerY / Screen::height * canvas.height - (canvas.height * 0.5f + 175);
    pedal->transform()->SetLocalPosition(Vector3(x, y, 0));
}

// The rest place is a fraction of the screen, turned into pixels because PlacePedal expects a
// pointer position.
void Accelerator::PlacePedalAtRest() { PlacePedal(kRestX * Screen::width, kRestY * Screen::height); }

void Accelerator::HandOnPower() {
    if (tachometer) tachometer->SetRotate(power);
    if (playerController) playerController->SetPower(power, kNoSpeedLimit);
    SetEngineSoundPower();
    SystemHelp* help = systemHelp ? systemHelp : SystemHelp::Instance;
    if (help) help->power = power;
}

void Accelerator::SetEngineSoundPower() {
    if (engineSound) engineSound->power = power;
}

// The timer moves between 0 and 1, taking about 0.5 s to show and 0.67 s to hide, and a reversal
// continues from where it stands. Once it has reached or passed its end the colour is left alone.
void Accelerator::FadePedal() {
    bool moved = false;
    if (showingPedal && showingPedalTimer < 1) {
        showingPedalTimer += Time::deltaTime * 2;
        moved = true;
    } else if (!showingPedal && showingPedalTimer > 0) {
        showingPedalTimer -= Time::deltaTime * 1.5f;
        moved = true;
    }
    if (!moved) return;
    pedalAlpha = showPedalAnimationCurve.Evaluate(showingPedalTimer);
    if (pedalImage) pedalImage->color = Color(1, 1, 1, pedalAlpha);
}

// Repeats a pulse followed by its band's pause. The band is chosen when the pulse plays, so a
// throttle change is felt from the next pulse on. Every pause must be above zero, because only a
// running timer arms the next pulse.
void Accelerator::UpdateHaptics() {
    if (timerHaptic > 0) {
        timerHaptic -= Time::deltaTime;
        if (timerHaptic <= 0) setHaptic = true;
    }
    if (!setHaptic) return;
    HapticBand band = HapticBandFor(power);
    timerHaptic = band.pause;
    setHaptic = false;
    PlayHaptic(band.id);
}

void Accelerator::PlayHaptic(int id) { PlayHaptic(AHAP, rumbleWaveform, systemVolume, id); }

void Accelerator::PlayHaptic(const std::vector<std::string>& patterns, const std::vector<HapticRumble>& rumbles,
                             int volume, int id) {
    if (volume <= 0) return;
    static const std::string kNoPattern;
    static const HapticRumble kNoRumble;
    // The two lists may differ in length; an id past the end of one uses an empty entry instead of
    // reading out of range. The id must not be negative.
    const std::string& pattern = id < static_cast<int>(patterns.size()) ? patterns[id] : kNoPattern;
    const HapticRumble& rumble = id < static_cast<int>(rumbles.size()) ? rumbles[id] : kNoRumble;
    Haptics::PlayAdvanced(pattern, "", rumble, false, HapticPreset::LightImpact);
}

// Both drag calculations divide by this, so a density reported as 0 or less is replaced by the
// fallback.
float Accelerator::ScreenDpi() { return Screen::dpi > 0 ? Screen::dpi : kFallbackDpi; }
