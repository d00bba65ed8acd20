#pragma once
// The finish line of a level: a trigger volume that decides the race for whichever vehicle reaches it
// first ("Player" wins, "Bot" loses), ends the level and may reveal the level's win objects. Placed
// in each level scene; lives with the level and decides once per load.

#include <vector>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Collider;

class Finish : public Component {
public:
    bool active = false;
    bool useFinishActivateObject = false;
    std::vector<GameObject*> objects;
    bool isActivateObject = false;

    static void Describe(Fields<Finish>& f);

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;

    // The vehicle a collider belongs to: its parent, which carries the controller and the body; a
    // collider on the vehicle's root is the vehicle itself.
    static GameObject* VehicleOf(Collider* other);

private:
    // True when the line may still decide; a race already ended elsewhere (a fall, a burn-out, a
    // restart) closes the line instead.
    bool StillDeciding();
    void ShowObjects(bool show);
};
