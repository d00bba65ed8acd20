#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"

// A world with a headless mixer (declared first, so it outlives every source), a fresh memory
// store and the class-level state reset, plus a helper that builds a source as a scene would.
class AudioWorldTest : public ::testing::Test {
protected:
    AudioWorldTest() {
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        Log::Clear();
        SettingsStore::UseMemoryBackend();
        world.AddSystem(mixer.get());
    }
    ~AudioWorldTest() override { Statics::ResetAll(); }

    // A source on a new child of `parent` (a root when null), playing `clip`.
    AudioSource* Source(GameObject* parent, const std::string& name, std::shared_ptr<AudioClip> clip, bool loop,
                        bool playOnAwake, float volume = 1) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        if (parent) object->transform()->SetParent(parent->transform());
        auto* source = object->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        source->playOnAwake = playOnAwake;
        source->volume = volume;
        object->SetActive(true);
        return source;
    }

    // The loudest sample of the next few milliseconds of output.
    float Output() {
        std::vector<float> out(2 * 256);
        mixer->MixInto(out.data(), 256);
        float loudest = 0;
        for (float v : out) loudest = std::max(loudest, std::abs(v));
        return loudest;
    }

    void Frame() { world.Frame(1.0f / 60); }

    std::unique_ptr<AudioMixer> mixer = AudioMixer::OpenHeadless();
    World world;
    std::shared_ptr<AudioClip> tone = std::make_shared<AudioClip>("tone", 1, std::vector<float>(44100, 0.5f));
};
