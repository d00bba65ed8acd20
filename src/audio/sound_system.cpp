/*
 * Plays one-shot sounds by handing a configured source to one shared helper, which checks the
 * sound switch, reports a missing source and starts playback. The public methods differ in the
 * source and the two names they pass for the log; the ice crack also picks its source at random.
 * Waking publishes the component through a static pointer and destruction withdraws it, so callers
 * reach it only between the two.
 */
#include "audio/sound_system.h"

#include <array>
#include <cstdio>
#include <string>

#include "audio/settings_game.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/statics.h"
#include "platform/scene/field_registry.h"

namespace {

const bool kStaticsRegistered = Statics::Register([] { SoundSystem::Instance = nullptr; });

}  // namespace

void SoundSystem::Describe(Fields<SoundSystem>& f) {
    f("clickSound", &SoundSystem::clickSound);
    f("rewardSound", &SoundSystem::rewardSound);
    f("collectSound", &SoundSystem::collectSound);
    f("coinSound", &SoundSystem::coinSound);
    f("winSound", &SoundSystem::winSound);
    f("iceCrack01", &SoundSystem::iceCrack01);
    f("iceCrack02", &SoundSystem::iceCrack02);
    f("iceCrack03", &SoundSystem::iceCrack03);
    f("iceCrack04", &SoundSystem::iceCrack04);
    f("powerUp", &SoundSystem::powerUp);
    f("boxOpenSound", &SoundSystem::boxOpenSound);
    f("giftClaimSound", &SoundSystem::giftClaimSound);
    f("carWonSound", &SoundSystem::carWonSound);
    f.Method("SoundPlayClick", &SoundSystem::SoundPlayClick);
    f.Method("SoundPlayCollectReward", &SoundSystem::SoundPlayCollectReward);
    f.Method("SoundPlayCollect", &SoundSystem::SoundPlayCollect);
    f.Method("SoundPlayCoin", &SoundSystem::SoundPlayCoin);
    f.Method("SoundPlayWin", &SoundSystem::SoundPlayWin);
    f.Method("SoundPlayIceCrack", &SoundSystem::SoundPlayIceCrack);
    f.Method("SoundPowerUp", &SoundSystem::SoundPowerUp);
    f.Method("SoundPlayBoxOpen", &SoundSystem::SoundPlayBoxOpen);
    f.Method("SoundPlayGiftClaim", &SoundSystem::SoundPlayGiftClaim);
    f.Method("SoundPlayCarWon", &SoundSystem::SoundPlayCarWon);
}

void SoundSystem::Awake() { Instance = this; }

void SoundSystem::OnDestroy() {
    // If A wakes and then B, Instance is B: destroying A must leave the pointer alone, and B's own
    // destruction clears it.
    if (Instance == this) Instance = nullptr;
}

void SoundSystem::SoundPlayClick() { PlaySource(clickSound, "SoundPlayClick", "clickSound"); }

void SoundSystem::SoundPlayCollectReward() { PlaySource(rewardSound, "SoundPlayCollectReward", "rewardSound"); }

void SoundSystem::SoundPlayCollect() { PlaySource(collectSound, "SoundPlayCollect", "collectSound"); }

void SoundSystem::SoundPlayCoin() { PlaySource(coinSound, "SoundPlayCoin", "coinSound"); }

void SoundSystem::SoundPlayWin() { PlaySource(winSound, "SoundPlayWin", "winSound"); }

void SoundSystem::SoundPlayIceCrack() {
    // PlaySource tests the switch again; leaving here first means no random number is drawn while
    // sound is off.
    if (!SettingsGame::isSound) return;
    // Drawn by the random index 0..3, in field order.
    const std::array<std::pair<AudioSource*, const char*>, 4> cracks = {
        {{iceCrack01, "iceCrack01"}, {iceCrack02, "iceCrack02"}, {iceCrack03, "iceCrack03"}, {iceCrack04, "iceCrack04"}}};
    // The upper bound is left out, which keeps the index inside the four entries: a draw of 2
    // plays iceCrack03.
    const auto& [source, field] = cracks[Random::Range(0, 4)];
    PlaySource(source, "SoundPlayIceCrack", field);
}

void SoundSystem::SoundPowerUp() { PlaySource(powerUp, "SoundPowerUp", "powerUp"); }

void SoundSystem::SoundPlayBoxOpen() { PlaySource(boxOpenSound, "SoundPlayBoxOpen", "boxOpenSound"); }

void SoundSystem::SoundPlayGiftClaim() { PlaySource(giftClaimSound, "SoundPlayGiftClaim", "giftClaimSound"); }

void SoundSystem::SoundPlayCarWon() { PlaySource(carWonSound, "SoundPlayCarWon", "carWonSound"); }

void SoundSystem::PlaySource(AudioSource* source, const char* operation, const char* field) {
    // The switch is tested before the source, so a missing source goes unreported while sound is
    // off.
    if (!SettingsGame::isSound) return;
    if (!source) {
        Log::Error(std::string("SoundSystem-") + operation + "-" + field + " is null");
        return;
    }
    source->Play();
    char line[160];
    // snprintf stops at 159 characters and a terminator, so a long clip name shortens the message
    // instead of overrunning the buffer. The playing state is read after Play, so the suffix marks
    // a source that did not start.
    std::snprintf(line, sizeof line, "SoundSystem: %s plays '%s' at volume %.2f%s", field,
                  source->clip ? source->clip->name().c_str() : "", source->volume,
                  source->isPlaying() ? "" : " (no mixer or disabled source)");
    Log::Info(line);
}
