#pragma once

#include "platform/engine/component.h"

template <class T>
class Fields;

// The race screen's throttle hint: while a hint zone is active it compares the throttle with the
// wanted band and, after two seconds out of it, lights that band's indicator and a slow-down or
// hurry-up message. One per run on the race HUD; hint zones and the throttle reach it as Instance.
class SystemHelp : public Component {
public:
    static inline SystemHelp* Instance = nullptr;
    float power = 0;
    bool init = false;
    GameObject* lowSignalObj = nullptr;
    GameObject* mediumSignalObj = nullptr;
    GameObject* highSignalObj = nullptr;
    GameObject* messageSlow = nullptr;
    GameObject* messageHurry = nullptr;
    int ID = 0;
    int currentID = 0;
    float timerWait = 0;

    // Seconds out of the band before the hint shows.
    static constexpr float kWaitSeconds = 2;

    static void Describe(Fields<SystemHelp>& f);

    // The throttle band of a power value: 0 idle, 1 low, 2 medium, 3 high.
    static int BandOf(float power);

    void ClearData();
    void SetAlarmID(bool low, bool medium, bool high);
    void SetAlarmSignal(int IDD);
    void ShowMessage(bool slow, bool high);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
