/*
 * Finds the player and mud floor, starts the race by itself and then moves the main camera after
 * the car. Start launches the StartRace routine, which waits a frame, runs the controller's start
 * calls and sets started; from then on LateUpdate calls FollowCar.
 */
#include "terrain/test_track_start.h"

#include <cmath>

#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "vehicle/accelerator.h"
#include "vehicle/level_deep_system.h"
#include "vehicle/player_controller.h"

void TestTrackStart::Describe(Fields<TestTrackStart>& f) {
    f("levelDeepSystem", &TestTrackStart::levelDeepSystem);
    f("player", &TestTrackStart::player);
    f("biomID", &TestTrackStart::biomID);
    f("isAsphalt", &TestTrackStart::isAsphalt);
    f("cameraOffset", &TestTrackStart::cameraOffset);
    f("cameraSmoothing", &TestTrackStart::cameraSmoothing);
    f("started", &TestTrackStart::started);
}

void TestTrackStart::Start() {
    World* world = World::Current();
    // A configured reference wins; the world is searched only for what was left unset.
    if (!player && world) player = world->FindObjectOfType<PlayerController>();
    if (!levelDeepSystem && world) levelDeepSystem = world->FindObjectOfType<LevelDeepSystem>();
    StartRoutine(StartRace());
}

// The vehicle's own Start (skin, body, wheels) must have run before Init looks for its wheels.
Routine TestTrackStart::StartRace() {
    co_await Wait::Frames{1};
    // Without a player the routine ends here, so started stays as it was and the accelerator is
    // not started.
    if (!player) co_return;
    player->Init(levelDeepSystem, biomID);
    player->StartGame();
    player->SetAsphaltLevelParameter(isAsphalt);
    player->SetDrag();
    player->ResetDeep();
    player->NeutralOff();
    if (World* world = World::Current())
        if (auto* accelerator = world->FindObjectOfType<Accelerator>()) accelerator->StartGame(false);
    started = true;
    // The first placement jumps straight to the car, so the camera does not glide in from where
    // the scene left it.
    FollowCar(true);
}

void TestTrackStart::LateUpdate() {
    if (started) FollowCar(false);
}

void TestTrackStart::FollowCar(bool snap) {
    Camera* camera = Camera::main();
    if (!camera || !player) return;
    Transform* view = camera->transform();
    Vector3 target = player->transform()->position() + cameraOffset;
    // Eased the same at any frame rate.
    float t = snap || cameraSmoothing <= 0 ? 1 : 1 - std::exp(-cameraSmoothing * Time::deltaTime);
    // With smoothing 4 a frame of 0.1 s covers about 33% of the remaining distance, and two frames
    // of 0.05 s together cover the same.
    view->SetPosition(Vector3::Lerp(view->position(), target, t));
}
