// A view into the scene: perspective from its transform, culling mask by layer,
// clear to a colour or the sky, drawing order by depth, and the pixelation post
// effect. Registered while enabled so the Renderer and Camera::main() can find it;
// its maths (WorldToScreenPoint, ScreenPointToRay) work headless on Screen's size.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/ray.h"
#include "platform/scene/field_registry.h"

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int cullingMask = -1;    // layer bits; all layers by default
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0};
    float depth = 0;         // lower draws first
    bool pixelation = false; // full-screen pixelation after the scene
    int pixelSize = 4;       // screen pixels per block

    static void Describe(Fields<Camera>& f);

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    float aspect() const;
    // Engine space to GL eye space: diag(1, 1, -1) * inverse(camera pose without scale).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // Screen pixels, origin bottom left; z is the distance in front of the camera
    // along its forward axis (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 position) const;
    // position.z is that distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    // From the near plane through the screen point (pixels, origin bottom left).
    Ray ScreenPointToRay(Vector3 position) const;
    bool Renders(int layer) const { return (static_cast<unsigned>(cullingMask) >> (layer & 31)) & 1u; }

private:
    static std::vector<Camera*>& All();
};
