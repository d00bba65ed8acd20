/*
 * Makes the sounds by layering tones, noise and kicks in a ClipSynth, or sample by sample for
 * engines, and keeps the clips in one locked table. RegisterDefaults stores lengths and recipes
 * through Add. Get and Names therefore register before they take the lock, as Add takes the same
 * mutex and a thread may not lock it twice. The length given at registration has to match the
 * buffer its recipe makes, or AudioClip logs an error and cuts or pads it.
 */
#include "platform/audio/audio_clips.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

#include "platform/audio/clip_synth.h"

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kRate = AudioClip::frequency;
using Wave = ClipSynth::Wave;
using Note = ClipSynth::Note;

std::mutex& TableLock() {
    static std::mutex lock;
    return lock;
}
std::map<std::string, std::shared_ptr<AudioClip>>& Table() {
    static std::map<std::string, std::shared_ptr<AudioClip>> table;
    return table;
}

// Equal-tempered pitch, semitones from A4.
float Pitch(int semitonesFromA4) { return static_cast<float>(440.0 * std::pow(2.0, semitonesFromA4 / 12.0)); }
// Offsets for Pitch: C4 gives 440 * 2^(-9/12), about 261.6 Hz. Adding or taking 12 moves a note
// one octave.
constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10,
              A5 = 12, B5 = 14, C6 = 15, D6 = 17, E6 = 19, G6 = 22, C7 = 27;

// The last step of the synth recipes. Only one-shots fade at the edges, which stops a click at the
// cut; in a loop the same fade would be heard as a dip at the seam.
std::vector<float> Finish(ClipSynth& synth, float peak, bool oneShot) {
    synth.Normalize(peak);
    if (oneShot) synth.FadeEdges(0.002f);
    return synth.Take();
}

// Noise that repeats exactly every buffer length: a one-pole low-pass run twice around the
// buffer, so its state on the second lap already carries the end into the start.
std::vector<float> CircularNoise(int frames, float cutoff, uint32_t seed) {
    ClipSynth::Random random(seed);
    std::vector<float> white(frames), out(frames);
    for (float& w : white) w = random.Next();
    // The share of the gap to the input closed per frame, about 0.00085 at 6 Hz. Over 44100 frames
    // the starting state shrinks by e^-37.7, so after one lap the zero start is forgotten; a much
    // shorter buffer at that cutoff would still carry it.
    float a = static_cast<float>(1 - std::exp(-kTwoPi * cutoff / kRate));
    float state = 0;
    for (int lap = 0; lap < 2; ++lap)
        for (int i = 0; i < frames; ++i) out[i] = state += a * (white[i] - state);
    // Scaled to an RMS of 1, so a caller's factor means the same at 6 Hz as at 2500 Hz, though the
    // lower cutoff leaves far less energy. All-zero noise is left alone to avoid a division by
    // zero.
    double sumSquares = 0;
    for (float v : out) sumSquares += v * v;
    float rms = static_cast<float>(std::sqrt(sumSquares / frames));
    if (rms > 0)
        for (float& v : out) v /= rms;
    return out;
}

// A combustion-like loop: a sharp firing pulse every period, ringing on a low resonance, with
// a slow wobble of the firing strength and some grit. The loop lasts one second, a whole number
// of periods, and every ingredient repeats with it, so it joins seamlessly.
struct EngineRecipe {
    const char* name;
    int period;       // frames per firing; divides 44100
    float sharpness;  // how narrow the firing pulse is
    int ring;         // resonance, in harmonics of the firing rate
    float grit;
    uint32_t seed;
};

