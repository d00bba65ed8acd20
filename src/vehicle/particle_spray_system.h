#pragma once

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"

class ParticleSystem;
class WheelCollider;

// The particle effects of one vehicle: water, mud and dirt thrown up by its wheels, the coloured
// spray fans, the exhaust smoke that follows the throttle and the boost's exhaust fire. Sits on
// each vehicle rig (player and opponent) for the whole run; the rig's controller drives it.
class ParticleSpraySystem : public Component {
public:
    int waterSplashBigPatricleCount = 70;
    int waterSplashChildPatricleCount = 100;
    int waterSplashSmallPatricleCount = 70;
    // One per wheel: 0, 1 front; 2, 3 rear.
    std::array<ParticleSystem*, 4> waterSplash{};
    std::array<ParticleSystem*, 4> waterSplashChild{};
    std::array<ParticleSystem*, 4> waterSplashSmall{};
    std::array<ParticleSystem*, 4> dirtSplash{};
    std::array<ParticleSystem*, 4> mudSplash{};
    Vector3 waterSplashOffsetPosition{-0.4f, 0.5f, 0};
    Vector3 waterSplashOffsetSmallPosition{-1.2f, -0.6f, 0};
    ParticleSystem* colorSprayForward = nullptr;
    ParticleSystem* colorSprayRear = nullptr;
    ParticleSystem* colorSprayBack = nullptr;
    ParticleSystem* smokeParticleL = nullptr;
    ParticleSystem* smokeParticleR = nullptr;
    ParticleSystem* fireParticleL = nullptr;
    ParticleSystem* fireParticleR = nullptr;
    float splashSpeed = 0;
    std::array<bool, 4> splashActive{};
    Color smokeColor = Color::white;
    bool chet = false;

    static void Describe(Fields<ParticleSpraySystem>& f);

    void Start() override;

    // Every physics step from the rig: one axle per call, rear first.
    void SplashChange(const std::array<WheelCollider*, 4>& wheels, const std::array<GameObject*, 4>& wheelsObj,
                      float waterYposition, bool useMudSplash);
    void OnOffDirtWithWheels(bool active);
    void SetSmokeFireSprays(ParticleSystem* fireL, ParticleSystem* fireR, ParticleSystem* smokeL, ParticleSystem* smokeR);
    void PlaySmokeEffect(float power);
    void PlayFireEffect();
    void StopFireEffect();

    static constexpr float MinSplashRpm = 0.1f;

private:
    void UpdateWheel(int w, WheelCollider* wheel, GameObject* wheelObj, float waterYposition, bool useMudSplash);
};
