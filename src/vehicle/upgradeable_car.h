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

    static void Describe(Fields<UpgradeableCar>& f);

    void SetUpgradeable(bool isBot);
    void UpdateUpgradeable();
    void ResetObj();

    // The opponent's level: above every level a body carries, so it shows its last one.
    static constexpr int BotLevel = 10;

private:
    static void ShowListed(const std::vector<GameObject*>& parts, const std::vector<std::string>& levels, int level);
};
