/*
 * Derives normals and bounds from the mesh arrays and merges meshes. A version counter ties this
 * together: MarkDirty raises it, and bounds() recomputes when its recorded version differs. Code
 * that edits vertices directly must call MarkDirty, or bounds() keeps returning the old box.
 */
#include "platform/render/mesh.h"

#include <atomic>

namespace {
std::atomic<uint64_t> nextMeshId{1};
}

// The atomic counter gives distinct ids even when meshes are constructed on several threads.
Mesh::Mesh() : id_(nextMeshId++) {}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Clockwise seen from the front: this cross product points out of the face.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, which
        // gives larger faces more weight.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
    MarkDirty();
}

const Bounds& Mesh::bounds() const {
    if (boundsVersion_ != version_) RecalculateBounds();
    return bounds_;
}

void Mesh::RecalculateBounds() const {
    boundsVersion_ = version_;
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::Append(const Mesh& other, const Matrix4x4& transform) {
    // Taken before any vertex is added: with 4 vertices present, the other mesh's index 2 becomes
    // 6.
    uint32_t base = static_cast<uint32_t>(vertices.size());
    // An empty mesh passes this test, so it takes over the other's normals.
    bool haveNormals = normals.size() == vertices.size() && other.normals.size() == other.vertices.size();
    bool haveUv = uv.size() == vertices.size() && other.uv.size() == other.vertices.size();
    bool anyColors = !colors.empty() || !other.colors.empty();
    if (anyColors && colors.size() != vertices.size()) colors.resize(vertices.size(), Color::white);
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(transform.MultiplyPoint3x4(other.vertices[i]));
        if (haveNormals) normals.push_back(transform.MultiplyVector(other.normals[i]).normalized());
        if (haveUv) uv.push_back(other.uv[i]);
        if (anyColors) colors.push_back(i < other.colors.size() ? other.colors[i] : Color::white);
    }
    // A partial array would no longer match the vertices, so it is dropped entirely; GpuCache then
    // derives normals at upload.
    if (!haveNormals) normals.clear();
    if (!haveUv) uv.clear();
    for (uint32_t t : other.triangles) triangles.push_back(base + t);
    RecalculateBounds();
    MarkDirty();
}

void Mesh::MarkDirty() { ++version_; }
