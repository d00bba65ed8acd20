/*
 * Gives level tests a world with physics and scene loading but no window, set up afresh for each
 * test. The constructor attaches the systems, registers the component types and then resets the
 * static state and points the loaders at the content folder. Derived fixtures can therefore load
 * templates and scenes from their own constructors, and use ErrorLines to explain a failed error
 * count.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "audio/game_audio_types.h"
#include "camera/camera_types.h"
#include "core/core_types.h"
#include "core/global_variables.h"
#include "finish/finish_types.h"
#include "flow/flow_types.h"
#include "flow/game_controller.h"
#include "localization/localization_types.h"
#include "opponent/opponent_types.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/services_types.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/ui_types.h"
#include "services/game_services_types.h"
#include "terrain/terrain_types.h"
#include "ui/game_ui_types.h"
#include "vehicle/vehicle_types.h"

// A headless physics world that reads the game's content folder, with every type a level
// scene uses registered and the log emptied, so a test can count the errors a load writes.
class LevelWorldTest : public ::testing::Test {
protected:
    LevelWorldTest() {
        world.AddSystem(&physics);
        world.AddSystem(&scenes);
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterUiTypes();
        RegisterCoreTypes();
        RegisterFlowTypes();
        RegisterVehicleTypes();
        RegisterTerrainTypes();
        RegisterCameraTypes();
        RegisterFinishTypes();
        RegisterGameUiTypes();
        RegisterAudioTypes();
        RegisterGameAudioTypes();
        RegisterLocalizationTypes();
        RegisterOpponentTypes();
        RegisterServicesTypes();
        RegisterGameServicesTypes();
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        // Cleared after the registrations but before the layers are read, so an error logged while
        // reading them still counts in the test.
        Log::Clear();
        // The paths are set after ResetAll, so they hold whatever that call resets.
        Application::contentPath = MUDLINE_CONTENT_DIR;
        // Clips cached by an earlier test in the same process must not be served to this one.
        AnimationClip::ClearCache();
        SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
        std::string error;
        EXPECT_TRUE(Physics::LoadLayers(std::string(MUDLINE_CONTENT_DIR) + "/physics/layers.json", error)) << error;
    }
    // A destructor's body runs before the members are destroyed, so the statics are reset while
    // the world still exists.
    ~LevelWorldTest() override { Statics::ResetAll(); }

    static std::string ErrorLines() {
        std::string text;
        // Peek leaves the log as it is, so calling this for a failure message does not change
        // later counts.
        for (const LogLine& line : Log::Peek())
            if (line.level == LogLevel::Error) text += line.text + "\n";
        return text;
    }

    // Must stay first: physics and scenes are constructed from it, and members are built in the
    // order of declaration.
    World world;
    PhysicsWorld physics{world};
    SceneManager scenes{world, std::string(MUDLINE_CONTENT_DIR) + "/scenes"};
};
