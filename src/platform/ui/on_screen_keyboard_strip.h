#pragma once
// What the on-screen keyboard looks like on the desktop: an entry strip along the bottom of the
// screen, over every other canvas, with the text being typed, a blinking caret, a character count and
// a Done button; hidden while no keyboard is open. The app creates one at start-up (Create) on a root
// that survives scene loads; it builds its own widgets and mirrors OnScreenKeyboard every frame.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Button;
class GameObject;
class Image;
class Text;

class OnScreenKeyboardStrip : public Component {
public:
    // Blink half-period of the caret, in unscaled seconds.
    float caretBlinkSeconds = 0.53f;

    static void Describe(Fields<OnScreenKeyboardStrip>& f);

    // The strip's root object, kept across scene loads.
    static OnScreenKeyboardStrip* Create();

    void Awake() override;
    void LateUpdate() override;

    GameObject* strip() const { return strip_; }

private:
    void Build();

    GameObject* strip_ = nullptr;
    Text* typed_ = nullptr;
    Text* counter_ = nullptr;
    Image* caret_ = nullptr;
    Button* done_ = nullptr;
};
