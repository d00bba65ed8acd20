/*
 * Keeps a list of enabled cameras and converts between world space and screen pixels. Enabling
 * appends a camera to the list, while disabling or destroying it erases it, so main() and
 * allCameras() see the order of enabling. The conversions share one view matrix, built afresh from
 * the transform on each call, and read Screen's size each time, so they follow a moved camera or a
 * resized window without any update call.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/screen.h"

namespace {
const bool clearFlagNames = EnumNames<CameraClearFlags>::Register({{"sky", CameraClearFlags::Skybox},
                                                                   {"skybox", CameraClearFlags::Skybox},
                                                                   {"solid", CameraClearFlags::SolidColor},
                                                                   {"color", CameraClearFlags::SolidColor},
                                                                   {"depth", CameraClearFlags::Depth},
                                                                   {"nothing", CameraClearFlags::Nothing}});
}

Camera::~Camera() { std::erase(All(), this); }

void Camera::Describe(Fields<Camera>& f) {
    f("fieldOfView", &Camera::fieldOfView);
    f("nearClipPlane", &Camera::nearClipPlane);
    f("farClipPlane", &Camera::farClipPlane);
    f("cullingMask", &Camera::cullingMask);
    f("clearFlags", &Camera::clearFlags);
    f("backgroundColor", &Camera::backgroundColor);
    f("depth", &Camera::depth);
    f("pixelation", &Camera::pixelation);
    f("pixelSize", &Camera::pixelSize);
}

std::vector<Camera*>& Camera::All() {
    static std::vector<Camera*> cameras;
    return cameras;
}

const std::vector<Camera*>& Camera::allCameras() { return All(); }

void Camera::OnEnable() {
    // The search keeps a camera from being listed twice if it is enabled again while already in
    // the list.
    if (std::find(All().begin(), All().end(), this) == All().end()) All().push_back(this);
}

void Camera::OnDisable() { std::erase(All(), this); }

Camera* Camera::main() {
    for (Camera* c : All())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::aspect() const { return Screen::height > 0 ? static_cast<float>(Screen::width) / Screen::height : 1.0f; }

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 pose = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one);
    // The engine looks along +z and GL eye space along -z, hence the flip: a point 5 ahead of the
    // camera gets eye.z = -5, which WorldToScreenPoint negates back to 5.
    return Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(position);
    Vector4 clip = projectionMatrix() * Vector4(eye, 1);
    // The tiny divisor avoids dividing by zero when w is 0; the resulting coordinates are huge.
    float w = clip.w != 0 ? clip.w : 1e-6f;
    return {(clip.x / w * 0.5f + 0.5f) * Screen::width, (clip.y / w * 0.5f + 0.5f) * Screen::height, -eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    // Eye-space point at distance z on the ray through the pixel.
    float ndcX = position.x / Screen::width * 2 - 1, ndcY = position.y / Screen::height * 2 - 1;
    // Half the view height at distance 1: a 60 degree field gives about 0.577, so at z = 10 the
    // top edge lies 5.77 above the axis.
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    Vector3 eye(ndcX * tanHalf * aspect() * position.z, ndcY * tanHalf * position.z, -position.z);
    return worldToCameraMatrix().inverse().MultiplyPoint3x4(eye);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    Vector3 nearPoint = ScreenToWorldPoint({position.x, position.y, nearClipPlane});
    Vector3 farPoint = ScreenToWorldPoint({position.x, position.y, nearClipPlane + 1});
    // Both points lie on the line through the pixel, one unit apart in depth, so their difference
    // is the ray's direction.
    return Ray(nearPoint, farPoint - nearPoint);
}
