/*
 * Checks how an engine's power turns into the volume and pitch of its sound layers, at two levels.
 * The first fixture instantiates the real player rig and samples it through At, which sets a
 * power, runs one frame and reads the four layers back; its tests judge the shape of the curves
 * and not exact values. The second builds a bare engine with simple linear curves, so the effect
 * of each multiplier can be worked out by hand. In both, a changed input shows in the sources only
 * after a frame has run.
 */
#include "audio/engine_sound.h"

#include <array>
#include <string>

#include "audio/engine_layer_set.h"
#include "audio/settings_game.h"
#include "audio_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/templates.h"
#include "terrain/level_fixture.h"

namespace {

// The player's rig as the content builds it, for the layer curves it ships with.
class EngineSoundContent : public LevelWorldTest {
protected:
    // A rig that fails to build leaves engine null and the layers empty, so each test on this
    // fixture asserts engine before it calls At.
    EngineSoundContent() {
        std::string error;
        GameObject* car = Templates::Instantiate("vehicles/PlayerVehicle", nullptr, &error);
        EXPECT_TRUE(car) << error;
        if (car) engine = car->GetComponent<EngineSound>();
        // The order idle, low, middle, high is what the indexes in Levels, the clip names and the
        // loudest column rely on.
        if (engine) layers = {engine->engineIdle, engine->lowOn, engine->medOn, engine->highOn};
    }

    // Volumes and pitches of idle, low, middle and high after a frame at `power`.
    struct Levels {
        float volume[4];
        float pitch[4];
    };
    Levels At(float power) {
        engine->power = power;
        world.Frame(1.0f / 60);
        Levels l{};
        // The comma joins both assignments into one loop body, so volume and pitch are read for
        // each layer.
        for (int i = 0; i < 4; ++i) l.volume[i] = layers[i]->volume, l.pitch[i] = layers[i]->pitch;
        return l;
    }

    EngineSound* engine = nullptr;
    std::array<AudioSource*, 4> layers{};
};

TEST_F(EngineSoundContent, TheRigCarriesFourLoopingLayers) {
    ASSERT_TRUE(engine);
    const char* clips[] = {"engine_idle", "engine_low", "engine_mid", "engine_high"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(layers[i]) << i;
        EXPECT_TRUE(layers[i]->loop);
        ASSERT_TRUE(layers[i]->clip);
        EXPECT_EQ(layers[i]->clip->name(), clips[i]);
    }
    EXPECT_EQ(ErrorLines(), "");
}

// The layer curves are the sound designer's: what the rig needs is that the loudest layer moves up
// from idle to high as the engine revs, and that every layer sounds higher the harder it revs.
TEST_F(EngineSoundContent, LayersCrossFadeAndRiseInPitchAsTheEngineRevs) {
    ASSERT_TRUE(engine);
    struct Case {
        float power;
        int loudest;  // 0 idle, 1 low, 2 middle, 3 high
    };
    const Case cases[] = {{0.0f, 0}, {0.3f, 1}, {0.55f, 2}, {0.8f, 3}, {1.0f, 3}};
    Levels previous = At(0);
    for (const Case& c : cases) {
        Levels l = At(c.power);
        // Starts from idle and replaces it only on a strictly greater volume, so a tie goes to the
        // lower layer.
        int loudest = 0;
        for (int i = 1; i < 4; ++i)
            if (l.volume[i] > l.volume[loudest]) loudest = i;
        EXPECT_EQ(loudest, c.loudest) << "power " << c.power;
        // The first case repeats the power of the baseline reading, where pitch cannot have risen,
        // so the strict comparison starts at 0.3 and then runs from case to case.
        if (c.power > 0) {
            for (int i = 0; i < 4; ++i) EXPECT_GT(l.pitch[i], previous.pitch[i]) << "power " << c.power << " layer " << i;
        }
        previous = l;
    }
}

// As the rig is built, and with each engine's own layer set (audio/EngineSet1 .. 8) on it.
TEST_F(EngineSoundContent, TheEngineIsNeverSilentAndNeverJumpsAcrossTheRange) {
    ASSERT_TRUE(engine);
    // Pass 0 samples the rig with the layers it was built with; passes 1 to 8 put a stored set on
    // the same engine first.
    for (int set = 0; set <= 8; ++set) {
        SCOPED_TRACE("layer set " + std::to_string(set));
        if (set > 0) {
            std::string error;
            GameObject* holder = GameObject::Create("Holder");
            holder->SetActive(false);
            GameObject* sound = Templates::Instantiate("audio/EngineSet" + std::to_string(set), holder->transform(), &error);
            ASSERT_TRUE(sound && sound->GetComponent<EngineLayerSet>()) << error;
            engine->UseLayerSet(*sound->GetComponent<EngineLayerSet>());
            // The set is destroyed before sampling begins, so the engine has to sound right
            // without it. The readings still go through the sources cached in the constructor.
            GameObject::DestroyImmediate(holder);
        }
        // A fresh reading at zero power, so that the first step is not compared with full power
        // from the previous set.
        Levels previous = At(0);
        // Fifty steps of 0.02 cover the range from 0.02 to 1. Between neighbours a layer's volume
        // may move by 0.05 at most while its pitch must rise, and the four volumes together must
        // stay between 0.5 and 0.9.
        for (int step = 1; step <= 50; ++step) {
            Levels l = At(step / 50.0f);
            float total = 0;
            for (int i = 0; i < 4; ++i) {
                total += l.volume[i];
                EXPECT_LE(std::abs(l.volume[i] - previous.volume[i]), 0.05f) << "step " << step << " layer " << i;
                EXPECT_GT(l.pitch[i], previous.pitch[i]) << "step " << step << " layer " << i;
            }
            EXPECT_GE(total, 0.5f) << "step " << step;
            EXPECT_LE(total, 0.9f) << "step " << step;
            previous = l;
        }
    }
}

// One engine with constant curves, to see how the switch and the multipliers combine.
class EngineSoundLevels : public AudioWorldTest {
protected:
    EngineSoundLevels() {
        GameObject* car = GameObject::Create("Car");
        car->SetActive(false);
        engine = car->AddComponent<EngineSound>();
        // All four layers share one volume line from 0 to 0.8 and one pitch line from 1 to 2, so
        // any difference between layers in a test comes from the multipliers.
        for (Curve* c : {&engine->idleVolCurve, &engine->lowVolCurve, &engine->medVolCurve, &engine->highVolCurve})
            *c = Curve::Linear(0, 0, 1, 0.8f);
        for (Curve* c : {&engine->idlePitchCurve, &engine->lowPitchCurve, &engine->medPitchCurve, &engine->highPitchCurve})
            *c = Curve::Linear(0, 1, 1, 2);
        car->SetActive(true);
        AudioSource** fields[] = {&engine->engineIdle, &engine->lowOn, &engine->medOn, &engine->highOn};
        // The layers start at volume 0, so a level above that can only have been set after they
        // were built.
        for (int i = 0; i < 4; ++i) *fields[i] = Source(car, "Layer" + std::to_string(i), tone, true, true, 0);
        // The value 0.3 matches no volume expected in the cases, so a write to this source by the
        // engine would be noticed.
        undriven = Source(car, "LowOff", tone, true, true, 0.3f);
        engine->lowOff = undriven;
        engine->power = 0.5f;  // every curve reads 0.4 in volume, 1.5 in pitch
    }

