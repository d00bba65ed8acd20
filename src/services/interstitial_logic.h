#pragma once

// The cooldown that keeps interstitials apart: its length comes from the remote tuning once that has
// arrived, else from the component. On the main scene's "Ads" object beside AdMediator, which
// restarts it after every full-screen ad; the finish screen resets it when it opens.

#include "platform/engine/component.h"

template <class T>
class Fields;

class InterstitialLogic : public Component {
public:
    float interstitialTimer = 25;
    float deltaInterTimer = 0;
    bool interstitialReady = false;

    void Start() override;
    void Update() override;

    bool InterCooldownIsComplete() const { return interstitialReady; }
    void SetCooldown();
    void ResetCooldown();

    // The remote interstitial period once the tuning has come (copied into interstitialTimer),
    // else interstitialTimer.
    float CooldownLength();

    static void Describe(Fields<InterstitialLogic>& f);
};
