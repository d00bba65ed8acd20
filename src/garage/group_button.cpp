/*
 * Runs one product card: its open and locked faces, name, value, upgrade bar, picture and press
 * animation. Initialization links the card to its category and group, then reads the level and
 * unit word before drawing the texts that need them. `levelUpgrade` is a copy of the level held by
 * SettingShopCustomize; AddPointForUpgrade raises the stored level, saves it, reads it back and
 * redraws. Selection and upgrades are reported to the GroupsCategory, which handles what lies
 * beyond this card.
 */
#include "garage/group_button.h"

#include <algorithm>

#include "audio/vibro_system.h"
#include "garage/bar_filled.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/setting_shop_customize.h"
#include "localization/localization_key_type.h"
#include "localization/system_localization.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/picture_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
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
    f("pictureTemplate", &GroupButton::pictureTemplate);
    f("nameKey", &GroupButton::nameKey);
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
    // Cards begin locked and unselected; SetOpened and SetSelected change that later.
    SetNotSelected();
    SetClosed();
    // The bar has to collect its segments before ShowValue can colour them.
    if (barFilled) barFilled->Init();
    // The level and the unit word both go into the text made by GetInfo, so they are set before
    // ShowValue.
    UpdateLevelIndex();
    SetUnitWord();
    ShowValue();
    ShowName();
    // A picture slot set in the scene takes precedence; otherwise the image named "Picture" under
    // the open face is used, the last one if there are several.
    if (!picture && productOpened) {
        for (Image* image : productOpened->gameObject()->GetComponentsInChildren<Image>(true))
            if (image->gameObject()->name == "Picture") picture = image;
    }
    if (picture && spr.empty()) spr = picture->sprite;
}

void GroupButton::RenderPicture() {
    // Headless there is nothing to draw with: the slot keeps its stand-in colour.
    if (!PicturePending() || !PictureRenderer::available()) return;
    // Set before the attempt, so a template that fails to build counts as tried too.
    pictureTried_ = true;
    PictureOptions options;
    if (categoryFor == 2) {
        // A tyre reads best from its side, a little turned.
        options.yaw = 115;
        options.pitch = 10;
    } else if (categoryFor == 1) {
        // Engines change only the pitch; bodies keep the default view.
        options.pitch = 30;
    }
    options.width = 256;
    options.height = 176;
    // Built asleep under an inactive holder: its components never start.
    GameObject* holder = GameObject::Create("GaragePicture");
    holder->SetActive(false);
    std::string error;
    GameObject* product = Templates::Instantiate(pictureTemplate, holder->transform(), &error);
    if (product) SetPicture(PictureRenderer::Render(*product, options));
    else Log::Error("GroupButton-Initialization-picture '" + pictureTemplate + "': " + error);
    // The product is a child of the holder and goes with it. This also clears up when the product
    // could not be built.
    GameObject::DestroyImmediate(holder);
}

void GroupButton::UpdateLevelIndex() {
    SettingShopCustomize::UpgradeLevels* levels = SettingShopCustomize::UpgradeLevelsOf(categoryFor, groupFor);
    // Without a stored level for this product, the card keeps the level it had.
    if (!levels || productID < 0 || productID >= static_cast<int>(levels->size())) return;
    levelUpgrade = (*levels)[static_cast<size_t>(productID)];
}

void GroupButton::SetUnitWord() {
    const SystemLocalization* texts = SystemLocalization::Instance;
    // Without the localization the unit word set earlier stays.
    if (!texts) return;
    if (categoryFor == 2) productSuffixName = texts->GetKeyGrip();
    else if (categoryFor == 1) productSuffixName = texts->GetKeyHP();
    else if (categoryFor == 0) productSuffixName = texts->GetKeyReward();
}

void GroupButton::ShowName() {
    const SystemLocalization* texts = SystemLocalization::Instance;
    if (!productName || !texts) return;
    const std::string name = Name();
    // The designed size is noted once, before the first fit. Reading it again later would pick up
    // an already reduced size, and the name would shrink further with each refresh.
    if (nameFontSize_ <= 0) nameFontSize_ = productName->fontSize;
    FitOnOneLine(*productName, name, nameFontSize_);
    // The locked face names the product too.
    if (productClosed)
        for (Text* label : productClosed->gameObject()->GetComponentsInChildren<Text>(true))
            if (label->gameObject()->name == "Name") FitOnOneLine(*label, name, nameFontSize_);
}

void GroupButton::FitOnOneLine(Text& label, const std::string& text, float size) const {
    // Names and unit words run longer in some languages than the card is wide: one line, smaller
    // where needed.
    label.SetText(text);
    label.wrap = false;
    // Back to full size before measuring, since the wanted width below must belong to `size` for
    // the ratio to hold.
    label.fontSize = size;
    const auto* card = GetComponent<RectTransform>();
    const auto* box = label.gameObject()->GetComponent<RectTransform>();
    if (!card || !box) return;
    // The label's width follows from its anchors: the share of the card they span plus its own
    // size offset. On a card 200 wide, anchors 0 to 1 with an offset of -20 give 180. This takes
    // the card as the label's parent, or a parent just as wide.
    const float width = card->sizeDelta.x * (box->anchorMax.x - box->anchorMin.x) + box->sizeDelta.x;
    const float wanted = label.preferredWidth();
    // At size 30, a text that wants 240 in a width of 180 goes down to 22.5. The smallest size is
    // a floor, so a very long text can still be wider than its box.
    if (width > 0 && wanted > width) label.fontSize = std::max(kSmallestNameSize, size * width / wanted);
}

