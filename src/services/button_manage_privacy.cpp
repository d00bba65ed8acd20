#include "services/button_manage_privacy.h"

#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/services/consent_service.h"
#include "platform/ui/button.h"

void ButtonManagePrivacy::Describe(Fields<ButtonManagePrivacy>& f) {
    f.Method("LoadAndShowCmpFlow", &ButtonManagePrivacy::LoadAndShowCmpFlow);
}

void ButtonManagePrivacy::Start() {
    buttonManage = GetComponent<Button>();
    if (buttonManage) buttonManage->AddListener([this] { LoadAndShowCmpFlow(); });
}

void ButtonManagePrivacy::LoadAndShowCmpFlow() {
    ConsentService::ShowCmpForExistingUser([](const std::optional<CmpError>& error) {
        // The settings window stays as it was whatever the dialog says; the line is for whoever reads the log.
        if (error) Log::Info("ButtonManagePrivacy: consent dialog not shown: " + error->message);
    });
}
