/*
 * Fills the panel with a product's data and, separately, plays its pop-in. SetInfo sets the
 * picture and text and then passes the point count to the bar by registered name; the bar must get
 * Init before RecalculatePoints, and `init` tells SetInfo whether that call was already made.
 * AnimationInfo runs SoftScale as a routine, with `timer` holding its progress.
 */
#include "ui/screen_button_info.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/scene/registered_call.h"

namespace {
constexpr const char* kBarMissing = "Component 'BarFilled' is null";
}  // namespace

void ScreenButtonInfo::Describe(Fields<ScreenButtonInfo>& f) {
    f("objImage", &ScreenButtonInfo::objImage);
    f("description", &ScreenButtonInfo::description);
    f("barFilled", &ScreenButtonInfo::barFilled);
    f("softScale", &ScreenButtonInfo::softScale);
    f("spray", &ScreenButtonInfo::spray);
    f("Carspray1", &ScreenButtonInfo::Carspray1);
    f("Carspray2", &ScreenButtonInfo::Carspray2);
    f("init", &ScreenButtonInfo::init);
    f("timer", &ScreenButtonInfo::timer);
    f.Method("SetInfo", &ScreenButtonInfo::SetInfo);
    f.Method("AnimationInfo", &ScreenButtonInfo::AnimationInfo);
}

void ScreenButtonInfo::Start() { InitBar(); }

void ScreenButtonInfo::InitBar() {
    RegisteredCall::CallOn(barFilled, "BarFilled", "Init", Json::array(), kBarMissing, "ScreenButtonInfo");
    // Set even when the call fails, so SetInfo does not repeat Init for a missing bar.
    init = true;
}

void ScreenButtonInfo::SetInfo(const std::string& imageSprite, const std::string& infoUpgrade, int pointCount) {
    if (objImage) objImage->SetSprite(imageSprite);
    if (description) description->SetText(infoUpgrade);
    // A panel filled before its first frame sets its bar up here.
    if (!init) InitBar();
    RegisteredCall::CallOn(barFilled, "BarFilled", "RecalculatePoints", Json::array({pointCount}), kBarMissing,
                           "ScreenButtonInfo");
}

void ScreenButtonInfo::AnimationInfo() {
    // A second press restarts the pop-in rather than running two that share the timer.
    if (IsRoutineRunning(animation_)) StopRoutine(animation_);
    // Must come before the routine starts: SoftScale loops while timer is below 1 and would skip
    // the scaling with the value left by a finished run.
    timer = 0;
    animation_ = StartRoutine(SoftScale());
}

Routine ScreenButtonInfo::SoftScale() {
    for (ParticleSystem* effect : {spray, Carspray1, Carspray2})
        if (effect) effect->Play();
    while (timer < 1) {
        // The last step can land past 1, for example 0.98 + 0.03 = 1.01, and the panel keeps the
        // scale the curve gives there.
        timer += Time::deltaTime * 2;
        float scale = softScale.Evaluate(timer);
        transform()->SetLocalScale(Vector3(scale, scale, scale));
        // Gives the frame back between steps; without it the whole animation would run inside one
        // frame and only its final scale would be seen.
        co_await Wait::Frames{1};
    }
}
