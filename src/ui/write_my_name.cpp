#include "ui/write_my_name.h"

#include "core/global_variables.h"
#include "platform/input/on_screen_keyboard.h"
#include "platform/ui/text.h"
#include "services/analytics_services.h"

void WriteMyName::Describe(Fields<WriteMyName>& f) {
    f("txt", &WriteMyName::txt);
    f("playerNameField", &WriteMyName::playerNameField);
    f("currentName", &WriteMyName::currentName);
    f.Method("OpenKeyboard", &WriteMyName::OpenKeyboard);
}

void WriteMyName::Start() {
    currentName = GlobalVariables::playerName;
    // The field is artwork until now; the player should see their own name from the first frame.
    if (playerNameField) playerNameField->SetText(currentName);
}

void WriteMyName::OpenKeyboard() {
    // The name stands at the start line, so a throttle tap at the start of a race can land on it.
    if (GlobalVariables::startLevel) return;
    claviature = OnScreenKeyboard::Open(currentName, kNameLimit);
}

void WriteMyName::Update() {
    if (!claviature || claviature->status() == KeyboardStatus::Visible) return;
    if (claviature->status() == KeyboardStatus::Done) {
        currentName = claviature->text();
        if (playerNameField) playerNameField->SetText(currentName);
        // Through the progress record, so the name in memory and the stored one never differ.
        GlobalVariables::SetPlayerName(currentName);
        AnalyticsServices::Instance().SendSimpleParameterEvent("AddFeatures", "Rename", "Complete");
    }
    claviature.reset();
}
