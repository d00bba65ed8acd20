/*
 * Puts one consent question to the player at a time and keeps the answer. A request that is let
 * through raises the showing flag and parks its callback; a later Accept or Reject lowers the
 * flag, writes the answer to disk, records an event and posts the parked callback. Refused
 * requests have their callback posted with an error and leave the parked one alone. The stored
 * answer is read lazily, so entry points that need it call Load first.
 */
#include "platform/services/consent_service.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/event_sink.h"
#include "platform/services/service_dispatcher.h"

namespace {

struct State {
    bool loaded = false;
    ConsentChoice choice = ConsentChoice::Unset;
    bool showing = false;
    // Holds a callback only while `showing` is true; Complete empties it.
    ConsentService::Completion completed;
};

State state;

const bool kStaticsRegistered = Statics::Register(&ConsentService::Reset);

std::string StatePath() {
    if (Application::persistentDataPath.empty()) return {};
    return (std::filesystem::path(Application::persistentDataPath) / "consent.json").string();
}

void Record(const char* name, nlohmann::ordered_json params = nlohmann::ordered_json::object()) {
    nlohmann::ordered_json event = EventSink::Stamped();
    event["name"] = name;
    event["params"] = std::move(params);
    AdMediationService::Sink().Append(event);
}

void Load() {
    if (state.loaded) return;
    // Set before the file is looked at, so a missing or damaged file is tried once and memory is
    // the authority until Reset.
    state.loaded = true;
    std::string path = StatePath();
    if (path.empty() || !std::filesystem::exists(path)) return;
    std::ifstream in(path);
    // With exceptions off, malformed text parses to a discarded value, which is not an object, so
    // `choice` ends up empty.
    nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    std::string choice = stored.is_object() ? stored.value("choice", "") : "";
    // Compares with the same names Save writes, so the stored form is defined in ChoiceName alone.
    for (ConsentChoice c : {ConsentChoice::Accepted, ConsentChoice::Rejected})
        if (choice == ConsentService::ChoiceName(c)) state.choice = c;
    // A damaged file is an unanswered question: the dialog asks again.
    if (state.choice == ConsentChoice::Unset && choice != ConsentService::ChoiceName(ConsentChoice::Unset))
        Log::Warning("ConsentService: " + path + " holds no answer; the player is asked again");
}

void Save() {
    std::string path = StatePath();
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::trunc);
    out << nlohmann::json{{"choice", ConsentService::ChoiceName(state.choice)}}.dump() << '\n';
    if (!out) Log::Warning("ConsentService: cannot write " + path);
}

void Complete(std::optional<CmpError> error) {
    // The slot is emptied before posting, so a callback is handed over at most once; a moved-from
    // std::function has no specified content, hence the explicit null.
    ConsentService::Completion completed = std::move(state.completed);
    state.completed = nullptr;
    if (completed) ServiceDispatcher::Post([completed, error] { completed(error); });
}

void Answer(ConsentChoice choice) {
    // An answer counts only while the dialog is up: a Reject arriving after Accept changes nothing
    // and records no second event.
    if (!state.showing) return;
    state.showing = false;
    state.choice = choice;
    Save();
    Record("ConsentChoice", {{"Choice", ConsentService::ChoiceName(choice)}});
    Complete(std::nullopt);
}

}  // namespace

void ConsentService::ShowCmpForExistingUser(Completion completed) {
    (void)kStaticsRegistered;
    // Reading first puts the stored answer into the shown event, and keeps a later Choice() from
    // loading the file over an answer just given.
    Load();
    auto fail = [&](int code, const char* message) {
        Record("ConsentFlowError", {{"Code", code}});
        if (completed) ServiceDispatcher::Post([completed, error = CmpError{code, message}] { completed(error); });
    };
    // The region is checked first, so outside a consent region the code is 1 whatever the dialog's
    // state. A second request while the dialog is up gets code 2, and the first caller still waits
    // for the answer.
    if (!AdMediationService::behaviour.consentRegion) return fail(kFlowNotApplicableCode, "the consent flow does not apply");
    if (state.showing) return fail(kAlreadyShowingCode, "the consent dialog is already showing");
    state.showing = true;
    state.completed = std::move(completed);
    Record("ConsentDialogShown", {{"Choice", ChoiceName(state.choice)}});
}

bool ConsentService::Showing() { return state.showing; }

void ConsentService::Accept() { Answer(ConsentChoice::Accepted); }

void ConsentService::Reject() { Answer(ConsentChoice::Rejected); }

ConsentChoice ConsentService::Choice() {
    Load();
    return state.choice;
}

const char* ConsentService::ChoiceName(ConsentChoice choice) {
    switch (choice) {
        case ConsentChoice::Accepted: return "accepted";
        case ConsentChoice::Rejected: return "rejected";
        case ConsentChoice::Unset: break;
    }
    return "unset";
}

// Drops a waiting callback without calling it. The file stays, and the next use reads it again.
void ConsentService::Reset() { state = State{}; }
