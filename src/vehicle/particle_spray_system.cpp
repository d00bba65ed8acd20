/*
 * Drives the wheel splashes and the body's smoke and fire. Each SplashChange call updates one
 * axle: UpdateWheel places the emitters, starts or stops them as the wheel enters or leaves the
 * water, and sets particle speeds from the wheel's rpm. The splashActive flags carry the wet state
 * from one update to the next. Smoke and fire belong to the body, so SetSmokeFireSprays has to be
 * called again whenever the body is replaced.
 */
#include "vehicle/particle_spray_system.h"

#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"

void ParticleSpraySystem::Describe(Fields<ParticleSpraySystem>& f) {
    f("waterSplashBigPatricleCount", &ParticleSpraySystem::waterSplashBigPatricleCount);
    f("waterSplashChildPatricleCount", &ParticleSpraySystem::waterSplashChildPatricleCount);
    f("waterSplashSmallPatricleCount", &ParticleSpraySystem::waterSplashSmallPatricleCount);
    f("waterSplash", &ParticleSpraySystem::waterSplash);
    f("waterSplashChild", &ParticleSpraySystem::waterSplashChild);
    f("waterSplashSmall", &ParticleSpraySystem::waterSplashSmall);
    f("dirtSplash", &ParticleSpraySystem::dirtSplash);
    f("mudSplash", &ParticleSpraySystem::mudSplash);
    f("waterSplashOffsetPosition", &ParticleSpraySystem::waterSplashOffsetPosition);
    f("waterSplashOffsetSmallPosition", &ParticleSpraySystem::waterSplashOffsetSmallPosition);
    f("colorSprayForward", &ParticleSpraySystem::colorSprayForward);
    f("colorSprayRear", &ParticleSpraySystem::colorSprayRear);
    f("colorSprayBack", &ParticleSpraySystem::colorSprayBack);
    f("smokeParticleL", &ParticleSpraySystem::smokeParticleL);
    f("smokeParticleR", &ParticleSpraySystem::smokeParticleR);
    f("fireParticleL", &ParticleSpraySystem::fireParticleL);
    f("fireParticleR", &ParticleSpraySystem::fireParticleR);
    f("splashSpeed", &ParticleSpraySystem::splashSpeed);
    f("splashActive", &ParticleSpraySystem::splashActive);
    f("smokeColor", &ParticleSpraySystem::smokeColor);
    f("chet", &ParticleSpraySystem::chet);
    f.Method("OnOffDirtWithWheels", &ParticleSpraySystem::OnOffDirtWithWheels);
    f.Method("PlaySmokeEffect", &ParticleSpraySystem::PlaySmokeEffect);
    f.Method("PlayFireEffect", &ParticleSpraySystem::PlayFireEffect);
    f.Method("StopFireEffect", &ParticleSpraySystem::StopFireEffect);
}

void ParticleSpraySystem::Start() {
    for (int w = 0; w < 4; ++w) {
        // The particle counts are used as emission rates, in particles per second, and are applied
        // once here; changing a count later has no effect on its own.
        if (waterSplash[w]) waterSplash[w]->rateOverTime = static_cast<float>(waterSplashBigPatricleCount);
        if (waterSplashChild[w]) waterSplashChild[w]->rateOverTime = static_cast<float>(waterSplashChildPatricleCount);
        if (waterSplashSmall[w]) waterSplashSmall[w]->rateOverTime = static_cast<float>(waterSplashSmallPatricleCount);
    }
}

void ParticleSpraySystem::SplashChange(const std::array<WheelCollider*, 4>& wheels,
                                       const std::array<GameObject*, 4>& wheelsObj, float waterYposition,
                                       bool useMudSplash) {
    // The axles take turns, rear first, to halve the work per step.
    int first = chet ? 0 : 2;
    // Flipped on each call, so a given wheel is updated on every second call.
    chet = !chet;
    for (int w = first; w < first + 2; ++w) UpdateWheel(w, wheels[w], wheelsObj[w], waterYposition, useMudSplash);
}

