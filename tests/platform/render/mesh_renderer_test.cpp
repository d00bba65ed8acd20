/*
 * Feeds parsed JSON through the type registry into a MeshRenderer and checks the mesh, material
 * and error text that come out, then checks which renderers the shared list holds. The fixture
 * registers the render types before it adds the component, and ReadFields depends on that, since
 * it finds the type and its field readers by name. Fields are applied in turn until one fails, so
 * a refused read leaves its reason in the error string.
 */
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/render/render_types.h"

namespace {

// Reads a scene file's component fields into r as the scene loader does.
bool ReadFields(MeshRenderer* r, const Json& fields, std::string& error) {
    const TypeInfo* info = TypeRegistry::Find("MeshRenderer");
    // The comma operator stores the message and then yields false, so one statement both explains
    // and refuses.
    if (!info) return error = "MeshRenderer is not registered", false;
    ReadContext ctx;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* field = info->FindField(it.key());
        if (!field) return error = "no field " + it.key(), false;
        if (!field->read(FieldTarget(*info, r), it.value(), ctx, error)) return false;
    }
    return true;
}

class MeshRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        RegisterRenderTypes();
        renderer = GameObject::Create("Crate")->AddComponent<MeshRenderer>();
    }
    World world;
    MeshRenderer* renderer = nullptr;
};

TEST_F(MeshRendererTest, SceneFormNamesAProceduralMeshAndAColour) {
    std::string error;
    ASSERT_TRUE(ReadFields(renderer, Json::parse(R"({"mesh":{"shape":"box","size":[2,1,1]},"color":"#8a6a40"})"), error)) << error;
    ASSERT_TRUE(renderer->mesh);
    // A box has six faces of two triangles, so 12 shows that the shape was built, not merely
    // accepted.
    EXPECT_EQ(renderer->mesh->triangleCount(), 12);
    EXPECT_EQ(renderer->material->color, Color::FromBytes(0x8a, 0x6a, 0x40));
}

TEST_F(MeshRendererTest, MaterialObjectSetsNamedProperties) {
    std::string error;
    ASSERT_TRUE(ReadFields(renderer, Json::parse(R"({"material":{"color":[1,0,0,0.5],"transparent":true,
        "floats":{"_Intensity":1.5},"colors":{"_EmissionColor":"#ff8000"}}})"), error)) << error;
    const Material& m = *renderer->material;
    EXPECT_TRUE(m.transparent);
    EXPECT_FLOAT_EQ(m.GetFloat("_Intensity"), 1.5f);
    // This name was not set, so the caller's fallback of 7 comes back.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 7), 7);
    // 0x80 is 128, so green is 128/255, about 0.502, and not one half.
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(1, 128 / 255.0f, 0));
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 0, 0, 0.5f));
}

TEST_F(MeshRendererTest, BadFieldsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"mesh":{"shape":"cone"}})", "cone"},
        {R"({"material":{"shine":1}})", "shine"},
        {R"({"material":{"texture":"../../etc/passwd"}})", "inside the content folder"},
        {R"({"material":{"texture":"no/such/file.png"}})", "no/such/file.png"},
        {R"({"color":"purple"})", "colour"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadFields(renderer, Json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << ": " << error;
    }
}

TEST_F(MeshRendererTest, OnlyEnabledRenderersOnActiveObjectsAreListed) {
    EXPECT_EQ(MeshRenderer::allRenderers().size(), 1u);
    renderer->gameObject()->SetActive(false);
    EXPECT_TRUE(MeshRenderer::allRenderers().empty());
    // Activity comes back first, so that the empty list below can only be due to SetEnabled.
    renderer->gameObject()->SetActive(true);
    renderer->SetEnabled(false);
    EXPECT_TRUE(MeshRenderer::allRenderers().empty());
}

}  // namespace
