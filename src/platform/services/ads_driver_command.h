#pragma once

// The automation driver's "ads" command, which the app registers with the driver:
// {"cmd":"ads","rewarded":"loaded"|"empty","interstitial":"loaded"|"empty","next":"reward"|"close"|"fail"}
// sets the ad mediation stand-in's behaviour (each argument optional); every form answers what is
// loaded and on screen: {"rewarded":"loaded"|"loading"|"empty","interstitial":..,
// "fill":{"rewarded":..,"interstitial":..},"next":..,"onScreen":null|{"format","placement","secondsLeft"},
// "banner":bool}.

#include <string>

#include <nlohmann/json.hpp>

bool AdsDriverCommand(const nlohmann::json& command, nlohmann::json& answer, std::string& error);