void ParticleSpraySystem::UpdateWheel(int w, WheelCollider* wheel, GameObject* wheelObj, float waterYposition,
                                      bool useMudSplash) {
    // A missing collider or wheel object skips the wheel entirely, and its effects keep their last
    // state.
    if (!wheel || !wheelObj) return;
    Vector3 at = wheelObj->transform()->position();
    // The emitters follow the wheel only to be seen: where nothing draws (headless) they stay put
    // and keep only their playing state, as the particles themselves do.
    if (ParticleSystem::simulate) {
        // The offsets are added in world space, so they do not turn with the wheel or the car.
        if (waterSplash[w]) waterSplash[w]->transform()->SetPosition(at + waterSplashOffsetPosition);
        if (mudSplash[w]) mudSplash[w]->transform()->SetPosition(at + waterSplashOffsetPosition);
        if (waterSplashSmall[w]) waterSplashSmall[w]->transform()->SetPosition(at + waterSplashOffsetSmallPosition);
    }

    float rpm = wheel->rpm();
    // The wheel counts as wet while its centre is less than 0.7 above the water height. With water
    // at 1, a centre at 1.6 passes (1.5 > 1.4) and one at 1.8 does not (1.5 > 1.6). It must also
    // spin faster than the minimum, so a wheel standing in water makes no splash.
    bool inWater = waterYposition + 0.5f > at.y - 0.2f && rpm > MinSplashRpm;
    if (inWater) {
        // Play is called only on the change from dry to wet; otherwise it would be repeated on
        // each update.
        if (!splashActive[w]) {
            if (waterSplash[w]) waterSplash[w]->Play();
            if (waterSplashSmall[w]) waterSplashSmall[w]->Play();
            if (useMudSplash && mudSplash[w]) mudSplash[w]->Play();
            splashActive[w] = true;
        }
    } else if (splashActive[w]) {
        if (waterSplash[w]) waterSplash[w]->Stop();
        if (waterSplashSmall[w]) waterSplashSmall[w]->Stop();
        // Stopped whatever useMudSplash says now, since it may have been true when the splash
        // began.
        if (mudSplash[w]) mudSplash[w]->Stop();
        splashActive[w] = false;
    }

    // An rpm of 30 gives 6, 50 and above give 10, and a wheel turning backwards gives 0. The field
    // is shared by the wheels and holds the value of the last one updated.
    splashSpeed = Mathf::Clamp(rpm * 0.2f, 0.0f, 10.0f);
    for (ParticleSystem* effect : {waterSplash[w], waterSplashChild[w], waterSplashSmall[w], mudSplash[w]})
        if (effect) effect->startSpeed = splashSpeed;
    // The steeper factor takes dirt to the same cap at about 42 rpm.
    if (dirtSplash[w]) dirtSplash[w]->startSpeed = Mathf::Clamp(rpm * 0.24f, 0.0f, 10.0f);

    // Reaches its cap of 30 at 100 rpm.
    float spraySpeed = Mathf::Clamp(rpm * 0.3f, 0.0f, 30.0f);
    // One wheel of each axle feeds the colour sprays, 3 for the rear and 1 for the front, so they
    // emit once per axle update and not twice. The flag tested is the one just refreshed above.
    if (w == 3 && splashActive[w]) {
        if (colorSprayRear) {
            colorSprayRear->startSpeed = spraySpeed;
            colorSprayRear->Emit(3);
        }
        if (colorSprayBack) {
            colorSprayBack->startSpeed = spraySpeed;
            colorSprayBack->Emit(1);
        }
    } else if (w == 1 && splashActive[w] && colorSprayForward) {
        colorSprayForward->startSpeed = spraySpeed;
        colorSprayForward->Emit(3);
    }
}

// Switches the whole emitter objects on or off, unlike the splashes, which are played and stopped.
void ParticleSpraySystem::OnOffDirtWithWheels(bool active) {
    for (ParticleSystem* dirt : dirtSplash)
        if (dirt) dirt->gameObject()->SetActive(active);
}

void ParticleSpraySystem::SetSmokeFireSprays(ParticleSystem* fireL, ParticleSystem* fireR, ParticleSystem* smokeL,
                                             ParticleSystem* smokeR) {
    fireParticleL = fireL;
    fireParticleR = fireR;
    smokeParticleL = smokeL;
    smokeParticleR = smokeR;
    // The base colour is read from the left emitter before PlaySmokeEffect overwrites it. Without
    // a left emitter the earlier colour is kept.
    if (smokeParticleL) smokeColor = smokeParticleL->startColor;
}

void ParticleSpraySystem::PlaySmokeEffect(float power) {
    Color c = smokeColor;
    // Maps power 0 to an alpha of 0.15, 0.5 to 0.575 and 1 to 1, so smoke never fades out
    // completely for power in that range. Working on a copy leaves the stored base colour
    // unchanged.
    c.a = power * 0.85f + 0.15f;
    if (smokeParticleL) smokeParticleL->startColor = c;
    if (smokeParticleR) smokeParticleR->startColor = c;
}

void ParticleSpraySystem::PlayFireEffect() {
    if (fireParticleL) fireParticleL->Play();
    if (fireParticleR) fireParticleR->Play();
}

// Each side is checked separately, so a body may have one fire emitter or none.
void ParticleSpraySystem::StopFireEffect() {
    if (fireParticleL) fireParticleL->Stop();
    if (fireParticleR) fireParticleR->Stop();
}
