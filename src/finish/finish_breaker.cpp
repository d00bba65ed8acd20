/*
 * Finds the body through the vehicle that owns the touching collider and raises its drag;
 * colliders without the player's tag pass unaffected.
 */
#include "finish/finish_breaker.h"

#include "finish/finish.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

void FinishBreaker::Describe(Fields<FinishBreaker>& f) { f("rb", &FinishBreaker::rb); }

void FinishBreaker::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (!rb) rb = Finish::VehicleOf(other)->GetComponent<Rigidbody>();
    if (rb) rb->drag = 1;
}
