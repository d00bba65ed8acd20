/*
 * A hit turns gravity on and schedules the move to the fallen layer; further hits repeat both
 * steps with the same end state.
 */
#include "terrain/level_table_collider.h"

#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

void LevelTableCollider::Describe(Fields<LevelTableCollider>& f) {
    f("rb", &LevelTableCollider::rb);
    f("bc", &LevelTableCollider::bc);
}

void LevelTableCollider::OnCollisionEnter(const Collision&) {
    if (rb) rb->useGravity = true;
    Invoke([this] { gameObject()->layer = FallenLayer; }, SecondsToFallenLayer);
}
