#include "platform/physics/collider.h"

#include <typeinfo>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

void Collider::Describe(Fields<Collider>& f) {
    f("isTrigger", &Collider::isTrigger);
    f("material", &Collider::material);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Asked for every contact of every step: Rigidbody is final, so an exact type
    // check finds it without a dynamic_cast through every component on the way up.
    for (Transform* t = transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (typeid(*c) == typeid(Rigidbody) && !c->IsDestroyed() && c->isActiveAndEnabled())
                return static_cast<Rigidbody*>(c.get());
    return nullptr;
}

void Collider::GetBounds(Vector3& min, Vector3& max) const {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->GetBounds(this, min, max);
    else min = max = transform()->position();
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Add(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Remove(this);
}
