// The GPU copies of meshes and textures, keyed by their ids and refreshed when
// their version moves; entries not used for a while are freed. Private to the
// renderer (includes GL); lives as long as the Renderer, inside the GL context.
#pragma once

#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

class GpuCache {
public:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    struct GpuTexture {
        GLuint name = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool linear = true, repeat = false, mipmaps = false;
        uint64_t lastUsed = 0;
    };

    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Uploaded (again) when new or changed; attributes 0 position, 1 normal, 2 uv, 3 colour.
    const GpuMesh& Mesh(const ::Mesh& mesh);
    GLuint Texture(const ::Texture& texture);
    // Frees what was not used in the last `frames` frames; call once a frame.
    void EndFrame(uint64_t frames = 300);

private:
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    uint64_t frame_ = 1;
};