std::vector<float> EngineLoop(const EngineRecipe& r) {
    const int frames = kRate;
    std::vector<float> wobble = CircularNoise(frames, 6, r.seed);
    std::vector<float> grit = CircularNoise(frames, 2500, r.seed + 101);
    std::vector<double> wave(frames);
    double mean = 0;
    for (int n = 0; n < frames; ++n) {
        // Position within the current firing, from 0 up to 1: frame 1575 with a period of 1260 is
        // 315 frames in, so 0.25.
        double phi = static_cast<double>(n % r.period) / r.period;
        // Peaks at 1 when phi is 0 and falls to e^(-2 * sharpness) halfway, about 0.00005 for a
        // sharpness of 5.
        double pulse = std::exp(r.sharpness * (std::cos(kTwoPi * phi) - 1));
        double body = 0.55 * std::sin(kTwoPi * phi) + 0.3 * std::sin(2 * kTwoPi * phi + 0.7) +
                      0.15 * std::sin(3 * kTwoPi * phi + 1.9);
        // ring has to stay whole, so that the sine meets itself at the end of a period: 4 rings in
        // a 35 Hz engine make 140 Hz.
        double ringing = pulse * std::sin(kTwoPi * r.ring * phi + 0.4);
        double strength = 1 + 0.12 * wobble[n];
        wave[n] = strength * (0.8 * ringing + body + 0.6 * pulse) + r.grit * pulse * grit[n];
        mean += wave[n];
    }
    mean /= frames;
    double loudest = 0;
    // The pulse is positive throughout and shifts the wave off centre. The mean goes before the
    // peak is taken, so the scaling below puts the peak at 0.7.
    for (double& v : wave) loudest = std::max(loudest, std::abs(v -= mean));
    std::vector<float> data(frames);
    for (int n = 0; n < frames; ++n) data[n] = static_cast<float>(wave[n] * 0.7 / loudest);
    return data;
}

std::vector<float> Click() {
    ClipSynth synth(static_cast<int>(0.05 * kRate), 1, false);
    Note n{.hold = 0.03, .frequency = 1800, .amplitude = 0.6f, .envelope = {0.001f, 0.01f, 0.0f, 0.01f}};
    synth.Tone(n);
    synth.Noise(0, 0.006, 0.5f, 2000, 9000, 0.002f, 7);
    return Finish(synth, 0.6f, true);
}

std::vector<float> Coin() {
    ClipSynth synth(static_cast<int>(0.45 * kRate), 1, false);
    ClipSynth::Envelope env{0.002f, 0.2f, 0.5f, 0.03f};
    synth.Tone({.hold = 0.07,
                .frequency = Pitch(B5),
                .amplitude = 0.5f,
                .wave = Wave::Square,
                .envelope = env,
                .maxHarmonic = 7});
    synth.Tone({.start = 0.075,
                .hold = 0.25,
                .frequency = Pitch(E6),
                .amplitude = 0.5f,
                .wave = Wave::Square,
                .envelope = {0.002f, 0.12f, 0.0f, 0.1f},
                .maxHarmonic = 7});
    return Finish(synth, 0.6f, true);
}

std::vector<float> Collect() {
    ClipSynth synth(static_cast<int>(0.5 * kRate), 1, false);
    const int notes[] = {C6, E6, G6, C7};
    for (int i = 0; i < 4; ++i) {
        // Built anew on each pass, so the doubling below does not pile up from note to note.
        Note n{.start = 0.06 * i,
               .hold = 0.1,
               .frequency = Pitch(notes[i]),
               .amplitude = 0.4f,
               .wave = Wave::Triangle,
               .envelope = {0.003f, 0.12f, 0.2f, 0.12f}};
        synth.Tone(n);
        n.frequency *= 2;
        n.amplitude = 0.08f;
        n.wave = Wave::Sine;
        synth.Tone(n);
    }
    return Finish(synth, 0.6f, true);
}

// A bell: a fundamental with two inharmonic partials that die away faster.
void Bell(ClipSynth& synth, double start, float frequency, float amplitude) {
    // A bell at 440 Hz gets partials at 1214 and 2376 Hz. The highest note used here, C7 + 4 at
    // about 2637 Hz, puts the top one near 14.2 kHz, still below half the sample rate; a
    // fundamental above 4083 Hz would pass it.
    const float ratios[] = {1.0f, 2.76f, 5.4f};
    const float levels[] = {1.0f, 0.35f, 0.15f};
    const float decays[] = {0.35f, 0.15f, 0.07f};
    for (int p = 0; p < 3; ++p)
        synth.Tone({.start = start,
                    .hold = 0.4,
                    .frequency = frequency * ratios[p],
                    .amplitude = amplitude * levels[p],
                    .envelope = {0.002f, decays[p], 0.0f, 0.05f}});
}

