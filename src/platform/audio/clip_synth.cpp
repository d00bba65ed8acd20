/*
 * Renders tones, filtered noise and kick drums by summing samples into one float buffer, so sounds
 * may overlap and come in any order. Each generator converts seconds to frames, shapes its samples
 * with an envelope and hands them to Add, which deals with pan, wrapping and bounds. Sums may pass
 * 1, so Normalize belongs after the last sound, and FadeEdges likewise works on the finished
 * buffer. Take moves the samples out, after which nothing more may be added.
 */
#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kRate = AudioClip::frequency;

// Harmonic h's weight in a band-limited wave; additive synthesis keeps the tones free of aliasing.
float HarmonicWeight(ClipSynth::Wave wave, int h) {
    switch (wave) {
        case ClipSynth::Wave::Sine:
            return h == 1 ? 1.0f : 0.0f;
        case ClipSynth::Wave::Square:
            return h % 2 ? 1.0f / h : 0.0f;
        case ClipSynth::Wave::Saw:
            return 1.0f / h;
        case ClipSynth::Wave::Triangle:
            // Odd harmonics only, with alternating signs: h = 1, 3, 5 give 1, -1/9, 1/25.
            return h % 2 ? ((h / 2) % 2 ? -1.0f : 1.0f) / (h * h) : 0.0f;
    }
    return 0;
}
}  // namespace

// Advances the state linearly but builds the output from the old state, mixing its high bits down
// and rotating by its top five. The 32-bit result is then scaled: 0 becomes -1 and 2^31 becomes 0.
float ClipSynth::Random::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ull + 1442695040888963407ull;
    uint32_t shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for a 32-bit value, into 0 when rot is 0.
    uint32_t out = (shifted >> rot) | (shifted << ((32 - rot) & 31));
    return static_cast<float>(out / 4294967296.0 * 2.0 - 1.0);
}

// At least one frame is kept, so the modulo in Add never divides by zero. Any channel count other
// than 2 becomes mono.
ClipSynth::ClipSynth(int frames, int channels, bool wrap)
    : frames_(std::max(frames, 1)),
      channels_(channels == 2 ? 2 : 1),
      wrap_(wrap),
      data_(static_cast<size_t>(frames_) * channels_, 0.0f) {}

