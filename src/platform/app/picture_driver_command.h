#pragma once

// The automation driver's "picture" command, a look at what a product button will show:
// {"cmd":"picture","template":"cars/Body_Jeep","file":F,"width":W,"height":H,"yaw":Y,"pitch":P}
// builds the template asleep (under an inactive holder, so none of its components run), draws it
// with PictureRenderer, writes the PNG to F when given, and answers {"width","height","covered"}
// (the share of pixels the object covers). Needs a window; the app registers it with the driver.

#include <string>

#include <nlohmann/json.hpp>

bool PictureDriverCommand(const nlohmann::json& command, nlohmann::json& answer, std::string& error);
