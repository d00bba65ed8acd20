/*
 * Uploads meshes and textures to GL on first use and again when their version differs from the one
 * recorded at the last upload. Mesh and Texture both stamp the entry with the current frame
 * number, and EndFrame deletes entries whose stamp is too old before advancing that number. A
 * resource freed this way is simply uploaded anew when next asked for. Both lookups leave GL
 * bindings changed: the mesh path binds a vertex array when it uploads, and the texture path binds
 * the texture on each call.
 */
#include "platform/render/gpu_cache.h"

#include <cstddef>
#include <vector>

namespace {

// Interleaved layout of one vertex in the buffer; the attribute pointers in Mesh take their
// offsets and stride from it, so a changed field needs a matching change there.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

}  // namespace

GpuCache::~GpuCache() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
}

const GpuCache::GpuMesh& GpuCache::Mesh(const ::Mesh& mesh) {
    // An unknown id inserts a zeroed entry, whose vao of 0 forces the set-up below. References
    // into an unordered_map survive later insertions, so the result stays valid until EndFrame
    // erases the entry.
    GpuMesh& g = meshes_[mesh.id()];
    g.lastUsed = frame_;
    if (g.version == mesh.version() && g.vao) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // The vertex array remembers this index buffer binding and the attribute pointers, so they
        // are set only once per mesh.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, position)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    } else {
        glBindVertexArray(g.vao);
        // The array buffer binding is not part of the vertex array, so it must be restored before
        // glBufferData; the index buffer comes back with the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    // Normals missing or stale in size are derived here, leaving the mesh as game code left it.
    std::vector<Vector3> derived;
    const std::vector<Vector3>* normals = &mesh.normals;
    // The result is moved into derived, outside this block, because normals points to it until
    // packing is done.
    if (mesh.normals.size() != mesh.vertices.size()) {
        ::Mesh copy;
        copy.vertices = mesh.vertices;
        copy.triangles = mesh.triangles;
        copy.RecalculateNormals();
        derived = std::move(copy.normals);
        normals = &derived;
    }
    std::vector<PackedVertex> packed(mesh.vertices.size());
    for (size_t i = 0; i < packed.size(); ++i) {
        PackedVertex& p = packed[i];
        const Vector3& v = mesh.vertices[i];
        const Vector3& n = (*normals)[i];
        // A uv or colour array shorter than the vertices is allowed: the remaining vertices get
        // zero uv and white.
        Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2::zero;
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white;
        p = {{v.x, v.y, v.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    // Indices past the vertex array would read out of bounds on some drivers: drop those triangles.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.triangles.size());
    // One or two leftover indices at the end are ignored: 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (a < packed.size() && b < packed.size() && c < packed.size()) indices.insert(indices.end(), {a, b, c});
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(indices.size());
    // Recorded only after the upload, so the next call with an unchanged version returns early.
    g.version = mesh.version();
    return g;
}

GLuint GpuCache::Texture(const ::Texture& texture) {
    GpuTexture& g = textures_[texture.id()];
    g.lastUsed = frame_;
    bool fresh = !g.name;
    if (fresh) glGenTextures(1, &g.name);
    glBindTexture(GL_TEXTURE_2D, g.name);
    // Sampling settings belong to the GL texture object, so they are sent only when new or
    // changed, independently of the image's version.
    if (fresh || g.linear != texture.filterLinear || g.repeat != texture.repeat || g.mipmaps != texture.mipmaps) {
        GLint filter = texture.filterLinear ? GL_LINEAR : GL_NEAREST;
        // Only the minifying filter may use mipmap levels; magnifying has just the linear and
        // nearest choices.
        GLint minFilter = !texture.mipmaps ? filter : texture.filterLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.linear = texture.filterLinear;
        g.repeat = texture.repeat;
        g.mipmaps = texture.mipmaps;
        // The chain below follows the image: made now if the image is not (re)uploaded after this.
        if (!fresh && g.version == texture.version() && texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    }
    if (fresh || g.version != texture.version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // An image of unchanged size overwrites the existing storage, which spares a reallocation
        // for textures rewritten often; a new size needs glTexImage2D.
        if (fresh || g.width != texture.width() || g.height != texture.height())
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture.pixels().data());
        else
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            texture.pixels().data());
        // The smaller levels are made from level 0, so each new image needs them rebuilt.
        if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        g.width = texture.width();
        g.height = texture.height();
        g.version = texture.version();
    }
    return g.name;
}

void GpuCache::EndFrame(uint64_t frames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // With the default 300, an entry last used in frame 10 survives the call in frame 310 and
        // is freed in frame 311.
        if (frame_ - it->second.lastUsed > frames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase returns the next iterator, so only the other branch advances.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > frames) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}
