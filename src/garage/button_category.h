#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

template <class T>
class Fields;
class Button;
class Image;
class Text;

// One category button across the top of the garage window (bodies, engines, wheels), drawn in the
// selected or the unselected look by the window's ShopCustomizeCategory.
class ButtonCategory : public Component {
public:
    Button* button = nullptr;
    Image* icon = nullptr;
    Text* nameButton = nullptr;

    // The look of a button: its background picture and the colours of the button, icon and name.
    struct Look {
        std::string image;
        Color button;
        Color icon;
        Color name;
    };

    static void Describe(Fields<ButtonCategory>& f);

    void SetSelectButton(const Look& look);
    void SetDeselectButton(const Look& look);
    std::string GetNameButton() const;

private:
    void Apply(const Look& look);
};
