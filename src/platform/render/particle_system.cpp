/*
 * Runs particle effects from birth to expiry. Play resets the emission counters and throws the
 * burst; after that LateUpdate hands each frame's time to Simulate, which ages and moves the
 * living particles, works out how many new ones time and travel owe, and passes that count to Emit
 * and so to Spawn. Awake must come before any spawning, since it seeds the random stream that
 * Spawn draws from. Enabled systems also stand in one shared list, which they leave when disabled
 * or destroyed.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace {

// Effects draw from their own streams so that adding one never shifts the game's
// random sequence; seeds follow creation order, so runs repeat.
uint32_t nextSeed = 0x9e3779b9u;
// Once this callback has run, systems that wake get the same seeds again in the same order.
const bool seedReset = Statics::Register([] { nextSeed = 0x9e3779b9u; });

// Owed counts carry float rounding; a hair below a whole particle still counts as one.
constexpr double kWhole = 1e-4;

}  // namespace

ParticleSystem::~ParticleSystem() { std::erase(All(), this); }

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    f("playOnAwake", &ParticleSystem::playOnAwake);
    f("looping", &ParticleSystem::looping);
    f("duration", &ParticleSystem::duration);
    f("startLifetime", &ParticleSystem::startLifetime);
    f("startSpeed", &ParticleSystem::startSpeed);
    f("startSize", &ParticleSystem::startSize);
    f("startColor", &ParticleSystem::startColor);
    f("gravityModifier", &ParticleSystem::gravityModifier);
    f("maxParticles", &ParticleSystem::maxParticles);
    f("rateOverTime", &ParticleSystem::rateOverTime);
    f("rateOverDistance", &ParticleSystem::rateOverDistance);
    f("shapeAngle", &ParticleSystem::shapeAngle);
    f("shapeRadius", &ParticleSystem::shapeRadius);
    f("fadeOut", &ParticleSystem::fadeOut);
    f("endSizeMultiplier", &ParticleSystem::endSizeMultiplier);
    f("sizeVariation", &ParticleSystem::sizeVariation);
    f("lifetimeVariation", &ParticleSystem::lifetimeVariation);
    f("colorVariation", &ParticleSystem::colorVariation);
    f("burstOnPlay", &ParticleSystem::burstOnPlay);
    f("lit", &ParticleSystem::lit);
    f.Method("Play", &ParticleSystem::Play);
    f.Method("Stop", &ParticleSystem::Stop);
    f.Method("Clear", &ParticleSystem::Clear);
    f.Method("Emit", &ParticleSystem::Emit);
}

std::vector<ParticleSystem*>& ParticleSystem::All() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

const std::vector<ParticleSystem*>& ParticleSystem::allSystems() { return All(); }

// Takes the current seed and steps the shared one, so the next system to wake gets a different
// stream. Seeding comes before Play, because the burst already draws numbers.
void ParticleSystem::Awake() {
    rng_ = nextSeed;
    nextSeed = nextSeed * 1664525u + 1013904223u;
    // Xorshift maps zero to zero, so a zero state would return 0 on every draw.
    if (rng_ == 0) rng_ = 1;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    if (std::find(All().begin(), All().end(), this) == All().end()) All().push_back(this);
}

void ParticleSystem::OnDisable() { std::erase(All(), this); }

void ParticleSystem::LateUpdate() {
    if (simulate) Simulate(Time::deltaTime);
}

// Calling this on a system that is already playing changes nothing: no new burst, no reset clock.
// A stopped one starts afresh, and forgetting the last position keeps the distance it was moved
// while stopped from being paid out as particles.
void ParticleSystem::Play() {
    bool starting = !playing_;
    if (starting) {
        playTime_ = 0;
        owedByTime_ = 0;
        owedByDistance_ = 0;
        havePosition_ = false;
    }
    playing_ = true;
    if (starting) Emit(burstOnPlay);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Headless, a particle is never drawn and never ages out: making one would be wasted work.
    if (!simulate) return;
    // A zero or negative count spawns nothing.
    for (int i = 0; i < count; ++i) Spawn();
}

Color ParticleSystem::Shade(const Color& color) {
    const Light* sun = Light::main();
    if (!sun) return color;
    // Only the downward part of the sun's direction counts, and a sun shining upwards gives 0.
    // With direction.y -0.5, intensity 1, ambient 0.2 and white light, a channel of 0.8 becomes
    // 0.8 * (0.2 + 0.5) = 0.56.
    float facing = std::max(0.0f, -sun->direction().y) * sun->intensity;
    const Color& sky = RenderSettings::ambientLight;
    auto lit = [&](float c, float ambient, float light) { return std::clamp(c * (ambient + light * facing), 0.0f, 1.0f); };
    return {lit(color.r, sky.r, sun->color.r), lit(color.g, sky.g, sun->color.g), lit(color.b, sky.b, sun->color.b), color.a};
}

float ParticleSystem::NextFloat() {
    // xorshift32: small, fast and good enough for spray.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits over 2^24 give a value from 0 up to but not including 1; 24 bits fit a float
    // exactly, so nothing rounds up to 1.
    return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Spawn() {
    // At the cap the new particle is dropped and no older one makes room; a negative maxParticles
    // counts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    Particle p;
    Transform* t = transform();
    // A direction inside the cone around forward, uniform over the cap's area.
    float cosMax = std::cos(std::clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Equal steps in the cosine cover equal areas of a sphere. At 60 degrees cosMax is 0.5, so a
    // draw of 0.5 gives 0.75, about 41 degrees off the axis.
    float cosTheta = 1 - NextFloat() * (1 - cosMax);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = NextFloat() * 2 * Mathf::PI;
    Vector3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    Vector3 dir = t->rotation() * local;
    Vector3 offset;
    if (shapeRadius > 0) {
        // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area. Reusing phi puts each start on the side
        // its particle flies towards, so the spray opens outwards.
        float r = shapeRadius * std::sqrt(NextFloat());
        offset = t->rotation() * Vector3(r * std::cos(phi), r * std::sin(phi), 0);
    }
    p.position = t->position() + offset;
    p.velocity = dir * startSpeed;
    // Drawn only where asked for, so a system without variety keeps its sequence of directions.
    auto varied = [this](float variation) { return variation > 0 ? 1 - std::min(variation, 1.0f) * NextFloat() : 1.0f; };
    // The floor keeps the lifetime above zero even when startLifetime is zero or negative.
    p.lifetime = std::max(1e-3f, startLifetime * varied(lifetimeVariation));
    p.size = startSize * varied(sizeVariation);
    p.color = lit ? Shade(startColor) : startColor;
    if (colorVariation > 0) {
        // One draw scales all three channels, so the hue stays and only the brightness changes;
        // alpha is left alone.
        float bright = varied(colorVariation);
        p.color = {p.color.r * bright, p.color.g * bright, p.color.b * bright, p.color.a};
    }
    particles_.push_back(p);
}

// Living particles are handled before new ones are emitted, so a newborn keeps age 0 and its start
// position until the next call. A negative dt counts as 0.
void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    constexpr float kGravity = -9.81f;
    // Particles mostly die oldest first, so the expired usually form the front of the
    // list and go in one block; anything else falls back to a general sweep.
    float fall = kGravity * gravityModifier * dt;
    size_t front = 0;
    bool scattered = false;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // front grows only while every particle so far has expired. If 0, 1 and 3 have
            // expired, front stops at 2 and index 3 sets scattered.
            if (i == front) ++front;
            else scattered = true;
            continue;
        }
        // Velocity changes before position, so this step already moves with the new speed.
        p.velocity.y += fall;
        p.position += p.velocity * dt;
    }
    if (scattered) std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    else particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(front));

    // A stopped system gets this far, so its remaining particles still age and fall.
    if (!playing_) return;
    Vector3 position = transform()->position();
    // The first call after a start has no earlier position to measure from and only records one.
    if (havePosition_) owedByDistance_ += Vector3::Distance(position, lastPosition_) * std::max(0.0f, rateOverDistance);
    lastPosition_ = position;
    havePosition_ = true;

    double emitTime = dt;
    // Only the part of the step inside the duration emits: with duration 5, playTime_ 4.9 and dt
    // 0.25, that is 0.1 seconds.
    if (!looping) emitTime = std::clamp(static_cast<double>(duration) - playTime_, 0.0, static_cast<double>(dt));
    playTime_ += dt;
    owedByTime_ += emitTime * std::max(0.0f, rateOverTime);
    // Whole particles go out now and the fraction waits. At 10 per second and dt 0.25, 2.5 are
    // owed: 2 are emitted and 0.5 stays, so the next step owes 3.
    int count = static_cast<int>(std::floor(owedByTime_ + kWhole)) + static_cast<int>(std::floor(owedByDistance_ + kWhole));
    // Counting a hair below a whole as one can leave the debt slightly negative, hence the floor
    // at 0.
    owedByTime_ = std::max(0.0, owedByTime_ - std::floor(owedByTime_ + kWhole));
    owedByDistance_ = std::max(0.0, owedByDistance_ - std::floor(owedByDistance_ + kWhole));
    Emit(count);
    // Checked after Emit, so the last share of the duration still goes out.
    if (!looping && playTime_ >= duration) playing_ = false;
}
