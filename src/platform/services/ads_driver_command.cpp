/*
 * Applies one "ads" command to the ad mediation service and answers with the resulting state. The
 * work runs in two phases: the arguments are parsed into optionals, then the ones that were given
 * are applied. A command without arguments therefore works as a plain query. On a bad argument the
 * function returns false with the reason in error and leaves answer untouched.
 */
#include "platform/services/ads_driver_command.h"

#include <optional>

#include "platform/services/ad_mediation_service.h"

namespace {

// Reads an optional fill argument; false with the reason for anything but "loaded" or "empty".
bool ReadFill(const nlohmann::json& command, const char* name, std::optional<bool>& fill, std::string& error) {
    // An absent argument is no error: fill stays empty, which the caller takes as "leave this
    // setting alone".
    if (!command.contains(name)) return true;
    const auto& value = command[name];
    // Comparing JSON with text is false for other JSON types, so a number or null ends in the
    // error branch too. There the comma operator sets error first and then yields false.
    if (value == "loaded") fill = true;
    else if (value == "empty") fill = false;
    else return error = std::string("ads: '") + name + "' must be \"loaded\" or \"empty\", got " + value.dump(), false;
    return true;
}

// Loaded is asked first, so it wins over loading; a format that is neither counts as empty.
const char* UnitState(AdUnitFormat format) {
    if (AdMediationService::Loaded(format)) return "loaded";
    if (AdMediationService::Loading(format)) return "loading";
    return "empty";
}

}  // namespace

bool AdsDriverCommand(const nlohmann::json& command, nlohmann::json& answer, std::string& error) {
    std::optional<bool> rewarded, interstitial;
    std::optional<AdOutcome> next;
    // The || stops at the first bad argument, so error keeps the message about that one.
    if (!ReadFill(command, "rewarded", rewarded, error) || !ReadFill(command, "interstitial", interstitial, error))
        return false;
    if (command.contains("next")) {
        const auto& value = command["next"];
        // A value that is not text leaves next empty and so gets the same error as an unknown
        // name.
        if (value.is_string()) next = AdMediationService::OutcomeFromName(value.get<std::string>());
        if (!next) return error = "ads: 'next' must be \"reward\", \"close\" or \"fail\", got " + value.dump(), false;
    }
    // Checked in full before anything changes, so a bad command changes nothing.
    if (rewarded) AdMediationService::SetFill(AdUnitFormat::Rewarded, *rewarded);
    if (interstitial) AdMediationService::SetFill(AdUnitFormat::Interstitial, *interstitial);
    if (next) AdMediationService::behaviour.next = *next;

    // Read after the settings are applied, so the answer shows the new behaviour.
    const auto& b = AdMediationService::behaviour;
    answer["rewarded"] = UnitState(AdUnitFormat::Rewarded);
    answer["interstitial"] = UnitState(AdUnitFormat::Interstitial);
    answer["fill"] = {{"rewarded", b.rewardedFill ? "loaded" : "empty"},
                      {"interstitial", b.interstitialFill ? "loaded" : "empty"}};
    answer["next"] = AdMediationService::OutcomeName(b.next);
    const auto& showing = AdMediationService::OnScreen();
    if (showing) {
        answer["onScreen"] = {{"format", showing->format == AdUnitFormat::Rewarded ? "rewarded" : "interstitial"},
                              {"placement", showing->placement},
                              {"secondsLeft", AdMediationService::SecondsLeft()}};
    } else {
        // An explicit null keeps the key in the answer when no ad is up.
        answer["onScreen"] = nullptr;
    }
    answer["banner"] = AdMediationService::BannerVisible();
    return true;
}
