#pragma once
// The one-shot sounds of the interface and the track, each a source configured on the component.
// One sits on the main scene's audio object; the last one created is Instance, which every caller
// uses. A sound plays only while the stored sound switch is on. Lives with the main scene.

#include "platform/engine/component.h"

template <class T>
class Fields;
class AudioSource;

class SoundSystem : public Component {
public:
    static inline SoundSystem* Instance = nullptr;

    AudioSource* clickSound = nullptr;
    AudioSource* rewardSound = nullptr;
    AudioSource* collectSound = nullptr;
    AudioSource* coinSound = nullptr;
    AudioSource* winSound = nullptr;
    AudioSource* iceCrack01 = nullptr;
    AudioSource* iceCrack02 = nullptr;
    AudioSource* iceCrack03 = nullptr;
    AudioSource* iceCrack04 = nullptr;
    AudioSource* powerUp = nullptr;
    AudioSource* boxOpenSound = nullptr;    // a collection box bursting open
    AudioSource* giftClaimSound = nullptr;  // a gift granted
    AudioSource* carWonSound = nullptr;  // a car offer or prize given for good

    static void Describe(Fields<SoundSystem>& f);

    void SoundPlayClick();
    void SoundPlayCollectReward();
    void SoundPlayCollect();
    void SoundPlayCoin();
    void SoundPlayWin();
    // One of the four crack sources, each with equal chance.
    void SoundPlayIceCrack();
    void SoundPowerUp();
    void SoundPlayBoxOpen();
    void SoundPlayGiftClaim();
    void SoundPlayCarWon();

    void Awake() override;
    void OnDestroy() override;

private:
    // A missing source is a content fault: logged with the operation and the field it lacks.
    void PlaySource(AudioSource* source, const char* operation, const char* field);
};
