#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/scene/field_registry.h"

class LevelDeepSystem;
class PlayerController;

// Starts the race on a test scene that has no race controller, and keeps the main
// camera on the player's car so the scene can be driven in the window. Placed in
// the test scene; one frame after it starts it runs the level's start sequence.
class TestTrackStart : public Component {
public:
    LevelDeepSystem* levelDeepSystem = nullptr;  // the scene's mud floor; the first one found if unset
    PlayerController* player = nullptr;          // the first one found if unset
    int biomID = 0;
    bool isAsphalt = true;                       // the track starts on asphalt
    Vector3 cameraOffset{0, 4.5, -26};           // from the car, in world space
    float cameraSmoothing = 4;                   // per second; 0 snaps the camera to the car
    bool started = false;

    static void Describe(Fields<TestTrackStart>& f);

    void Start() override;
    void LateUpdate() override;

private:
    Routine StartRace();
    void FollowCar(bool snap);
};
