// The race HUD template as content: it loads with every reference inside it resolved and finds
// the scene's vehicle on its own.

#include <gtest/gtest.h>

#include "localization/localization_types.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_types.h"
#include "terrain/terrain_types.h"
#include "vehicle/accelerator.h"
#include "vehicle/player_controller.h"
#include "vehicle/restore_car.h"
#include "vehicle/system_help.h"
#include "vehicle/tachometer.h"
#include "ui/game_ui_types.h"
#include "vehicle/vehicle_types.h"

namespace {

// Builds the shipped HUD beside a bare car and reads its references back. Type registration, the
// content path and the template directory all precede Instantiate, which takes only the relative
// name ui/RaceHud.
TEST(RaceHud, TemplateWiresTheThrottleNeedleHintsAndRestoreButton) {
    RegisterUiTypes();
    RegisterVehicleTypes();
    RegisterTerrainTypes();
    RegisterGameUiTypes();  // the screen-shape adapter beside the canvas scaler
    RegisterLocalizationTypes();
    Log::SetEcho(false);
    Statics::ResetAll();
    Time::Reset();
    Log::Clear();
    Application::contentPath = MUDLINE_CONTENT_DIR;
    AnimationClip::ClearCache();
    SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");

    World world;
    PhysicsWorld physics{world};
    world.AddSystem(&physics);
    // The car exists before the HUD and is never handed to it, so the playerController and car
    // checks below pass only if the HUD's components look it up themselves.
    GameObject* car = GameObject::Create("PlayerVehicle");
    auto* vehicle = car->AddComponent<PlayerController>();
    std::string error;
    GameObject* hud = Templates::Instantiate("ui/RaceHud", nullptr, &error);
    ASSERT_TRUE(hud) << error;
    // One frame runs before any reference is checked, so that components can do their start-up
    // lookups first.
    world.Frame(1.0f / 60);

    auto* accelerator = hud->GetComponent<Accelerator>();
    ASSERT_TRUE(accelerator);
    EXPECT_EQ(accelerator->playerController, vehicle);
    EXPECT_TRUE(accelerator->tachometer && accelerator->tachometer->arrow);
    EXPECT_TRUE(accelerator->pedalImage);
    EXPECT_EQ(accelerator->AHAP.size(), 8u);
    EXPECT_EQ(accelerator->rumbleWaveform.size(), 8u);
    EXPECT_EQ(accelerator->systemHelp, SystemHelp::Instance);
    EXPECT_FALSE(SystemHelp::Instance->messageHurry->activeSelf());

    GameObject* button = world.FindPath("RaceHud/RestoreButton");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetComponent<RestoreCar>()->car, car);
    // Starting RestoreCarPlay first makes the next check meaningful: RestoreCarDefault can then be
    // playing only because the click ran the restore.
    EXPECT_TRUE(button->GetComponent<Animation>()->Play("RestoreCarPlay"));
    button->GetComponent<Button>()->Click();
    EXPECT_TRUE(button->GetComponent<Animation>()->IsPlaying("RestoreCarDefault"));
    // The log was cleared before the template loaded, so this count covers loading, the first
    // frame and the click together.
    EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
