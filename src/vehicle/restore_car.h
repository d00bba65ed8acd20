#pragma once

#include "platform/engine/component.h"

template <class T>
class Fields;
class Animation;
class Button;
class PlayerController;

// The race screen's restore button: puts the player's vehicle back on its wheels facing down the
// track. Lives on the button of the race HUD for the whole run; the rig brings it forward with its
// "RestoreCarPlay" animation and the restore zones press it from code.
class RestoreCar : public Component {
public:
    GameObject* car = nullptr;
    PlayerController* pc = nullptr;
    Button* restoreCarToWheels = nullptr;

    // Levels whose restore also sets the vehicle 5 units back along the track.
    static bool LevelMovesBack(int level);

    static void Describe(Fields<RestoreCar>& f);

    void Restore();

    void Start() override;

private:
    Animation* ButtonAnimation() const;
};
