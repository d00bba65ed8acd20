/*
 * Drives the shared SystemHelp from a trigger volume: the player's entry switches the hint on and
 * selects one band by ID, and the player's exit clears the data. A missing SystemHelp is logged on
 * entry only; the other two handlers skip it quietly.
 */
#include "terrain/help_system_trigger.h"

#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/field_registry.h"
#include "vehicle/system_help.h"

void HelpSystemTrigger::Describe(Fields<HelpSystemTrigger>& f) { f("ID", &HelpSystemTrigger::ID); }

void HelpSystemTrigger::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    SystemHelp* help = SystemHelp::Instance;
    if (!help) {
        Log::Error("HelpSystemTrigger-OnTriggerEnter-SystemHelp is null");
        return;
    }
    help->init = true;
    // A zone without a band only switches the hint on; the wanted band stays as it was.
    if (ID == 3)
        help->SetAlarmID(false, false, true);
    else if (ID == 2)
        help->SetAlarmID(false, true, false);
    else if (ID == 1)
        help->SetAlarmID(true, false, false);
}

void HelpSystemTrigger::OnTriggerStay(Collider* /*other*/) {
    // Sets the flag again for as long as a collider stays inside, so it returns if other code
    // switches it off.
    if (SystemHelp::Instance) SystemHelp::Instance->init = true;
}

void HelpSystemTrigger::OnTriggerExit(Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (SystemHelp::Instance) SystemHelp::Instance->ClearData();
}
