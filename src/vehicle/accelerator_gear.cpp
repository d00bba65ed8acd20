/*
 * Turns two shift buttons into the power and speed limit handed to the vehicle on each frame. The
 * state runs in a chain: the shifts and the clock move grow, power eases after grow, and
 * powerByCar follows power in gear or fades in neutral. Update carries the chain through and then
 * feeds the needle, engine sound, hints and haptics, whether or not a race is running. StartGame
 * must come before the clock counts, since the automatic first shift and the rise of the revs wait
 * on isPlayingGame.
 */
#include "vehicle/accelerator_gear.h"

#include <algorithm>

#include "audio/engine_sound.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "vehicle/accelerator.h"
#include "vehicle/player_controller.h"
#include "vehicle/system_help.h"

namespace {

// Before the race the gearbox asks the vehicle for no speed limit, as the finger throttle does.
constexpr float kNoSpeedLimit = 100000;

// Gives Statics a way to put systemVolume back to 1, as a static keeps its value when the
// component objects go.
const bool kStaticsRegistered = Statics::Register([] { AcceleratorGear::systemVolume = 1; });

}  // namespace

void AcceleratorGear::Describe(Fields<AcceleratorGear>& f) {
    f.Static("systemVolume", &AcceleratorGear::systemVolume);
    f("buttonPlus", &AcceleratorGear::buttonPlus);
    f("buttonMinus", &AcceleratorGear::buttonMinus);
    f("textGear", &AcceleratorGear::textGear);
    f("curveGear", &AcceleratorGear::curveGear);
    f("playerController", &AcceleratorGear::playerController);
    f("AHAP", &AcceleratorGear::AHAP);
    f("rumbleWaveform", &AcceleratorGear::rumbleWaveform);
    f("engineSound", &AcceleratorGear::engineSound);
    f("arrow", &AcceleratorGear::arrow);
    f("arrowShadow", &AcceleratorGear::arrowShadow);
    f("hardPowerMultiplierCurve", &AcceleratorGear::hardPowerMultiplierCurve);
    f("hardPowerRotateCurve", &AcceleratorGear::hardPowerRotateCurve);
    f("gear", &AcceleratorGear::gear);
    f("isPlayingGame", &AcceleratorGear::isPlayingGame);
    f("power", &AcceleratorGear::power);
    f("powerByCar", &AcceleratorGear::powerByCar);
    f("setHaptic", &AcceleratorGear::setHaptic);
    f("timerHaptic", &AcceleratorGear::timerHaptic);
    f("rotate", &AcceleratorGear::rotate);
    f("addRotate", &AcceleratorGear::addRotate);
    f("timerAddRotate", &AcceleratorGear::timerAddRotate);
    f("timerStart", &AcceleratorGear::timerStart);
    f("gate", &AcceleratorGear::gate);
    f("gateWait", &AcceleratorGear::gateWait);
    f("timerWait", &AcceleratorGear::timerWait);
    f("maxLimitSpeed", &AcceleratorGear::maxLimitSpeed);
    f("grow", &AcceleratorGear::grow);
    f.Method("StartGame", &AcceleratorGear::StartGame);
    f.Method("StopGame", &AcceleratorGear::StopGame);
    f.Method("ButtonPlus", &AcceleratorGear::ButtonPlus);
    f.Method("ButtonMinus", &AcceleratorGear::ButtonMinus);
}

std::string AcceleratorGear::GearText(int g) { return g == 0 ? "N" : std::to_string(g); }

void AcceleratorGear::Start() {
    // The interface is a template of its own and cannot name the vehicle of the scene it lands in.
    if (!playerController) playerController = World::Current()->FindObjectOfType<PlayerController>();
    // Armed here so that the first Update plays a pulse at once.
    setHaptic = true;
    timerHaptic = 0;
    if (playerController) playerController->SetPower(power, kNoSpeedLimit);
    if (buttonPlus) buttonPlus->AddListener([this] { ButtonPlus(); });
    if (buttonMinus) buttonMinus->AddListener([this] { ButtonMinus(); });
}

void AcceleratorGear::StartGame() {
    // Set directly rather than through ShowGear, whose limit for neutral is 0; the 10 holds until
    // the first shift, which brings it down to 5.
    maxLimitSpeed = kStartSpeedLimit;
    timerStart = 0;
    gate = false;
    gear = 0;
    isPlayingGame = true;
    // The last race may have ended in any gear; the display must not show it over neutral.
    if (textGear) textGear->SetText(GearText(gear));
    if (playerController) playerController->SetPower(power, kNoSpeedLimit);
}

