/*
 * Lets the first collider tagged Player trigger the main camera's widest view, and ignores later
 * entries.
 */
#include "camera/finish_change_fov.h"

#include "camera/camera_rig.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"

void FinishChangeFOV::Describe(Fields<FinishChangeFOV>& f) { f("used", &FinishChangeFOV::used); }

void FinishChangeFOV::OnTriggerEnter(Collider* other) {
    if (used || !other || !other->CompareTag("Player")) return;
    // Set before the rig is looked up, so a missing rig is logged once and not retried.
    used = true;
    if (CameraRig* rig = CameraRig::OfMainCamera()) rig->SetMaxFOV();
    else Log::Error("FinishChangeFOV-OnTriggerEnter-Main camera rig is null");
}
