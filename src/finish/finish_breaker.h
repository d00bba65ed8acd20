#pragma once
// A brake strip behind the finish line: gives the player's car a drag of 1 when it enters, so the
// car slows down before the stop detector. Placed in level scenes on a trigger volume; lives with
// the level and keeps the car's body after the first contact.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Collider;
class Rigidbody;

class FinishBreaker : public Component {
public:
    Rigidbody* rb = nullptr;

    static void Describe(Fields<FinishBreaker>& f);

    void OnTriggerEnter(Collider* other) override;
};
