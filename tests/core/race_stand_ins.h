/*
 * Lets a test observe a race without the real menus, windows, opponent or scene loading. Most
 * methods append text such as "BotController.SetMode(2)" to RaceCalls::log, while a few return or
 * keep a value that the test sets or reads. Describe binds members to the names they are reached
 * by, and RegisterRaceStandIns binds the classes to their type names, so it has to run before
 * anything looks these types up. The log is one static list that nothing here empties, so a test
 * that counts calls should clear it first.
 */
#pragma once
// Stand-ins for the classes the race controller reaches by their registered names (scene loaders,
// menu switcher, finish screen, opponent, windows, garage groups...): each appends what it was
// called with to one shared call log. Registered by RegisterRaceStandIns() under the real names,
// which this test binary does not register.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// Entries are compared as whole strings, so "FinishUI.SetWindow(win)" does not count
// "FinishUI.SetWindow(win,roulette)". They stand in call order, which lets a test check sequence
// as well as number.
struct RaceCalls {
    static inline std::vector<std::string> log;
    static int Count(const std::string& call) { return static_cast<int>(std::count(log.begin(), log.end(), call)); }
    static bool Has(const std::string& call) { return Count(call) > 0; }
};

// Defines a method without parameters that logs "Type.Method". The method part comes from the
// identifier itself, but Type is a separate string that has to be kept equal to the registered
// name by hand. Methods with arguments or state are written out instead.
#define RACE_CALL(Type, Method) \
    void Method() { RaceCalls::log.push_back(std::string(Type) + "." #Method); }

// Both methods only log, so the world a test has built stays in place when the controller asks for
// another scene.
class ScenesLoaderStandIn : public Component {
public:
    RACE_CALL("ScenesLoader", LoadCurrentScene)
    RACE_CALL("ScenesLoader", LoadNextScene)
    static void Describe(Fields<ScenesLoaderStandIn>& f) {
        // The quoted name is what callers use. Renaming the C++ method breaks the member pointer
        // at compile time, but a change to the string would go unnoticed until a lookup at run
        // time.
        f.Method("LoadCurrentScene", &ScenesLoaderStandIn::LoadCurrentScene);
        f.Method("LoadNextScene", &ScenesLoaderStandIn::LoadNextScene);
    }
};

class BonusSceneLoaderStandIn : public Component {
public:
    // The name is logged without quotes, for example "BonusSceneLoader.LoadBonusScene(Desert)".
    void LoadBonusScene(std::string name) { RaceCalls::log.push_back("BonusSceneLoader.LoadBonusScene(" + name + ")"); }
    static void Describe(Fields<BonusSceneLoaderStandIn>& f) {
        f.Method("LoadBonusScene", &BonusSceneLoaderStandIn::LoadBonusScene);
    }
};

// Keeps the last menu choice, as (main, game, final, objects).
class MenuChangerStandIn : public Component {
public:
    // Empty until the first call, so check its size before indexing. A later call replaces all
    // four values, and nothing goes to the call log, so repeated calls cannot be counted.
    std::vector<bool> shown;
    void ChangeVisionMenus(bool main, bool game, bool final, bool objects) { shown = {main, game, final, objects}; }
    static void Describe(Fields<MenuChangerStandIn>& f) {
        f.Method("ChangeVisionMenus", &MenuChangerStandIn::ChangeVisionMenus);
    }
};

class FinishPathStandIn : public Component {
public:
    // The test sets this text to choose the percentage a race reports. Reset() is logged but
    // leaves it as it is.
    std::string percent = "0";
    RACE_CALL("FinishPath", Reset)
    std::string GetPersentParh() const { return percent; }
    static void Describe(Fields<FinishPathStandIn>& f) {
        f.Method("Reset", &FinishPathStandIn::Reset);
        // The spelling is that of the real FinishPath method, and the string has to keep it to be
        // found.
        f.Method("GetPersentParh", &FinishPathStandIn::GetPersentParh);
    }
};

class FinishUIStandIn : public Component {
public:
    GameObject* carOpponentWindow = nullptr;
    // The loss or win always appears, the roulette only when true: (true, false) logs
    // "FinishUI.SetWindow(win)" and (false, true) logs "FinishUI.SetWindow(lose,roulette)".
    void SetWindow(bool won, bool roulette) {
        RaceCalls::log.push_back(std::string("FinishUI.SetWindow(") + (won ? "win" : "lose") + (roulette ? ",roulette)" : ")"));
    }
    RACE_CALL("FinishUI", SetFinishBonus)
    static void Describe(Fields<FinishUIStandIn>& f) {
        f("carOpponentWindow", &FinishUIStandIn::carOpponentWindow);
        f.Method("SetWindow", &FinishUIStandIn::SetWindow);
        f.Method("SetFinishBonus", &FinishUIStandIn::SetFinishBonus);
    }
};

// Has no methods to record: it only leads from the window to its two garage objects, both null
// until a test or a scene wires them.
class CarOpponentWindowStandIn : public Component {
public:
    GameObject* groupProductCar = nullptr;
    GameObject* groupCategoryCar = nullptr;
    static void Describe(Fields<CarOpponentWindowStandIn>& f) {
        f("groupProductCar", &CarOpponentWindowStandIn::groupProductCar);
        f("groupCategoryCar", &CarOpponentWindowStandIn::groupCategoryCar);
    }
};

// Logs "<object>.Revoke(product)".
class GroupProductStandIn : public Component {
public:
    // The prefix is the object's name and not the type's, so several product groups can be told
    // apart: product 3 on an object named "Cars" logs "Cars.Revoke(3)". The method name is
    // shortened, so expected strings must say Revoke.
    void RevokeOpenedProduct(int product) {
        RaceCalls::log.push_back(name() + ".Revoke(" + std::to_string(product) + ")");
    }
    static void Describe(Fields<GroupProductStandIn>& f) {
        f.Method("RevokeOpenedProduct", &GroupProductStandIn::RevokeOpenedProduct);
    }
};

class GroupsCategoryStandIn : public Component {
public:
    // Also prefixed with the object's name, with the group before the product: group 2 and product
    // 5 end in ".Select(2,5)".
    void ChangeSelectedProduct(int group, int product) {
        RaceCalls::log.push_back(name() + ".Select(" + std::to_string(group) + "," + std::to_string(product) + ")");
    }
    static void Describe(Fields<GroupsCategoryStandIn>& f) {
        f.Method("ChangeSelectedProduct", &GroupsCategoryStandIn::ChangeSelectedProduct);
    }
};

class TryNewCarStandIn : public Component {
public:
    // Off by default, so the window counts as unavailable unless a test turns it on. ReadyToOpen()
    // is a plain query and leaves no log entry, whereas OpenWindow() does.
    bool ready = false;
    GameObject* groupProductCar1 = nullptr;
    GameObject* groupProductCar2 = nullptr;
    GameObject* groupProductCar3 = nullptr;
    GameObject* groupCategoryCar = nullptr;
    bool ReadyToOpen() const { return ready; }
    RACE_CALL("TryNewCar", OpenWindow)
    static void Describe(Fields<TryNewCarStandIn>& f) {
        f("groupProductCar1", &TryNewCarStandIn::groupProductCar1);
        f("groupProductCar2", &TryNewCarStandIn::groupProductCar2);
        f("groupProductCar3", &TryNewCarStandIn::groupProductCar3);
        f("groupCategoryCar", &TryNewCarStandIn::groupCategoryCar);
        f.Method("ReadyToOpen", &TryNewCarStandIn::ReadyToOpen);
        f.Method("OpenWindow", &TryNewCarStandIn::OpenWindow);
    }
};

class BotControllerStandIn : public Component {
public:
    // Tells whether the opponent is still held after the start: StartGame() sets it and
    // NeutralOff() clears it. StopGame() and ResetPosition() do not touch it, so after them it
    // still shows the last of those two calls.
    bool neutral = false;
    void SetMode(int strength) { RaceCalls::log.push_back("BotController.SetMode(" + std::to_string(strength) + ")"); }
    RACE_CALL("BotController", SetDrag)
    void StartGame() {
        neutral = true;
        RaceCalls::log.push_back("BotController.StartGame");
    }
    void NeutralOff() {
        neutral = false;
        RaceCalls::log.push_back("BotController.NeutralOff");
    }
    RACE_CALL("BotController", StopGame)
    RACE_CALL("BotController", ResetPosition)
    static void Describe(Fields<BotControllerStandIn>& f) {
        f.Method("SetMode", &BotControllerStandIn::SetMode);
        f.Method("SetDrag", &BotControllerStandIn::SetDrag);
        f.Method("StartGame", &BotControllerStandIn::StartGame);
        f.Method("NeutralOff", &BotControllerStandIn::NeutralOff);
        f.Method("StopGame", &BotControllerStandIn::StopGame);
        f.Method("ResetPosition", &BotControllerStandIn::ResetPosition);
    }
};

// Body and wheels are logged separately, so a test notices when only one of them is applied.
class BotSkinStandIn : public Component {
public:
    RACE_CALL("BotSkin", SetBodySkin)
    RACE_CALL("BotSkin", SetWheelsSkin)
    static void Describe(Fields<BotSkinStandIn>& f) {
        f.Method("SetBodySkin", &BotSkinStandIn::SetBodySkin);
        f.Method("SetWheelsSkin", &BotSkinStandIn::SetWheelsSkin);
    }
};

// Reset is also a method of FinishPath and SaveCowGirl; the type prefix keeps their log entries
// apart.
class EngineBurnStandIn : public Component {
public:
    RACE_CALL("EngineBurn", Reset)
    RACE_CALL("EngineBurn", Stop)
    static void Describe(Fields<EngineBurnStandIn>& f) {
        f.Method("Reset", &EngineBurnStandIn::Reset);
        f.Method("Stop", &EngineBurnStandIn::Stop);
    }
};

class AudioAdsStandIn : public Component {
public:
    RACE_CALL("AudioAds", ShowAd)
    static void Describe(Fields<AudioAdsStandIn>& f) { f.Method("ShowAd", &AudioAdsStandIn::ShowAd); }
};

class CollectionWindowStandIn : public Component {
public:
    // The count is part of the entry, so adding 2 boxes once and 1 box twice give different logs.
    void AddBoxes(int count) { RaceCalls::log.push_back("CollectionWindow.AddBoxes(" + std::to_string(count) + ")"); }
    RACE_CALL("CollectionWindow", Opened)
    static void Describe(Fields<CollectionWindowStandIn>& f) {
        f.Method("AddBoxes", &CollectionWindowStandIn::AddBoxes);
        f.Method("Opened", &CollectionWindowStandIn::Opened);
    }
};

class OfflineRewardSystemStandIn : public Component {
public:
    RACE_CALL("OfflineRewardSystem", SetFirstBonus)
    static void Describe(Fields<OfflineRewardSystemStandIn>& f) {
        f.Method("SetFirstBonus", &OfflineRewardSystemStandIn::SetFirstBonus);
    }
};

class HongqiEventStandIn : public Component {
public:
    RACE_CALL("HongqiEvent", Opened)
    static void Describe(Fields<HongqiEventStandIn>& f) { f.Method("Opened", &HongqiEventStandIn::Opened); }
};

class ShopCustomizeGroupsStandIn : public Component {
public:
    // The category is part of the entry, so a test can tell which button was refreshed.
    void UpdateButtonUpgrade(int category) {
        RaceCalls::log.push_back("ShopCustomizeGroups.UpdateButtonUpgrade(" + std::to_string(category) + ")");
    }
    static void Describe(Fields<ShopCustomizeGroupsStandIn>& f) {
        f.Method("UpdateButtonUpgrade", &ShopCustomizeGroupsStandIn::UpdateButtonUpgrade);
    }
};

class SaveCowGirlStandIn : public Component {
public:
    RACE_CALL("SaveCowGirl", Reset)
    static void Describe(Fields<SaveCowGirlStandIn>& f) { f.Method("Reset", &SaveCowGirlStandIn::Reset); }
};

// StartGame and StopGame exist on BotController too. Because both write to the same log, a test
// can see which of the two was started or stopped first.
class AcceleratorGearStandIn : public Component {
public:
    RACE_CALL("AcceleratorGear", StartGame)
    RACE_CALL("AcceleratorGear", StopGame)
    static void Describe(Fields<AcceleratorGearStandIn>& f) {
        f.Method("StartGame", &AcceleratorGearStandIn::StartGame);
        f.Method("StopGame", &AcceleratorGearStandIn::StopGame);
    }
};

#undef RACE_CALL

inline void RegisterRaceStandIns() {
    TypeRegistry::Register<ScenesLoaderStandIn>("ScenesLoader");
    TypeRegistry::Register<BonusSceneLoaderStandIn>("BonusSceneLoader");
    TypeRegistry::Register<MenuChangerStandIn>("MenuChanger");
    TypeRegistry::Register<FinishPathStandIn>("FinishPath");
    TypeRegistry::Register<FinishUIStandIn>("FinishUI");
    TypeRegistry::Register<CarOpponentWindowStandIn>("CarOpponentWindow");
    TypeRegistry::Register<GroupProductStandIn>("GroupProduct");
    TypeRegistry::Register<GroupsCategoryStandIn>("GroupsCategory");
    TypeRegistry::Register<TryNewCarStandIn>("TryNewCar");
    TypeRegistry::Register<BotControllerStandIn>("BotController");
    TypeRegistry::Register<BotSkinStandIn>("BotSkin");
    TypeRegistry::Register<EngineBurnStandIn>("EngineBurn");
    TypeRegistry::Register<AudioAdsStandIn>("AudioAds");
    TypeRegistry::Register<CollectionWindowStandIn>("CollectionWindow");
    TypeRegistry::Register<OfflineRewardSystemStandIn>("OfflineRewardSystem");
    TypeRegistry::Register<HongqiEventStandIn>("HongqiEvent");
    TypeRegistry::Register<ShopCustomizeGroupsStandIn>("ShopCustomizeGroups");
    TypeRegistry::Register<SaveCowGirlStandIn>("SaveCowGirl");
    TypeRegistry::Register<AcceleratorGearStandIn>("AcceleratorGear");
}
