#include "terrain/rotate.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

void Rotate::Describe(Fields<Rotate>& f) { f("rotateSpeed", &Rotate::rotateSpeed); }

void Rotate::Update() { transform()->Rotate(Vector3(0, 0, rotateSpeed * Time::smoothDeltaTime)); }
