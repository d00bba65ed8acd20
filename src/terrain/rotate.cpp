/*
 * Spins the object each frame; the collider search runs once, on Start, so a collider added later
 * does not make a headless run turn it.
 */
#include "terrain/rotate.h"

#include "platform/engine/application.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"

void Rotate::Describe(Fields<Rotate>& f) { f("rotateSpeed", &Rotate::rotateSpeed); }

void Rotate::Start() { carriesCollider_ = gameObject()->GetComponentInChildren<Collider>(true) != nullptr; }

void Rotate::Update() {
    if (Application::isHeadless && !carriesCollider_) return;
    transform()->Rotate(Vector3(0, 0, rotateSpeed * Time::smoothDeltaTime));
}
