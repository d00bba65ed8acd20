// Draws a mesh with a material at its object's transform, when the camera's
// culling mask includes the object's layer. Registered while enabled so the
// Renderer finds it without scanning the world. Plain data when headless.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_field_codecs.h"
#include "platform/scene/field_registry.h"

class MeshRenderer : public Component {
public:
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    // Never null; shared when game code hands the same material to several renderers.
    std::shared_ptr<Material> material = std::make_shared<Material>();

    static void Describe(Fields<MeshRenderer>& f);

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<MeshRenderer*>& allRenderers();

private:
    static std::vector<MeshRenderer*>& All();
};