std::vector<float> Reward() {
    ClipSynth synth(static_cast<int>(0.8 * kRate), 1, false);
    const int notes[] = {G5, C6, E6, G6};
    // Strikes come every 0.07 s and are held 0.4 s, so all four ring together; the last hold ends
    // at 0.61 s, inside the 0.8 s buffer.
    for (int i = 0; i < 4; ++i) Bell(synth, 0.07 * i, Pitch(notes[i]), 0.4f);
    return Finish(synth, 0.6f, true);
}

std::vector<float> Win() {
    ClipSynth synth(static_cast<int>(2.3 * kRate), 1, false);
    struct Step {
        double start, hold;
        int pitch;
    };
    // A rising call, a step back, then the held top note over its chord.
    const Step steps[] = {{0.0, 0.11, G4},  {0.15, 0.11, C5}, {0.30, 0.11, E5}, {0.45, 0.28, G5},
                          {0.80, 0.11, E5}, {0.95, 0.9, G5},  {0.95, 0.9, E5},  {0.95, 0.9, C5}};
    for (const Step& s : steps) {
        // Only the closing chord lasts over 0.5 s. Its notes get vibrato and a longer last
        // envelope stage, and 0.95 + 0.9 + 0.35 = 2.2 s still fits in the 2.3 s buffer.
        bool held = s.hold > 0.5;
        synth.Tone({.start = s.start,
                    .hold = s.hold,
                    .frequency = Pitch(s.pitch),
                    .amplitude = 0.3f,
                    .wave = Wave::Saw,
                    .envelope = {0.015f, 0.3f, 0.65f, held ? 0.35f : 0.06f},
                    .vibratoHz = held ? 5.5f : 0,
                    .vibratoDepth = held ? 0.004f : 0,
                    .maxHarmonic = 10});
    }
    // Halving the frequency is the same as C4 - 12, about 130.8 Hz. This bass, the kick and the
    // noise share the chord's start at 0.95, so they have to move with it.
    synth.Tone({.start = 0.95,
                .hold = 0.9,
                .frequency = Pitch(C4) / 2,
                .amplitude = 0.3f,
                .wave = Wave::Triangle,
                .envelope = {0.01f, 0.4f, 0.5f, 0.35f}});
    synth.Kick(0.95, 0.5f);
    synth.Noise(0.95, 1.2, 0.25f, 5000, 14000, 0.35f, 11);
    return Finish(synth, 0.7f, true);
}

// A box bursting open: a wooden knock, the lid's rattle and a shimmer that rises out of it.
std::vector<float> BoxOpen() {
    ClipSynth synth(static_cast<int>(1.0 * kRate), 1, false);
    synth.Tone({.hold = 0.05,
                .frequency = 150,
                .amplitude = 0.5f,
                .envelope = {0.001f, 0.05f, 0.0f, 0.05f},
                .glideTo = 70,
                .glideTime = 0.05f});
    synth.Noise(0.0, 0.12, 0.35f, 800, 4000, 0.05f, 71);
    const int shimmer[] = {E6, G6, C7, C7 + 4};
    for (int i = 0; i < 4; ++i) Bell(synth, 0.12 + 0.06 * i, Pitch(shimmer[i]), 0.28f);
    synth.Noise(0.12, 0.6, 0.12f, 6000, 14000, 0.3f, 72);
    return Finish(synth, 0.6f, true);
}

