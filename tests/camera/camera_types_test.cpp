#include "camera/camera_types.h"

#include <string>

#include <gtest/gtest.h>

#include "camera/camera_soft_move.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"

namespace {

TEST(CameraRigTemplate, BuildsTheMainCameraWithEveryView) {
    Log::SetEcho(false);
    RegisterRenderTypes();
    RegisterCameraTypes();
    const std::string saved = SceneBuilder::TemplateDirectory();
    SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
    {
        World world;
        std::string error;
        GameObject* go = Templates::Instantiate("camera/CameraRig", nullptr, &error);
        ASSERT_NE(go, nullptr) << error;
        EXPECT_EQ(Camera::main(), go->GetComponent<Camera>());
        auto* rig = go->GetComponent<CameraSoftMove>();
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->rouletteOffsetPosition2, Vector3(-8, 3, -22.4f));
        EXPECT_FLOAT_EQ(rig->softMove2.Evaluate(0.5f), 0.5f);
        world.Frame(1.0f / 60);
        EXPECT_EQ(rig->cam, go->GetComponent<Camera>());
    }
    SceneBuilder::SetTemplateDirectory(saved);
    Statics::ResetAll();
}

}  // namespace
