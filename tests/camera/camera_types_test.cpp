/*
 * Loads the camera rig from its content template, as opposed to building it in code, and checks
 * that the result can serve as the main camera. The render and camera types are registered before
 * the template is instantiated, because the loader has to know the components it names. The easing
 * curves are then tested only at their ends.
 */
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
    // The template directory is shared by the whole process, so the old value is kept and put back
    // at the end.
    const std::string saved = SceneBuilder::TemplateDirectory();
    SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
    {
        World world;
        std::string error;
        GameObject* go = Templates::Instantiate("camera/CameraRig", nullptr, &error);
        ASSERT_NE(go, nullptr) << error;
        // The new camera has to be the main one straight after loading, before any frame; the
        // rig's own link to it is checked only after the first frame.
        EXPECT_EQ(Camera::main(), go->GetComponent<Camera>());
        auto* rig = go->GetComponent<CameraSoftMove>();
        ASSERT_NE(rig, nullptr);
        // Where each view stands and how a transition eases are the designer's; every transition must
        // still leave the old view and arrive at the new one.
        int curve = 0;
        for (const Curve* ease : {&rig->softMove, &rig->softMove1, &rig->softMove2, &rig->softMove3, &rig->softMove4}) {
            EXPECT_NEAR(ease->Evaluate(0), 0, 1e-4f) << "softMove" << curve;
            EXPECT_NEAR(ease->Evaluate(1), 1, 1e-4f) << "softMove" << curve;
            ++curve;
        }
        world.Frame(1.0f / 60);
        EXPECT_EQ(rig->cam, go->GetComponent<Camera>());
    }
    SceneBuilder::SetTemplateDirectory(saved);
    Statics::ResetAll();
}

}  // namespace
