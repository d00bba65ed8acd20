/*
 * Trails a target at a fixed offset, closing part of the remaining gap on each physics step;
 * without a target it stays put.
 */
#include "camera/camera_follower.h"

#include <algorithm>

#include "platform/engine/time.h"

namespace {
// The follow speed is configured in tenths of the easing rate.
constexpr float kSpeedScale = 0.1f;
}  // namespace

void CameraFollower::Describe(Fields<CameraFollower>& f) {
    f("target", &CameraFollower::target);
    f("speed", &CameraFollower::speed);
    f("offset", &CameraFollower::offset);
}

void CameraFollower::Start() {
    if (GameObject* followed = target.get()) offset = transform()->position() - followed->transform()->position();
}

void CameraFollower::FixedUpdate() {
    GameObject* followed = target.get();
    if (!followed) return;
    Vector3 goal = followed->transform()->position() + offset;
    // Speed 10 and a 0.02 s step give 0.02 of the gap; the cap at 1 keeps a long step from
    // overshooting.
    float fraction = std::min(1.0f, Time::deltaTime * kSpeedScale * speed);
    transform()->SetPosition(Vector3::Lerp(transform()->position(), goal, fraction));
}
