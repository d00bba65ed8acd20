// The small instrument kit the default clips are built with: additive tones with envelopes,
// glides and vibrato, filtered noise bursts and kick drums, rendered into one sample buffer.
// Made on the stack by the clip registry for one clip at a time; private to the audio module.
#pragma once

#include <cstdint>
#include <vector>

class ClipSynth {
public:
    enum class Wave { Sine, Triangle, Square, Saw };

    // Attack and decay in seconds; the level decays exponentially from 1 towards sustain,
    // and after the hold time falls to silence over release seconds.
    struct Envelope {
        float attack = 0.005f, decay = 0.2f, sustain = 0.6f, release = 0.08f;
    };

    struct Note {
        double start = 0;   // seconds
        double hold = 0.2;  // seconds before the release begins
        float frequency = 440;
        float amplitude = 0.5f;
        Wave wave = Wave::Sine;
        Envelope envelope;
        float pan = 0;      // -1 left .. 1 right (stereo buffers only)
        float glideTo = 0;  // when > 0 the pitch moves exponentially towards it
        float glideTime = 0.1f;
        float vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
        int maxHarmonic = 24;
    };

    // wrap: what sounds past the end continues at the start, so a loop's tails join its head.
    ClipSynth(int frames, int channels, bool wrap);

    void Tone(const Note& note);
    // Noise band-passed between lowCut and highCut (Hz), decaying by e every `decay` seconds.
    void Noise(double start, double length, float amplitude, float lowCut, float highCut, float decay, uint32_t seed,
               float pan = 0);
    void Kick(double start, float amplitude);

    // Scales so the loudest sample reaches peak (silence stays silence).
    void Normalize(float peak);
    // Short fades at both ends so a one-shot starts and stops without a click.
    void FadeEdges(float seconds);

    int frames() const { return frames_; }
    int channels() const { return channels_; }
    std::vector<float> Take() { return std::move(data_); }

    // Deterministic white noise in -1..1 (a small PCG), the same on every run.
    class Random {
    public:
        explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
        float Next();
        float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

    private:
        uint64_t state_;
    };

private:
    void Add(long frame, float value, float pan);
    struct Pan {
        float left, right;
    };
    static Pan PanGains(float pan);
    void Add(long frame, float value, Pan gains);
    static float EnvelopeAt(const Envelope& e, double t, double hold);

    int frames_;
    int channels_;
    bool wrap_;
    std::vector<float> data_;
};
