#include "finish/finish.h"

#include "core/game_controller.h"
#include "core/global_variables.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "vehicle/player_controller.h"

void Finish::Describe(Fields<Finish>& f) {
    f("active", &Finish::active);
    f("useFinishActivateObject", &Finish::useFinishActivateObject);
    f("objects", &Finish::objects);
    f("isActivateObject", &Finish::isActivateObject);
}

GameObject* Finish::VehicleOf(Collider* other) {
    Transform* parent = other->transform()->parent();
    return parent ? parent->gameObject() : other->gameObject();
}

void Finish::Start() {
    active = true;
    if (useFinishActivateObject) ShowObjects(false);
}

bool Finish::StillDeciding() {
    if (!active) return false;
    // Without this a car coasting over the line after a lost race would turn the loss into a win.
    if (GlobalVariables::endLevel) active = false;
    return active;
}

void Finish::OnTriggerEnter(Collider* other) {
    if (!other || !StillDeciding()) return;
    if (other->CompareTag("Player")) {
        GameController::victory = true;
        GlobalVariables::EndLevel();
        active = false;
        if (auto* controller = VehicleOf(other)->GetComponent<PlayerController>()) controller->StopBreakingBody();
        if (useFinishActivateObject && !isActivateObject) ShowObjects(true);
    } else if (other->CompareTag("Bot")) {
        GameController::victory = false;
        GlobalVariables::EndLevel();
        active = false;
    }
}

void Finish::OnTriggerStay(Collider* other) {
    if (!other || !StillDeciding()) return;
    // A vehicle whose entry the line missed decides here, without the win extras.
    if (other->CompareTag("Player")) GameController::victory = true;
    else if (other->CompareTag("Bot")) GameController::victory = false;
    else return;
    GlobalVariables::EndLevel();
    active = false;
}

void Finish::ShowObjects(bool show) {
    for (GameObject* object : objects)
        if (object) object->SetActive(show);
}
