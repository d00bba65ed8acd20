/*
 * Puts the car back on its wheels when asked. Start finds the car, its controller and the button,
 * and connects a click to Restore. Restore can also be called directly; it needs only the car and
 * skips the dirt effect or the animation when the controller or the animation is absent.
 */
#include "vehicle/restore_car.h"

#include "core/global_variables.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/animation.h"
#include "platform/ui/button.h"
#include "vehicle/player_controller.h"

void RestoreCar::Describe(Fields<RestoreCar>& f) {
    f("car", &RestoreCar::car);
    f("pc", &RestoreCar::pc);
    f("restoreCarToWheels", &RestoreCar::restoreCarToWheels);
    f.Method("Restore", &RestoreCar::Restore);
}

bool RestoreCar::LevelMovesBack(int level) {
    return level == 4 || level == 9 || level == 19 || level == 28 || level == 36;
}

void RestoreCar::Start() {
    // The race HUD is a template of its own and cannot name the vehicle of the scene it lands in.
    if (!car)
        if (auto* vehicle = World::Current()->FindObjectOfType<PlayerController>()) car = vehicle->gameObject();
    // The controller is read from the car itself, so it matches whether the car was assigned in
    // the scene or found by the search above.
    if (car) pc = car->GetComponent<PlayerController>();
    if (!restoreCarToWheels) restoreCarToWheels = GetComponent<Button>();
    if (!restoreCarToWheels) {
        Log::Error("RestoreCar-Start-restoreCarToWheels is null");
        return;
    }
    // The button may outlive this component; a click after that must not reach it.
    std::shared_ptr<const bool> alive = AliveToken();
    restoreCarToWheels->AddListener([this, alive] {
        if (*alive) Restore();
    });
}

void RestoreCar::Restore() {
    if (!car) {
        Log::Error("RestoreCar-Restore-car is null");
        return;
    }
    Transform* t = car->transform();
    // The whole local rotation is replaced, so roll and pitch go along with the old heading; a yaw
    // of -270 is the same heading as 90.
    t->SetLocalRotation(Quaternion::Euler(0, -270, 0));
    if (LevelMovesBack(GlobalVariables::levelOfGame)) {
        Vector3 p = t->localPosition();
        p.x -= 5;
        t->SetLocalPosition(p);
    }
    if (pc) pc->OnOffDirtWithWheels(true);
    PlayerController::isGrounded = true;
    if (Animation* animation = ButtonAnimation()) animation->Play("RestoreCarDefault");
}

// The button's own animation comes first; the one beside this component is the fallback, also when
// there is no button.
Animation* RestoreCar::ButtonAnimation() const {
    if (restoreCarToWheels)
        if (Animation* a = restoreCarToWheels->GetComponent<Animation>()) return a;
    return GetComponent<Animation>();
}
