/*
 * Runs the same start sequence as InGameAdInit but passes a null key, so the SetApiKey step is
 * skipped.
 */
#include "services/in_game_ad_init_without_key.h"

#include "platform/render/camera.h"
#include "platform/scene/field_registry.h"
#include "services/in_game_ad_init.h"

void InGameAdInitWithoutKey::Describe(Fields<InGameAdInitWithoutKey>& f) {
    f("GameCamera", &InGameAdInitWithoutKey::GameCamera);
}

void InGameAdInitWithoutKey::Start() { InGameAdInit::StartProvider(GameCamera, nullptr); }
