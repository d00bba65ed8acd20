#pragma once
// The engine overheat gauge of the opponent races: more than 0.4 of throttle heats the engine, less
// cools it, and a full second at the top blows it (parts fly off, car and throttle stop, the race is
// lost three seconds later). Sits on the race screen's gauge object for the whole run; the race
// controller resets and shows it at the start of each opponent race and hides it at the end.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/weak.h"
#include "platform/scene/field_registry.h"

class Accelerator;
class Animation;
class CarDemolish;
class Image;
class ParticleSystem;
class PlayerController;

class EngineBurn : public Component {
public:
    Image* progressBar = nullptr;
    Image* engineIcon = nullptr;
    float speedFreeze = 1;
    float speedHot = 1;
    Accelerator* accelerator = nullptr;
    ParticleSystem* ps1 = nullptr;
    ParticleSystem* ps2 = nullptr;
    // The body, and with it its demolition, is replaced whenever the garage swaps the car.
    Weak<CarDemolish> carDemolish;
    float temperature = 0;
    Color colorCold = Color(1, 1, 1, 1);
    Color colorHot = Color(1, 0, 0, 1);
    float currentPower = 0;
    Animation* engineIconAnimation = nullptr;
    PlayerController* pc = nullptr;
    float delay = 0;
    bool gate = false;
    bool activate = true;

    // Throttle above this heats, at or below it cools.
    static constexpr float kHeatingPower = 0.4f;
    // The icon warns above this temperature.
    static constexpr float kAttentionTemperature = 0.95f;
    static constexpr float kSecondsAtTopToBlow = 1;
    static constexpr float kSecondsToLoss = 3;
    static constexpr const char* kClipDefault = "EngineBurn-Defailt";
    static constexpr const char* kClipAttention = "EngineBurn-Attention";

    static void Describe(Fields<EngineBurn>& f);

    virtual void Reset();
    virtual void Stop();
    // The analytics value of a blow-out on `level`.
    static std::string BurnEventValue(int level);

    void Start() override;
    void Update() override;

private:
    void FindDemolition();
    void RefreshColors();
    void PlayIcon(const char* clip);
    void StopEffects();
    void Blow();
    Routine GameOver();

    RoutineId gameOver_;
};