void AcceleratorGear::StopGame() {
    isPlayingGame = false;
    // Only the target drops to 0; Update still runs, so the needle and sound glide down instead of
    // snapping.
    grow = 0;
}

void AcceleratorGear::ButtonPlus() {
    if (gear >= kTopGear) return;
    // Read before the shift changes anything, and from the eased power the needle shows, not from
    // grow.
    const float pulse = curveGear.Evaluate(power);
    if (playerController) playerController->Pulse(pulse);
    Log::Info("PULSE = " + std::to_string(pulse));
    // As grow stays within 0..1, this brings it to 0 from any value.
    grow = Mathf::Clamp01(grow - 1);
    // Holds the revs until Update has counted out kShiftPause; a further shift during the pause
    // does not restart the count.
    gateWait = false;
    gear = std::min(gear + 1, kTopGear);
    ShowGear();
}

void AcceleratorGear::ButtonMinus() {
    if (gear <= 0) {
        // Minus in neutral changes no gear but gives the car the current revs again, which Update
        // then fades out.
        powerByCar = power;
        return;
    }
    // Revs jump up on a down-shift: 0.1 becomes 0.9, while 0.3 would pass the top and stops at 1.
    grow = Mathf::Clamp01(grow + kRevJumpOnDownShift);
    gateWait = false;
    gear -= 1;
    ShowGear();
}

void AcceleratorGear::ShowGear() {
    if (textGear) textGear->SetText(GearText(gear));
    maxLimitSpeed = kSpeedLimitByGear[std::clamp(gear, 0, kTopGear)];
}

void AcceleratorGear::Update() {
    const float dt = Time::deltaTime;
    if (isPlayingGame) {
        // For the first four seconds the clock leaves grow alone, then one shift is made for the
        // player, on top of any shifts already made by hand.
        if (!gate) {
            timerStart += dt;
            if (timerStart > kSecondsToFirstShift) {
                gate = true;
                ButtonPlus();
                // Must follow ButtonPlus, which clears gateWait.
                gateWait = true;  // the revs rise at once after the automatic shift
            }
        } else if (gateWait) {
            // From 0 the revs need about three seconds to reach 1, where they stay until a shift.
            grow = Mathf::Clamp01(grow + dt * kRevRisePerSecond);
        } else {
            timerWait += dt;
            if (timerWait > kShiftPause) {
                timerWait = 0;
                gateWait = true;
            }
        }
    }

    // Closes a share of the gap each frame: with dt 0.02 that is 4%, so a grow of 1 takes power
    // from 0 to 0.04.
    power = Mathf::Lerp(power, grow, dt * 2);
    // In neutral 0.965 of the value is left after each frame, so about half remains after 20
    // frames.
    powerByCar = gear > 0 ? power : Mathf::Lerp(powerByCar, 0, kNeutralDecay);

    SetRotate();
    if (playerController) playerController->SetPower(powerByCar, maxLimitSpeed);
    if (engineSound) engineSound->power = power;
    if (SystemHelp::Instance) SystemHelp::Instance->power = power;
    UpdateHaptics();
}

void AcceleratorGear::SetRotate() {
    // Power 0 puts the needle at 50 degrees, 0.5 at 0 and 1 at -50.
    rotate = Mathf::Lerp(50, -50, power);
    // The phase is evaluated before it wraps, so the curve sees its last key once per cycle.
    float phase = timerAddRotate + Time::deltaTime * 6;
    float tremble = 2 * hardPowerRotateCurve.Evaluate(phase);
    // Keeps the overshoot when wrapping, so 1.05 goes on from 0.05 and the tremble keeps its pace
    // of six cycles a second.
    timerAddRotate = phase >= 1 ? phase - 1 : phase;
    addRotate = tremble * hardPowerMultiplierCurve.Evaluate(power);

    Quaternion needle = Quaternion::Euler(0, 0, rotate + addRotate);
    if (arrow) arrow->SetLocalRotation(needle);
    if (arrowShadow) arrowShadow->SetLocalRotation(needle);
}

void AcceleratorGear::UpdateHaptics() {
    if (timerHaptic > 0) {
        timerHaptic -= Time::deltaTime;
        if (timerHaptic <= 0) setHaptic = true;
    }
    if (!setHaptic) return;
    Accelerator::HapticBand band = Accelerator::HapticBandFor(power);
    // The pause has to be above 0, because setHaptic is armed again only when a running timer
    // reaches its end.
    timerHaptic = band.pause;
    setHaptic = false;
    PlayHaptic(band.id);
}

void AcceleratorGear::PlayHaptic(int id) { Accelerator::PlayHaptic(AHAP, rumbleWaveform, systemVolume, id); }
