/*
 * Shows what is being typed on the current on-screen keyboard in a strip along the bottom of the
 * screen. Build makes the widgets once and keeps pointers to those that change; LateUpdate then
 * reads the keyboard each time it runs, showing or hiding the strip and refreshing the text,
 * counter and caret. The strip holds no typed text of its own beyond what its labels display, and
 * its button acts on whichever keyboard is current.
 */
#include "platform/ui/on_screen_keyboard_strip.h"

#include <cmath>
#include <string>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/on_screen_keyboard.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// Above the game's windows and the ad overlay: the system keyboard covers everything.
constexpr int kSortingOrder = 32000;
// In canvas units of a 2688-unit-high screen, as the game's interface is laid out.
constexpr float kStripHeight = 380;
constexpr float kFieldHeight = 170;
constexpr float kDoneWidth = 280;
constexpr float kMargin = 40;
constexpr float kTextInset = 36;

constexpr Color kStripColor = Color::FromBytes(28, 32, 38);
constexpr Color kEdgeColor = Color::FromBytes(232, 138, 44);
constexpr Color kFieldColor = Color::FromBytes(246, 244, 240);
constexpr Color kTypedColor = Color::FromBytes(24, 24, 24);
constexpr Color kHintColor = Color::FromBytes(178, 184, 192);
constexpr Color kCounterColor = Color::FromBytes(130, 130, 130);

RectTransform* Place(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                     Vector2 size) {
    RectTransform* rt = object->GetComponent<RectTransform>();
    if (!rt) rt = object->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Image* Box(const char* name, Transform* parent, Color color) {
    Image* image = GameObject::Create(name, parent)->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* Label(const char* name, Transform* parent, float size, Color color, TextAlignment alignment) {
    Text* text = GameObject::Create(name, parent)->AddComponent<Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    text->wrap = false;
    text->raycastTarget = false;
    return text;
}

}  // namespace

void OnScreenKeyboardStrip::Describe(Fields<OnScreenKeyboardStrip>& f) {
    f("caretBlinkSeconds", &OnScreenKeyboardStrip::caretBlinkSeconds);
}

// The root is kept across scene loads, so one strip can serve every scene.
OnScreenKeyboardStrip* OnScreenKeyboardStrip::Create() {
    GameObject* root = GameObject::Create("OnScreenKeyboard");
    GameObject::DontDestroyOnLoad(root);
    return root->AddComponent<OnScreenKeyboardStrip>();
}

// Build has to come first, since LateUpdate uses strip_ without a check. Calling LateUpdate here
// makes the strip match the keyboard at once, hidden when there is none.
void OnScreenKeyboardStrip::Awake() {
    if (!strip_) Build();
    LateUpdate();
}

void OnScreenKeyboardStrip::Build() {
    GameObject* root = gameObject();
    // A canvas or scaler already on the object is reused and its settings overwritten.
    Canvas* canvas = root->GetComponent<Canvas>();
    if (!canvas) canvas = root->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler) scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1242, 2688};
    scaler->matchWidthOrHeight = 1;

    // The panel catches presses, so a tap on the keyboard never reaches the game beneath it.
    Image* panel = Box("Strip", root->transform(), kStripColor);
    strip_ = panel->gameObject();
    // Pinned to the bottom edge at full width; everything below is laid out inside these 380
    // units.
    Place(strip_, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kStripHeight});
    Transform* s = strip_->transform();

    Image* edge = Box("Edge", s, kEdgeColor);
    edge->raycastTarget = false;
    Place(edge->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 8});

    Text* hint = Label("Hint", s, 44, kHintColor, TextAlignment::MiddleLeft);
    hint->SetText("Enter to confirm  \xC2\xB7  Esc to cancel");
    // Hangs 24 units below the strip's top and is 80 high, so it ends 276 above the bottom, clear
    // of the field, whose top is at 60 + 170 = 230.
    Place(hint->gameObject(), {0, 1}, {1, 1}, {0, 1}, {kMargin, -24}, {-2 * kMargin, 80});

    Image* field = Box("Field", s, kFieldColor);
    // The width leaves room for three margins (left, between field and button, right) and the
    // button: 3 * 40 + 280 = 400. A strip 1242 wide gets a field of 842.
    Place(field->gameObject(), {0, 0}, {1, 0}, {0, 0}, {kMargin, kMargin + 20},
          {-(3 * kMargin + kDoneWidth), kFieldHeight});
    Transform* fieldTransform = field->transform();

    typed_ = Label("Typed", fieldTransform, 80, kTypedColor, TextAlignment::MiddleLeft);
    Place(typed_->gameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {kTextInset, 0}, {-2 * kTextInset, 0});

    caret_ = Box("Caret", fieldTransform, kTypedColor);
    caret_->raycastTarget = false;
    // Anchored to the field's left middle, so its x is a distance from the left edge; LateUpdate
    // moves it along the text.
    Place(caret_->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kTextInset, 0}, {6, 100});

    counter_ = Label("Counter", fieldTransform, 40, kCounterColor, TextAlignment::LowerRight);
    // Inset by 20 at each side and 12 above and below: the size shrinks by twice the inset and the
    // offset from the lower right corner shifts it by one.
    Place(counter_->gameObject(), {0, 0}, {1, 1}, {1, 0}, {-20, 12}, {-40, -24});

    Image* doneBox = Box("Done", s, kEdgeColor);
    Place(doneBox->gameObject(), {1, 0}, {1, 0}, {1, 0}, {-kMargin, kMargin + 20}, {kDoneWidth, kFieldHeight});
    done_ = doneBox->gameObject()->AddComponent<Button>();
    // The keyboard is looked up at the press, not captured, because the button outlives any single
    // one. With none current the press does nothing.
    done_->AddListener([] {
        if (auto keyboard = OnScreenKeyboard::current()) keyboard->Confirm();
    });
    Text* doneLabel = Label("Label", doneBox->transform(), 64, Color::white, TextAlignment::MiddleCenter);
    doneLabel->bold = true;
    doneLabel->SetText("Done");
    Place(doneLabel->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

void OnScreenKeyboardStrip::LateUpdate() {
    auto keyboard = OnScreenKeyboard::current();
    // Only the strip is switched, and only on a change. The root carrying this component stays
    // active, so it can notice the next keyboard.
    if (strip_->activeSelf() != (keyboard != nullptr)) strip_->SetActive(keyboard != nullptr);
    if (!keyboard) return;
    // Must be set before the caret is placed, which measures this label: text 200 wide puts the
    // caret at 36 + 200 + 4 = 240, and empty text at 40.
    typed_->SetText(keyboard->text());
    // Shows for example "3/12"; a limit of zero or less leaves the counter blank.
    counter_->SetText(keyboard->characterLimit() > 0
                          ? std::to_string(keyboard->length()) + "/" + std::to_string(keyboard->characterLimit())
                          : std::string());
    // The caret sits after the last character and blinks in unscaled time (the game may be paused).
    if (RectTransform* rt = caret_->rectTransform())
        rt->anchoredPosition.x = kTextInset + (keyboard->text().empty() ? 0 : typed_->preferredWidth()) + 4;
    // One blink lasts twice caretBlinkSeconds, shown in the first half. With 0.5, time 10.3 leaves
    // 0.3 and shows the caret, while 10.7 leaves 0.7 and hides it.
    const bool on = std::fmod(Time::unscaledTime, 2 * caretBlinkSeconds) < caretBlinkSeconds;
    // Hiding goes through alpha, as Image::Populate draws nothing at zero; the object itself stays
    // active.
    caret_->color.a = on ? 1.0f : 0.0f;
}
