#pragma once
// The stop detector behind the finish line: slows the player's car (or only switches off its wheel
// spray) and opens the level-complete window once the car has come to rest inside. Placed in level
// scenes on a trigger volume; lives with the level and opens the window at most once per load.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Collider;
class Rigidbody;

class FinishListener : public Component {
public:
    Rigidbody* rb = nullptr;
    bool active = false;
    bool substractSpeed = true;
    float rbDrag = 1.0f;

    // Squared speed under which the car counts as at rest (about 0.71 units a second).
    static constexpr float RestSqrSpeed = 0.5f;

    static void Describe(Fields<FinishListener>& f);

    void Start() override;
    // Armed once a race has run with this level loaded: the level comes in while the menu returns,
    // with the last race's car, still counting as the winner, perhaps standing in this volume.
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;

private:
    bool raceSeen_ = false;
};
