#include "flow/general_button_all_level.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "progression/all_level_window.h"

void GeneralButton_AllLevel::Describe(Fields<GeneralButton_AllLevel>& f) {
    f("windowAllLevel", &GeneralButton_AllLevel::windowAllLevel);
    f.Method("PressButton", &GeneralButton_AllLevel::PressButton);
}

void GeneralButton_AllLevel::Start() {
    button = GetComponent<Button>();
    if (button) button->AddListener([this] { PressButton(); });
}

void GeneralButton_AllLevel::PressButton() {
    AllLevelWindow* window = windowAllLevel ? windowAllLevel->GetComponent<AllLevelWindow>() : nullptr;
    if (!window) {
        Log::Error("Component 'AllLevelWindow' is null");
        return;
    }
    window->Opened();
}
