#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

template <class T>
class Fields;
class ButtonCategory;
class ShopCustomizeGroups;
class Text;

// The garage's category buttons: wires each to its category, keeps one in the selected look and
// shows its category. On the garage window; lives with it.
class ShopCustomizeCategory : public Component {
public:
    ShopCustomizeGroups* shopCustomizeGroups = nullptr;
    bool setTitleInNameButton = false;
    Text* title = nullptr;
    std::vector<ButtonCategory*> selectCategoryButton;
    std::string pressedImageButton;
    Color pressedColorButton = Color::white;
    Color pressedColorIcon = Color::white;
    Color pressedColorName = Color::white;
    std::string defaultImageButton;
    Color defaultColorButton = Color::white;
    Color defaultColorIcon = Color::white;
    Color defaultColorName = Color::white;
    int IDselectedButton = 0;

    static void Describe(Fields<ShopCustomizeCategory>& f);

    void Start() override;

    void PressCategoryButton(int buttonID);

private:
    static constexpr int kMaxButtons = 6;
};
