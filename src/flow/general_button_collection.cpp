#include "flow/general_button_collection.h"

#include "platform/scene/field_registry.h"
#include "platform/scene/registered_call.h"
#include "platform/ui/button.h"

void GeneralButton_Collection::Describe(Fields<GeneralButton_Collection>& f) {
    f("windowCollection", &GeneralButton_Collection::windowCollection);
    f.Method("PressButton", &GeneralButton_Collection::PressButton);
}

void GeneralButton_Collection::Start() {
    button = GetComponent<Button>();
    if (button) button->AddListener([this] { PressButton(); });
}

void GeneralButton_Collection::PressButton() {
    RegisteredCall::CallOn(windowCollection, "CollectionWindow", "Opened", Json::array(), "Component 'CollectionWindow' is null", "GeneralButton_Collection-PressButton");
}
