#pragma once

#include "platform/engine/component.h"

template <class T>
class Fields;
class RestoreCar;

// A level's restore zone: two seconds after the player's vehicle first enters it, it presses the
// race screen's restore button. Placed in level scenes on a trigger volume; single use per load.
class TriggerRestoreCar : public Component {
public:
    bool active = false;
    RestoreCar* restoreCar = nullptr;

    static void Describe(Fields<TriggerRestoreCar>& f);

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

private:
    Routine PressRestoreLater();
};
