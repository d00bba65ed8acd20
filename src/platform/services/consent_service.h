#pragma once

// The consent-management service that comes with the ad mediation service: a dialog in the game
// window where the player accepts or rejects personalised advertising, and may come back later to
// change the answer. The service, not the game, keeps the answer: in <data dir>/consent.json, read
// on first use, so it holds across launches. What happened goes to the ad service's event file
// ("ConsentDialogShown", "ConsentChoice" with "Choice", "ConsentFlowError" with "Code"). The dialog
// only applies in a consent region (the ad service's behaviour); elsewhere a request completes with
// an error and shows nothing. Static, process-wide; ConsentDialogView draws it.

#include <functional>
#include <optional>
#include <string>

enum class ConsentChoice { Unset, Accepted, Rejected };

struct CmpError {
    int code = 0;
    std::string message;
};

class ConsentService {
public:
    using Completion = std::function<void(const std::optional<CmpError>& error)>;

    // The flow does not apply to this player; the dialog is already up.
    static constexpr int kFlowNotApplicableCode = 1;
    static constexpr int kAlreadyShowingCode = 2;

    // Shows the dialog for a player who has been asked before. `completed` runs on the main thread
    // through the service dispatcher once the player has answered, or at once with the error.
    static void ShowCmpForExistingUser(Completion completed);
    static bool Showing();
    // The dialog's buttons: record the answer, close the dialog, complete without an error.
    static void Accept();
    static void Reject();

    static ConsentChoice Choice();
    static const char* ChoiceName(ConsentChoice choice);
    static void Reset();
};