// A gift granted: a bright arpeggio over a held chord, ending on a high bell.
std::vector<float> GiftClaim() {
    ClipSynth synth(static_cast<int>(1.4 * kRate), 1, false);
    const int arpeggio[] = {C5, E5, G5, C6, E6, G6};
    for (int i = 0; i < 6; ++i)
        synth.Tone({.start = 0.06 * i,
                    .hold = 0.1,
                    .frequency = Pitch(arpeggio[i]),
                    .amplitude = 0.25f,
                    .wave = Wave::Square,
                    .envelope = {0.005f, 0.08f, 0.4f, 0.08f},
                    .maxHarmonic = 8});
    const int chord[] = {C5, E5, G5};
    for (int pitch : chord)
        synth.Tone({.start = 0.4,
                    .hold = 0.6,
                    .frequency = Pitch(pitch),
                    .amplitude = 0.18f,
                    .wave = Wave::Triangle,
                    .envelope = {0.02f, 0.3f, 0.6f, 0.3f}});
    Bell(synth, 0.4, Pitch(C7), 0.3f);
    return Finish(synth, 0.6f, true);
}

// A sharp snap of ice: a dull knock, a handful of crackles front-loaded in time, a hiss tail.
std::vector<float> IceCrack(uint32_t seed) {
    ClipSynth synth(static_cast<int>(0.5 * kRate), 1, false);
    ClipSynth::Random random(seed);
    synth.Tone({.hold = 0.06,
                .frequency = random.Range(180, 260),
                .amplitude = 0.5f,
                .envelope = {0.001f, 0.05f, 0.0f, 0.04f},
                .glideTo = 80,
                .glideTime = 0.05f});
    // Gives 5 to 9: the draw stays below 5, and the cast drops its fraction.
    int crackles = 5 + static_cast<int>(random.Range(0, 4.99f));
    for (int i = 0; i < crackles; ++i) {
        // Squaring u crowds the crackles towards the start: 0.5 lands at 0.055 s, so about half of
        // them fall in the first quarter of the 0.22 s window.
        float u = random.Range(0, 1);
        synth.Noise(0.22 * u * u, random.Range(0.004f, 0.016f), random.Range(0.5f, 1.0f), 1500, 9000, 0.006f,
                    seed * 31 + i);
    }
    // Crackle seeds run from seed * 31 by at most 8, so 41 uses 1271 to 1279 and 42 starts at
    // 1302; the hiss takes a multiple of its own.
    synth.Noise(0.02, 0.4, 0.25f, 2500, 7000, 0.08f, seed * 97);
    return Finish(synth, 0.7f, true);
}

std::vector<float> PowerUp() {
    ClipSynth synth(static_cast<int>(0.75 * kRate), 1, false);
    // The glide reaches 900 Hz at 0.18 s, and the sparkle waits until 0.25 s, when the sweep is
    // over.
    synth.Tone({.hold = 0.45,
                .frequency = 220,
                .amplitude = 0.35f,
                .wave = Wave::Square,
                .envelope = {0.01f, 0.3f, 0.8f, 0.12f},
                .glideTo = 900,
                .glideTime = 0.18f,
                .vibratoHz = 9,
                .vibratoDepth = 0.02f,
                .maxHarmonic = 9});
    const int sparkle[] = {C6, E6, G6, C7};
    for (int i = 0; i < 4; ++i)
        synth.Tone({.start = 0.25 + 0.05 * i,
                    .hold = 0.08,
                    .frequency = Pitch(sparkle[i]),
                    .amplitude = 0.25f,
                    .envelope = {0.002f, 0.1f, 0.1f, 0.12f}});
    return Finish(synth, 0.6f, true);
}

// A car won: an engine's rev climbing under a fanfare of bells, ending on a horn's two notes.
std::vector<float> CarWon() {
    ClipSynth synth(static_cast<int>(1.6 * kRate), 1, false);
    synth.Tone({.hold = 0.5,
                .frequency = 70,
                .amplitude = 0.3f,
                .wave = Wave::Saw,
                .envelope = {0.02f, 0.2f, 0.8f, 0.15f},
                .glideTo = 180,
                .glideTime = 0.45f,
                .maxHarmonic = 12});
    const int bells[] = {C5, E5, G5, C6, E6};
    for (int i = 0; i < 5; ++i) Bell(synth, 0.35 + 0.08 * i, Pitch(bells[i]), 0.3f);
    for (int i = 0; i < 2; ++i)
        synth.Tone({.start = 0.85 + 0.25 * i,
                    .hold = i == 0 ? 0.15 : 0.4,
                    .frequency = Pitch(i == 0 ? E4 : G4),
                    .amplitude = 0.3f,
                    .wave = Wave::Square,
                    .envelope = {0.01f, 0.1f, 0.7f, 0.12f},
                    .maxHarmonic = 8});
    return Finish(synth, 0.7f, true);
}

