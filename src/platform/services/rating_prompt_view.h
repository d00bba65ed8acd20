#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Button;
class GameObject;
class Text;

// Draws RatingPrompt's dialog: shown while the prompt is up. A star fills it and those before it and
// makes "Submit" usable; "Not Now" dismisses. Headless runs dismiss it after a while by themselves.
class RatingPromptView : public Component {
public:
    GameObject* dialog = nullptr;     // the dimmed screen with the card, hidden while no prompt is up
    std::vector<Button*> stars;       // one to five, left to right
    std::vector<Text*> starLabels;    // their faces, filled up to the chosen one
    Button* submit = nullptr;
    Button* notNow = nullptr;

    static void Describe(Fields<RatingPromptView>& f);

    void Start() override;
    void Update() override;

    int chosen() const { return chosen_; }

private:
    void Choose(int stars);

    int chosen_ = 0;
    float shownFor_ = 0;
};
