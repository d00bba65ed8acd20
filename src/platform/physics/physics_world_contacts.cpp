#include <algorithm>

#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_state.h"

// Trigger and collision callbacks: the contact pairs of this step are compared
// with those of the last, and the calls go out in the order of the pairs' ids,
// triggers first, enters and stays before exits.

namespace {

// Contacts closer than this count as touching (Bullet keeps points a little apart).
constexpr float kContactDistance = 0.01f;

using Phase = ContactCall::Phase;
using Key = std::pair<uint64_t, uint64_t>;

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

// Fills `c` (the world's, reused call after call) as seen from self.
void FillCollision(Collision& c, Collider* self, Collider* other, const std::vector<ContactPoint>& contacts, Vector3 impulse,
                   bool flip) {
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.contacts.clear();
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
}

// This step's touch of a pair, made in key order: the touches live on from step to step, so their
// contact lists keep their room.
ContactTouch& TouchFor(PhysicsWorld::State& s, Key key) {
    auto begin = s.touches.begin(), end = begin + static_cast<std::ptrdiff_t>(s.touchCount);
    auto at = std::lower_bound(begin, end, key, [](const ContactTouch& t, const Key& k) { return t.key < k; });
    if (at != end && at->key == key) return *at;
    if (s.touchCount == s.touches.size()) {
        s.touches.emplace_back();
        begin = s.touches.begin();
        end = begin + static_cast<std::ptrdiff_t>(s.touchCount);
        at = std::lower_bound(begin, end, key, [](const ContactTouch& t, const Key& k) { return t.key < k; });
    }
    // The spare touch past the last moves into place; the ones after it shift up by one.
    std::rotate(at, end, end + 1);
    ++s.touchCount;
    ContactTouch& touch = *at;
    touch.key = key;
    touch.contacts.clear();
    touch.impulse = Vector3::zero;
    return touch;
}

const ContactPair* LastPair(const std::vector<ContactPair>& pairs, Key key) {
    auto at = std::lower_bound(pairs.begin(), pairs.end(), key, [](const ContactPair& p, const Key& k) { return p.key < k; });
    return at != pairs.end() && at->key == key ? &*at : nullptr;
}

}  // namespace

void PhysicsWorld::Deliver() {
    State& s = *state_;
    s.touchCount = 0;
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
            ContactTouch& touch = TouchFor(s, swap ? Key{r1->id, r0->id} : Key{r0->id, r1->id});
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
        ContactTouch& touch = TouchFor(s, swap ? Key{other->id, trigger->id} : Key{trigger->id, other->id});
        touch.a = swap ? other : trigger;
        touch.b = swap ? trigger : other;
        touch.trigger = true;
    }

    s.calls.clear();
    for (bool triggers : {true, false}) {
        for (size_t i = 0; i < s.touchCount; ++i) {
            const ContactTouch& touch = s.touches[i];
            if (touch.trigger != triggers) continue;
            // A trigger pair needs a body on one side, a collision a body that moves.
            if (!BodyOf(touch.a) && !BodyOf(touch.b)) continue;
            Phase phase = LastPair(s.pairs, touch.key) ? Phase::Stay : Phase::Enter;
            s.calls.push_back({phase, triggers, touch.a->collider, touch.b->collider, static_cast<int>(i)});
        }
        size_t t = 0;
        for (const ContactPair& pair : s.pairs) {
            if (pair.trigger != triggers) continue;
            while (t < s.touchCount && s.touches[t].key < pair.key) ++t;
            if (t == s.touchCount || s.touches[t].key != pair.key) s.calls.push_back({Phase::Exit, triggers, pair.a, pair.b, -1});
        }
    }
    std::swap(s.pairs, s.lastPairs);
    s.pairs.clear();
    for (size_t i = 0; i < s.touchCount; ++i) {
        const ContactTouch& touch = s.touches[i];
        if (BodyOf(touch.a) || BodyOf(touch.b)) s.pairs.push_back(ContactPair{touch.key, touch.a->collider, touch.b->collider, touch.trigger});
    }
    s.lastPairs.clear();

    static const std::vector<ContactPoint> kNoContacts;
    for (size_t n = 0; n < s.calls.size(); ++n) {
        const ContactCall& e = s.calls[n];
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
            const ContactTouch* touch = e.touch >= 0 ? &s.touches[static_cast<size_t>(e.touch)] : nullptr;
            const std::vector<ContactPoint>& contacts = touch ? touch->contacts : kNoContacts;
            Vector3 impulse = touch ? touch->impulse : Vector3::zero;
            auto call = [&](Collider* self, Collider* other, bool flip) {
                FillCollision(s.collision, self, other, contacts, impulse, flip);
                for (GameObject* object : Receivers(self))
                    SendTo(object, [&](Component* c) {
                        if (e.phase == Phase::Enter) c->OnCollisionEnter(s.collision);
                        else if (e.phase == Phase::Stay) c->OnCollisionStay(s.collision);
                        else c->OnCollisionExit(s.collision);
                    });
            };
            call(a, b, false);
            if (ColliderRecord::Of(a) && ColliderRecord::Of(b)) call(b, a, true);
        }
    }
}
