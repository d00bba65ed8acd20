// Triangle mesh data on the CPU: positions, normals, uvs, colours and indices.
// Made by MeshFactory (procedural shapes) or game code, shared between renderers
// through shared_ptr; game code may change vertices at any time (the burnt-wheel
// morph) and call MarkDirty so the renderer uploads the new data. Usable headless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
};

class Mesh {
public:
    Mesh();

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   // empty: RecalculateNormals is applied at upload
    std::vector<Vector2> uv;
    std::vector<Color> colors;      // empty: white
    // Three indices per triangle, clockwise when seen from the front.
    std::vector<uint32_t> triangles;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // Flat per-face normals are not shared: each vertex gets the area-weighted
    // average of the faces that use it.
    void RecalculateNormals();
    void RecalculateBounds() const;
    // Recomputed on demand after MarkDirty.
    const Bounds& bounds() const;
    // Appends other, moved by offset (indices shifted).
    void Append(const Mesh& other, const Matrix4x4& transform = Matrix4x4::identity);

    // After changing the data: the renderer uploads again when the version moves.
    void MarkDirty();
    void UploadLater() { MarkDirty(); }
    uint64_t version() const { return version_; }
    // Unique per mesh for the life of the process (GPU caches key on it).
    uint64_t id() const { return id_; }

private:
    mutable Bounds bounds_;
    mutable uint64_t boundsVersion_ = 0;
    uint64_t version_ = 1;
    uint64_t id_;
};
