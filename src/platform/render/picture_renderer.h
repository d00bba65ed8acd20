// Pictures of objects for the interface (a product on a shop button): one object's hierarchy of
// MeshRenderers, framed to fit, drawn once into a texture of its own by the live Renderer with the
// meshes, materials and lit program the race draws with. Static calls that game code makes at load;
// the texture belongs to whoever holds it. Without a Renderer (headless runs) nothing is drawn.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/math.h"

class GameObject;
class MeshRenderer;
class Texture;

struct PictureOptions {
    int width = 256;
    int height = 256;
    // The camera's rotation in the object's own frame, as a Transform's Euler angles: yaw 180 looks
    // straight at the object's front (its +Z side), 145 at its front and left side; pitch looks down.
    float yaw = 145;
    float pitch = 20;
    float fieldOfView = 30;  // degrees across the object's bounding sphere: lower is flatter
    // Clear by default, so the button's own background shows around the object.
    Color background{0, 0, 0, 0};
    // Share of the picture left empty on each side, on the side the object fills.
    float margin = 0.06f;
    int samples = 4;  // multisampling, for smooth edges; 0 for none
    // The race's sun and ambient light, shining from above the camera's left shoulder.
    Color lightColor = Color::white;
    float lightIntensity = 1;
    Vector3 lightEuler{40, -30, 0};  // relative to the camera
    Color ambient{0.212f, 0.227f, 0.259f, 1};
};

// Where the picture's camera stands and what it sees; engine space in, GL clip space out.
struct PictureView {
    Vector3 eye;
    Quaternion rotation;
    Vector3 lightDirection;
    Matrix4x4 view;        // world to GL eye space, as Camera::worldToCameraMatrix
    Matrix4x4 projection;  // off-centre perspective that centres the object's bounds
};

class PictureRenderer {
public:
    // What a picture of root shows: the enabled MeshRenderers with a mesh that has vertices, on
    // objects active below root. Root's own active flag and its parents' do not count, so an
    // instance can be built under an inactive holder (its components asleep) and pictured there.
    static std::vector<MeshRenderer*> Collect(GameObject& root);
    // The framing of those renderers from options' angles: the object's bounds fill the picture on
    // the tighter side, less the margin, and sit in its middle. Pure maths; works headless.
    static PictureView Frame(const GameObject& root, const std::vector<MeshRenderer*>& renderers,
                             const PictureOptions& options);
    // A new options.width x options.height texture (row 0 the bottom row; alpha 0 where the
    // background is clear), or null: with an error line naming root when it has nothing to draw or
    // the size is not positive (checked headless too, so content faults show in every run), when
    // the GL frame buffer cannot be made, and quietly when no Renderer runs (headless: the walk
    // over root is all it costs). Image::SetTexture(null) keeps the image's own sprite, so callers
    // can hand the result over either way.
    static std::shared_ptr<Texture> Render(GameObject& root, const PictureOptions& options = {});
    // Whether Render can draw (a Renderer that started runs).
    static bool available();
};
