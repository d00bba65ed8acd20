#pragma once
// The roadside rescue: on levels that place a broken-down car with a seated character by the track,
// a help bubble follows the car on screen while a rewarded video is available; watching it repairs
// the scene, the character dances and the player gets a coin reward that grows with each rescue.
// One on the main scene's race screen for the whole run; the level's set-up hands it the level's
// objects (Init) and the race controller lets go of them at the end of every race (Reset).

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/weak.h"

template <class T>
class Fields;
class Animation;
class Button;
class Camera;
class CanvasGroup;
class ParticleSystem;
class RectTransform;
class Text;

class SaveCowGirl : public Component {
public:
    // Coins of the n-th rescue (n counted from 0; every later one pays the last).
    static constexpr int32_t kRewards[] = {500, 750, 1000, 1250, 1500};
    static constexpr float kBubbleRise = 350;  // canvas units above the car

    Camera* cam = nullptr;
    RectTransform* canvas = nullptr;
    GameObject* helpMessage = nullptr;
    RectTransform* message = nullptr;
    Text* rewardCounter = nullptr;
    CanvasGroup* cg = nullptr;
    Button* button = nullptr;
    ParticleSystem* coinParticle = nullptr;
    GameObject* windowReward = nullptr;
    GameObject* windowCurrency = nullptr;
    bool init = false;
    // The level's objects live with the level's scene, which unloads under the rescue.
    Weak<GameObject> obj;
    float factorX = 1;
    float factorY = 1;
    Weak<GameObject> groupBreaking;
    Weak<GameObject> groupComplete;
    Weak<Animation> animator;
    bool access = false;

    static void Describe(Fields<SaveCowGirl>& f);

    void Start() override;
    void Update() override;

    void Init(GameObject* carPosition, GameObject* groupBreaking, GameObject* groupComplete, Animation* animator);
    virtual void Reset();  // virtual: the race controller's tests count resets
    void ShowRewarded();
    void RewardedComplete();
    void RewardedFailed();

    // The reward of a rescue when `done` rescues came before it.
    static int32_t RewardFor(int32_t done);

private:
    void PlaceBubble(float rise);
    Routine CoinSequence(int32_t reward);
};
