/*
 * Turns an object's hierarchy into a picture that fits it closely. Render collects the drawable
 * MeshRenderers, lets Frame derive camera, light and projection from their world-space vertices,
 * and hands both to the live Renderer, which returns the texture. Frame first places the eye by a
 * bounding sphere, then narrows the view to the slopes at which the vertices are actually seen. No
 * state is kept between calls.
 */
#include "platform/render/picture_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace {

// Walks depth first, each object before its children. An inactive child cuts off its whole
// subtree, while the starting object's own flag is not looked at.
void CollectBelow(const Transform& t, std::vector<MeshRenderer*>& found) {
    for (MeshRenderer* r : t.gameObject()->GetComponents<MeshRenderer>())
        if (r->enabled() && r->mesh && !r->mesh->vertices.empty()) found.push_back(r);
    for (Transform* child : t.children())
        if (child->gameObject()->activeSelf()) CollectBelow(*child, found);
}

// glFrustum's matrix: the eye-space box [l, r] x [b, t] at the near plane onto clip space.
Matrix4x4 OffCentrePerspective(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 m;
    m(0, 0) = 2 * n / (r - l);
    // This term shifts an off-centre box to the middle. With l = -1 and r = 3 it is 0.5, so x = 1
    // on the near plane lands at 0; a symmetric box makes it 0.
    m(0, 2) = (r + l) / (r - l);
    m(1, 1) = 2 * n / (t - b);
    m(1, 2) = (t + b) / (t - b);
    m(2, 2) = -(f + n) / (f - n);
    m(2, 3) = -2 * f * n / (f - n);
    m(3, 2) = -1;
    return m;
}

// Every vertex of each renderer's mesh, in world space: the corners of the bounds would leave a
// rounded body or a tyre smaller than the frame fitted round them.
std::vector<Vector3> WorldPoints(const std::vector<MeshRenderer*>& renderers) {
    std::vector<Vector3> corners;
    for (MeshRenderer* r : renderers) {
        const Matrix4x4& model = r->transform()->localToWorldMatrix();
        for (const Vector3& v : r->mesh->vertices) corners.push_back(model.MultiplyPoint3x4(v));
    }
    return corners;
}

}  // namespace

std::vector<MeshRenderer*> PictureRenderer::Collect(GameObject& root) {
    std::vector<MeshRenderer*> found;
    CollectBelow(*root.transform(), found);
    return found;
}

PictureView PictureRenderer::Frame(const GameObject& root, const std::vector<MeshRenderer*>& renderers,
                                   const PictureOptions& options) {
    PictureView v;
    // Starting from the root's rotation makes the angles relative to the object, so turning it in
    // the world does not change the side shown.
    v.rotation = root.transform()->rotation() * Quaternion::Euler(options.pitch, options.yaw, 0);
    Vector3 forward = v.rotation * Vector3::forward, right = v.rotation * Vector3::right, up = v.rotation * Vector3::up;
    v.lightDirection = (v.rotation * Quaternion::Euler(options.lightEuler.x, options.lightEuler.y, options.lightEuler.z)) * Vector3::forward;

    std::vector<Vector3> corners = WorldPoints(renderers);
    // Without any points the box shrinks to the root's position, and the floor on radius below
    // still gives a usable distance.
    Vector3 lo = corners.empty() ? root.transform()->position() : corners[0], hi = lo;
    for (const Vector3& c : corners) {
        lo = Vector3::Min(lo, c);
        hi = Vector3::Max(hi, c);
    }
    Vector3 centre = (lo + hi) * 0.5f;
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, (c - centre).magnitude());
    radius = std::max(radius, 1e-3f);

    // Far enough that the bounding sphere spans the field of view: the same perspective for any shape.
    float halfFov = std::clamp(options.fieldOfView, 1.0f, 150.0f) * 0.5f * Mathf::Deg2Rad;
    // Sine, not tangent, because the edge of the view touches the sphere at a tangent. For radius
    // 1 and 30 degrees the distance is 1 / sin(15), about 3.86. The clamp on the angle keeps the
    // sine away from zero.
    float distance = radius / std::sin(halfFov);
    v.eye = centre - forward * distance;
    // The inverse gives camera space with forward along +Z; the scale flips Z, since GL eye space
    // looks along -Z.
    v.view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(v.eye, v.rotation, Vector3::one).inverse();

    // The points as slopes from the eye (x / depth, y / depth), then a frustum round just those.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The limits start from the first point; starting from 0 would always pull the view axis into
    // the frame.
    bool first = true;
    for (const Vector3& c : corners) {
        Vector3 d = c - v.eye;
        float depth = std::max(Vector3::Dot(d, forward), 1e-4f);
        float sx = Vector3::Dot(d, right) / depth, sy = Vector3::Dot(d, up) / depth;
        if (first) {
            minX = maxX = sx;
            minY = maxY = sy;
            first = false;
        }
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
    }
    float aspect = options.width > 0 && options.height > 0 ? static_cast<float>(options.width) / options.height : 1.0f;
    float margin = std::clamp(options.margin, 0.0f, 0.45f);
    // Dividing leaves the margin on both sides: at 0.06 the points fill 0.88 of the span. The
    // clamp keeps the divisor at 0.1 or more, and the small floors give a flat or edge-on object
    // some extent.
    float spanX = std::max(maxX - minX, 1e-4f) / (1 - 2 * margin), spanY = std::max(maxY - minY, 1e-4f) / (1 - 2 * margin);
    // Widen the looser side to the picture's shape, about the object's middle.
    if (spanX / spanY < aspect)
        spanX = spanY * aspect;
    else
        spanY = spanX / aspect;
    float midX = (minX + maxX) * 0.5f, midY = (minY + maxY) * 0.5f;
    // The depth range encloses the bounding sphere with some slack: radius 1 at distance 3.86
    // gives about 2.58 to 5.35.
    float nearPlane = std::max(distance - radius, distance * 0.01f) * 0.9f, farPlane = (distance + radius) * 1.1f;
    // Slopes are offsets per unit of depth, so multiplying by the near distance gives the box
    // edges on the near plane.
    v.projection = OffCentrePerspective((midX - spanX * 0.5f) * nearPlane, (midX + spanX * 0.5f) * nearPlane,
                                        (midY - spanY * 0.5f) * nearPlane, (midY + spanY * 0.5f) * nearPlane, nearPlane,
                                        farPlane);
    return v;
}

std::shared_ptr<Texture> PictureRenderer::Render(GameObject& root, const PictureOptions& options) {
    if (options.width <= 0 || options.height <= 0) {
        Log::Error("picture of '" + root.Path() + "': size " + std::to_string(options.width) + " x " +
                   std::to_string(options.height) + " is not positive");
        return nullptr;
    }
    std::vector<MeshRenderer*> renderers = Collect(root);
    if (renderers.empty()) {
        Log::Error("picture of '" + root.Path() + "': no active MeshRenderer with a mesh to draw");
        return nullptr;
    }
    Renderer* renderer = Renderer::current();
    if (!renderer || !renderer->ok()) return nullptr;
    std::string error;
    std::shared_ptr<Texture> picture = renderer->DrawPicture(renderers, Frame(root, renderers, options), options, error);
    // DrawPicture reports its reason through error; the object's path is added here.
    if (!picture) Log::Error("picture of '" + root.Path() + "': " + error);
    else picture->name = "picture:" + root.Path();
    return picture;
}

// Makes the same renderer test as Render, which can still return null for a bad size, an empty
// object or a failed draw.
bool PictureRenderer::available() {
    Renderer* renderer = Renderer::current();
    return renderer && renderer->ok();
}