    EngineSound* engine = nullptr;
    AudioSource* undriven = nullptr;
};

TEST_F(EngineSoundLevels, SwitchMasterVolumePedalAndPitchCombine) {
    struct Case {
        const char* name;
        float systemVolume, masterVolume, gasPedalValue, masterPitch;
        float idleVolume, drivenVolume, pitch;
    };
    // Each expected value is a product with the curve reading. With the pedal at 0.5 the driven
    // layers give 0.4 * 0.5 = 0.2 while idle stays at 0.4; with masterPitch 1.2 the pitch is 1.5 *
    // 1.2 = 1.8.
    const Case cases[] = {
        {"defaults", 1, 1, 1, 1, 0.4f, 0.4f, 1.5f},
        {"sound off", 0, 1, 1, 1, 0, 0, 1.5f},
        {"opponent racing", 1, 0.5f, 1, 1, 0.2f, 0.2f, 1.5f},
        {"opponent waiting", 1, 0, 1, 1, 0, 0, 1.5f},
        {"pedal level spares idle", 1, 1, 0.5f, 1, 0.4f, 0.2f, 1.5f},
        {"finish boost pitch", 1, 1, 1, 1.2f, 0.4f, 0.4f, 1.8f},
    };
    // All four inputs are written in each pass, so no case inherits a multiplier from the one
    // before.
    for (const Case& c : cases) {
        engine->systemVolume = c.systemVolume;
        engine->masterVolume = c.masterVolume;
        engine->gasPedalValue = c.gasPedalValue;
        engine->masterPitch = c.masterPitch;
        Frame();
        EXPECT_NEAR(engine->engineIdle->volume, c.idleVolume, 1e-5f) << c.name;
        for (AudioSource* layer : {engine->lowOn, engine->medOn, engine->highOn}) {
            EXPECT_NEAR(layer->volume, c.drivenVolume, 1e-5f) << c.name;
            EXPECT_NEAR(layer->pitch, c.pitch, 1e-5f) << c.name;
        }
        EXPECT_NEAR(engine->engineIdle->pitch, c.pitch, 1e-5f) << c.name;
        EXPECT_FLOAT_EQ(undriven->volume, 0.3f) << c.name;
    }
}

// Runs the round trip from both switch positions. The advertisement level is 0.4 either way, so
// the old level has to be held in saveSystemVolume: 1 comes back as 1 and 0 as 0.
TEST_F(EngineSoundLevels, AdvertisementLevelKeepsAndRestoresTheSwitch) {
    for (bool sound : {true, false}) {
        SettingsGame::isSound = sound;
        engine->SetOnOff();
        engine->SetAdsVolume(true);
        EXPECT_FLOAT_EQ(engine->systemVolume, 0.4f);
        EXPECT_FLOAT_EQ(engine->saveSystemVolume, sound ? 1.0f : 0.0f);
        engine->SetAdsVolume(false);
        EXPECT_FLOAT_EQ(engine->systemVolume, sound ? 1.0f : 0.0f);
    }
}

}  // namespace
