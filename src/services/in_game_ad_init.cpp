/*
 * Hands the ad provider its camera, then a key if there is one, and only then initialises it. The
 * sequence sits in one static method, so the variant with a key and the one without cannot drift
 * apart.
 */
#include "services/in_game_ad_init.h"

#include "platform/render/camera.h"
#include "platform/scene/field_registry.h"
#include "platform/services/in_game_ad_provider.h"

void InGameAdInit::Describe(Fields<InGameAdInit>& f) { f("GameCamera", &InGameAdInit::GameCamera); }

void InGameAdInit::Start() { StartProvider(GameCamera, &ApiKey); }

void InGameAdInit::StartProvider(Camera* gameCamera, const std::string* apiKey) {
    InGameAdProvider::SetMainCamera(gameCamera ? gameCamera : Camera::main());
    if (apiKey) InGameAdProvider::SetApiKey(*apiKey);
    InGameAdProvider::Init(InGameAdUserData{InGameAdAgeSegment::Unspecified, InGameAdGender::Unspecified});
}
