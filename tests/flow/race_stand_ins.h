#pragma once
// What the race controller calls, each appending what it was called with to one shared call log:
// typed fakes of the classes it holds references to, and registered stand-ins for the windows it
// reaches by name.

#include <algorithm>
#include <string>
#include <vector>

#include "finish/finish_path.h"
#include "finish/finish_ui.h"
#include "flow/bonus_scene_loader.h"
#include "flow/menu_changer.h"
#include "flow/scenes_loader.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/shop_customize_groups.h"
#include "opponent/bot_controller.h"
#include "opponent/bot_skin.h"
#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"
#include "offers/car_opponent_window.h"
#include "offers/try_new_car.h"
#include "progression/hongqi_event.h"
#include "progression/offline_reward_system.h"
#include "progression/save_cow_girl.h"
#include "services/audio_ads.h"
#include "vehicle/accelerator_gear.h"
#include "vehicle/engine_burn.h"

struct RaceCalls {
    static inline std::vector<std::string> log;
    static int Count(const std::string& call) { return static_cast<int>(std::count(log.begin(), log.end(), call)); }
    static bool Has(const std::string& call) { return Count(call) > 0; }
};

// Fakes of the classes the race controller holds typed references to: each overrides what the
// controller calls and keeps the real class's lifecycle out of the way, so a renamed or removed
// operation fails to compile here.
class ScenesLoaderFake : public ScenesLoader {
public:
    void Awake() override {}
    void LoadCurrentScene() override { RaceCalls::log.push_back("ScenesLoader.LoadCurrentScene"); }
    void LoadNextScene() override { RaceCalls::log.push_back("ScenesLoader.LoadNextScene"); }
};

class BonusSceneLoaderFake : public BonusSceneLoader {
public:
    void Awake() override {}
    void LoadBonusScene(std::string name) override {
        RaceCalls::log.push_back("BonusSceneLoader.LoadBonusScene(" + name + ")");
    }
};

// Keeps the last menu choice, as (main, game, final, objects).
class MenuChangerFake : public MenuChanger {
public:
    std::vector<bool> shown;
    void ChangeVisionMenus(bool main, bool game, bool final, bool objects) override { shown = {main, game, final, objects}; }
};

class FinishPathFake : public FinishPath {
public:
    std::string percent = "0";
    void Update() override {}
    void Reset() override { RaceCalls::log.push_back("FinishPath.Reset"); }
    std::string GetPersentParh() const override { return percent; }
};

class FinishUIFake : public FinishUI {
public:
    void Start() override {}
    void Update() override {}
    void SetWindow(bool won, bool roulette) override {
        RaceCalls::log.push_back(std::string("FinishUI.SetWindow(") + (won ? "win" : "lose") + (roulette ? ",roulette)" : ")"));
    }
    void SetFinishBonus() override { RaceCalls::log.push_back("FinishUI.SetFinishBonus"); }
};

class BotControllerFake : public BotController {
public:
    bool neutral = false;
    void Start() override {}
    void FixedUpdate() override {}
    void SetMode(int strength) override { RaceCalls::log.push_back("BotController.SetMode(" + std::to_string(strength) + ")"); }
    void SetDrag() override { RaceCalls::log.push_back("BotController.SetDrag"); }
    void StartGame() override {
        neutral = true;
        RaceCalls::log.push_back("BotController.StartGame");
    }
    void NeutralOff() override {
        neutral = false;
        RaceCalls::log.push_back("BotController.NeutralOff");
    }
    void StopGame() override { RaceCalls::log.push_back("BotController.StopGame"); }
    void ResetPosition() override { RaceCalls::log.push_back("BotController.ResetPosition"); }
};

class BotSkinFake : public BotSkin {
public:
    void SetBodySkin() override { RaceCalls::log.push_back("BotSkin.SetBodySkin"); }
    void SetWheelsSkin() override { RaceCalls::log.push_back("BotSkin.SetWheelsSkin"); }
};

class EngineBurnFake : public EngineBurn {
public:
    void Start() override {}
    void Update() override {}
    void Reset() override { RaceCalls::log.push_back("EngineBurn.Reset"); }
    void Stop() override { RaceCalls::log.push_back("EngineBurn.Stop"); }
};

class AudioAdsFake : public AudioAds {
public:
    void Awake() override {}
    void Update() override {}
    void OnDestroy() override {}
    void ShowAd() override { RaceCalls::log.push_back("AudioAds.ShowAd"); }
};

class AcceleratorGearFake : public AcceleratorGear {
public:
    void Start() override {}
    void Update() override {}
    void StartGame() override { RaceCalls::log.push_back("AcceleratorGear.StartGame"); }
    void StopGame() override { RaceCalls::log.push_back("AcceleratorGear.StopGame"); }
};

// The garage's group and category as the controller calls them by type: log "<object>.Revoke(product)"
// and "<object>.Select(group,product)".
class GroupProductStandIn : public GroupProduct {
public:
    void RevokeOpenedProduct(int product) override {
        RaceCalls::log.push_back(name() + ".Revoke(" + std::to_string(product) + ")");
    }
};

class GroupsCategoryStandIn : public GroupsCategory {
public:
    void ChangeSelectedProduct(int group, int product) override {
        RaceCalls::log.push_back(name() + ".Select(" + std::to_string(group) + "," + std::to_string(product) + ")");
    }
};

// The opponent-car window and the test-drive offer as the controller holds them: their garage
// groups are the stand-ins above; the offer opens on demand and logs it.
class CarOpponentWindowFake : public CarOpponentWindow {
public:
    void Start() override {}
};

class TryNewCarFake : public TryNewCar {
public:
    bool ready = false;
    void Start() override {}
    bool ReadyToOpen() const override { return ready; }
    void OpenWindow() override { RaceCalls::log.push_back("TryNewCar.OpenWindow"); }
};

// Typed fakes of the side rewards: they count the race controller's calls and keep the real
// classes' keys, windows and clocks out of the way.
class OfflineRewardSystemStandIn : public OfflineRewardSystem {
public:
    void Awake() override {}
    void Update() override {}
    void SetFirstBonus() override { RaceCalls::log.push_back("OfflineRewardSystem.SetFirstBonus"); }
};

class HongqiEventStandIn : public HongqiEvent {
public:
    void Start() override {}
    void Opened() override { RaceCalls::log.push_back("HongqiEvent.Opened"); }
};

class ShopCustomizeGroupsStandIn : public ShopCustomizeGroups {
public:
    void UpdateButtonUpgrade(int category) override {
        RaceCalls::log.push_back("ShopCustomizeGroups.UpdateButtonUpgrade(" + std::to_string(category) + ")");
    }
};

class SaveCowGirlStandIn : public SaveCowGirl {
public:
    void Start() override {}
    void Update() override {}
    void Reset() override { RaceCalls::log.push_back("SaveCowGirl.Reset"); }
};


