/*
 * Drives a ParticleSystem with fixed frames of 1/60 s and checks how many particles live, where
 * they go and how they look. Particles come from a rate over time, a rate over distance, a direct
 * Emit or a burst when play starts; the fixture begins with no rate, so the counts can be worked
 * out by hand. The system plays from the moment it is added, so tests that need it stopped call
 * Stop first. The simulate flag and the ambient light are shared statics, which the tests that
 * change them put back.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Time::Reset();
        go = GameObject::Create("Spray");
        ps = go->AddComponent<ParticleSystem>();
        // A lifetime of 100 s outlasts the frames run here, so no particle expires unless a test
        // shortens it; the zero rate leaves emission to the test.
        ps->startLifetime = 100;
        ps->rateOverTime = 0;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    }

    World world;
    GameObject* go = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleTest, RateOverTimeEmitsWholeParticlesAcrossFrames) {
    struct Case {
        float rate;
        int frames;
        int expected;
    };
    // At 7 per second a frame earns 7/60 of a particle, and the fractions must add up to 7 after
    // 60 frames. At 100 per second one frame earns 1.67, of which 1 is born.
    const Case cases[] = {{10, 60, 10}, {30, 30, 15}, {7, 60, 7}, {100, 1, 1}, {0, 60, 0}, {45, 120, 90}};
    for (const Case& c : cases) {
        ps->Clear();
        ps->rateOverTime = c.rate;
        ps->Play();
        Frames(c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.rate << " per second over " << c.frames << " frames";
    }
}

TEST_F(ParticleTest, PlaysOnAwakeAndStopEndsEmissionButNotParticles) {
    EXPECT_TRUE(ps->isPlaying());
    ps->rateOverTime = 60;
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, BurstEmitsAtOnceEvenWhenStoppedAndRespectsMaxParticles) {
    ps->Stop();
    ps->Emit(25);
    EXPECT_EQ(ps->particleCount(), 25);
    ps->maxParticles = 30;
    // Only five of these 25 fit under the limit of 30. The stream below asks for 10 a frame and
    // finds no room.
    ps->Emit(25);
    EXPECT_EQ(ps->particleCount(), 30);
    ps->rateOverTime = 600;
    ps->Play();
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleTest, ParticlesExpireAtTheEndOfTheirLifetime) {
    ps->startLifetime = 0.5f;
    ps->Emit(10);
    // 29 and 31 frames straddle the 30th, which lands on 0.5 s itself, where float rounding would
    // decide the outcome.
    Frames(29);  // 0.483 s
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(2);   // 0.517 s
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, RateOverDistanceFollowsTheEmitter) {
    ps->rateOverDistance = 2;
    Frames(1);  // the first frame only learns where the emitter is
    for (int i = 1; i <= 5; ++i) {
        go->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, NonLoopingSystemEmitsForItsDurationOnly) {
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 20;
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, SpeedAlongForwardAndGravityPullsDown) {
    ps->startSpeed = 10;
    ps->shapeAngle = 0;
    ps->gravityModifier = 1;
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // forward is +X
    ps->Emit(1);
    Frames(30);
    // 30 frames are 0.5 s: 10 units a second carry it to x = 5, and gravity brings its fall speed
    // to 4.905. The height is checked by sign alone, as the exact drop depends on how the steps
    // are summed.
    const Particle& p = ps->particles().at(0);
    EXPECT_NEAR(p.position.x, 5.0f, 1e-3f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
    EXPECT_LT(p.position.y, 0);
}

TEST_F(ParticleTest, DeactivatedSystemStandsStill) {
    ps->rateOverTime = 60;
    go->SetActive(false);
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
}

// Headless nothing is drawn: a burst, a stream and a splash all leave the system empty, and a
// window's run gets them back.
TEST_F(ParticleTest, NothingIsBornWhileNothingDraws) {
    ps->rateOverTime = 60;
    ps->burstOnPlay = 20;
    ParticleSystem::simulate = false;
    // Stopping first makes Play a real start, so the burst of 20 is due; with the 25 and half a
    // second at 60 per second, 75 particles are asked for.
    ps->Stop();
    ps->Play();
    ps->Emit(25);
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    ParticleSystem::simulate = true;
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
}

// A splash: the burst comes when a stopped system starts, not again while it plays.
TEST_F(ParticleTest, BurstOnPlayThrowsItsParticlesOncePerStart) {
    ps->burstOnPlay = 12;
    ps->Stop();
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 12);
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 12);
    ps->Stop();
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 24);
}

// Variety: sizes, lifetimes and brightness spread over their ranges; without it every particle is alike.
TEST_F(ParticleTest, VariationSpreadsSizeLifetimeAndBrightness) {
    ps->startSize = 1;
    ps->startColor = {0.8f, 0.6f, 0.4f, 1};
    ps->Emit(50);
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.size, 1.0f);
    ps->Clear();
    ps->sizeVariation = 0.6f;
    ps->lifetimeVariation = 0.5f;
    ps->colorVariation = 0.3f;
    ps->Emit(200);
    auto [small, large] = std::minmax_element(ps->particles().begin(), ps->particles().end(),
                                              [](const Particle& a, const Particle& b) { return a.size < b.size; });
    // A variation takes away up to that share of the start value: sizes run from 1 - 0.6 = 0.4 to
    // 1 and lifetimes from 50 to 100. The 0.5 and 0.9 limits make sure the 200 draws reach near
    // both ends.
    EXPECT_GE(small->size, 0.4f);
    EXPECT_LT(small->size, 0.5f);
    EXPECT_GT(large->size, 0.9f);
    EXPECT_LE(large->size, 1.0f);
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 50.0f);
        EXPECT_LE(p.lifetime, 100.0f);
        EXPECT_GE(p.color.r, 0.8f * 0.7f - 1e-5f);
        EXPECT_NEAR(p.color.g / p.color.r, 0.75f, 1e-4f) << "brightness varies, the hue stays";
    }
}

// Lit particles take the light a face turned to the sky gets: darker under a low or dim sun.
TEST_F(ParticleTest, LitParticlesAreBornInTheSunAndSkyLight) {
    ps->lit = true;
    ps->startColor = {0.5f, 0.5f, 0.5f, 0.8f};
    ps->Emit(1);
    EXPECT_EQ(ps->particles().back().color.r, 0.5f) << "no light: the colour itself";
    GameObject* sun = GameObject::Create("Sun");
    Light* light = sun->AddComponent<Light>();
    const Color ambient = RenderSettings::ambientLight;
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    sun->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // straight down
    ps->Emit(1);
    EXPECT_NEAR(ps->particles().back().color.r, 0.5f * 1.2f, 1e-4f);
    EXPECT_EQ(ps->particles().back().color.a, 0.8f);
    sun->transform()->SetRotation(Quaternion::Euler(30, 0, 0));  // low in the sky
    light->intensity = 0.5f;
    ps->Emit(1);
    // At 30 degrees the sky-facing share is sin 30 = 0.5; times intensity 0.5 plus ambient 0.2
    // that is 0.45, so red comes to 0.225.
    EXPECT_NEAR(ps->particles().back().color.r, 0.5f * (0.2f + 0.5f * 0.5f), 1e-3f);
    RenderSettings::ambientLight = ambient;
}

}  // namespace
