/*
 * Dresses a car body in the parts that belong to its upgrade levels and mounts its engine.
 * SetUpgradeable drives it: it mounts the engine, hides the listed parts through ResetObj, then
 * has ShowListed switch on those of the current level. Levels come from the garage's stored data
 * for the player and from a fixed level for bots.
 */
#include "vehicle/upgradeable_car.h"

#include <algorithm>
#include <charconv>

#include "core/global_variables.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/scene/templates.h"

namespace {

// The stored level of the selected product of a category; 0 outside the garage's groups.
int SelectedLevel(int category, int group, int product) {
    SettingShopCustomize::UpgradeLevels* levels = SettingShopCustomize::UpgradeLevelsOf(category, group);
    // The selection is checked against the stored list, so a product outside it counts as level 0
    // instead of reading past the end.
    if (!levels || product < 0 || product >= static_cast<int>(levels->size())) return 0;
    return (*levels)[product];
}

// Engines per garage group (basic, premium, prize room), numbered on across the groups.
constexpr int kEnginesInGroup[3] = {3, 3, 2};

}  // namespace

void UpgradeableCar::Describe(Fields<UpgradeableCar>& f) {
    f("bodyObject", &UpgradeableCar::bodyObject);
    f("engineObject", &UpgradeableCar::engineObject);
    f("upgradeBodyLevel", &UpgradeableCar::upgradeBodyLevel);
    f("upgradeEngineLevel", &UpgradeableCar::upgradeEngineLevel);
    f("notUpgrade", &UpgradeableCar::notUpgrade);
    f("engineMount", &UpgradeableCar::engineMount);
    f.Method("SetUpgradeable", &UpgradeableCar::SetUpgradeable);
    f.Method("UpdateUpgradeable", &UpgradeableCar::UpdateUpgradeable);
    f.Method("ResetObj", &UpgradeableCar::ResetObj);
}

std::string UpgradeableCar::EnginePartName(int group, int index) {
    int number = 1;
    // Group 1, index 2 gives 1 + 3 + 2, so Engine6; group 2, index 1 gives Engine8. A selection
    // out of range falls back to Engine1.
    if (group >= 0 && group < 3 && index >= 0 && index < kEnginesInGroup[group]) {
        for (int g = 0; g < group; ++g) number += kEnginesInGroup[g];
        number += index;
    }
    return "engines/Engine" + std::to_string(number);
}

void UpgradeableCar::MountEngine(const std::string& part) {
    // Refreshing with the same engine keeps the mounted object instead of building it again.
    if (!engineMount || part == mountedEngine_) return;
    if (mountedPart_) GameObject::Destroy(mountedPart_);
    mountedPart_ = nullptr;
    // Recorded before the part is built, so a part that fails is not tried again until another
    // name is asked for.
    mountedEngine_ = part;
    if (part.empty()) return;
    std::string error;
    mountedPart_ = Templates::Instantiate(part, engineMount->transform(), &error);
    if (!mountedPart_) Log::Error("UpgradeableCar-SetUpgradeable-engine part '" + part + "': " + error);
}

void UpgradeableCar::SetUpgradeable(bool isBot) {
    // The engine's part is the engine itself, not an upgrade: every body shows it.
    MountEngine(isBot ? std::string() : EnginePartName(GlobalVariables::currentSkinGroupEngine, GlobalVariables::currentSkinEngine));
    // Must come before the check below, because ResetObj is what computes notUpgrade. It also
    // clears the parts of the previous level, so going down a level leaves nothing behind.
    ResetObj();
    if (notUpgrade) return;
    int bodyLevel = isBot ? BotLevel
                          : SelectedLevel(0, GlobalVariables::currentSkinGroupCar, GlobalVariables::currentSkinCar);
    int engineLevel = isBot ? BotLevel
                            : SelectedLevel(1, GlobalVariables::currentSkinGroupEngine, GlobalVariables::currentSkinEngine);
    ShowListed(bodyObject, upgradeBodyLevel, bodyLevel);
    ShowListed(engineObject, upgradeEngineLevel, engineLevel);
}

void UpgradeableCar::UpdateUpgradeable() { SetUpgradeable(false); }

void UpgradeableCar::ResetObj() {
    for (GameObject* part : bodyObject)
        if (part) part->SetActive(false);
    for (GameObject* part : engineObject)
        if (part) part->SetActive(false);
    notUpgrade = bodyObject.empty() && engineObject.empty();
}

void UpgradeableCar::ShowListed(const std::vector<GameObject*>& parts, const std::vector<std::string>& levels, int level) {
    if (levels.empty()) return;
    // A level past the end uses the last entry: level 7 with four entries shows entry 3.
    level = std::clamp(level, 0, static_cast<int>(levels.size()) - 1);
    const std::string& listed = levels[level];
    size_t start = 0;
    // An entry lists part indices separated by colons: "0:2" shows parts 0 and 2. Entries do not
    // build on lower levels, so each one names its full set, and an empty entry shows nothing.
    while (start < listed.size()) {
        size_t end = listed.find(':', start);
        if (end == std::string::npos) end = listed.size();
        int index = -1;
        const char* first = listed.data() + start;
        const char* last = listed.data() + end;
        auto [stop, ec] = std::from_chars(first, last, index);
        // The number must fill the whole piece, so "2x" is rejected. A bad index is logged and
        // skipped, and the rest of the entry still applies.
        if (ec != std::errc() || stop != last || index < 0 || index >= static_cast<int>(parts.size()) || !parts[index]) {
            Log::Error("UpgradeableCar-SetUpgradeable-part index '" + std::string(first, last) + "' of level " +
                       std::to_string(level) + " is not a part of this body");
        } else {
            parts[index]->SetActive(true);
        }
        start = end + 1;
    }
}
