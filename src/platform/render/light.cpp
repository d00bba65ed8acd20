/*
 * Keeps the enabled lights in order of enabling and exposes light and scene-wide settings as
 * fields. Disabling or destroying a light removes it from the list, which lets main() return the
 * front entry without checking whether it is enabled.
 */
#include "platform/render/light.h"

#include <algorithm>

#include "platform/render/render_settings.h"

Light::~Light() { std::erase(All(), this); }

void Light::Describe(Fields<Light>& f) {
    f("color", &Light::color);
    f("intensity", &Light::intensity);
    // Static fields have one value shared by all lights, not one per component.
    f.Static("ambientLight", &RenderSettings::ambientLight);
    f.Static("fog", &RenderSettings::fog);
    f.Static("fogColor", &RenderSettings::fogColor);
    f.Static("fogStartDistance", &RenderSettings::fogStartDistance);
    f.Static("fogEndDistance", &RenderSettings::fogEndDistance);
    f.Static("skyColor", &RenderSettings::skyColor);
    f.Static("skyHorizonColor", &RenderSettings::skyHorizonColor);
    f.Static("cloudCover", &RenderSettings::cloudCover);
    f.Static("hazeStartDistance", &RenderSettings::hazeStartDistance);
    f.Static("hazeEndDistance", &RenderSettings::hazeEndDistance);
    f.Static("shadows", &RenderSettings::shadows);
    f.Static("shadowDistance", &RenderSettings::shadowDistance);
    f.Static("shadowStrength", &RenderSettings::shadowStrength);
}

std::vector<Light*>& Light::All() {
    static std::vector<Light*> lights;
    return lights;
}

void Light::OnEnable() {
    if (std::find(All().begin(), All().end(), this) == All().end()) All().push_back(this);
}

void Light::OnDisable() { std::erase(All(), this); }

// If A then B are enabled, A is main; disabling A promotes B, and enabling A again puts it behind
// B.
Light* Light::main() { return All().empty() ? nullptr : All().front(); }
