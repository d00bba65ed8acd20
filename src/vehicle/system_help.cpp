/*
 * Compares the throttle with a wanted band and shows a hint after a lasting mismatch. SetAlarmID
 * stores the wanted band in ID, power holds the throttle, and Update works only while init is
 * true, moving timerWait up or down and switching the indicator and messages at its two ends.
 * ClearData resets ID and init as well, so a new band has to be set after it, not before.
 */
#include "vehicle/system_help.h"

#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"

namespace {

const bool kStaticsRegistered = Statics::Register([] { SystemHelp::Instance = nullptr; });

void Show(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void SystemHelp::Describe(Fields<SystemHelp>& f) {
    f("power", &SystemHelp::power);
    f("init", &SystemHelp::init);
    f("lowSignalObj", &SystemHelp::lowSignalObj);
    f("mediumSignalObj", &SystemHelp::mediumSignalObj);
    f("highSignalObj", &SystemHelp::highSignalObj);
    f("messageSlow", &SystemHelp::messageSlow);
    f("messageHurry", &SystemHelp::messageHurry);
    f("ID", &SystemHelp::ID);
    f("currentID", &SystemHelp::currentID);
    f("timerWait", &SystemHelp::timerWait);
    f.Method("ClearData", &SystemHelp::ClearData);
    f.Method("SetAlarmID", &SystemHelp::SetAlarmID);
    f.Method("SetAlarmSignal", &SystemHelp::SetAlarmSignal);
    f.Method("ShowMessage", &SystemHelp::ShowMessage);
}

// Each limit belongs to the band above it: 0.43 is already band 2 and 0.74 band 3.
int SystemHelp::BandOf(float p) {
    if (p < 0.15f) return 0;
    if (p < 0.43f) return 1;
    if (p < 0.74f) return 2;
    return 3;
}

void SystemHelp::Awake() { Instance = this; }

void SystemHelp::Start() { ClearData(); }

void SystemHelp::OnDestroy() {
    // Another instance may have taken over in Awake since; its pointer must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

void SystemHelp::ClearData() {
    init = false;
    ID = 0;
    // A new zone counts its two seconds afresh, not from where the last one stopped.
    timerWait = 0;
    SetAlarmSignal(0);
    ShowMessage(false, false);
}

void SystemHelp::SetAlarmID(bool low, bool medium, bool high) {
    // The highest flag wins, and no flag at all means band 0.
    ID = high ? 3 : medium ? 2 : low ? 1 : 0;
}

void SystemHelp::SetAlarmSignal(int IDD) {
    Show(lowSignalObj, IDD == 1);
    Show(mediumSignalObj, IDD == 2);
    Show(highSignalObj, IDD == 3);
}

void SystemHelp::ShowMessage(bool slow, bool high) {
    Show(messageSlow, slow);
    Show(messageHurry, high);
}

void SystemHelp::Update() {
    if (!init) return;
    currentID = BandOf(power);
    if (currentID == ID) {
        // Falls twice as fast as it rises, so a corrected throttle clears the hint within a second.
        timerWait = Mathf::Clamp(timerWait - 2 * Time::deltaTime, 0, kWaitSeconds);
        if (timerWait <= 0) {
            ShowMessage(false, false);
            SetAlarmSignal(0);
        }
    } else {
        timerWait = Mathf::Clamp(timerWait + Time::deltaTime, 0, kWaitSeconds);
        if (timerWait >= kWaitSeconds) {
            // With band 1 wanted and power at 0.8, the current band is 3, so the slow-down message
            // shows beside the low indicator.
            ShowMessage(currentID > ID, currentID < ID);
            SetAlarmSignal(ID);
        }
    }
}
