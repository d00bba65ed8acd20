#pragma once

#include <vector>

#include "platform/engine/math.h"

class Texture;

struct UiVertex {
    Vector2 position;  // screen pixels, origin bottom left (or local units for world-space commands)
    Vector2 uv;
    Color color;
};

// One run of triangles sharing a texture and a clip rectangle.
struct UiDrawCommand {
    const Texture* texture = nullptr;  // null: plain colour
    int firstVertex = 0;
    int vertexCount = 0;               // a multiple of 3
    bool clipped = false;
    Rect clip;                         // screen pixels
    bool worldSpace = false;           // text and images placed in the 3D scene
    Matrix4x4 model = Matrix4x4::identity;  // world-space commands: local units to world
    bool alphaIsCoverage = false;      // the texture's alpha is glyph coverage (font atlas)
};

// What the interface layer draws this frame, in painter's order. The interface
// fills it during its layout pass; the renderer draws it over the 3D scene and
// clears it. One per process.
class UiDrawList {
public:
    static UiDrawList& Current();

    void Clear();
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], const Color& color);
    void AddTriangles(const Texture* texture, const std::vector<UiVertex>& vertices);
    void PushClip(const Rect& clip);
    void PopClip();
    void BeginWorldSpace(const Matrix4x4& model);
    void EndWorldSpace();
    void SetAlphaIsCoverage(bool coverage) { coverage_ = coverage; }

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }

private:
    UiDrawCommand& CommandFor(const Texture* texture);

    std::vector<UiVertex> vertices_;
    std::vector<UiDrawCommand> commands_;
    std::vector<Rect> clips_;
    bool world_ = false;
    bool coverage_ = false;
    Matrix4x4 model_ = Matrix4x4::identity;
};
