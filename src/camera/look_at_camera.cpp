/*
 * Re-aims the object each frame; without a camera object it stays as is.
 */
#include "camera/look_at_camera.h"

void LookAtCamera::Describe(Fields<LookAtCamera>& f) { f("cam", &LookAtCamera::cam); }

void LookAtCamera::Update() {
    if (GameObject* facing = cam.get()) transform()->LookAt(facing->transform()->position());
}