// Four bars at 120 beats a minute (one beat = 22050 frames): I-vi-IV-V with a walking octave
// bass, off-beat chord stabs, a square lead and four-on-the-floor drums. Rendered with wrap so
// the tails of the last bar ring into the first.
std::vector<float> MusicLoop() {
    constexpr double beat = 0.5;
    // 16 beats of 22050 frames are 352800, the 8 seconds registered below. Another tempo has to
    // change beat, this length and the registration together.
    ClipSynth synth(16 * kRate / 2, 2, true);
    // Notes are dropped an octave where needed to keep the chords between F3 and G4, so the
    // changes move by small steps. The stabs pan them by index to -1, 0 and 1.
    const int chords[4][3] = {{C4, E4, G4}, {A4 - 12, C4, E4}, {F4 - 12, A4 - 12, C4}, {G4 - 12, B4 - 12, D4}};
    const int roots[4] = {C4 - 12, A4 - 24, F4 - 24, G4 - 24};
    for (int bar = 0; bar < 4; ++bar) {
        for (int e = 0; e < 8; ++e) {
            // e counts half beats: bar 1, e 3 is beat 5.5, so 2.75 s. Even steps play the root and
            // odd ones the octave above it.
            double t = (bar * 4 + e * 0.5) * beat;
            synth.Tone({.start = t,
                        .hold = 0.2,
                        .frequency = Pitch(roots[bar] + (e % 2 ? 12 : 0)),
                        .amplitude = 0.35f,
                        .wave = Wave::Triangle,
                        .envelope = {0.005f, 0.15f, 0.5f, 0.04f},
                        .maxHarmonic = 15});
            // Stabs sit on the off-beats, which is what makes it bounce.
            if (e % 2)
                for (int k = 0; k < 3; ++k)
                    synth.Tone({.start = t,
                                .hold = 0.1,
                                .frequency = Pitch(chords[bar][k]),
                                .amplitude = 0.1f,
                                .wave = Wave::Square,
                                .envelope = {0.004f, 0.08f, 0.3f, 0.06f},
                                .pan = k - 1.0f,
                                .maxHarmonic = 7});
        }
        for (int b = 0; b < 4; ++b) {
            double t = (bar * 4 + b) * beat;
            synth.Kick(t, 0.7f);
            if (b % 2) {
                // The seed differs for every beat, so the hits do not repeat one noise; the bursts
                // below count from 2000 to stay apart from these.
                synth.Noise(t, 0.18, 0.35f, 400, 7000, 0.06f, 1000 + bar * 4 + b);
                synth.Tone({.start = t,
                            .hold = 0.03,
                            .frequency = 190,
                            .amplitude = 0.25f,
                            .envelope = {0.001f, 0.04f, 0.0f, 0.03f}});
            }
            synth.Noise(t + beat / 2, 0.05, 0.18f, 7000, 15000, 0.015f, 2000 + bar * 4 + b, 0.4f);
        }
    }
    // Counted in beats from the start of the loop, unlike the seconds in Win.
    struct Step {
        double beat, length;
        int pitch;
    };
    const Step melody[] = {{0, 0.5, E5},   {1, 0.5, G5},  {2, 0.75, C6},  {3, 0.5, G5},    {3.5, 0.5, E5},
                           {4, 0.5, A5},   {5, 0.5, G5},  {6, 0.75, E5},  {7, 0.5, C5},    {7.5, 0.5, D5},
                           {8, 0.5, F5},   {9, 0.5, A5},  {10, 0.75, C6}, {11, 0.5, A5},   {11.5, 0.5, F5},
                           {12, 0.5, G5},  {13, 0.5, B5}, {14, 0.5, D6},  {14.5, 0.5, B5}, {15, 0.5, G5},
                           {15.5, 0.5, D5}};
    // Holding 0.8 of the length leaves a gap between notes: half a beat is 0.25 s and is held for
    // 0.2 s. The last note starts at 7.75 s and ends its hold at 7.95 s, so its tail crosses the
    // seam.
    for (const Step& s : melody)
        synth.Tone({.start = s.beat * beat,
                    .hold = s.length * beat * 0.8,
                    .frequency = Pitch(s.pitch),
                    .amplitude = 0.16f,
                    .wave = Wave::Square,
                    .envelope = {0.01f, 0.15f, 0.5f, 0.08f},
                    .pan = -0.25f,
                    .vibratoHz = 6,
                    .vibratoDepth = 0.003f,
                    .maxHarmonic = 9});
    return Finish(synth, 0.6f, false);
}

