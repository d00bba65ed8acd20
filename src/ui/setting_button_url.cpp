/*
 * Start looks for a Button on the same object and, if it finds one, has each press hand the
 * configured address, unchanged, to the application.
 */
#include "ui/setting_button_url.h"

#include "platform/engine/application.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"

void SettingButtonURL::Describe(Fields<SettingButtonURL>& f) {
    f("URLLink", &SettingButtonURL::URLLink);
    f.Method("OpenURLLink", &SettingButtonURL::OpenURLLink);
}

void SettingButtonURL::Start() {
    buttonURL = GetComponent<Button>();
    if (buttonURL) buttonURL->AddListener([this] { OpenURLLink(); });
}

void SettingButtonURL::OpenURLLink() { Application::OpenURL(URLLink); }
