#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Button;
class GameObject;
class Text;

// Draws ConsentService's dialog: shown while the service has it up, with the player's present
// answer, so coming back to it is how the answer is changed. "Accept" and "Reject" answer it.
// Placed by the ConsentDialog template in the main scene; lives with it.
class ConsentDialogView : public Component {
public:
    GameObject* dialog = nullptr;  // the dimmed screen with the card, hidden while no dialog is up
    Text* currentChoice = nullptr;
    Button* accept = nullptr;
    Button* reject = nullptr;

    static void Describe(Fields<ConsentDialogView>& f);

    void Start() override;
    void Update() override;
};
