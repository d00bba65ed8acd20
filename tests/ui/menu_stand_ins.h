#pragma once
// Stand-ins for the classes the menu buttons reach by their registered names (windows, the menu
// switcher, the scene loader, the ad mediator): each records the calls it receives. Registered by
// RegisterMenuStandIns() under the real classes' names, which this test binary does not link.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// A window: counts Opened and Closed.
class WindowStandIn : public Component {
public:
    int opened = 0;
    int closed = 0;
    void Opened() { ++opened; }
    void Closed() { ++closed; }
    static void Describe(Fields<WindowStandIn>& f) {
        f.Method("Opened", &WindowStandIn::Opened);
        f.Method("Closed", &WindowStandIn::Closed);
    }
};

// One stand-in type per window name, so a button finds only the window it expects.
template <int N>
class NamedWindow : public WindowStandIn {
public:
    static void Describe(Fields<NamedWindow>& f) { f.template Inherit<WindowStandIn>(); }
};

class MenuChangerStandIn : public Component {
public:
    std::vector<std::vector<bool>> calls;
    void ChangeVisionMenus(bool main, bool game, bool final, bool objects) { calls.push_back({main, game, final, objects}); }
    static void Describe(Fields<MenuChangerStandIn>& f) { f.Method("ChangeVisionMenus", &MenuChangerStandIn::ChangeVisionMenus); }
};

class ScenesLoaderStandIn : public Component {
public:
    int loads = 0;
    void LoadCurrentScene() { ++loads; }
    static void Describe(Fields<ScenesLoaderStandIn>& f) { f.Method("LoadCurrentScene", &ScenesLoaderStandIn::LoadCurrentScene); }
};

class AdMediatorStandIn : public Component {
public:
    std::vector<std::string> interstitials;
    void ShowInterstitial(std::string state) { interstitials.push_back(state); }
    static void Describe(Fields<AdMediatorStandIn>& f) { f.Method("ShowInterstitial", &AdMediatorStandIn::ShowInterstitial); }
};

using ShopCustomizeWindowStandIn = NamedWindow<0>;
using CollectionWindowStandIn = NamedWindow<1>;
using OfflineRewardWindowStandIn = NamedWindow<2>;
using AllLevelWindowStandIn = NamedWindow<3>;
using HongqiEventStandIn = NamedWindow<4>;
using SettingsWindowStandIn = NamedWindow<5>;

inline void RegisterMenuStandIns() {
    TypeRegistry::Register<ShopCustomizeWindowStandIn>("ShopCustomizeWindow");
    TypeRegistry::Register<CollectionWindowStandIn>("CollectionWindow");
    TypeRegistry::Register<OfflineRewardWindowStandIn>("OfflineRewardWindow");
    TypeRegistry::Register<AllLevelWindowStandIn>("AllLevelWindow");
    TypeRegistry::Register<HongqiEventStandIn>("HongqiEvent");
    TypeRegistry::Register<SettingsWindowStandIn>("SettingsWindow_Original");
    TypeRegistry::Register<MenuChangerStandIn>("MenuChanger");
    TypeRegistry::Register<ScenesLoaderStandIn>("ScenesLoader");
    TypeRegistry::Register<AdMediatorStandIn>("AdMediator");
}
