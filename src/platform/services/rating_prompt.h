#pragma once

// The platform's in-app rating prompt, as a desktop stand-in for the store's own dialog: one to five
// stars, then "Submit", or "Not Now". As with a store, the game only asks; it is never told whether
// or how the player rated. What the player did goes to <data dir>/app-services-events.jsonl:
// "RatingPromptShown", then "RatingPromptRated" with "Stars" or "RatingPromptDismissed". Static,
// process-wide; RatingPromptView draws it.
class RatingPrompt {
public:
    // Headless, nobody is there to answer: the dialog is dismissed after this many seconds.
    static inline bool closesByItself = false;
    static constexpr float kSecondsAlone = 2;

    // Shows the dialog; a request while it is up is ignored, as the store ignores it.
    static void Request();
    static bool Showing();
    // 1 to 5 stars: recorded and closed. Anything else is refused and the dialog stays.
    static bool Rate(int stars);
    static void Dismiss();
    static void Reset();
};
