#pragma once
// A country as the ad service's configuration reports it: a plain record that nothing in the game
// fills or reads yet.

#include <string>

struct GeoData {
    std::string CountryCode;
};
