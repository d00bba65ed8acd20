#pragma once
// A world for the offer windows: a memory store, the catalogue as on a first launch, the ad
// mediator over the service stand-in with a video always loaded at once, and garage groups that
// log what the windows unlock, revoke and equip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global_variables.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/service_dispatcher.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "services/ad_mediator.h"
#include "offers/offers_types.h"
#include "services/interstitial_logic.h"

struct GarageCalls {
    static inline std::vector<std::string> log;
};

// "<group object>.Open(p)", ".Revoke(p)"; the catalogue follows, as the real group's does.
class CarGroup : public GroupProduct {
public:
    void SetOpenedProduct(int product) override {
        GarageCalls::log.push_back(name() + ".Open(" + std::to_string(product) + ")");
        SettingShopCustomize::productAccess[SettingShopCustomize::ProductKey(0, groupp, product)] = true;
    }
    void RevokeOpenedProduct(int product) override {
        GarageCalls::log.push_back(name() + ".Revoke(" + std::to_string(product) + ")");
        SettingShopCustomize::productAccess[SettingShopCustomize::ProductKey(0, groupp, product)] = false;
    }
};

class CarCategory : public GroupsCategory {
public:
    void ChangeSelectedProduct(int group, int product) override {
        GarageCalls::log.push_back("Select(" + std::to_string(group) + "," + std::to_string(product) + ")");
    }
};

class OffersFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        SettingShopCustomize::ResetCatalogue();
        for (int group = 0; group < 3; ++group) SettingShopCustomize::CreateKeys(SettingShopCustomize::GroupKey(0, group));
        GarageCalls::log.clear();
        RegisterOffersTypes();  // the mediator finds a window by its type
        GlobalVariables::levelOfGame = 2;
        world.AddSystem(&dispatcher);
        auto& b = AdMediationService::behaviour;
        b.initSeconds = 0;
        b.loadSeconds = 0;
        b.adSeconds = 1;
        b.endsByItself = true;
        b.next = AdOutcome::Reward;
        GameObject* ads = GameObject::Create("Ads");
        ads->AddComponent<InterstitialLogic>();
        mediator = ads->AddComponent<AdMediator>();
        for (int i = 0; i < 600 && !AdMediator::RewardedIsReady(); ++i) Frame();
        ASSERT_TRUE(AdMediator::RewardedIsReady());
        for (int group = 0; group < 3; ++group) {
            groups[group] = GameObject::Create("Group" + std::to_string(group))->AddComponent<CarGroup>();
            groups[group]->groupp = group;
        }
        category = GameObject::Create("Bodies")->AddComponent<CarCategory>();
    }
    void TearDown() override {
        Statics::ResetAll();
        AdMediationService::behaviour = AdServiceBehaviour{};
    }

    void Frame() { world.Frame(kDt); }
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) Frame();
    }
    // The video requested for `key` played to its end: the mediator calls the window back.
    void VideoPlays() { Seconds(1.5f); }
    static void Own(int group, int product) {
        SettingShopCustomize::productAccess[SettingShopCustomize::ProductKey(0, group, product)] = true;
    }
    static Button* ButtonOn(const std::string& name) { return GameObject::Create(name)->AddComponent<Button>(); }
    static bool Shown(Button* b) { return b->gameObject()->activeSelf(); }
    static std::vector<std::string> TakeGarageCalls() {
        std::vector<std::string> calls;
        calls.swap(GarageCalls::log);
        return calls;
    }

    World world;
    ServiceDispatcher dispatcher;
    AdMediator* mediator = nullptr;
    CarGroup* groups[3] = {};
    CarCategory* category = nullptr;
};
