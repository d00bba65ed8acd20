#include "ui/loading_icon.h"

#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

void LoadingIcon::Describe(Fields<LoadingIcon>& f) {
    f("rotateEverySeconds", &LoadingIcon::rotateEverySeconds);
    f("rotateEverySecondsTime", &LoadingIcon::rotateEverySecondsTime);
    f("rotateZ", &LoadingIcon::rotateZ);
}

void LoadingIcon::Update() {
    rotateEverySecondsTime += Time::deltaTime;
    if (rotateEverySecondsTime < rotateEverySeconds) return;
    // The remainder carries over, so a long frame delays the next step rather than losing it.
    rotateEverySecondsTime -= rotateEverySeconds;
    rotateZ -= 18;
    transform()->SetLocalRotation(Quaternion::Euler(0, 0, rotateZ));
}
