#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// The optional parts of one car body (bumpers, lights, engine pieces) shown by the upgrade level
// of the selected body and engine. Sits on each body template; created and destroyed with the
// body by the skin loader, which calls it after loading and whenever an upgrade changes.
class UpgradeableCar : public Component {
public:
    std::vector<GameObject*> bodyObject;
    std::vector<GameObject*> engineObject;
    // One string per upgrade level: the ':'-separated indices of the parts shown at that level.
    std::vector<std::string> upgradeBodyLevel;
    std::vector<std::string> upgradeEngineLevel;
    bool notUpgrade = false;
    // Where the selected engine's own part (engines/Engine1 ..) stands on this body; the player's
    // body shows it whatever the upgrade levels, the opponent's shows none.
    GameObject* engineMount = nullptr;

    static void Describe(Fields<UpgradeableCar>& f);

    void SetUpgradeable(bool isBot);
    void UpdateUpgradeable();
    void ResetObj();

    // The opponent's level: above every level a body carries, so it shows its last one.
    static constexpr int BotLevel = 10;

    // The part template of a garage engine (group 0..2, index): engines/Engine1 .. Engine8 in garage
    // order; the first engine's outside the table.
    static std::string EnginePartName(int group, int index);
    // The engine part now on the mount ("" for none).
    const std::string& mountedEngine() const { return mountedEngine_; }

private:
    void MountEngine(const std::string& part);
    static void ShowListed(const std::vector<GameObject*>& parts, const std::vector<std::string>& levels, int level);

    std::string mountedEngine_;
    GameObject* mountedPart_ = nullptr;
};
