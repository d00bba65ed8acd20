#include <algorithm>

#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_state.h"

// Trigger and collision callbacks: the contact pairs of this step are compared
// with those of the last, and the calls go out in the order of the pairs' ids,
// triggers first, enters and stays before exits.

namespace {

// Contacts closer than this count as touching (Bullet keeps points a little apart).
constexpr float kContactDistance = 0.01f;

enum class Phase { Enter, Stay, Exit };

struct Touch {
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // seen from a; normals point towards a
    Vector3 impulse;                     // on a
};

struct Event {
    Phase phase;
    bool trigger;
    Weak<Collider> a;
    Weak<Collider> b;
    std::vector<ContactPoint> contacts;
    Vector3 impulse;
};

Rigidbody* BodyOf(const ColliderRecord* rec) { return rec && rec->body ? rec->body->rb : nullptr; }

// Every live component of object, the disabled ones too, as the engine does.
template <class F>
void SendTo(GameObject* object, F&& call) {
    if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return;
    const auto& components = object->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsDestroyed()) call(c);
    }
}

// The objects told about a pair on one side: the collider's and its body's. Asked
// for every pair of every step, so it allocates nothing.
struct ReceiverList {
    GameObject* objects[2] = {};
    int count = 0;
    GameObject* const* begin() const { return objects; }
    GameObject* const* end() const { return objects + count; }
};

ReceiverList Receivers(Collider* self) {
    ReceiverList list;
    list.objects[list.count++] = self->gameObject();
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject()) list.objects[list.count++] = rb->gameObject();
    return list;
}

Collision MakeCollision(Collider* self, Collider* other, const std::vector<ContactPoint>& contacts, Vector3 impulse, bool flip) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    for (ContactPoint p : contacts) {
        if (flip) p.normal = -p.normal;
        p.thisCollider = self;
        p.otherCollider = other;
        c.contacts.push_back(p);
    }
    // Velocities going into the step: what the impact was, not what is left of it.
    auto velocity = [](const Collider* collider) {
        const ColliderRecord* rec = ColliderRecord::Of(collider);
        if (!rec || !rec->body) return Vector3::zero;
        return rec->body->kinematic ? rec->body->rb->velocity() : rec->body->stepVelocity;
    };
    c.relativeVelocity = velocity(other) - velocity(self);
    c.impulse = flip ? -impulse : impulse;
    return c;
}

}  // namespace

void PhysicsWorld::Deliver() {
    State& s = *state_;
    std::map<std::pair<uint64_t, uint64_t>, Touch> current;
    int manifolds = s.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = s.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRecord* r0 = s.Resolve(o0, pt.m_index0);
            ColliderRecord* r1 = s.Resolve(o1, pt.m_index1);
            if (!r0 || !r1 || r0 == r1) continue;
            bool trigger = r0->trigger || r1->trigger;
            if (pt.getDistance() > (trigger ? 0.0f : kContactDistance)) continue;
            bool swap = r0->id > r1->id;
            auto key = swap ? std::pair{r1->id, r0->id} : std::pair{r0->id, r1->id};
            Touch& touch = current[key];
            touch.a = swap ? r1 : r0;
            touch.b = swap ? r0 : r1;
            touch.trigger = trigger;
            if (trigger) continue;
            // Bullet's normal points from body 1 to body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            if (swap) normal = -normal;
            ContactPoint cp;
            cp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            cp.normal = normal;
            cp.separation = pt.getDistance();
            touch.contacts.push_back(cp);
            touch.impulse += normal * pt.getAppliedImpulse();
        }
    }

    for (auto [trigger, other] : s.triggerOverlaps) {
        if (trigger == other) continue;
        bool swap = trigger->id > other->id;
        auto key = swap ? std::pair{other->id, trigger->id} : std::pair{trigger->id, other->id};
        Touch& touch = current[key];
        touch.a = swap ? other : trigger;
        touch.b = swap ? trigger : other;
        touch.trigger = true;
    }

    std::vector<Event> events;
    for (bool triggers : {true, false}) {
        for (auto& [key, touch] : current) {
            if (touch.trigger != triggers) continue;
            // A trigger pair needs a body on one side, a collision a body that moves.
            if (!BodyOf(touch.a) && !BodyOf(touch.b)) continue;
            Phase phase = s.pairs.count(key) ? Phase::Stay : Phase::Enter;
            events.push_back({phase, triggers, touch.a->collider, touch.b->collider, std::move(touch.contacts), touch.impulse});
        }
        for (auto& [key, pair] : s.pairs)
            if (pair.trigger == triggers && !current.count(key)) events.push_back({Phase::Exit, triggers, pair.a, pair.b, {}, {}});
    }
    s.pairs.clear();
    for (auto& [key, touch] : current)
        if (BodyOf(touch.a) || BodyOf(touch.b)) s.pairs[key] = ContactPair{touch.a->collider, touch.b->collider, touch.trigger};

    for (const Event& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // A collider switched off by an earlier call hears nothing more.
        if (!a || !b || !ColliderRecord::Of(a) || !ColliderRecord::Of(b)) continue;
        if (e.trigger) {
            auto call = [&](Collider* self, Collider* other) {
                for (GameObject* object : Receivers(self))
                    SendTo(object, [&](Component* c) {
                        if (!ColliderRecord::Of(other)) return;
                        if (e.phase == Phase::Enter) c->OnTriggerEnter(other);
                        else if (e.phase == Phase::Stay) c->OnTriggerStay(other);
                        else c->OnTriggerExit(other);
                    });
            };
            call(a, b);
            call(b, a);
        } else {
            auto call = [&](Collider* self, Collider* other, bool flip) {
                Collision collision = MakeCollision(self, other, e.contacts, e.impulse, flip);
                for (GameObject* object : Receivers(self))
                    SendTo(object, [&](Component* c) {
                        if (e.phase == Phase::Enter) c->OnCollisionEnter(collision);
                        else if (e.phase == Phase::Stay) c->OnCollisionStay(collision);
                        else c->OnCollisionExit(collision);
                    });
            };
            call(a, b, false);
            if (ColliderRecord::Of(a) && ColliderRecord::Of(b)) call(b, a, true);
        }
    }
}
