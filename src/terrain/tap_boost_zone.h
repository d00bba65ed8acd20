#pragma once

#include "platform/engine/component.h"
#include "platform/engine/signal.h"
#include "platform/scene/field_registry.h"

class CanvasGroup;
class Tapper;

// A stretch of track where the tap-zone boost game plays: the game shows and runs while the
// player's car is inside, starts again after each boost it pays, and each completed boost pushes
// the car along the track. Placed in the level scenes that carry the boost game, for their life.
class TapBoostZone : public Component {
public:
    Tapper* tapper = nullptr;
    CanvasGroup* gameGroup = nullptr;  // the game's screen, hidden outside the zone
    float pulsePower = 0.3f;           // strength of the push a completed boost gives the car
    int carColliders = 0;              // the player's colliders inside the zone
    int boostsPaid = 0;

    static void Describe(Fields<TapBoostZone>& f);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void Show(bool shown);
    void PayBoost();

    Connection boostCompleted_;
};
