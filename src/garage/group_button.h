#pragma once

#include <memory>
#include <string>
#include <vector>

#include "garage/upgrade_parameter.h"
#include "platform/engine/component.h"
#include "platform/engine/curve.h"

template <class T>
class Fields;
class BarFilled;
class Button;
class GameObject;
class GroupProduct;
class GroupsCategory;
class Image;
class Text;
class Texture;

// One garage product: its locked and unlocked faces, selection frame, displayed value, upgrade bar
// and upgrade level. A child of its group in the garage window, set up by the group when the garage
// view starts and living as long as the window.
class GroupButton : public Component {
public:
    int productID = 0;
    Button* productClosed = nullptr;
    Button* productOpened = nullptr;
    GameObject* changeFrame = nullptr;
    GameObject* effectFrame = nullptr;
    Curve animationScaleCurve = Curve::Constant(0, 1, 1);
    float timerMultiply = 5;
    std::string productSuffix;
    std::string productSuffixName;
    int categoryFor = 0;
    int groupFor = 0;
    Text* productValue = nullptr;
    BarFilled* barFilled = nullptr;
    std::vector<UpgradeParameter> upgradeParam;
    bool playAnimation = false;
    float timerAnimation = 0;
    GroupsCategory* groupCategory = nullptr;
    GroupProduct* groupProduct = nullptr;
    int levelUpgrade = 0;
    int groupID = 0;
    std::string spr;
    // The product's picture on the unlocked face: the Image named "Picture" below it, filled once
    // the product has been rendered.
    Image* picture = nullptr;
    // The template the product is pictured from, the one the race builds it from ("cars/Body_Storm",
    // "engines/Engine4", "wheels/Wheel2"); drawn once when the button is set up, where a window runs.
    std::string pictureTemplate;
    // The product's own name in the language files ("KeyCar1_5"); the category word and number without one.
    std::string nameKey;
    // The product's name on its faces: the category's word in the device language and its number.
    Text* productName = nullptr;

    static void Describe(Fields<GroupButton>& f);

    void Initialization(GroupsCategory* gc, GroupProduct* gp, int productID, int groupID);
    void UpdateLevelIndex();
    void PressOpened();
    void PressClosed();
    void AddPointForUpgrade();
    void CallCategoryForUpdateInit();
    void SetClosed();
    void SetOpened();
    void SetSelected();
    void SetNotSelected();
    void SetEffect();
    void SetNotEffect();

    std::string GetSprite() const { return spr; }
    std::string GetInfo() const;
    int GetPointCount() const { return levelUpgrade; }
    int GetLevelUpgradeIndex() const { return levelUpgrade; }
    int GetUpgradeCost() const;
    bool IsMaxUpgrade() const { return levelUpgrade > 8; }
    bool IsOpened() const;
    // The product's name in the device language.
    std::string Name() const;

    // Puts a rendered picture of the product into its "Picture" slot.
    void SetPicture(std::shared_ptr<Texture> texture);
    // A picture is wanted and not yet drawn (the garage view draws them one a frame).
    bool PicturePending() const { return picture && !pictureTemplate.empty() && !pictureTried_; }
    // Draws the picture from pictureTemplate into the slot, once; nothing where no window runs.
    void RenderPicture();
    // The rendered picture, or null (headless, or nothing to draw).
    const std::shared_ptr<Texture>& pictureTexture() const { return pictureTexture_; }

    void Update() override;

private:
    void SetUnitWord();
    void ShowName();
    void FitOnOneLine(Text& label, const std::string& text, float size) const;
    void ShowValue();

    std::shared_ptr<Texture> pictureTexture_;
    bool pictureTried_ = false;
    float nameFontSize_ = 0;   // the names' and the value's sizes as the window was built
    float valueFontSize_ = 0;
    static constexpr float kSmallestNameSize = 20;
};
