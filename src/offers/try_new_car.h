#pragma once
// The test-drive offer: at the start of some solo levels it lends one of sixteen car bodies the
// player does not own, for that level, against a rewarded video. One in the race screen of the main
// scene for the whole run; the race controller opens it and listens to its signals, and takes the
// lent car back through this class's table when the player leaves without keeping it.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/signal.h"

template <class T>
class Fields;
class Button;
class CanvasGroup;
class GroupProduct;
class GroupsCategory;

class TryNewCar : public Component {
public:
    // One picture per variant: only the offered one is shown, inside imageCar.
    std::vector<GameObject*> carVariants;
    std::vector<bool> accessCarSkin;
    int32_t indexForTry = 0;
    GameObject* imageCar = nullptr;
    Button* buttonClaimTestDrive = nullptr;
    Button* buttonNoThanksTestDrive = nullptr;
    GameObject* controller = nullptr;  // the race's input controls, hidden while the offer is open
    GroupProduct* groupProductCar1 = nullptr;  // basic bodies
    GroupProduct* groupProductCar2 = nullptr;  // premium bodies
    GroupProduct* groupProductCar3 = nullptr;  // prize-room bodies
    GroupsCategory* groupCategoryCar = nullptr;
    CanvasGroup* cg = nullptr;
    bool rewardedIsProcess = false;
    bool rewardIsCollected = false;
    bool init = false;

    // At least one variant is not owned.
    static inline bool offerReady = false;

    // The car each variant lends: its body group (0 basic, 1 premium, 2 prize room) and product.
    struct Variant {
        int group;
        int product;
    };
    static constexpr std::array<Variant, 16> kVariants = {{{0, 2}, {0, 4}, {0, 3}, {0, 6}, {0, 5}, {1, 3}, {0, 7}, {0, 1},
                                                           {1, 0}, {1, 2}, {1, 7}, {2, 6}, {2, 7}, {2, 4}, {1, 1}, {2, 3}}};
    static constexpr const char* kTryCarKey = "TryCar";
    static constexpr const char* kLentKey = "TestDriveStartLevel";
    static constexpr const char* kLentIndexKey = "CarTestDriveIndex";
    // A search gives up on owned cars after this many passes over the list, and stops after one more.
    static constexpr int kWrapsAllOwned = 4, kWrapsStop = 5;

    // The race is released (the player's car leaves neutral) / the race's audio ad may start.
    Signal<> neutralOffRequested;
    Signal<> audioAdsReleased;

    static void Describe(Fields<TryNewCar>& f);
    static void ResetStatics();

    void Start() override;

    virtual bool ReadyToOpen() const;  // virtual: the race controller's tests stand in for it
    virtual void OpenWindow();
    void TapToTestDrive();
    void TapToSkipTestDrive();
    void RewardedTestDriveComplete();
    void RewardedFailedTestDrive();

    void CheckAccessCarSkin();
    void FindNewIndex();

    // The garage group of a variant's car, or null for an index outside the table.
    GroupProduct* GroupOf(int variant) const;
    // Takes the lent car back when "TestDriveStartLevel" is 1: revokes the car of
    // "CarTestDriveIndex" (none outside the table) and equips the first basic body.
    void TakeBackLentCar();

private:
    void HideWindow();
    void ShowSkipLater();
    Routine SkipDelay();
    Routine FadeOut();

    RoutineId skipRoutine_;
    RoutineId fadeRoutine_;
};