std::string GroupButton::Name() const {
    const SystemLocalization* texts = SystemLocalization::Instance;
    if (!texts) return std::string();
    // A product with its own name key and a text for it uses that. Otherwise the name is the
    // category's word and a number counted from one: product 2 among the engines becomes the
    // engine word followed by 3.
    if (std::optional<LocalizationKeyType> key = LocalizationKeyFromName(nameKey)) {
        std::string own = texts->GetKeyText(*key);
        if (!own.empty()) return own;
    }
    // Every category other than 0 and 1 takes the wheels word.
    std::string word = categoryFor == 0 ? texts->GetKeyBody() : categoryFor == 1 ? texts->GetKeyEngine() : texts->GetKeyWheels();
    return word + " " + std::to_string(productID + 1);
}

void GroupButton::ShowValue() {
    if (productValue) {
        if (valueFontSize_ <= 0) valueFontSize_ = productValue->fontSize;
        FitOnOneLine(*productValue, GetInfo(), valueFontSize_);
    }
    // This only turns segments on, which is enough because AddPointForUpgrade never lowers a
    // level.
    if (barFilled) barFilled->SetUpgradeablePoints(levelUpgrade);
}

// A level outside the table leaves out the number and gives just the suffix and unit word.
std::string GroupButton::GetInfo() const {
    if (levelUpgrade < 0 || levelUpgrade >= static_cast<int>(upgradeParam.size())) return productSuffix + productSuffixName;
    return upgradeParam[static_cast<size_t>(levelUpgrade)].valueCount + productSuffix + productSuffixName;
}

int GroupButton::GetUpgradeCost() const {
    // Zero stands for no table entry at this level as well as for an entry that costs nothing.
    if (levelUpgrade < 0 || levelUpgrade >= static_cast<int>(upgradeParam.size())) return 0;
    return upgradeParam[static_cast<size_t>(levelUpgrade)].cost;
}

// There is no separate flag: the active state of the open face is the answer, so SetOpened and
// SetClosed decide it.
bool GroupButton::IsOpened() const { return productOpened && productOpened->gameObject()->activeSelf(); }

void GroupButton::PressOpened() {
    playAnimation = true;
    timerAnimation = 1;
    // The card lights its own frame before the category learns of the choice.
    SetSelected();
    if (groupCategory) groupCategory->ChangeSelectedProduct(groupID, productID);
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
}

// A locked card only plays the animation; it selects and unlocks nothing.
void GroupButton::PressClosed() {
    playAnimation = true;
    timerAnimation = 1;
}

void GroupButton::Update() {
    if (!playAnimation) return;
    // The timer runs from 1 down to 0 while the curve is read from 0 up to 1, so a multiplier of 2
    // plays it in half a second. The last step can overshoot: a timer of -0.1 reads the curve at
    // 1.1.
    timerAnimation -= Time::deltaTime * timerMultiply;
    const float scale = animationScaleCurve.Evaluate(1 - timerAnimation);
    transform()->SetLocalScale(Vector3(scale, scale, scale));
    // The scale set in this last step stays, so the curve's end value decides the resting size of
    // the card.
    if (timerAnimation <= 0) playAnimation = false;
}

void GroupButton::AddPointForUpgrade() {
    // Points at the stored list itself, so raising the entry below changes the settings and not a
    // copy.
    SettingShopCustomize::UpgradeLevels* levels = SettingShopCustomize::UpgradeLevelsOf(categoryFor, groupFor);
    if (levels && productID >= 0 && productID < static_cast<int>(levels->size())) {
        // Levels end at 9; a press that races a refresh must not write a tenth.
        int& level = (*levels)[static_cast<size_t>(productID)];
        if (level < 9) ++level;
        SettingShopCustomize::SaveUpgradeLevelsOf(categoryFor, groupFor);
    }
    // The card's copy is renewed before the value, the cost and the bar are read from it again.
    UpdateLevelIndex();
    SetUnitWord();
    ShowValue();
    // The group and the category are told last, when the card already holds the new level.
    if (groupProduct) groupProduct->ShowUpgradeButton(productID);
    if (groupCategory) groupCategory->UpdateButtonInfo(true);
}

void GroupButton::CallCategoryForUpdateInit() {
    // Lets the upgrade button, which knows only the card, reach the category after a failed video.
    if (groupCategory) groupCategory->UpdateInit();
}

// Closing and opening switch both faces together, so one face shows at a time.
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
    // Without a slot or a rendered texture the card keeps what it shows.
    if (!picture || !texture) return;
    // The card holds its own reference, so the texture lives at least as long as the card keeps
    // it.
    pictureTexture_ = std::move(texture);
    picture->SetTexture(pictureTexture_);
    // The stand-in colour would tint the picture.
    picture->color = Color::white;
}
