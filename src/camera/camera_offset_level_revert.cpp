/*
 * Returns the rig from its widened level view on the first entry by a collider tagged Player.
 */
#include "camera/camera_offset_level_revert.h"

#include "camera/camera_soft_move.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"

void CameraOffsetLevelRevert::Describe(Fields<CameraOffsetLevelRevert>& f) {
    f("cameraSoftMove", &CameraOffsetLevelRevert::cameraSoftMove);
    f("used", &CameraOffsetLevelRevert::used);
}

// A reference that is already configured wins over the search.
void CameraOffsetLevelRevert::Start() {
    // The rig lives in the main scene, beside which this level was loaded.
    if (!cameraSoftMove) cameraSoftMove = gameObject()->world()->FindObjectOfType<CameraSoftMove>();
}

void CameraOffsetLevelRevert::OnTriggerEnter(Collider* other) {
    if (used || !other || !other->CompareTag("Player")) return;
    used = true;
    // The reference is weak, so it is resolved again here: the rig may be gone since Start.
    if (CameraSoftMove* rig = cameraSoftMove.get()) rig->SubtractLevelOffset();
    else Log::Error("CameraOffsetLevelRevert-OnTriggerEnter-CameraSoftMove is null");
}
