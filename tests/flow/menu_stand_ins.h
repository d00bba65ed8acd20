#pragma once
// What the menu buttons call: stand-ins for the windows the game does not build yet, registered by
// RegisterMenuStandIns() under those windows' names, and typed fakes of the menu switcher, the
// scene loader and the ad service.

#include <string>
#include <vector>

#include "flow/menu_changer.h"
#include "flow/scenes_loader.h"
#include "garage/shop_customize_window.h"
#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"
#include "progression/all_level_window.h"
#include "services/ad_mediator.h"
#include "ui/settings_window_original.h"

// What a window stand-in or fake counts.
struct WindowCounts {
    int opened = 0;
    int closed = 0;
};

// A window: counts Opened and Closed.
class WindowStandIn : public Component, public WindowCounts {
public:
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

// Typed fakes of the classes the buttons hold references to: they record the calls and keep the
// real class's lifecycle out of the way.
class MenuChangerFake : public MenuChanger {
public:
    std::vector<std::vector<bool>> calls;
    void ChangeVisionMenus(bool main, bool game, bool final, bool objects) override {
        calls.push_back({main, game, final, objects});
    }
};

class ScenesLoaderFake : public ScenesLoader {
public:
    int loads = 0;
    void Awake() override {}
    void LoadCurrentScene() override { ++loads; }
};

// The process-wide ad service, as the restart button finds it.
class AdMediatorFake : public AdMediator {
public:
    std::vector<std::string> interstitials;
    void Awake() override { Instance = this; }
    void Start() override {}
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void ShowInterstitial(std::string state) override { interstitials.push_back(state); }
};

// The garage window, reached by its type: counts Opened and Closed like the others.
class ShopCustomizeWindowStandIn : public ShopCustomizeWindow {
public:
    int opened = 0;
    int closed = 0;
    void Start() override {}
    void Opened() override { ++opened; }
    void Closed() override { ++closed; }
};
// The windows the game has: typed fakes that count the buttons' calls and skip the real start.
class AllLevelWindowFake : public AllLevelWindow, public WindowCounts {
public:
    void Start() override {}
    void Opened() override { ++opened; }
    void Closed() override { ++closed; }
};

class SettingsWindowFake : public SettingsWindow_Original, public WindowCounts {
public:
    void Start() override {}
    void Opened() override { ++opened; }
    void Closed() override { ++closed; }
};

inline void RegisterMenuStandIns() {
}
