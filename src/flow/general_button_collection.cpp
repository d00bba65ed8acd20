/*
 * Adds a listener at start that sends each click to PressButton, which opens the assigned
 * collection window.
 */
#include "flow/general_button_collection.h"

#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "offers/collection_window.h"

void GeneralButton_Collection::Describe(Fields<GeneralButton_Collection>& f) {
    f("windowCollection", &GeneralButton_Collection::windowCollection);
    f.Method("PressButton", &GeneralButton_Collection::PressButton);
}

void GeneralButton_Collection::Start() {
    button = GetComponent<Button>();
    // The lambda holds a plain pointer to this component, so the component has to outlive the
    // button's use of the listener.
    if (button) button->AddListener([this] { PressButton(); });
}

void GeneralButton_Collection::PressButton() {
    if (windowCollection) windowCollection->Opened();
    else Log::Error("Component 'CollectionWindow' is null");
}
