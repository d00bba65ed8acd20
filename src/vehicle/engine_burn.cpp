/*
 * Runs the overheat gauge as a small state machine inside Update. While activate is set it looks
 * for the current body's CarDemolish; once that is found, throttle moves the temperature, which
 * drives the colours, the icon clip and the countdown to Blow. Blow sets gate, which freezes the
 * gauge until Reset clears it and starts the search again. The pending loss runs as a routine
 * whose id is kept, so that Reset and Stop can cancel it.
 */
#include "vehicle/engine_burn.h"

#include "core/global_variables.h"
#include "core/race_flags.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/particle_system.h"
#include "platform/ui/animation.h"
#include "platform/ui/image.h"
#include "services/analytics_services.h"
#include "vehicle/accelerator.h"
#include "vehicle/body_destroyer.h"
#include "vehicle/car_demolish.h"
#include "vehicle/player_controller.h"

void EngineBurn::Describe(Fields<EngineBurn>& f) {
    f("progressBar", &EngineBurn::progressBar);
    f("engineIcon", &EngineBurn::engineIcon);
    f("speedFreeze", &EngineBurn::speedFreeze);
    f("speedHot", &EngineBurn::speedHot);
    f("accelerator", &EngineBurn::accelerator);
    f("ps1", &EngineBurn::ps1);
    f("ps2", &EngineBurn::ps2);
    f("carDemolish", &EngineBurn::carDemolish);
    f("temperature", &EngineBurn::temperature);
    f("colorCold", &EngineBurn::colorCold);
    f("colorHot", &EngineBurn::colorHot);
    f("currentPower", &EngineBurn::currentPower);
    f("engineIconAnimation", &EngineBurn::engineIconAnimation);
    f("pc", &EngineBurn::pc);
    f("delay", &EngineBurn::delay);
    f("gate", &EngineBurn::gate);
    f("activate", &EngineBurn::activate);
    f.Method("Reset", &EngineBurn::Reset);
    f.Method("Stop", &EngineBurn::Stop);
}

std::string EngineBurn::BurnEventValue(int level) { return "BurnEngine:level: " + std::to_string(level); }

void EngineBurn::Start() {
    if (!pc) pc = World::Current()->FindObjectOfType<PlayerController>();
    // The gauge is a template of its own and cannot always name the throttle of the scene it lands in.
    if (!accelerator) accelerator = World::Current()->FindObjectOfType<Accelerator>();
    RefreshColors();
}

void EngineBurn::Reset() {
    // The old body's parts are restored before the pointer is dropped; the next search may find a
    // different body.
    if (carDemolish) carDemolish->Reset();
    temperature = 0;
    carDemolish = nullptr;
    gate = false;
    activate = true;
    // A loss still pending from the last blow-out belongs to a race that is over.
    StopRoutine(gameOver_);
    PlayIcon(kClipDefault);
    StopEffects();
    RefreshColors();
}

// Leaves temperature, gate and activate as they are, so Reset is still needed before another run.
void EngineBurn::Stop() {
    StopRoutine(gameOver_);
    StopEffects();
    if (carDemolish) carDemolish->Reset();
}

void EngineBurn::Update() {
    // Nothing heats or cools until a demolition is found; metering begins on the following frame.
    if (activate) {
        FindDemolition();
        return;
    }
    if (gate || !pc || pc->neutral) return;

    currentPower = accelerator ? accelerator->GetPower() : 0;
    // Heating is per frame on purpose, cooling per second.
    if (currentPower > kHeatingPower) temperature += (currentPower - kHeatingPower) * speedHot;
    else temperature = Mathf::Clamp01(temperature - Time::deltaTime * speedFreeze);

    RefreshColors();
    PlayIcon(temperature > kAttentionTemperature ? kClipAttention : kClipDefault);

    // One frame below the top clears the countdown, so the second at the top must be unbroken.
    if (temperature < 1) {
        delay = 0;
        return;
    }
    delay += Time::deltaTime;
    if (delay >= kSecondsAtTopToBlow) Blow();
}

void EngineBurn::FindDemolition() {
    if (!pc) pc = World::Current()->FindObjectOfType<PlayerController>();
    // The search goes through the BodyDestroyer to the demolition below it. If either is absent,
    // activate stays set and the search repeats next frame.
    BodyDestroyer* destroyer = pc ? pc->GetComponentInChildren<BodyDestroyer>(true) : nullptr;
    CarDemolish* demolish = destroyer ? destroyer->GetComponentInChildren<CarDemolish>(true) : nullptr;
    if (!demolish) return;
    carDemolish = demolish;
    activate = false;
}

void EngineBurn::RefreshColors() {
    // Clamped here because heating may carry the temperature above 1.
    Color c = Color::Lerp(colorCold, colorHot, Mathf::Clamp01(temperature));
    if (progressBar) {
        progressBar->color = c;
        progressBar->SetFillAmount(temperature);
    }
    if (engineIcon) engineIcon->color = c;
}

void EngineBurn::PlayIcon(const char* clip) {
    // Asked every frame: playing the clip that already runs must not rewind it.
    if (engineIconAnimation && !engineIconAnimation->IsPlaying(clip)) engineIconAnimation->Play(clip);
}

void EngineBurn::StopEffects() {
    if (ps1) ps1->Stop();
    if (ps2) ps2->Stop();
}

void EngineBurn::Blow() {
    if (ps1) ps1->Play();
    if (ps2) ps2->Play();
    if (carDemolish) carDemolish->Demolish();
    if (pc) pc->StopGame();
    if (accelerator) accelerator->StopGame();
    // The id is kept so that a reset within the next three seconds can still call off the loss.
    gameOver_ = StartRoutine(GameOver());
    AnalyticsServices::Instance().SendDesignEvent("AddFeatures", BurnEventValue(GlobalVariables::levelOfGame));
    // Update returns early from now on, so the engine cannot blow a second time before Reset.
    gate = true;
}

Routine EngineBurn::GameOver() {
    co_await Wait::Seconds{kSecondsToLoss};
    // Written first, so the result already stands when EndLevel runs.
    RaceFlags::victory = false;
    GlobalVariables::EndLevel();
}
