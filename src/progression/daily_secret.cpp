/*
 * Switches a reward card between its closed face and an open face showing coins or an item, and
 * toggles its highlight separately. Both OpenSecret overloads turn off the other kind of reward,
 * so a card can be reused for either.
 */
#include "progression/daily_secret.h"

#include "platform/scene/field_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
void SetActive(GameObject* object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
}
}  // namespace

void DailySecret::Describe(Fields<DailySecret>& f) {
    f("ID", &DailySecret::ID);
    f("locked", &DailySecret::locked);
    f("unlocked", &DailySecret::unlocked);
    f("rewardCoin", &DailySecret::rewardCoin);
    f("rewardItem", &DailySecret::rewardItem);
    f("change", &DailySecret::change);
    f("rewardCount", &DailySecret::rewardCount);
    f("itemPrize", &DailySecret::itemPrize);
}

void DailySecret::OpenSecret(const std::string& picture) {
    SetActive(locked, false);
    SetActive(unlocked, true);
    SetActive(rewardCoin, false);
    SetActive(rewardItem, true);
    if (itemPrize) itemPrize->SetSprite(picture);
}

void DailySecret::OpenSecret(int coins) {
    SetActive(locked, false);
    SetActive(unlocked, true);
    SetActive(rewardItem, false);
    SetActive(rewardCoin, true);
    if (rewardCount) rewardCount->SetText(std::to_string(coins));
}

// Leaves the reward content and the highlight as they are; the next OpenSecret sets the content
// again.
void DailySecret::ClosedSecret() {
    SetActive(locked, true);
    SetActive(unlocked, false);
}

void DailySecret::ShowChange() { SetActive(change, true); }

void DailySecret::HideChange() { SetActive(change, false); }

void DailySecret::Init(int id) { ID = id; }

// The open face itself is the state; no separate flag has to be kept in step.
bool DailySecret::IsOpen() const { return unlocked && unlocked->activeSelf(); }
