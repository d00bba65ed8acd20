/*
 * Decides whether a product's next upgrade costs coins or a video, and carries out the press.
 * SetButton arms the button for one GroupButton; PressButton then either pays and upgrades at
 * once, or starts a video whose outcome comes back later through RewardedComplete or
 * RewardedFailed. Both ways raise the level through GroupButton::AddPointForUpgrade and then
 * refresh all three categories. The `init` flag says that the button is armed, and is lowered
 * while a video is under way.
 */
#include "garage/button_upgrade_parameters.h"

#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "core/global_variables.h"
#include "garage/group_button.h"
#include "garage/shop_customize_groups.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ad_mediator.h"
#include "services/analytics_services.h"

namespace {

// Rewarded-video placement keys, indexed by category, then group.
constexpr const char* kRewardedKeys[3][3] = {
    {"Upgrade-CarG0", "Upgrade-CarG1", "Upgrade-CarG2"},
    {"Upgrade-EngG0", "Upgrade-EngG1", "Upgrade-EngG2"},
    {"Upgrade-WheG0", "Upgrade-WheG1", "Upgrade-WheG2"},
};
// The part names of the analytics value, by category and by group.
constexpr const char* kCategoryNames[3] = {"Car", "Engine", "Wheels"};
// Each starts with the separator, so category 1 with group 2 gives "Engine:PrizeRoom".
constexpr const char* kGroupNames[3] = {":Basic", ":Premium", ":PrizeRoom"};

// One check serves categories and groups, since the tables above have three entries in both
// directions.
bool InRange(int value) { return value >= 0 && value < 3; }

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void ButtonUpgradeParameters::Describe(Fields<ButtonUpgradeParameters>& f) {
    f("forCategory", &ButtonUpgradeParameters::forCategory);
    f("forGroup", &ButtonUpgradeParameters::forGroup);
    f("forRewarded", &ButtonUpgradeParameters::forRewarded);
    f("SCG", &ButtonUpgradeParameters::SCG);
    f("byCoins", &ButtonUpgradeParameters::byCoins);
    f("byFree", &ButtonUpgradeParameters::byFree);
    f("byMax", &ButtonUpgradeParameters::byMax);
    f("coinsCost", &ButtonUpgradeParameters::coinsCost);
    f("button", &ButtonUpgradeParameters::button);
    f("isRewarded", &ButtonUpgradeParameters::isRewarded);
    f("currencyValue", &ButtonUpgradeParameters::currencyValue);
    f("groupButton", &ButtonUpgradeParameters::groupButton);
    f("init", &ButtonUpgradeParameters::init);
    f("isMax", &ButtonUpgradeParameters::isMax);
    f.Method("PressButton", &ButtonUpgradeParameters::PressButton);
    f.Method("RewardedComplete", &ButtonUpgradeParameters::RewardedComplete);
    f.Method("RewardedFailed", &ButtonUpgradeParameters::RewardedFailed);
    f.Method("SetMAX", &ButtonUpgradeParameters::SetMAX);
    f.Method("SetInit", &ButtonUpgradeParameters::SetInit);
}

void ButtonUpgradeParameters::Start() {
    // A second listener would run PressButton twice for one press.
    if (button && !subscribed_) {
        subscribed_ = true;
        button->AddListener([this] { PressButton(); });
    }
}

void ButtonUpgradeParameters::Initialization(int category, int group) {
    forCategory = category;
    forGroup = group;
    // Out of range, the placement key keeps its former value.
    if (InRange(category) && InRange(group)) forRewarded = kRewardedKeys[category][group];
}

// Starts from the video and switches to coins if the balance covers the cost. With 700 coins and a
// cost of 500, upgrade index 1 is sold for coins, while index 2 still asks for a video.
void ButtonUpgradeParameters::SetButton(int costUpgrade, int indexUpgrade, GroupButton* gb) {
    groupButton = gb;
    bool rewarded = true;
    if (GlobalVariables::CurrencyEnough(costUpgrade, Types::TypeCurrency::soft1)) {
        // Price and label change only when the cost can be paid; the video branch of PressButton
        // does not read them.
        currencyValue = costUpgrade;
        if (coinsCost) coinsCost->SetText("<sprite=0> " + std::to_string(costUpgrade));
        rewarded = false;
    }
    // The third, sixth and ninth upgrade of every product always go through a video.
    if (indexUpgrade == 2 || indexUpgrade == 5 || indexUpgrade == 8) rewarded = true;
    isRewarded = rewarded;
    SetActive(byCoins, !rewarded);
    SetActive(byFree, rewarded);
    SetActive(byMax, false);
    isMax = false;
    init = true;
}

// Only `isMax` stops the presses here: `init` and the linked product stay as they were until the
// next SetButton.
void ButtonUpgradeParameters::SetMAX() {
    SetActive(byCoins, false);
    SetActive(byFree, false);
    SetActive(byMax, true);
    isMax = true;
}

void ButtonUpgradeParameters::SetInit() { init = true; }

void ButtonUpgradeParameters::PressButton() {
    if (isMax || !groupButton) return;
    if (isRewarded) {
        if (AdMediator::RewardedIsReady() && init && AdMediator::Instance) {
            // Lowered before the ad call, so that a failure reported from inside that call can
            // raise it again without being overwritten.
            init = false;
            AdMediator::Instance->ShowRewardedAd(forRewarded);
        }
        return;
    }
    if (!init) return;
    // Sent before the balance changes, because the counters have to know in advance which change
    // to pass over.
    coinsSpending.Emit();
    GlobalVariables::CurrencySubstract(currencyValue, Types::TypeCurrency::soft1, false);
    // The payment is stored before the level is raised.
    GlobalVariables::SaveCurrency();
    SendAnalytics();
    groupButton->AddPointForUpgrade();
    RefreshCategories();
}

void ButtonUpgradeParameters::RefreshCategories() {
    if (!SCG) return;
    // All three, not just this one: the coins spent may have left the other categories' upgrades
    // out of reach, which turns their buttons to video.
    for (int category = 0; category < 3; ++category) SCG->UpdateButtonUpgrade(category);
}

// Also plays the haptic and the sound, so coin and video upgrades give the same feedback. A basic
// body paid with coins reports "UpgradeSkin:Car:Basic" and "UpgradeSkinMethod:Coins".
void ButtonUpgradeParameters::SendAnalytics() {
    std::string part = InRange(forCategory) ? kCategoryNames[forCategory] : "";
    if (InRange(forGroup)) part += kGroupNames[forGroup];
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPowerUp();
    AnalyticsServices::Instance().SendDesignEvent("AddFeatures", "UpgradeSkin:" + part);
    AnalyticsServices::Instance().SendDesignEvent("AddFeatures",
                                                  std::string("UpgradeSkinMethod:") + (isRewarded ? "Rewarded" : "Coins"));
}

// The video was the payment, so the level rises without touching the currency.
void ButtonUpgradeParameters::RewardedComplete() {
    if (!groupButton) return;
    groupButton->AddPointForUpgrade();
    SendAnalytics();
    RefreshCategories();
}

void ButtonUpgradeParameters::RewardedFailed() {
    // The video gave nothing, so the button is armed again for another try.
    init = true;
    if (groupButton) groupButton->CallCategoryForUpdateInit();
}
