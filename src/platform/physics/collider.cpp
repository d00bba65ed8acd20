#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

void Collider::Describe(Fields<Collider>& f) {
    f("isTrigger", &Collider::isTrigger);
    f("material", &Collider::material);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Asked for every contact of every step: the usual single body per object is
    // found without gathering a list.
    for (Transform* t = transform(); t; t = t->parent()) {
        Rigidbody* first = t->gameObject()->GetComponent<Rigidbody>();
        if (!first) continue;
        if (first->isActiveAndEnabled()) return first;
        for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    }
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
