/*
 * Splits the stop into two trigger callbacks: entry finds the winner's body and starts the
 * braking, and each later contact checks its speed until the car rests and the window is
 * requested. The second callback needs the body that an accepted entry stores in rb.
 */
#include "finish/finish_listener.h"

#include "core/global_variables.h"
#include "core/race_flags.h"
#include "finish/finish.h"
#include "finish/finish_ui.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/player_controller.h"

void FinishListener::Describe(Fields<FinishListener>& f) {
    f("rb", &FinishListener::rb);
    f("active", &FinishListener::active);
    f("substractSpeed", &FinishListener::substractSpeed);
    f("rbDrag", &FinishListener::rbDrag);
}

void FinishListener::Start() { active = true; }

void FinishListener::Update() {
    if (GlobalVariables::startLevel) raceSeen_ = true;
}

void FinishListener::OnTriggerEnter(Collider* other) {
    // A car that lost the race and coasts in behind the winner gets no level-complete window.
    if (!other || !active || !raceSeen_ || !other->CompareTag("Player") || !RaceFlags::victory) return;
    // The wheel and body effects sit inside this lookup, so further colliders of the same car do
    // not trigger them again.
    if (!rb) {
        GameObject* vehicle = Finish::VehicleOf(other);
        rb = vehicle->GetComponent<Rigidbody>();
        if (auto* controller = vehicle->GetComponent<PlayerController>()) {
            if (substractSpeed) controller->ActivateBodyDestroyableFinish();
            else controller->OnOffDirtWithWheels(false);
        }
    }
    if (substractSpeed && rb) rb->drag = rbDrag;
}

void FinishListener::OnTriggerStay(Collider* other) {
    if (!other || !active || !raceSeen_ || !rb || !other->CompareTag("Player")) return;
    if (rb->velocity().sqrMagnitude() >= RestSqrSpeed) return;
    // Lowered before the request, so the next contact cannot ask for the window twice.
    active = false;
    FinishUI::ShowFinalWindow(true, false, false);
    // Without braking on entry, the drag waits until the car has stopped by itself.
    if (!substractSpeed) rb->drag = rbDrag;
}
