// A particle effect (mud spray, splashes, smoke): emits by rate over time, over
// distance travelled and in bursts, moves its particles with start speed and
// gravity, fades them over their life, and keeps at most maxParticles. Simulates
// in LateUpdate, headless too; the Renderer draws the particles as camera-facing
// quads. Owned by its object; particles live in world space.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color = Color::white;
};

class ParticleSystem : public Component {
public:
    ~ParticleSystem() override;

    // False while nothing draws (headless runs): particles then stay unborn, and playing, stopping
    // and emitting keep only their state.
    static inline bool simulate = true;

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;         // seconds of emission when not looping
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 0.3f;
    Color startColor = Color::white;
    float gravityModifier = 0;
    int maxParticles = 1000;
    float rateOverTime = 10;    // particles per second while playing
    float rateOverDistance = 0; // particles per metre the emitter moves while playing
    float shapeAngle = 25;      // cone half-angle around the forward axis, degrees
    float shapeRadius = 0;      // particles start within this distance of the emitter
    bool fadeOut = true;        // alpha falls to 0 over each particle's life
    float endSizeMultiplier = 1;
    // Variety, drawn anew for each particle: its start size and lifetime from (1 - variation) of
    // theirs up to the full value, its colour's brightness likewise.
    float sizeVariation = 0;
    float lifetimeVariation = 0;
    float colorVariation = 0;
    int burstOnPlay = 0;        // thrown at once when a stopped system starts playing: a splash
    bool lit = false;           // born in the light of the sun and the sky, as the ground around it is

    static void Describe(Fields<ParticleSystem>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void Play();
    // The colour a lit particle is born with under the scene's first light and ambient light (as a
    // face turned to the sky): the colour itself without a light.
    static Color Shade(const Color& color);
    // Stops emitting; living particles play out.
    void Stop();
    // Stops emitting and removes every particle.
    void Clear();
    // At once, at the emitter, whether playing or not; nothing while nothing draws.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Ages and moves the particles and emits what dt owes (LateUpdate passes the frame time).
    void Simulate(float dt);

    static const std::vector<ParticleSystem*>& allSystems();

private:
    static std::vector<ParticleSystem*>& All();
    float NextFloat();
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    double owedByTime_ = 0;
    double owedByDistance_ = 0;
    double playTime_ = 0;
    Vector3 lastPosition_;
    bool havePosition_ = false;
    uint32_t rng_ = 0;
};
