/*
 * Gives the gift and collection tests a running game with both windows, a mediator that can play
 * videos, and helpers to wait and look. LaunchWindows is the usual entry point: it launches the
 * garage, sets the ad behaviour, builds and wires the windows, runs one frame, and then
 * initialises the gift window and listens to its requests. A test may call it again to relaunch
 * over the same store; the window pointers then refer to the new objects, while the two request
 * counters go on counting.
 */
#pragma once
// The small garage of the garage tests with the progression windows beside it: the gift window and
// the collection window as bare objects wired to the garage's groups as the main scene wires them,
// and the ad mediator over its stand-in service, so the "Gift" and "GetBoxMegaTruck" videos reach
// the windows through the mediator's table.

#include <functional>
#include <string>
#include <vector>

#include "garage/garage_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/service_dispatcher.h"
#include "offers/collection_window.h"
#include "offers/gift.h"
#include "offers/offers_types.h"
#include "services/ad_mediator.h"
#include "services/interstitial_logic.h"

class GiftsFixture : public GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        RegisterOffersTypes();
    }
    void TearDown() override {
        // The world may be null if a test never launched. The dispatcher is a member of the
        // fixture, so the world gives it up before the base class cleans up.
        if (world_) world_->RemoveSystem(&dispatcher_);
        GarageFixture::TearDown();
    }

    // A fresh start of the game over the store with both windows; videos load at once (none with
    // `videos` false) and end by themselves after a second.
    void LaunchWindows(bool videos = true) {
        // Comes first, as the builders below take the garage's groups and categories and create
        // their objects in the new world.
        Launch();
        world_->AddSystem(&dispatcher_);
        // The behaviour is static and outlives a test, so each launch sets these fields again
        // before the mediator is created.
        auto& b = AdMediationService::behaviour;
        b.initSeconds = 0;
        b.loadSeconds = 0;
        b.adSeconds = 1;
        b.endsByItself = true;
        b.rewardedFill = videos;
        GameObject* ads = GameObject::Create("Ads");
        ads->AddComponent<InterstitialLogic>();
        mediator = ads->AddComponent<AdMediator>();
        mediator->interstitialLogic = ads->GetComponent<InterstitialLogic>();
        BuildGift();
        BuildCollection();
        // Set only after BuildCollection, since before it the pointer is null or belongs to the
        // previous launch.
        mediator->megaTruckWindow = collection->gameObject();
        FirstAnalyticsService::Initialize();
        Frame();
        gift->Init();
        gift->menuRequested.Connect(*gift, [this] { ++menus; });
        gift->bonusOfferRequested.Connect(*gift, [this] { ++bonusOffers; });
        // With `videos` false this wait would never be met and would fail after 3000 frames.
        if (videos) RunUntil([] { return AdMediator::RewardedIsReady(); });
        FirstAnalyticsService::Sink().Clear();
    }

    void BuildGift() {
        GameObject* window = GameObject::Create("Gift");
        gift = window->AddComponent<Gift>();
        Transform* t = window->transform();
        gift->giftImage = GameObject::Create("Picture", t)->AddComponent<Image>();
        gift->buttonContinue = MakeButton("Continue", t);
        gift->buttonNoThanks = MakeButton("NoThanks", t);
        gift->buttonClaim = MakeButton("Claim", t);
        gift->progress = GameObject::Create("Progress", t);
        gift->progressBarFill = GameObject::Create("Fill", gift->progress->transform())->AddComponent<Image>();
        gift->progresBarValue = GameObject::Create("Value", gift->progress->transform())->AddComponent<Text>();
        gift->giftCollected = GameObject::Create("Collected", t);
        gift->windowsTransform = GameObject::Create("Body", t);
        // Only the first and last pictures get a name, so tests can tell just gifts 0 and 9 by
        // their sprite.
        gift->imageGift1 = "GiftPicture0";
        gift->imageGift10 = "GiftPicture9";
        gift->sizeDeltaGift10 = Vector2(420, 260);
        // The first index is the category (0 car, 1 engine, 2 wheels) and the second the group;
        // group 1 appears as G1 in the product ids.
        gift->groupProductCar = groups[0][1];
        gift->groupProductEngine = groups[1][1];
        gift->groupProductWheels = groups[2][1];
        gift->groupCategoryCar = categories[0];
        gift->groupCategoryEngine = categories[1];
        gift->groupCategoryWheels = categories[2];
    }

    void BuildCollection() {
        GameObject* window = GameObject::Create("Collection");
        collection = window->AddComponent<CollectionWindow>();
        Transform* t = window->transform();
        collection->closeButton = MakeButton("Close", t);
        collection->openBoxButton = MakeButton("OpenBox", t);
        collection->getCarButton = MakeButton("GetCar", t);
        collection->openBoxButtonForReward = MakeButton("OpenBoxForVideo", t);
        collection->openBoxButtonLocked = GameObject::Create("Locked", t);
        collection->completeObj = GameObject::Create("Complete", t);
        collection->collectionImage = GameObject::Create("Car", t)->AddComponent<Image>();
        collection->partImage = GameObject::Create("Part", t)->AddComponent<Image>();
        for (int k = 1; k <= CollectionWindow::kParts; ++k) {
            // Index 0 holds Stage1 and Part0, index 25 holds Stage26 and Part25.
            collection->collectionParts.push_back("Stage" + std::to_string(k));
            collection->collectionMiniPart.push_back("Part" + std::to_string(k - 1));
        }
        collection->boxesCounter = GameObject::Create("Boxes", t)->AddComponent<Text>();
        collection->progress = GameObject::Create("Progress", t);
        collection->progressBarFill = GameObject::Create("Fill", collection->progress->transform())->AddComponent<Image>();
        collection->progresBarValue = GameObject::Create("Value", collection->progress->transform())->AddComponent<Text>();
        collection->boxClosed = GameObject::Create("BoxClosed", t);
        collection->boxOpened = GameObject::Create("BoxOpened", t);
        collection->notification = GameObject::Create("Badge");
        collection->notifCounter = GameObject::Create("Count", collection->notification->transform())->AddComponent<Text>();
        collection->groupProductCar = groups[0][2];
        collection->groupProductWheels = groups[2][2];
        collection->groupCategoryCar = categories[0];
        collection->groupCategoryWheels = categories[2];
    }

    void RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        // The condition is checked before each frame, so one that already holds costs no frame.
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        // ASSERT ends only this helper; the calling test goes on after the failure is recorded.
        ASSERT_TRUE(done()) << "gave up after " << maxFrames << " frames";
    }
    // A rewarded video on screen, watched to `outcome`, and the game back.
    void WatchTo(AdOutcome outcome) {
        AdMediationService::behaviour.next = outcome;
        // Both waits are needed in this order: before the video appears the screen is empty and
        // the volume may be 1, so the second alone could end at once. The full volume marks the
        // game as resumed.
        RunUntil([] { return AdMediationService::OnScreen().has_value(); });
        RunUntil([] { return !AdMediationService::OnScreen().has_value() && AudioListener::volume == 1.0f; });
    }
    std::vector<std::string> DesignEvents(const std::string& prefix) {
        std::vector<std::string> ids;
        for (const auto& e : FirstAnalyticsService::Sink().Take()) {
            const std::string id = e["id"];
            if (id.rfind(prefix, 0) == 0) ids.push_back(id);
        }
        return ids;
    }
    // A null pointer reads as hidden, and activeSelf ignores the parents: a child of an inactive
    // window can still count as on.
    static bool On(Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool On(GameObject* go) { return go && go->activeSelf(); }

    ServiceDispatcher dispatcher_;
    AdMediator* mediator = nullptr;
    Gift* gift = nullptr;
    CollectionWindow* collection = nullptr;
    int menus = 0;
    int bonusOffers = 0;
};
