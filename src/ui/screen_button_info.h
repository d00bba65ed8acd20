#pragma once
// The garage's product info panel: the product's picture, its description and a bar of filled
// upgrade segments, with a short pop-in (three particle bursts, then a scale from a curve over half
// a second). Driven by the garage's product buttons; placed on the garage window, lives with it.
// The bar is a "BarFilled" of the garage reached by its registered name.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/routine.h"
#include "platform/scene/field_registry.h"

class GameObject;
class Image;
class ParticleSystem;
class Text;

class ScreenButtonInfo : public Component {
public:
    Image* objImage = nullptr;
    Text* description = nullptr;
    GameObject* barFilled = nullptr;  // the object carrying the BarFilled
    Curve softScale;
    ParticleSystem* spray = nullptr;
    ParticleSystem* Carspray1 = nullptr;
    ParticleSystem* Carspray2 = nullptr;
    bool init = false;
    float timer = 0;

    static void Describe(Fields<ScreenButtonInfo>& f);

    void Start() override;

    void SetInfo(const std::string& imageSprite, const std::string& infoUpgrade, int pointCount);
    void AnimationInfo();

private:
    void InitBar();
    Routine SoftScale();

    RoutineId animation_{};
};
