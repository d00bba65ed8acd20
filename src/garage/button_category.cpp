/*
 * Paints a category button from a Look handed in by the caller. Selecting and deselecting run the
 * same code, so the difference between the two states lies wholly in the Look.
 */
#include "garage/button_category.h"

#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void ButtonCategory::Describe(Fields<ButtonCategory>& f) {
    f("button", &ButtonCategory::button);
    f("icon", &ButtonCategory::icon);
    f("nameButton", &ButtonCategory::nameButton);
}

void ButtonCategory::SetSelectButton(const Look& look) { Apply(look); }

void ButtonCategory::SetDeselectButton(const Look& look) { Apply(look); }

void ButtonCategory::Apply(const Look& look) {
    if (button) {
        if (Image* background = button->GetComponent<Image>()) {
            // An empty picture name keeps the present background.
            if (!look.image.empty()) background->SetSprite(look.image);
        }
        // Highlighted and pressed tints, the multiplier and the fade keep their values.
        button->normalColor = look.button;
        // Same colour as the normal state, so being selected or disabled does not change the tint.
        button->selectedColor = look.button;
        button->disabledColor = look.button;
    }
    if (icon) icon->color = look.icon;
    if (nameButton) nameButton->color = look.name;
}

std::string ButtonCategory::GetNameButton() const { return nameButton ? nameButton->text : std::string(); }
