/*
 * Shows the consent dialog while the consent service asks for it and sends the player's answer
 * back. Start connects the two buttons to the service; Update follows the service's showing flag
 * and the stored choice. The buttons do not hide the dialog themselves: it disappears when the
 * service stops showing it.
 */
#include "platform/services/consent_dialog_view.h"

#include "platform/engine/game_object.h"
#include "platform/services/consent_service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

const char* ChoiceLine(ConsentChoice choice) {
    switch (choice) {
        case ConsentChoice::Accepted: return "Your current choice: personalised ads accepted";
        case ConsentChoice::Rejected: return "Your current choice: personalised ads rejected";
        // Leaves the switch for the shared line below, which gives the function a result for any
        // value.
        case ConsentChoice::Unset: break;
    }
    return "You have not chosen yet";
}

}  // namespace

void ConsentDialogView::Describe(Fields<ConsentDialogView>& f) {
    f("dialog", &ConsentDialogView::dialog);
    f("currentChoice", &ConsentDialogView::currentChoice);
    f("accept", &ConsentDialogView::accept);
    f("reject", &ConsentDialogView::reject);
}

void ConsentDialogView::Start() {
    if (accept) accept->AddListener([] { ConsentService::Accept(); });
    if (reject) reject->AddListener([] { ConsentService::Reject(); });
    // Brings the dialog in line with the service at once, without waiting for the next Update.
    Update();
}

void ConsentDialogView::Update() {
    const bool showing = ConsentService::Showing();
    if (dialog && dialog->activeSelf() != showing) dialog->SetActive(showing);
    // The text is rewritten on each Update while the dialog shows, so a changed choice appears
    // without reopening it.
    if (showing && currentChoice) currentChoice->SetText(ChoiceLine(ConsentService::Choice()));
}