// The squares of both gains add up to 1: pan -1 gives 1 and 0, pan 0 about 0.707 on each side.
ClipSynth::Pan ClipSynth::PanGains(float pan) {
    // Equal-power pan.
    double angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi / 4;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

void ClipSynth::Add(long frame, float value, float pan) { Add(frame, value, PanGains(pan)); }

void ClipSynth::Add(long frame, float value, Pan gains) {
    if (wrap_) {
        // The remainder keeps the sign of frame, so negatives need one more length: with 100
        // frames, 250 lands on 50 and -30 on 70.
        frame %= frames_;
        if (frame < 0) frame += frames_;
    } else if (frame < 0 || frame >= frames_) {
        return;
    }
    // Mono takes the full value and ignores the pan gains.
    if (channels_ == 1) {
        data_[frame] += value;
        return;
    }
    data_[frame * 2] += value * gains.left;
    data_[frame * 2 + 1] += value * gains.right;
}

// The release starts from the level reached at hold, even in mid-attack, so there is no jump. It
// falls as a square: halfway through, a quarter of that level is left.
float ClipSynth::EnvelopeAt(const Envelope& e, double t, double hold) {
    auto held = [&](double u) {
        if (u < e.attack) return u / e.attack;
        return e.sustain + (1.0 - e.sustain) * std::exp(-(u - e.attack) / std::max(e.decay, 1e-4f));
    };
    if (t < hold) return static_cast<float>(held(t));
    double r = (t - hold) / std::max(e.release, 1e-4f);
    if (r >= 1) return 0;
    return static_cast<float>(held(hold) * (1 - r) * (1 - r));
}

void ClipSynth::Tone(const Note& note) {
    long first = std::lround(note.start * kRate);
    long count = std::lround((note.hold + note.envelope.release) * kRate);
    const Pan gains = PanGains(note.pan);
    float weights[64];
    const int maxHarmonic = std::clamp(note.maxHarmonic, 1, 64);
    for (int h = 1; h <= maxHarmonic; ++h) weights[h - 1] = HarmonicWeight(note.wave, h);
    double phase = 0;
    // A steady pitch repeats one period: the harmonics are summed once into a table of it.
    if (note.glideTo <= 0 && note.vibratoDepth <= 0 && note.frequency > 0) {
        constexpr int kTable = 2048;
        // Keeps harmonics below about 18 kHz but at least the fundamental: 1000 Hz allows 18,
        // while 440 Hz would allow 40 and is held to maxHarmonic.
        const int harmonics = std::clamp(static_cast<int>(18000 / note.frequency), 1, maxHarmonic);
        // One table per wave and number of harmonics, shared by every note that needs it.
        static thread_local std::map<std::pair<int, int>, std::vector<float>> tables;
        // maxHarmonic needs no place in the key, since it is already folded into harmonics. Each
        // thread fills its own map, so no lock is needed.
        std::vector<float>& table = tables[{static_cast<int>(note.wave), harmonics}];
        if (table.empty()) {
            // The extra entry closes the period, so that interpolation can read table[k + 1] when
            // k is 2047.
            table.resize(kTable + 1);
            for (int k = 0; k <= kTable; ++k) {
                double value = 0;
                for (int h = 1; h <= harmonics; ++h)
                    if (weights[h - 1] != 0) value += weights[h - 1] * std::sin(kTwoPi * h * k / kTable);
                table[k] = static_cast<float>(value);
            }
        }
        const double step = note.frequency / kRate;
        for (long i = 0; i < count; ++i) {
            const double at = phase * kTable;
            const int k = static_cast<int>(at);
            const float frac = static_cast<float>(at - k);
            const float value = table[k] + (table[k + 1] - table[k]) * frac;
            Add(first + i, value * note.amplitude * EnvelopeAt(note.envelope, i / kRate, note.hold), gains);
            phase += step;
            // Phase counts periods and stays below 1, which keeps the table index in range.
            phase -= std::floor(phase);
        }
        return;
    }
    for (long i = 0; i < count; ++i) {
        double t = i / kRate;
        double f = note.frequency;
        // After glideTime about 37% of the distance remains: a glide from 880 to 440 Hz is then
        // near 602 Hz. glideTime must not be 0, as it divides.
        if (note.glideTo > 0) f = note.glideTo + (note.frequency - note.glideTo) * std::exp(-t / note.glideTime);
        if (note.vibratoDepth > 0) f *= 1 + note.vibratoDepth * std::sin(kTwoPi * note.vibratoHz * t);
        // Harmonics above ~18 kHz would only add aliasing once pitched up.
        int harmonics = std::clamp(static_cast<int>(18000 / f), 1, maxHarmonic);
        // sin(h x) from the two below it (sin((h+1)x) = 2 cos x sin(h x) - sin((h-1)x)): one sine
        // and one cosine a sample instead of one sine per harmonic.
        const double x = kTwoPi * phase, twoCos = 2 * std::cos(x);
        double previous = 0, current = std::sin(x), value = 0;
        for (int h = 1; h <= harmonics; ++h) {
            value += weights[h - 1] * current;
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        // Phase is accumulated rather than computed as f * t, which would make the wave jump
        // whenever f changes.
        phase += f / kRate;
        phase -= std::floor(phase);
        Add(first + i, static_cast<float>(value) * note.amplitude * EnvelopeAt(note.envelope, t, note.hold), gains);
    }
}

void ClipSynth::Noise(double start, double length, float amplitude, float lowCut, float highCut, float decay,
                      uint32_t seed, float pan) {
    Random random(seed);
    long first = std::lround(start * kRate);
    long count = std::lround(length * kRate);
    // One-pole low-pass at highCut, minus a one-pole low-pass at lowCut: a gentle band-pass.
    float aHigh = static_cast<float>(1 - std::exp(-kTwoPi * highCut / kRate));
    float aLow = static_cast<float>(1 - std::exp(-kTwoPi * lowCut / kRate));
    float lpHigh = 0, lpLow = 0;
    // 44 frames at this rate, used for both the fade-in and the fade-out; the minimum of 1 avoids
    // dividing by zero.
    long attack = std::max(1L, std::lround(0.001 * kRate));
    for (long i = 0; i < count; ++i) {
        float white = random.Next();
        lpHigh += aHigh * (white - lpHigh);
        // The second filter is fed by the first, so their difference keeps what lies between the
        // two cuts.
        lpLow += aLow * (lpHigh - lpLow);
        double t = i / kRate;
        float env =
            static_cast<float>(std::exp(-t / std::max(decay, 1e-4f))) * std::min(1.0f, static_cast<float>(i) / attack);
        // The last millisecond fades so a burst never ends on a step.
        env *= std::min(1.0f, static_cast<float>(count - i) / attack);
        Add(first + i, (lpHigh - lpLow) * amplitude * env, pan);
    }
}

void ClipSynth::Kick(double start, float amplitude) {
    long first = std::lround(start * kRate);
    long count = std::lround(0.3 * kRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        double t = i / kRate;
        // The pitch drops from 155 Hz towards 45, passing about 85 Hz after 0.03 seconds.
        double f = 45 + 110 * std::exp(-t / 0.03);
        float env = static_cast<float>(std::exp(-t / 0.09)) * std::min(1.0f, static_cast<float>(i) / 40);
        // The decay still stands near 4% after 0.3 seconds, so the last 200 frames fade it out to
        // avoid a click.
        env *= std::min(1.0f, static_cast<float>(count - i) / 200);
        Add(first + i, static_cast<float>(std::sin(kTwoPi * phase)) * amplitude * env, 0);
        phase += f / kRate;
    }
}

void ClipSynth::Normalize(float peak) {
    float loudest = 0;
    for (float v : data_) loudest = std::max(loudest, std::abs(v));
    if (loudest <= 0) return;
    // One factor for all samples and both channels keeps the balance; it raises quiet buffers as
    // well as lowering loud ones.
    float scale = peak / loudest;
    for (float& v : data_) v *= scale;
}

void ClipSynth::FadeEdges(float seconds) {
    // Limited to half the buffer so the two fades never overlap. A fade of 0 frames skips the loop
    // and its division.
    int fade = std::min(frames_ / 2, static_cast<int>(seconds * kRate));
    for (int i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / fade;
        for (int c = 0; c < channels_; ++c) {
            data_[static_cast<size_t>(i) * channels_ + c] *= g;
            data_[static_cast<size_t>(frames_ - 1 - i) * channels_ + c] *= g;
        }
    }
}
