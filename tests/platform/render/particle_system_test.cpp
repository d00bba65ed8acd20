#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Time::Reset();
        go = GameObject::Create("Spray");
        ps = go->AddComponent<ParticleSystem>();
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

}  // namespace
