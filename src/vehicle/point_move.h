#pragma once

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"

class Image;
class Tapper;

// One marker of the tap-zone boost game: sweeps around the ring from the top at its speed, asks
// the game for a miss once it has passed the zone, and fades out when it is collected or lost.
// Copied from its template by Tapper under the ring for each launch; destroys itself after hiding.
class PointMove : public Component {
public:
    float rotationValue = 0;  // degrees: positive forward, negative backward
    Curve animationHideColor;  // hide progress -> alpha
    Curve animationHideScale;  // hide progress -> scale
    Image* pointImage = nullptr;
    Tapper* tapper = nullptr;
    Color myColor = Color::white;
    float speed = 0;
    float playTimer = 0;
    bool play = false;
    bool direction = true;  // true: forward
    float hideTimer = 0;

    static void Describe(Fields<PointMove>& f);

    // Sets the marker off around the ring.
    void StartPoint(bool forward, Tapper* game, float degreesPerSecond);
    // Stops the marker and fades it out, red for a miss, white for a hit; then it is destroyed.
    void DestroyPoint(bool isRed);

    void Update() override;

private:
    Routine Hide();

    bool hiding_ = false;
};
