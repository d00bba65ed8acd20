#pragma once

#include <array>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/weak.h"
#include "platform/scene/field_registry.h"

class Rigidbody;

// Breaks a car body apart on hard stops: opens the hood, knocks off or dents the bumper, radiator
// and lights, and after the finish throws off a wheel. Sits on each body template; the skin loader
// arms it with the rig's wheel mounts and rigid body, and it lives as long as the body.
class BodyDestroyer : public Component {
public:
    // Breakable part numbers as kept in itemIndex.
    enum Item { Hood = 1, Bumper = 2, Radiator = 3, LightLeft = 4, LightRight = 5 };

    // Hinged to the vehicle.
    Rigidbody* capot = nullptr;
    // Kinematic while attached.
    Rigidbody* bamper = nullptr;
    Rigidbody* radiator = nullptr;
    Rigidbody* lightL = nullptr;
    Rigidbody* lightR = nullptr;
    Rigidbody* car = nullptr;
    bool init = false;
    bool activate = false;
    bool wheelsActivate = false;
    float curMagnitude = 0;
    float prevMagnitude = 0;
    float deltaMagnitude = 0;
    float sumMagnitude = 0;
    // Local start poses of bamper, radiator, lightL, lightR, for the reset.
    std::array<Vector3, 4> startPositions{};
    std::array<Quaternion, 4> startRotations{};
    std::vector<int> itemIndex;
    std::vector<int> itemIndexSave;
    std::vector<float> averageDeltaVelocity;
    std::array<GameObject*, 4> wheelsObj{};
    float timerBreaking = 0;
    GameObject* wheelSave = nullptr;
    int layerIndexDafault = 20;
    float timeRotateBamper = 0;

    static void Describe(Fields<BodyDestroyer>& f);

    void Init(const std::array<GameObject*, 4>& wheels, Rigidbody* carModel, bool playerOrNot);
    void StopActivate();
    void FinishActivate();
    void ResetItems();

    void FixedUpdate() override;

    static constexpr int PlayerPartsLayer = 20;
    static constexpr int BotPartsLayer = 21;
    static constexpr int KnockedOffLayer = 15;
    // A break needs the mean drop of squared speed over three steps above this.
    static constexpr float BreakDeceleration = 5;
    static constexpr float BreakCooldown = 2;

private:
    void Breaking();
    void BreakItem(int item, int roll);
    void KnockOff(Rigidbody* part);
    void ThrowWheel();
    Routine RotateBamper(Rigidbody* part, Vector3 torque);
    // bamper, radiator, lightL, lightR by their slot in the start poses.
    std::array<Rigidbody*, 4> Detachables() const;
    static GameObject* TyreOf(GameObject* mount);

    std::array<Transform*, 4> startParents_{};
    std::vector<Weak<GameObject>> thrownWheels_;
};
