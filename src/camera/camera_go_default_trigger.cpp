/*
 * Narrows the main camera's bonus view on the first entry by a collider tagged Player.
 */
#include "camera/camera_go_default_trigger.h"

#include "camera/camera_rig.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"

void CameraGoDefaultTrigger::Describe(Fields<CameraGoDefaultTrigger>& f) { f("used", &CameraGoDefaultTrigger::used); }

void CameraGoDefaultTrigger::OnTriggerEnter(Collider* other) {
    if (used || !other || !other->CompareTag("Player")) return;
    // Set before the rig lookup, so a failed lookup also uses up the trigger.
    used = true;
    if (CameraRig* rig = CameraRig::OfMainCamera()) rig->SubtractBonusOffset();
    else Log::Error("CameraGoDefaultTrigger-OnTriggerEnter-Main camera rig is null");
}
