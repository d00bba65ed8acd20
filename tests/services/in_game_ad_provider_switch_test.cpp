/*
 * Covers two parts of in-game advertising: which provider's object is shown, and how the first
 * provider is started. The choice is checked right after activation, with no frame run, while the
 * two init components get one frame to do their work. Both depend on static state, which the
 * fixture resets around each test.
 */
#include "services/in_game_ad_provider_switch.h"

#include <gtest/gtest.h>

#include "core/ab_testing.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/services/in_game_ad_provider.h"
#include "services/in_game_ad_init.h"
#include "services/in_game_ad_init_without_key.h"

namespace {

class InGameAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
    }
    void TearDown() override { Statics::ResetAll(); }

    World world;
};

TEST_F(InGameAdsTest, ProviderChoice_ShowsExactlyOneProvider) {
    struct Case {
        bool tuned;
        const char* bannerAB;
        bool firstShown;
    };
    // The first provider needs both arrived tuning and the exact text "ADVERTY". The comparison is
    // case-sensitive, so "adverty" falls to the second provider, as does missing tuning.
    const Case cases[] = {{false, "", false}, {true, "ADVERTY", true}, {true, "GADSME", false},
                          {true, "adverty", false}, {true, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bannerAB);
        ABTesting::init = c.tuned;
        ABTesting::bannerAB = c.bannerAB;
        GameObject* first = GameObject::Create("First");
        GameObject* second = GameObject::Create("Second");
        GameObject* root = GameObject::Create("InGameAds");
        // The root stays inactive until both object fields are set, so that the switch makes its
        // choice on activation with the two targets already in place.
        root->SetActive(false);
        auto* choice = root->AddComponent<InGameAdProviderSwitch>();
        choice->firstProviderObj = first;
        choice->secondProviderObj = second;
        root->SetActive(true);
        EXPECT_EQ(first->activeSelf(), c.firstShown);
        EXPECT_EQ(second->activeSelf(), !c.firstShown);
    }
}

TEST_F(InGameAdsTest, FirstProvider_StartsWithItsKeyOrWithoutOne) {
    GameObject::Create("Level")->AddComponent<InGameAdInitWithoutKey>();
    world.Frame(1.0f / 60);
    EXPECT_TRUE(InGameAdProvider::IsInitialized());
    EXPECT_FALSE(InGameAdProvider::HasApiKey());

    // Without this reset the provider would still count as initialized from the keyless start, and
    // the second half would prove nothing about InGameAdInit.
    InGameAdProvider::Reset();
    GameObject::Create("Level2")->AddComponent<InGameAdInit>();
    world.Frame(1.0f / 60);
    EXPECT_TRUE(InGameAdProvider::IsInitialized());
    EXPECT_TRUE(InGameAdProvider::HasApiKey()) << "the configured key has the provider's form";
}

}  // namespace
