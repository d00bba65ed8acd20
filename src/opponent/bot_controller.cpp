#include "opponent/bot_controller.h"

#include <iterator>

#include "opponent/bot_ai.h"
#include "opponent/bot_skin.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/physics/rigidbody.h"

namespace {

const bool kResetRegistered = Statics::Register(&BotController::ResetStatics);

// Drag factor k by difficulty mode 0..5; any other mode feels the full drag.
constexpr float kDragFactorByMode[] = {1, 0.6f, 0.5f, 0.4f, 0.35f, 0.3f};
// The visual wheel's child that carries its mud effect on this rig.
constexpr int kMudEffectChild = 4;
// The swamp's extra drag per unsunk fraction while the opponent sinks; it keeps it once sunk.
constexpr float kSwampSinkingDrag = 15;
// Only the ordinary dirt biomes recolour the opponent's brushes; lava keeps them.
constexpr int kDirtBiomes = 3;

}  // namespace

BotController::BotController()
    : VehicleRig(Build{"BotController", "the opponent's rig", kMudEffectChild, kSwampSinkingDrag, false}) {}

void BotController::ResetStatics() { positionX = 0; }

float BotController::DragFactor(int mode) {
    if (mode < 0 || mode >= static_cast<int>(std::size(kDragFactorByMode))) return 1;
    return kDragFactorByMode[mode];
}

void BotController::Describe(Fields<BotController>& f) {
    f.Inherit<VehicleRig>();
    f("botSkin", &BotController::botSkin);
    f("pulseCurve", &BotController::pulseCurve);
    f("maxSpeed", &BotController::maxSpeed);
    // Run-time state, readable by the driver and tests.
    f("waterLevel", &BotController::waterLevel);
    f.Static("positionX", &BotController::positionX);
    f("botAI", &BotController::botAI);
    f("mode", &BotController::mode);
    f.Method("SetMode", &BotController::SetMode);
    f.Method("SetPower", &BotController::SetPower);
    f.Method("SwampInput", &BotController::SwampInput);
    f.Method("DeepHillInput", &BotController::DeepHillInput);
    f.Method("Pulse", &BotController::Pulse);
}

VehicleSkin* BotController::Skin() const { return botSkin; }

void BotController::SetColorByBiom(int biomID) {
    if (biomID < 0 || biomID >= kDirtBiomes) return;
    if (const Color* dirt = DirtColor(biomID)) PaintDirtBrushes(*dirt);
}

void BotController::StartGame() {
    VehicleRig::StartGame();
    if (botAI) botAI->StartGame();
}

void BotController::SetMode(int newMode) {
    mode = newMode;
    if (botAI) botAI->SetMode(newMode);
}

void BotController::SetPower(float accelerationPower, float maxSpeedLemit) {
    maxSpeed = maxSpeedLemit;
    ApplyPower(accelerationPower);
}

void BotController::StopGame() {
    VehicleRig::StopGame();
    if (botAI) botAI->StopGame();
}

bool BotController::StepRuns() {
    positionX = transform()->position().x;
    if (!init) return false;
    // `init` is Init's word that the rig is whole; set without it (the driver can), the step would
    // drive wheels that are not there.
    bool whole = rb != nullptr;
    for (size_t i = 0; i < wheels.size(); ++i) whole = whole && wheels[i] && wheelsObj[i];
    if (!whole) {
        Log::Error("BotController-FixedUpdate-init is set but the rig has no wheels or rigid body");
        init = false;
        return false;
    }
    return true;
}

void BotController::LimitSpeed() {
    // The opponent's limit is a hard cap, not the player's easing.
    Vector3 v = rb->velocity();
    if (v.x > maxSpeed) {
        v.x = maxSpeed;
        rb->SetVelocity(v);
    }
}

// Only the player's fall decides the race: the opponent just drops out of it.
void BotController::Fall() { StopGame(); }

void BotController::SwampInput(bool) {
    // Lava is an ordinary swamp for the opponent: it has no wheel deformation to start.
    EnterSwamp();
}

void BotController::DeepHillInput(bool useWater, float newWaterLevel) {
    deepHill = true;
    deepHilluseWater = useWater;
    waterLevel = newWaterLevel;
}

void BotController::Settle() {
    if (rb) StartRoutine(SettleRoutine());
}

Routine BotController::SettleRoutine() {
    // Held still at once, then left to the track's drag.
    rb->drag = 20000;
    rb->angularDrag = 20000;
    rb->SetVelocity(Vector3::zero);
    co_await Wait::Seconds{2.5f};
    rb->drag = 0;
    rb->angularDrag = 0.05f;
}

void BotController::Pulse(float pulsePower) {
    timerPulse = 0;
    // Twice as fast as the player's pulse, with twice the push.
    StartRoutine(PulseSequence(pulsePower, pulseCurve, timerPulse, 2, 200000));
}
