#pragma once

#include "platform/engine/component.h"
#include "platform/engine/weak.h"

template <class T>
class Fields;

// A zone near the finish that straightens the vehicle that entered it, two seconds later, back
// onto the track line. Placed in level scenes on a trigger volume; single use per load.
class TriggerResetCarFinish : public Component {
public:
    Weak<GameObject> car;
    bool active = false;

    static void Describe(Fields<TriggerResetCarFinish>& f);

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

private:
    Routine StraightenLater();
};
