/*
 * Checks when a vibration request reaches the haptics history, which stands in for the device.
 * Create builds one object holding the settings and the vibration component and runs a frame, so
 * the stored values are in place before the test asks for a selection. The first test drives the
 * outcome from the store, the second from the static flag alone.
 */
#include "audio/vibro_system.h"

#include "audio/settings_game.h"
#include "audio_fixture.h"
#include "platform/services/haptics.h"

namespace {

class VibroSystemTest : public AudioWorldTest {
protected:
    VibroSystem* Create() {
        GameObject* object = GameObject::Create("Audio");
        // The object stays inactive until both components are attached, so neither is activated
        // without the other present.
        object->SetActive(false);
        object->AddComponent<SettingsGame>();
        auto* vibro = object->AddComponent<VibroSystem>();
        object->SetActive(true);
        Frame();
        return vibro;
    }
};

TEST_F(VibroSystemTest, TheStoredSwitchDecidesWhetherTheSelectionIsFelt) {
    for (int stored : {1, 0}) {
        SettingsStore::SetInt("CreateSettingsGame", 1);
        SettingsStore::SetInt("isVibro", stored);
        Haptics::Reset();
        VibroSystem* vibro = Create();
        ASSERT_EQ(VibroSystem::Instance, vibro);
        vibro->HapticSelection();
        ASSERT_EQ(Haptics::History().size(), stored ? 1u : 0u) << "isVibro " << stored;
        if (stored) {
            EXPECT_EQ(Haptics::History().back().preset, HapticPreset::Selection);
        }
        GameObject::Destroy(vibro->gameObject());
        // Destroy is followed by a frame before Instance is expected to be null, which also lets
        // the next round start without the old component.
        Frame();
        EXPECT_EQ(VibroSystem::Instance, nullptr);
    }
}

TEST_F(VibroSystemTest, TheSelectionItselfIgnoresTheFlag) {
    VibroSystem* vibro = Create();
    // The flag alone, without the haptics switch, does not hold the selection back.
    SettingsGame::isVibro = false;
    vibro->HapticSelection();
    EXPECT_EQ(Haptics::History().size(), 1u);
}

}  // namespace
