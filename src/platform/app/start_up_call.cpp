/*
 * Turns the flag's text into a driver command once, then on each frame waits for scene work to
 * rest and sends it until it succeeds or the time is used up. Parse has to succeed first, since an
 * unparsed object counts as done and BeforeFrame returns at once.
 */
#include "platform/app/start_up_call.h"

#include <cstdio>

#include "platform/engine/log.h"
#include "platform/scene/scene_manager.h"

namespace {
constexpr float kSettleSeconds = 0.5f;
// A component that is still missing this long after the game settled is not coming.
constexpr float kGiveUpSeconds = 10;
}  // namespace

bool StartUpCall::Parse(const std::string& text, StartUpCall& out, std::string& error) {
    std::string target = text, argument;
    bool hasArgument = false;
    // Only the first '=' splits, and it does so before the dot is sought: Shop.Open=a=1.5 gives
    // the argument a=1.5. Shop.Open= passes one empty argument, Shop.Open none.
    if (auto eq = text.find('='); eq != std::string::npos) {
        target = text.substr(0, eq);
        argument = text.substr(eq + 1);
        hasArgument = true;
    }
    auto dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
        error = "--call needs COMPONENT.METHOD or COMPONENT.METHOD=ARGUMENT, got '" + text + "'";
        return false;
    }
    out.command_ = {{"cmd", "call"},
                    {"component", target.substr(0, dot)},
                    {"method", target.substr(dot + 1)},
                    {"args", hasArgument ? nlohmann::json::array({argument}) : nlohmann::json::array()}};
    out.text_ = text;
    out.done_ = false;
    return true;
}

void StartUpCall::BeforeFrame(float frameSeconds) {
    if (done_) return;
    SceneManager* scenes = SceneManager::Instance();
    if (scenes && scenes->busy()) {
        // Any scene work starts the rest over, while waited_ keeps its sum.
        quiet_ = 0;
        return;
    }
    quiet_ += frameSeconds;
    if (quiet_ < kSettleSeconds) return;
    // A driver of its own: the same lookup and argument rules as the automation's "call".
    Driver caller([] {}, frameSeconds);
    nlohmann::json answer = nlohmann::json::parse(caller.Handle(command_.dump()));
    if (answer["ok"] == true) {
        Log::Info("--call " + text_ + ": done");
        done_ = true;
        return;
    }
    // Grows only on frames whose call failed, whatever the error, so at 0.1 s a frame there are
    // about 100 tries.
    waited_ += frameSeconds;
    if (waited_ >= kGiveUpSeconds) {
        std::fprintf(stderr, "mudline: --call %s: %s\n", text_.c_str(), answer.value("error", std::string("failed")).c_str());
        done_ = true;
    }
}
