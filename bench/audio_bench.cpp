#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_mixer.h"

#include <benchmark/benchmark.h>

#include <vector>

// One device buffer (1024 frames) of a race: two cars with four pitched engine layers each,
// the music and two one-shots in flight.
static void BM_MixRaceBuffer(benchmark::State& state) {
    std::unique_ptr<AudioMixer> mixer = AudioMixer::OpenHeadless();
    const char* layers[] = {"engine_idle", "engine_low", "engine_mid", "engine_high"};
    for (int car = 0; car < 2; ++car)
        for (int i = 0; i < 4; ++i)
            mixer->Play(AudioClips::Get(layers[i]), {0.3f, 0.8f + 0.17f * i + 0.05f * car, true, false});
    mixer->Play(AudioClips::Get("music_loop"), {0.2f, 1, true, false});
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        if (mixer->voiceCount() < 11) {
            mixer->PlayOneShot(AudioClips::Get("coin"));
            mixer->PlayOneShot(AudioClips::Get("ice_crack_2"));
        }
        mixer->MixInto(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixRaceBuffer);
