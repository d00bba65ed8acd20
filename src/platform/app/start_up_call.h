#pragma once

#include <string>

#include "platform/app/driver.h"

// The --call flag: one registered operation ("Component.Method", with an optional text
// argument) called once the game has settled, so that a person can open a flow in the window
// that nothing in the game offers yet, the way a test reaches it through the driver.
class StartUpCall {
public:
    // "GameController.LoadBonusLevel=Arcade"; false with a message when it is not of that form.
    static bool Parse(const std::string& text, StartUpCall& out, std::string& error);

    // Before each frame. Settled means no scene has loaded or unloaded for half a second; the
    // call is made then, or again on later frames while its component is not there yet.
    void BeforeFrame(float frameSeconds);
    bool done() const { return done_; }

private:
    nlohmann::json command_;
    std::string text_;
    float quiet_ = 0;    // seconds without scene work
    float waited_ = 0;   // seconds since the game settled
    bool done_ = true;   // nothing to call
};
