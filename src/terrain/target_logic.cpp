/*
 * While init is set, each physics step puts target at PlayerController::positionX + Lead with y
 * and z at 0, so a car at 12 puts it at 17.
 */
#include "terrain/target_logic.h"

#include "platform/engine/transform.h"
#include "vehicle/player_controller.h"

void TargetLogic::Describe(Fields<TargetLogic>& f) {
    f("init", &TargetLogic::init);
    f("target", &TargetLogic::target);
}

void TargetLogic::Start() {
    if (!target) target = transform();
    init = true;
}

void TargetLogic::FixedUpdate() {
    if (init && target) target->SetPosition(Vector3(PlayerController::positionX + Lead, 0, 0));
}
