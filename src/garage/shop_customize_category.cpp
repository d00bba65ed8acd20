/*
 * Moves a selected look along a row of category buttons and shows the category that goes with the
 * pressed one. Start gives button i a listener that calls PressCategoryButton(i), paints the row
 * in the default look and then selects button 0. Each later press uses IDselectedButton to find
 * the button to repaint, then stores the new index there. That index goes unchanged to
 * ShopCustomizeGroups, so selectCategoryButton and the groups' groupsCategory must be in the same
 * order.
 */
#include "garage/shop_customize_category.h"

#include "garage/button_category.h"
#include "garage/shop_customize_groups.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

void ShopCustomizeCategory::Describe(Fields<ShopCustomizeCategory>& f) {
    f("shopCustomizeGroups", &ShopCustomizeCategory::shopCustomizeGroups);
    f("setTitleInNameButton", &ShopCustomizeCategory::setTitleInNameButton);
    f("title", &ShopCustomizeCategory::title);
    f("selectCategoryButton", &ShopCustomizeCategory::selectCategoryButton);
    f("pressedImageButton", &ShopCustomizeCategory::pressedImageButton);
    f("pressedColorButton", &ShopCustomizeCategory::pressedColorButton);
    f("pressedColorIcon", &ShopCustomizeCategory::pressedColorIcon);
    f("pressedColorName", &ShopCustomizeCategory::pressedColorName);
    f("defaultImageButton", &ShopCustomizeCategory::defaultImageButton);
    f("defaultColorButton", &ShopCustomizeCategory::defaultColorButton);
    f("defaultColorIcon", &ShopCustomizeCategory::defaultColorIcon);
    f("defaultColorName", &ShopCustomizeCategory::defaultColorName);
    f("IDselectedButton", &ShopCustomizeCategory::IDselectedButton);
    f.Method("PressCategoryButton", &ShopCustomizeCategory::PressCategoryButton);
}

void ShopCustomizeCategory::Start() {
    const int count = static_cast<int>(selectCategoryButton.size());
    // This only reports; the set-up goes on. With 8 buttons, 0 to 5 get listeners, while 6 and 7
    // are painted below but not wired.
    if (count > kMaxButtons) Log::Error("ShopCustomizeCategory-Start-Not enough buttons");
    for (int i = 0; i < count && i < kMaxButtons; ++i) {
        ButtonCategory* b = selectCategoryButton[static_cast<size_t>(i)];
        // The index is captured by value, so each listener keeps its own number after the loop has
        // moved on.
        if (b && b->button) b->button->AddListener([this, i] { PressCategoryButton(i); });
    }
    const ButtonCategory::Look unselected{defaultImageButton, defaultColorButton, defaultColorIcon, defaultColorName};
    for (ButtonCategory* b : selectCategoryButton)
        if (b) b->SetDeselectButton(unselected);
    if (count == 0) return;
    if (ButtonCategory* first = selectCategoryButton[0]) {
        first->SetSelectButton({pressedImageButton, pressedColorButton, pressedColorIcon, pressedColorName});
        if (setTitleInNameButton && title) title->SetText(first->GetNameButton());
    }
    // The groups are not told here: ShopCustomizeGroups picks category 0 in its own
    // Initialization, so both sides start at 0.
    IDselectedButton = 0;
}

void ShopCustomizeCategory::PressCategoryButton(int buttonID) {
    const int count = static_cast<int>(selectCategoryButton.size());
    if (buttonID < 0 || buttonID >= count || buttonID >= kMaxButtons) return;
    // The stored index is a configurable field, so it is checked before use. Deselecting comes
    // before selecting, so pressing the current button again leaves it in the pressed look.
    if (IDselectedButton >= 0 && IDselectedButton < count)
        if (ButtonCategory* previous = selectCategoryButton[static_cast<size_t>(IDselectedButton)])
            previous->SetDeselectButton({defaultImageButton, defaultColorButton, defaultColorIcon, defaultColorName});
    ButtonCategory* pressed = selectCategoryButton[static_cast<size_t>(buttonID)];
    if (pressed) pressed->SetSelectButton({pressedImageButton, pressedColorButton, pressedColorIcon, pressedColorName});
    if (setTitleInNameButton && title && pressed) title->SetText(pressed->GetNameButton());
    // Stored even when the slot is null, so the category below still changes.
    IDselectedButton = buttonID;
    if (shopCustomizeGroups) shopCustomizeGroups->SetGroupCategory(buttonID);
}
