/*
 * Sweeps one marker around a ring and then fades it out. StartPoint sets the direction, speed and
 * owning game, Update turns the transform from then on, and DestroyPoint ends the sweep and hands
 * over to the Hide routine, which destroys the object. A miss is not settled here: Update only
 * tells the Tapper, which picks the marker to remove and calls DestroyPoint on it.
 */
#include "vehicle/point_move.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "vehicle/tapper.h"

void PointMove::Describe(Fields<PointMove>& f) {
    f("rotationValue", &PointMove::rotationValue);
    f("animationHideColor", &PointMove::animationHideColor);
    f("animationHideScale", &PointMove::animationHideScale);
    f("pointImage", &PointMove::pointImage);
    f("tapper", &PointMove::tapper);
    f("myColor", &PointMove::myColor);
    f("speed", &PointMove::speed);
    f("playTimer", &PointMove::playTimer);
    f("play", &PointMove::play);
    f("direction", &PointMove::direction);
    f("hideTimer", &PointMove::hideTimer);
}

void PointMove::StartPoint(bool forward, Tapper* game, float degreesPerSecond) {
    direction = forward;
    tapper = game;
    speed = degreesPerSecond;
    playTimer = 0;
    rotationValue = 0;
    play = true;
}

void PointMove::Update() {
    if (!play) return;
    const float factor = tapper ? tapper->speedTutorialFactor : 1;
    playTimer += Time::deltaTime * factor;
    // The angle is rebuilt from the elapsed time and is not wrapped at 360, so it compares
    // directly with the zone: at 90 degrees a second the marker stands at 180 after two seconds,
    // or at -180 when running backward.
    rotationValue = direction ? playTimer * speed : -playTimer * speed;
    transform()->SetLocalRotation(Quaternion::Euler(0, 0, rotationValue));
    // Past the zone: a miss, asked for every frame until the game takes this marker off the ring.
    if (tapper && (direction ? rotationValue > static_cast<float>(tapper->max) : rotationValue < -static_cast<float>(tapper->max)))
        tapper->DestroyPoint();
}

void PointMove::DestroyPoint(bool isRed) {
    // A second call is ignored, so a marker never runs two Hide routines or changes colour
    // halfway.
    if (hiding_) return;
    hiding_ = true;
    play = false;
    myColor = isRed ? Color(1, 0, 0) : Color(1, 1, 1);
    hideTimer = 0;
    StartRoutine(Hide());
}

Routine PointMove::Hide() {
    // Progress gains 3 a second, so hiding takes about a third of a second.
    while (hideTimer < 1) {
        hideTimer += Time::deltaTime * 3;
        if (pointImage) {
            Color c = myColor;
            c.a = animationHideColor.Evaluate(hideTimer);
            pointImage->color = c;
        }
        // The dot shrinks or swells where it sits on the ring; the marker's root is the ring's centre.
        Transform* dot = pointImage ? pointImage->transform() : transform();
        const float s = animationHideScale.Evaluate(hideTimer);
        dot->SetLocalScale({s, s, dot->localScale().z});
        co_await Wait::Frames{1};
    }
    GameObject::Destroy(gameObject());
}
