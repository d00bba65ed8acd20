#include "finish/finish.h"

#include "core/global_variables.h"
#include "core/race_flags.h"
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
    // Only a running race is decided: a car coasting over the line after a lost race must not
    // turn the loss into a win, and after a race the car may still stand where the next level,
    // loading while the menu comes back, puts its line.
    return GlobalVariables::startLevel;
}

void Finish::OnTriggerEnter(Collider* other) {
    // Only the race's vehicles count: scenery that touches the line while the last race's end flag
    // is still up (a level loading during the menu's return) must not disarm it for the next race.
    if (!other || !(other->CompareTag("Player") || other->CompareTag("Bot")) || !StillDeciding()) return;
    if (other->CompareTag("Player")) {
        RaceFlags::victory = true;
        GlobalVariables::EndLevel();
        active = false;
        if (auto* controller = VehicleOf(other)->GetComponent<PlayerController>()) controller->StopBreakingBody();
        if (useFinishActivateObject && !isActivateObject) ShowObjects(true);
    } else if (other->CompareTag("Bot")) {
        RaceFlags::victory = false;
        GlobalVariables::EndLevel();
        active = false;
    }
}

void Finish::OnTriggerStay(Collider* other) {
    if (!other || !(other->CompareTag("Player") || other->CompareTag("Bot")) || !StillDeciding()) return;
    // A vehicle whose entry the line missed decides here, without the win extras.
    if (other->CompareTag("Player")) RaceFlags::victory = true;
    else if (other->CompareTag("Bot")) RaceFlags::victory = false;
    else return;
    GlobalVariables::EndLevel();
    active = false;
}

void Finish::ShowObjects(bool show) {
    for (GameObject* object : objects)
        if (object) object->SetActive(show);
}
