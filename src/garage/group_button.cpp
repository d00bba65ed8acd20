#include "garage/group_button.h"

#include "audio/vibro_system.h"
#include "garage/bar_filled.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/setting_shop_customize.h"
#include "localization/system_localization.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void GroupButton::Describe(Fields<GroupButton>& f) {
    f("productID", &GroupButton::productID);
    f("productClosed", &GroupButton::productClosed);
    f("productOpened", &GroupButton::productOpened);
    f("changeFrame", &GroupButton::changeFrame);
    f("effectFrame", &GroupButton::effectFrame);
    f("animationScaleCurve", &GroupButton::animationScaleCurve);
    f("timerMultiply", &GroupButton::timerMultiply);
    f("productSuffix", &GroupButton::productSuffix);
    f("productSuffixName", &GroupButton::productSuffixName);
    f("categoryFor", &GroupButton::categoryFor);
    f("groupFor", &GroupButton::groupFor);
    f("productValue", &GroupButton::productValue);
    f("barFilled", &GroupButton::barFilled);
    f("upgradeParam", &GroupButton::upgradeParam);
    f("playAnimation", &GroupButton::playAnimation);
    f("timerAnimation", &GroupButton::timerAnimation);
    f("levelUpgrade", &GroupButton::levelUpgrade);
    f("groupID", &GroupButton::groupID);
    f("spr", &GroupButton::spr);
    f("picture", &GroupButton::picture);
    f("productName", &GroupButton::productName);
    f.Method("PressOpened", &GroupButton::PressOpened);
    f.Method("PressClosed", &GroupButton::PressClosed);
    f.Method("AddPointForUpgrade", &GroupButton::AddPointForUpgrade);
    f.Method("GetInfo", &GroupButton::GetInfo);
    f.Method("GetUpgradeCost", &GroupButton::GetUpgradeCost);
    f.Method("IsMaxUpgrade", &GroupButton::IsMaxUpgrade);
    f.Method("IsOpened", &GroupButton::IsOpened);
}

void GroupButton::Initialization(GroupsCategory* gc, GroupProduct* gp, int product, int group) {
    groupCategory = gc;
    groupProduct = gp;
    productID = product;
    groupID = group;
    // Set-up runs once per scene; a second one must not double the listeners.
    if (productOpened) {
        productOpened->RemoveAllListeners();
        productOpened->AddListener([this] { PressOpened(); });
    }
    if (productClosed) {
        productClosed->RemoveAllListeners();
        productClosed->AddListener([this] { PressClosed(); });
    }
    SetNotSelected();
    SetClosed();
    if (barFilled) barFilled->Init();
    UpdateLevelIndex();
    SetUnitWord();
    ShowValue();
    ShowName();
    if (!picture && productOpened) {
        for (Image* image : productOpened->gameObject()->GetComponentsInChildren<Image>(true))
            if (image->gameObject()->name == "Picture") picture = image;
    }
    if (picture && spr.empty()) spr = picture->sprite;
}

void GroupButton::UpdateLevelIndex() {
    SettingShopCustomize::UpgradeLevels* levels = SettingShopCustomize::UpgradeLevelsOf(categoryFor, groupFor);
    if (!levels || productID < 0 || productID >= static_cast<int>(levels->size())) return;
    levelUpgrade = (*levels)[static_cast<size_t>(productID)];
}

void GroupButton::SetUnitWord() {
    const SystemLocalization* texts = SystemLocalization::Instance;
    if (!texts) return;
    if (categoryFor == 2) productSuffixName = texts->GetKeyGrip();
    else if (categoryFor == 1) productSuffixName = texts->GetKeyHP();
    else if (categoryFor == 0) productSuffixName = texts->GetKeyReward();
}

void GroupButton::ShowName() {
    const SystemLocalization* texts = SystemLocalization::Instance;
    if (!productName || !texts) return;
    std::string word = categoryFor == 0 ? texts->GetKeyBody() : categoryFor == 1 ? texts->GetKeyEngine() : texts->GetKeyWheels();
    const std::string name = word + " " + std::to_string(productID + 1);
    productName->SetText(name);
    // The locked face names the product too.
    if (productClosed)
        for (Text* label : productClosed->gameObject()->GetComponentsInChildren<Text>(true))
            if (label->gameObject()->name == "Name") label->SetText(name);
}

void GroupButton::ShowValue() {
    if (productValue) productValue->SetText(GetInfo());
    if (barFilled) barFilled->SetUpgradeablePoints(levelUpgrade);
}

std::string GroupButton::GetInfo() const {
    if (levelUpgrade < 0 || levelUpgrade >= static_cast<int>(upgradeParam.size())) return productSuffix + productSuffixName;
    return upgradeParam[static_cast<size_t>(levelUpgrade)].valueCount + productSuffix + productSuffixName;
}

int GroupButton::GetUpgradeCost() const {
    if (levelUpgrade < 0 || levelUpgrade >= static_cast<int>(upgradeParam.size())) return 0;
    return upgradeParam[static_cast<size_t>(levelUpgrade)].cost;
}

bool GroupButton::IsOpened() const { return productOpened && productOpened->gameObject()->activeSelf(); }

void GroupButton::PressOpened() {
    playAnimation = true;
    timerAnimation = 1;
    SetSelected();
    if (groupCategory) groupCategory->ChangeSelectedProduct(groupID, productID);
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
}

void GroupButton::PressClosed() {
    playAnimation = true;
    timerAnimation = 1;
}

void GroupButton::Update() {
    if (!playAnimation) return;
    timerAnimation -= Time::deltaTime * timerMultiply;
    const float scale = animationScaleCurve.Evaluate(1 - timerAnimation);
    transform()->SetLocalScale(Vector3(scale, scale, scale));
    if (timerAnimation <= 0) playAnimation = false;
}

void GroupButton::AddPointForUpgrade() {
    SettingShopCustomize::UpgradeLevels* levels = SettingShopCustomize::UpgradeLevelsOf(categoryFor, groupFor);
    if (levels && productID >= 0 && productID < static_cast<int>(levels->size())) {
        // Levels end at 9; a press that races a refresh must not write a tenth.
        int& level = (*levels)[static_cast<size_t>(productID)];
        if (level < 9) ++level;
        SettingShopCustomize::SaveUpgradeLevelsOf(categoryFor, groupFor);
    }
    UpdateLevelIndex();
    SetUnitWord();
    ShowValue();
    if (groupProduct) groupProduct->ShowUpgradeButton(productID);
    if (groupCategory) groupCategory->UpdateButtonInfo(true);
}

void GroupButton::CallCategoryForUpdateInit() {
    if (groupCategory) groupCategory->UpdateInit();
}

void GroupButton::SetClosed() {
    if (productClosed) productClosed->gameObject()->SetActive(true);
    if (productOpened) productOpened->gameObject()->SetActive(false);
}

void GroupButton::SetOpened() {
    if (productClosed) productClosed->gameObject()->SetActive(false);
    if (productOpened) productOpened->gameObject()->SetActive(true);
}

void GroupButton::SetSelected() {
    if (changeFrame) changeFrame->SetActive(true);
}

void GroupButton::SetNotSelected() {
    if (changeFrame) changeFrame->SetActive(false);
}

void GroupButton::SetEffect() {
    if (effectFrame) effectFrame->SetActive(true);
}

void GroupButton::SetNotEffect() {
    if (effectFrame) effectFrame->SetActive(false);
}

void GroupButton::SetPicture(std::shared_ptr<Texture> texture) {
    if (picture) picture->SetTexture(std::move(texture));
}