// A clip of the given length whose samples its recipe makes when they are first read.
void AddRecipe(const char* name, int channels, double seconds, AudioClip::Recipe recipe) {
    // The same product is cut to an int here and in the one-shot recipes, so a length that is no
    // whole number of frames still matches.
    AudioClips::Add(std::make_shared<AudioClip>(name, channels, static_cast<int>(seconds * kRate), std::move(recipe)));
}
}  // namespace

void AudioClips::RegisterDefaults() {
    static std::once_flag once;
    // A second thread waits here until the table is full. A clip Added before this under a default
    // name is replaced by the default.
    std::call_once(once, [] {
        // Firing rates 35, 49, 70 and 98 Hz: each period a whole number of frames, each
        // dividing the one-second loop.
        const EngineRecipe engines[] = {{"engine_idle", 1260, 5, 4, 0.25f, 21},
                                        {"engine_low", 900, 6, 5, 0.3f, 22},
                                        {"engine_mid", 630, 6, 5, 0.35f, 23},
                                        {"engine_high", 450, 8, 6, 0.45f, 24}};
        // r is captured by value, since engines is gone by the time the recipe runs; its name
        // points to a literal and stays valid.
        for (const EngineRecipe& r : engines) AddRecipe(r.name, 1, 1.0, [r] { return EngineLoop(r); });
        AddRecipe("click", 1, 0.05, Click);
        AddRecipe("reward", 1, 0.8, Reward);
        AddRecipe("collect", 1, 0.5, Collect);
        AddRecipe("coin", 1, 0.45, Coin);
        AddRecipe("win", 1, 2.3, Win);
        AddRecipe("box_open", 1, 1.0, BoxOpen);
        AddRecipe("gift_claim", 1, 1.4, GiftClaim);
        AddRecipe("ice_crack_1", 1, 0.5, [] { return IceCrack(41); });
        AddRecipe("ice_crack_2", 1, 0.5, [] { return IceCrack(42); });
        AddRecipe("ice_crack_3", 1, 0.5, [] { return IceCrack(43); });
        AddRecipe("ice_crack_4", 1, 0.5, [] { return IceCrack(44); });
        AddRecipe("power_up", 1, 0.75, PowerUp);
        AddRecipe("car_won", 1, 1.6, CarWon);
        AddRecipe("music_loop", 2, 8.0, MusicLoop);
    });
}

std::shared_ptr<AudioClip> AudioClips::Get(const std::string& name) {
    RegisterDefaults();
    std::lock_guard<std::mutex> guard(TableLock());
    auto it = Table().find(name);
    // The caller shares ownership, so a clip that Add replaces later stays alive for those who
    // hold it.
    return it == Table().end() ? nullptr : it->second;
}

void AudioClips::Add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    std::lock_guard<std::mutex> guard(TableLock());
    // std::move is only a cast, so the name is read before the clip is handed over.
    Table()[clip->name()] = std::move(clip);
}

std::vector<std::string> AudioClips::Names() {
    RegisterDefaults();
    std::lock_guard<std::mutex> guard(TableLock());
    std::vector<std::string> names;
    // The map is sorted, so the names come out in order.
    for (const auto& [name, clip] : Table()) names.push_back(name);
    return names;
}
