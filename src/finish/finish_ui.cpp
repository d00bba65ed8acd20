/*
 * Runs the results of a race up to the return to the menu. SetWindow clears the per-race state and
 * opens a reward game or the fail window. The static ShowFinalWindow only raises flags; Update
 * serves them, holding them back while a launched car is still moving. OpenLevelComplete adds the
 * car bonus and starts the timed multiplier offer. A button or a completed ad then leads to
 * StartPayout, which pays once, and Payout continues to the gift, the bonus offer or the menu.
 */
#include "finish/finish_ui.h"

#include <algorithm>

#include "audio/sound_system.h"
#include "camera/camera_soft_move.h"
#include "core/ab_testing.h"
#include "core/global_variables.h"
#include "finish/currency_counter.h"
#include "finish/finish_save.h"
#include "finish/muliplier_touch.h"
#include "finish/touch_to_go.h"
#include "garage/setting_shop_customize.h"
#include "localization/system_localization.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/registered_call.h"
#include "platform/services/attribution_service.h"
#include "platform/services/haptics.h"
#include "platform/services/rating_prompt.h"
#include "platform/store/settings_store.h"
#include "offers/collection_window.h"
#include "offers/gift.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "offers/car_opponent_window.h"
#include "offers/level_bonus.h"
#include "offers/try_new_car.h"
#include "offers/try_new_car_saving.h"
#include "services/ad_mediator.h"
#include "services/interstitial_logic.h"
#include "ui/button_scaler_animation.h"
#include "vehicle/player_controller.h"

// The reward and the requests are class-wide, so trigger volumes can set them without a pointer to
// the screen.
int32_t FinishUI::coinReward = 0;
bool FinishUI::showFinalWindow = false;
bool FinishUI::showFinalWindowAfterOpponentRace = false;
bool FinishUI::showFinalWindowSaveTestDriveCar = false;
bool FinishUI::showFinalWind = false;
bool FinishUI::returnCameraToGameplay = false;
bool FinishUI::setBonusLevel = false;
bool FinishUI::showBoxPrize = false;

namespace {

const bool kStaticsRegistered = Statics::Register(&FinishUI::ResetStatics);

// The car bonus: which entry of the basic body upgrade array gives the level, and the factor for
// each level 0..9, by body group and product. Every row reads the basic array, and group 2's
// products 3 and 4 read entry 2.
struct CarBonusRow {
    // Group and product together are the search key. Row {1, 0} has factor 1 at level 0, so a
    // reward of 100 grows by 100 to 200.
    int group;
    int product;
    int arrayIndex;
    // Indexed directly by upgrade level; CarBonusFactor checks the range first.
    std::array<float, 10> factors;
};
constexpr std::array<CarBonusRow, 18> kCarBonus = {{
    {0, 0, 0, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.55f}},
    // Level 8 drops below level 7 on this body: the table has always read so.
    {0, 1, 1, {0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.8f, 0.85f, 0.6f, 0.7f}},
    {0, 2, 2, {0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 0.8f}},
    {0, 3, 3, {0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f}},
    {0, 4, 4, {0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1}},
    {0, 5, 5, {0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 0.95f, 1, 1.1f}},
    {1, 0, 0, {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f}},
    {1, 1, 1, {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f}},
    {1, 2, 2, {1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.1f}},
    {1, 3, 3, {1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.2f}},
    {1, 4, 4, {1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.2f}},
    {1, 5, 5, {1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.2f}},
    {1, 6, 6, {1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.2f}},
    {2, 0, 0, {1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.2f, 2.4f, 2.5f}},
    {2, 1, 1, {1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.2f, 2.4f, 2.6f, 2.8f}},
    {2, 2, 2, {1.6f, 1.7f, 1.8f, 1.9f, 2, 2.2f, 2.4f, 2.6f, 2.8f, 3}},
    {2, 3, 2, {1.6f, 1.7f, 1.8f, 1.9f, 2, 2.2f, 2.4f, 2.6f, 2.8f, 3}},
    {2, 4, 2, {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f}},
}};

// Returns the first match, so a second row for the same group and product would have no effect.
const CarBonusRow* CarBonusRowOf(int group, int product) {
    for (const CarBonusRow& row : kCarBonus)
        if (row.group == group && row.product == product) return &row;
    // A body without a row is a normal case: it earns no bonus.
    return nullptr;
}

// The windows behind the finish screen that the game does not build yet (bonus level, the
// car offers) are reached by their registered names. A missing one the flow needs
// writes its null line; one it can do without is an info line and its branch is not taken.
bool CallOn(GameObject* object, std::string_view type, std::string_view method, const Json& args, bool required) {
    if (!required) return RegisteredCall::CallIfPresent(object, type, method, args, "FinishUI");
    return RegisteredCall::CallOn(object, type, method, args, "Component '" + std::string(type) + "' is null",
                                  "FinishUI");
}

bool ReadBool(Component* c, std::string_view type, std::string_view field) {
    Json value = RegisteredCall::ReadField(c, type, field);
    return value.is_boolean() && value.get<bool>();
}

// A text of the localization table; its English text in a scene without the table.
template <class Getter>
std::string Localized(Getter getter, const std::string& english) {
    World* world = World::Current();
    if (auto* table = world ? world->FindObjectOfType<SystemLocalization>(true) : nullptr) return getter(*table);
    return english;
}

std::string CollectText() {
    return Localized([](const SystemLocalization& t) { return t.GetKeyCollect(); }, "Collect");
}

std::string LevelCompleteText(int32_t level) {
    return Localized([level](const SystemLocalization& t) { return t.GetKeyLevelComplete(level); },
                     "Level <size=85%>" + std::to_string(level) + " <size=100%>Complete");
}

}  // namespace

// Has to clear each static defined above; a new one that is not added here would keep its value
// through a reset.
void FinishUI::ResetStatics() {
    coinReward = 0;
    showFinalWindow = false;
    showFinalWindowAfterOpponentRace = false;
    showFinalWindowSaveTestDriveCar = false;
    showFinalWind = false;
    returnCameraToGameplay = false;
    setBonusLevel = false;
    showBoxPrize = false;
}

void FinishUI::Describe(Fields<FinishUI>& f) {
    f("playerController", &FinishUI::playerController);
    f("cameraSoftMove", &FinishUI::cameraSoftMove);
    f("levelMultiplier", &FinishUI::levelMultiplier);
    f("levelRoulette", &FinishUI::levelRoulette);
    f("levelComplete", &FinishUI::levelComplete);
    f("levelFilled", &FinishUI::levelFilled);
    f("title", &FinishUI::title);
    f("gift", &FinishUI::gift);
    f("levelBonus", &FinishUI::levelBonus);
    f("carOpponentWindow", &FinishUI::carOpponentWindow);
    f("tryNewCarSaving", &FinishUI::tryNewCarSaving);
    f("boxPrize", &FinishUI::boxPrize);
    f("rewardCollected", &FinishUI::rewardCollected);
    f("coinParticle", &FinishUI::coinParticle);
    f("buttonNext", &FinishUI::buttonNext);
    f("buttonMultiply", &FinishUI::buttonMultiply);
    f("buttonNoThanks", &FinishUI::buttonNoThanks);
    f("buttonRetry", &FinishUI::buttonRetry);
    f("buttonNextText", &FinishUI::buttonNextText);
    f("rewardAfterMulty", &FinishUI::rewardAfterMulty);
    f("multyplyFactor", &FinishUI::multyplyFactor);
    f("buttonScalerAnimation", &FinishUI::buttonScalerAnimation);
    f("softFollowAnimationOffset", &FinishUI::softFollowAnimationOffset);
    f("collectionWindows", &FinishUI::collectionWindows);
    f("tryNewCar", &FinishUI::tryNewCar);
    f("init", &FinishUI::init);
    f("multiplierTouch", &FinishUI::multiplierTouch);
    f("touchToGo", &FinishUI::touchToGo);
    f("multyplyFactorValue", &FinishUI::multyplyFactorValue);
    f("rewardedIsProcess", &FinishUI::rewardedIsProcess);
    f("rewardIsCollected", &FinishUI::rewardIsCollected);
    f("isBonusGame", &FinishUI::isBonusGame);
    f("interstitialLogic", &FinishUI::interstitialLogic);
    f("timerSoftSubstraction", &FinishUI::timerSoftSubstraction);
    f("flyingCoins", &FinishUI::flyingCoins);
    f("flyingCoinsTarget", &FinishUI::flyingCoinsTarget);
    // FinishScreenLink finds the reward by this exact name and accepts it only as a static field.
    f.Static("coinReward", &FinishUI::coinReward);
    f.Static("showFinalWindow", &FinishUI::showFinalWindow);
    f.Static("showFinalWindowAfterOpponentRace", &FinishUI::showFinalWindowAfterOpponentRace);
    f.Static("showFinalWindowSaveTestDriveCar", &FinishUI::showFinalWindowSaveTestDriveCar);
    f.Static("showFinalWind", &FinishUI::showFinalWind);
    f.Static("returnCameraToGameplay", &FinishUI::returnCameraToGameplay);
    f.Static("setBonusLevel", &FinishUI::setBonusLevel);
    f.Static("showBoxPrize", &FinishUI::showBoxPrize);
    f.Method("SetWindow", &FinishUI::SetWindow);
    f.Method("SetFinishBonus", &FinishUI::SetFinishBonus);
    f.StaticMethod("SetReward", &FinishUI::SetReward);
    // Has to stay a static method: FinishScreenLink calls it by this name without an object.
    f.StaticMethod("ShowFinalWindow", &FinishUI::ShowFinalWindow);
    f.Method("HideMultiplierWindow", &FinishUI::HideMultiplierWindow);
    f.Method("HideRouletteWindow", &FinishUI::HideRouletteWindow);
    f.Method("ContinueAfterTestDrive", &FinishUI::ContinueAfterTestDrive);
    f.Method("ContinueAfterGetCar", &FinishUI::ContinueAfterGetCar);
    f.Method("TapToNext", &FinishUI::TapToNext);
    f.Method("MultiplyAndNext", &FinishUI::MultiplyAndNext);
    f.Method("TapToRestart", &FinishUI::TapToRestart);
    f.Method("RewardedComplete", &FinishUI::RewardedComplete);
    f.Method("RewardedFailed", &FinishUI::RewardedFailed);
}

void FinishUI::Start() {
    if (buttonNext) buttonNext->AddListener([this] { TapToNext(); });
    // Declining the offer and taking the plain reward are the same action, so both buttons share
    // one handler.
    if (buttonNoThanks) buttonNoThanks->AddListener([this] { TapToNext(); });
    if (buttonMultiply) buttonMultiply->AddListener([this] { MultiplyAndNext(); });
    if (buttonRetry) buttonRetry->AddListener([this] { TapToRestart(); });
    // The games are taken from their window objects. If a window is missing its pointer is not
    // filled here, and RewardGameCharging copes with null.
    if (levelMultiplier) multiplierTouch = levelMultiplier->GetComponent<MuliplierTouch>();
    if (levelRoulette) touchToGo = levelRoulette->GetComponent<TouchToGo>();
    // Connected before Init, so a signal sent during Init would already be heard.
    ListenToGift();
    if (gift) gift->Init();
    if (levelBonus) levelBonus->Init();
    ListenToCarOffers();
    if (buttonNextText) buttonNextText->SetText(CollectText());
    if (!interstitialLogic) interstitialLogic = World::Current()->FindObjectOfType<InterstitialLogic>();
}

void FinishUI::ListenToGift() {
    if (!gift) return;
    gift->menuRequested.Connect(*this, [this] { menuRequested.Emit(); });
    gift->bonusOfferRequested.Connect(*this, [this] {
        // The gift has advanced the level already: without the offer the menu follows.
        if (!levelBonus) {
            menuRequested.Emit();
            return;
        }
        SetActive(levelBonus, true);
        levelBonus->ShowGift();
    });
}

// The watch comes first because it may request the window itself, and that request can then be
// served in the same frame. The pulse timer runs on even while a request is held.
void FinishUI::Update() {
    WatchLaunchedCar();
    // A request that arrives during the charge sets holdingRequest_, and the hold then lasts
    // beyond the end of the charge, until the launched car has settled. A request that arrives
    // with no charge running is served at once.
    if (showFinalWind && (holdingRequest_ || RewardGameCharging())) {
        holdingRequest_ = true;
        if (LaunchedCarSettled()) holdingRequest_ = false;
    }
    if (!holdingRequest_) ServeRequests();
    if (timerSoftSubstraction > 0) {
        timerSoftSubstraction -= Time::deltaTime;
        // The falling timer is turned into a rising curve position: with half of kPulseSeconds
        // left, the curve is read at 0.5.
        SetPulse(softFollowAnimationOffset.Evaluate(1 - timerSoftSubstraction / kPulseSeconds));
    }
}

void FinishUI::ListenToCarOffers() {
    // The two endings differ: a finished test drive follows a loss and brings up the fail window,
    // while the other signal leads on to the level-complete window.
    if (carOpponentWindow) {
        carOpponentWindow->testDriveDone.Connect(*this, [this] { ContinueAfterTestDrive(); });
        carOpponentWindow->getCarDone.Connect(*this, [this] { ContinueAfterGetCar(); });
    }
    if (tryNewCarSaving) tryNewCarSaving->continueRequested.Connect(*this, [this] { ContinueAfterGetCar(); });
}

bool FinishUI::RewardGameCharging() const {
    return (multiplierTouch && multiplierTouch->init) || (touchToGo && touchToGo->init);
}

// Not a plain query: it adds the frame time to holdingSeconds_ and remembers whether the car has
// moved, so it may be called only once a frame. The early return keeps the charging time out of
// the limit.
bool FinishUI::LaunchedCarSettled() {
    if (RewardGameCharging()) return false;
    Rigidbody* body = playerController ? playerController->rb : nullptr;
    holdingSeconds_ += Time::deltaTime;
    const float sqrSpeed = body ? body->velocity().sqrMagnitude() : 0;
    if (sqrSpeed > kMovingSqrSpeed) launchedCarMoved_ = true;
    // Ends the hold when there is no body to watch, when the car has moved and slowed again, or
    // when the time limit is reached. The moved flag keeps a car that has not yet picked up speed
    // from counting as at rest.
    return !body || (launchedCarMoved_ && sqrSpeed < kRestSqrSpeed) || holdingSeconds_ >= kLaunchedCarSeconds;
}

// Fills car only when it returns true; after false the caller must not use the values.
bool FinishUI::LaunchedCar(LaunchedCarWatch::Car& car) const {
    Rigidbody* body = playerController ? playerController->rb : nullptr;
    if (!body) return false;
    car = {body->transform()->position(), body->velocity(), body->transform()->up()};
    return true;
}

void FinishUI::WatchLaunchedCar() {
    const bool charging = RewardGameCharging();
    LaunchedCarWatch::Car car;
    const bool known = LaunchedCar(car);
    // The launch is the frame in which the charge has just ended. rouletteCharged_ still holds the
    // last frame's value here, which tells the roulette from the needle game after the game's own
    // flag has dropped; both fields are therefore updated only below.
    if (rewardGameCharged_ && !charging && known) {
        launchedCarWatch_.Arm(car);
        launchedRoulette_ = rouletteCharged_;
    }
    rewardGameCharged_ = charging;
    rouletteCharged_ = touchToGo && touchToGo->init;
    // A finish volume or the roulette's prize has spoken: the watch has nothing more to do.
    if (showFinalWind || holdingRequest_ || levelCompleteOpened_) launchedCarWatch_.Disarm();
    if (!known || !launchedCarWatch_.Armed()) return;
    const LaunchedCarWatch::Ending ending = launchedCarWatch_.Watch(car, Time::deltaTime);
    if (ending == LaunchedCarWatch::Ending::None) return;
    // Indexed by the numeric value of Ending, so the texts must keep the order of that enum. The
    // empty first text belongs to None, which has already returned.
    static constexpr const char* kEnding[] = {"", "came to rest", "turned over", "fell off"};
    Log::Warning("FinishUI-LaunchedCarWatch-the launched car " + std::string(kEnding[static_cast<int>(ending)]) +
                 " at x = " + std::to_string(car.position.x) + " without a finish volume asking for the window; the " +
                 (launchedRoulette_ ? "roulette" : "needle game") + " ends with the reward " + std::to_string(coinReward));
    // The reward reached so far; with none, the small reward of the fallback volume.
    if (coinReward <= 0) coinReward = FinishSave::FallbackReward;
    // The roulette's own ending keeps its camera; the needle's brings the race view back.
    ShowFinalWindow(!launchedRoulette_, false, false);
}

// Each flag is lowered before its work is done, so a request raised anew by that work is kept and
// not wiped. The general flag comes first, because it puts away the reward games before one of the
// result windows opens.
void FinishUI::ServeRequests() {
    if (showFinalWind) {
        showFinalWind = false;
        if (returnCameraToGameplay && cameraSoftMove) cameraSoftMove->PlayCameraReturnGameplay();
        menusRequested.Emit(false, false, true, false);
        SetActive(levelMultiplier, false);
        SetActive(levelRoulette, false);
    }
    // This window and the next stand in front of the level-complete window: when they are done,
    // ContinueAfterGetCar raises showFinalWindow, and the last block serves it.
    if (showFinalWindowAfterOpponentRace) {
        showFinalWindowAfterOpponentRace = false;
        if (carOpponentWindow) carOpponentWindow->OpenWindow(true);
        else Log::Error("Component 'CarOpponentWindow' is null");
    }
    if (showFinalWindowSaveTestDriveCar) {
        showFinalWindowSaveTestDriveCar = false;
        if (tryNewCarSaving) tryNewCarSaving->OpenWindow();
        else Log::Error("Component 'TryNewCarSaving' is null");
    }
    if (showFinalWindow) {
        showFinalWindow = false;
        // One level-complete window per race: a second volume's request must not add the bonus again.
        if (!levelCompleteOpened_) OpenLevelComplete();
    }
}

// Call it at the end of each normal race, before a volume or reward game sets its reward, since it
// clears coinReward. FinishSave relies on that zero to see that no reward has been set.
void FinishUI::SetWindow(bool victory, bool usingRoulette) {
    if (interstitialLogic) interstitialLogic->ResetCooldown();
    coinReward = 0;
    // These two guards limit a race to one level-complete window and one payout, so they may fall
    // only when a new result begins.
    levelCompleteOpened_ = false;
    payoutStarted_ = false;
    holdingRequest_ = false;
    launchedCarMoved_ = false;
    holdingSeconds_ = 0;
    rewardGameCharged_ = rouletteCharged_ = false;
    launchedCarWatch_.Disarm();
    // A routine left from the last result would act on this one: a late ShowRetryLater, for
    // example, would bring up the retry button after a win.
    StopRoutine(offerRoutine_);
    StopRoutine(noThanksRoutine_);
    StopRoutine(retryRoutine_);
    timerSoftSubstraction = 0;
    SetActive(levelMultiplier, false);
    SetActive(levelRoulette, false);
    SetActive(levelComplete, false);
    SetActive(levelFilled, false);
    HideProgressionWindows();
    SetActive(boxPrize, false);
    if (victory) {
        if (usingRoulette) {
            // The window object is switched on before its game is set up; the needle game below
            // keeps the same order.
            SetActive(levelRoulette, true);
            if (touchToGo) touchToGo->Init();
        } else {
            SetActive(levelMultiplier, true);
            if (multiplierTouch) multiplierTouch->Init();
        }
    } else {
        SetActive(levelComplete, false);
        SetActive(buttonRetry, false);
        // On the opponent level, a loss without a stored test drive opens the car window in place
        // of the fail window. The fail window then waits for ContinueAfterTestDrive.
        if (GlobalVariables::levelOfGame == CarOpponentWindow::kLevel &&
            SettingsStore::GetInt(CarOpponentWindow::kTestDriveKey) <= 0) {
            if (carOpponentWindow) carOpponentWindow->OpenWindow(false);
            else Log::Error("Component 'CarOpponentWindow' is null");
        } else {
            SetActive(levelFilled, true);
            retryRoutine_ = StartRoutine(ShowRetryLater());
        }
    }
    rewardedIsProcess = false;
    rewardIsCollected = false;
    // This is the gate for button presses: the first accepted press lowers it, and a new result or
    // a failed ad raises it again.
    init = true;
    returnCameraToGameplay = true;
    setBonusLevel = false;
    showBoxPrize = false;
    isBonusGame = false;
}

// Shows the result of a bonus level, with no reward game, car bonus or ad offer, so only the plain
// button is active. levelCompleteOpened_ goes up at once, which makes ServeRequests ignore a later
// request for the normal window.
void FinishUI::SetFinishBonus() {
    // The pickups have to be read before softCurrency2 is cleared below, or the reward would be
    // zero.
    coinReward = GlobalVariables::softCurrency2 * kBonusCoinsPerPickup;
    levelCompleteOpened_ = true;
    payoutStarted_ = false;
    holdingRequest_ = false;
    GlobalVariables::softCurrency2 = 0;
    SetActive(levelMultiplier, false);
    SetActive(levelRoulette, false);
    SetActive(levelComplete, true);
    SetActive(levelFilled, false);
    HideProgressionWindows();
    SetActive(buttonNoThanks, false);
    SetActive(buttonNext, true);
    SetActive(buttonMultiply, false);
    if (title) title->SetText(Localized([](const SystemLocalization& t) { return t.GetKeyLevelBonusComplete(); },
                                           "Bonus Level Complete"));
    if (rewardCollected) rewardCollected->SetText("+" + std::to_string(coinReward));
    rewardedIsProcess = false;
    rewardIsCollected = false;
    init = true;
    // Tells Payout to leave the level number as it is and to go straight to the menu.
    isBonusGame = true;
}

// Replaces the reward instead of adding to it, so the last call counts: a base of 350 stores 700.
void FinishUI::SetReward(int32_t rewardForWin) { coinReward = 2 * rewardForWin; }

// Opens nothing by itself. It can be called from a physics callback without the screen, because
// the instance's Update picks the flags up. The three arguments are stored for later steps: the
// camera for ServeRequests, the box and the bonus level for the window and the payout.
void FinishUI::ShowFinalWindow(bool returnCamera, bool isBonusLevel, bool showBox) {
    const int32_t level = GlobalVariables::levelOfGame;
    // The opponent level is tested first. Of the others, an even level that is not a multiple of
    // five takes the car-saving window if an offer is ready and the lent-car setting is not zero;
    // level 10, for example, fails the test and gets the normal window.
    if (level == CarOpponentWindow::kLevel) {
        showFinalWindowAfterOpponentRace = true;
    } else if (level != 1 && level % 2 == 0 && level % 5 != 0 && TryNewCar::offerReady &&
               SettingsStore::GetInt(TryNewCar::kLentKey) != 0) {
        showFinalWindowSaveTestDriveCar = true;
    } else {
        showFinalWindow = true;
    }
    returnCameraToGameplay = returnCamera;
    setBonusLevel = isBonusLevel;
    showBoxPrize = showBox;
    // Goes up together with one of the window flags. Update decides by this flag whether to hold
    // the request, so a window flag raised alone, as in ContinueAfterGetCar, does not start a
    // hold.
    showFinalWind = true;
}

void FinishUI::HideMultiplierWindow() {
    menusRequested.Emit(false, false, false, false);
}

void FinishUI::HideRouletteWindow() { HideMultiplierWindow(); }

// SetWindow kept the fail window closed for the car offer, so it opens here with its retry button
// at once, without the usual delay.
void FinishUI::ContinueAfterTestDrive() {
    SetActive(levelFilled, true);
    SetActive(buttonRetry, true);
}

// Goes through the flag instead of opening the window directly, so the once-per-race check in
// ServeRequests still applies.
void FinishUI::ContinueAfterGetCar() { showFinalWindow = true; }

void FinishUI::OpenLevelComplete() {
    const int32_t level = GlobalVariables::levelOfGame;
    levelCompleteOpened_ = true;
    SetActive(levelComplete, true);
    if (showBoxPrize) SetActive(boxPrize, true);
    // Changes the reward in place, so a second pass would add a bonus on top of the bonus. It must
    // come before the reward text and ShowOffer, which both print the raised amount.
    coinReward = WithCarBonus(coinReward);
    if (title) title->SetText(LevelCompleteText(level));
    if (rewardCollected) rewardCollected->SetText("+" + std::to_string(coinReward));

    const std::string collect = CollectText();
    // The first step is shown here without a wait; OfferCountdown goes on from the second.
    ShowOffer(kOffer[0], collect);
    // A small starting size for the pulse. When the timer is set below, Update replaces it with
    // values from the curve.
    SetPulse(0.1f);
    SetActive(buttonNoThanks, false);
    // Runs on opening, not on payment, so the milestone counts even if the player never presses a
    // button.
    SendLevelCompleteMilestone(level);

    // Level 1 offers only the plain reward. From then on the ad button comes first, and the way to
    // decline it appears after a delay.
    if (level == 1) {
        SetActive(buttonNext, true);
        SetActive(buttonMultiply, false);
    } else {
        SetActive(buttonNext, false);
        SetActive(buttonMultiply, true);
        // Two countdowns side by side would overwrite each other's factor, so an old one is
        // stopped before a new one starts.
        StopRoutine(offerRoutine_);
        StopRoutine(noThanksRoutine_);
        offerRoutine_ = StartRoutine(OfferCountdown());
        noThanksRoutine_ = StartRoutine(NoThanksLater());
        timerSoftSubstraction = kPulseSeconds;
        if (buttonScalerAnimation) buttonScalerAnimation->playAnimation = true;
    }
    PlaySound(&SoundSystem::SoundPlayWin);
}

// The result -1 marks a body that is not in the table; WithCarBonus then returns the reward
// unchanged.
int FinishUI::CarBonusArrayIndex(int group, int product) {
    const CarBonusRow* row = CarBonusRowOf(group, product);
    return row ? row->arrayIndex : -1;
}

// Outside levels 0 to 9, or for an unlisted body, the factor is 0, so the bonus is nothing and no
// array element is read.
float FinishUI::CarBonusFactor(int group, int product, int level) {
    const CarBonusRow* row = CarBonusRowOf(group, product);
    if (!row || level < 0 || level >= static_cast<int>(row->factors.size())) return 0;
    return row->factors[static_cast<size_t>(level)];
}

// Only the bonus part is truncated: group 0, product 0 at level 1 has factor 0.15, so a reward of
// 10 gains 1.5, cut to 1, and becomes 11. At level 0 the fallback reward of 5 gains 0.5, cut to 0,
// and stays 5.
int32_t FinishUI::WithCarBonus(int32_t reward) {
    const int group = GlobalVariables::currentSkinGroupCar, product = GlobalVariables::currentSkinCar;
    if (CarBonusArrayIndex(group, product) < 0) return reward;
    // The selected body's own level in its own group: premium and prize-room bodies once read
    // the basic bodies' levels at the row's array index.
    const int level = SettingShopCustomize::GetUpgradeLevel(0, group, product);
    // Single precision, truncated toward zero.
    return reward + static_cast<int32_t>(static_cast<float>(reward) * CarBonusFactor(group, product, level));
}

// The amount is a preview: factor 3 and reward 40 show 120, the same product that RewardedComplete
// later pays. The tags set the label at half size above the amount, with a sprite after it.
std::string FinishUI::OfferText(const std::string& collectText, int32_t factor, int32_t reward) {
    return "<size=50%>" + collectText + "<size=100%>\n" + std::to_string(factor * reward) + "<sprite=0>";
}

// Sends each milestone once and in order. The setting holds the next level to report: the first
// milestone needs it to be absent, and a later one needs it to equal the level just won, so
// repeating a level sends nothing.
void FinishUI::SendLevelCompleteMilestone(int32_t level) {
    const bool due = level == kFirstMilestone ? !SettingsStore::HasKey(kLevelCompleteStepKey)
                                              : level > kFirstMilestone && level <= kLastMilestone &&
                                                    level % kMilestoneStep == 0 &&
                                                    SettingsStore::HasKey(kLevelCompleteStepKey) &&
                                                    SettingsStore::GetInt(kLevelCompleteStepKey) == level;
    if (!due) return;
    const std::string name = "level_complete_" + std::to_string(level);
    AttributionService::SendEvent(name, {{"Level_Complete", name}});
    // Written after the event as the next level to report. After the last milestone it points
    // beyond kLastMilestone, where the range check lets nothing more through.
    SettingsStore::SetInt(kLevelCompleteStepKey, level + kMilestoneStep);
}

// Takes the sound as a member function pointer, so one lookup serves them all; without a world or
// a sound system the call is silent.
void FinishUI::PlaySound(void (SoundSystem::*play)()) {
    World* world = World::Current();
    if (auto* sounds = world ? world->FindObjectOfType<SoundSystem>(true) : nullptr) (sounds->*play)();
}

void FinishUI::ShowOffer(const OfferStep& step, const std::string& collectText) {
    // The factor is stored with the text that shows it. The payment reads this field when the ad
    // completes, so the step in force at that moment counts, not the one at the press.
    multyplyFactorValue = step.factor;
    if (rewardAfterMulty) rewardAfterMulty->SetText(OfferText(collectText, step.factor, coinReward));
    if (multyplyFactor) {
        multyplyFactor->SetText(std::to_string(step.factor) + "x");
        multyplyFactor->fontSize = step.fontSize;
    }
}

void FinishUI::SetPulse(float amplitude) {
    if (!buttonScalerAnimation) return;
    buttonScalerAnimation->xMultiplyer = amplitude;
    buttonScalerAnimation->yMultiplyer = amplitude;
}

void FinishUI::HideProgressionWindows() {
    SetActive(gift, false);
    SetActive(levelBonus, false);
}

Routine FinishUI::ShowRetryLater() {
    co_await Wait::Seconds{kRetryDelay};
    SetActive(buttonRetry, true);
}

// Step 0 is already on the button, so the loop starts at 1 and first waits out the seconds of the
// step before. Nothing follows the last step, which stays until the offer is taken or the screen
// is reset.
Routine FinishUI::OfferCountdown() {
    const std::string collect = CollectText();
    for (size_t i = 1; i < kOffer.size(); ++i) {
        co_await Wait::Seconds{kOffer[i - 1].seconds};
        ShowOffer(kOffer[i], collect);
    }
}

Routine FinishUI::NoThanksLater() {
    co_await Wait::Seconds{kNoThanksDelay};
    // While an ad is in progress the decline button stays hidden; RewardedFailed brings it back if
    // the ad gives nothing.
    if (!rewardedIsProcess) SetActive(buttonNoThanks, true);
}

// Only the first press starts the payout. Later presses still give the vibration and the sound.
void FinishUI::TapToNext() {
    if (init) {
        StartPayout();
        init = false;
    }
    Haptics::Selection();
    PlaySound(&SoundSystem::SoundPlayCollect);
}

void FinishUI::MultiplyAndNext() {
    // With no ad ready the press is ignored before init is touched, so the offer can still be
    // declined or tried again.
    if (!AdMediator::RewardedIsReady() || !AdMediator::Instance) return;
    if (init) {
        // Keeps NoThanksLater from bringing up the decline button while the ad is running.
        rewardedIsProcess = true;
        AdMediator::Instance->ShowRewardedAd("FinishUI");
        init = false;
    }
    Haptics::Selection();
    PlaySound(&SoundSystem::SoundPlayCollect);
}

// A loss pays nothing and leaves the level number alone, so the same level is played again.
// Without an ad mediator the menu follows directly.
void FinishUI::TapToRestart() {
    if (init) {
        if (AdMediator::Instance) AdMediator::Instance->ShowInterstitial("FailLevel");
        menuRequested.Emit();
        init = false;
    }
    Haptics::Selection();
}

void FinishUI::RewardedComplete() {
    // The decline has paid already: a success reported after the video's close pays nothing more.
    if (payoutStarted_) return;
    // Makes RewardedFailed return early, so a failure reported after the success cannot reopen the
    // buttons.
    rewardIsCollected = true;
    SetActive(buttonMultiply, false);
    SetActive(buttonNoThanks, false);
    // The offer stops where the video paid.
    StopRoutine(offerRoutine_);
    // Has to come before the payout, which pays whatever coinReward holds: 40 at factor 3 becomes
    // 120.
    coinReward *= multyplyFactorValue;
    if (rewardCollected) rewardCollected->SetText("+" + std::to_string(coinReward));
    StartPayout();
}

// Undoes what MultiplyAndNext did: the press gate opens again, and the player may retry the ad or
// decline it.
void FinishUI::RewardedFailed() {
    if (rewardIsCollected) return;
    init = true;
    rewardedIsProcess = false;
    SetActive(buttonNoThanks, true);
}

void FinishUI::StartPayout() {
    // One payout per race, whichever button or video asks for it.
    if (payoutStarted_) return;
    // Raised before the routine starts, because the coins are added only 2 seconds into it and
    // another request may come in between.
    payoutStarted_ = true;
    StartRoutine(Payout());
}

void FinishUI::PayAndAdvance(bool advanceLevel) {
    // Has to go up before the balance changes, since CurrencyCounter checks it in the frame in
    // which it sees the new amount.
    CurrencyCounter::useSound = true;
    GlobalVariables::CurrencyAdd(coinReward, Types::TypeCurrency::soft1, false);
    GlobalVariables::SaveCurrency();
    if (showBoxPrize) {
        if (collectionWindows) collectionWindows->AddBoxes(1);
        else Log::Error("Component 'CollectionWindow' is null");
    }
    if (advanceLevel) {
        GlobalVariables::levelOfGame += 1;
        GlobalVariables::SaveLevel();
    }
    // The coins and the level they pay for reach the disk together: a game ended between two commits
    // would come back with the coins and the same level to win again.
    SettingsStore::Save();
}

// A scene without a gift window counts as having no gift ready, so Payout may use gift unchecked
// once this was true.
bool FinishUI::GiftIsReady() {
    return gift && gift->giftIsReady;
}

// Runs on a fixed timeline: 2 seconds of flying coins, the payment, 1.5 seconds for the balance to
// count up, then the rating prompt or an interstitial. After that comes one ending only: the menu
// for a bonus level, the gift, the bonus offer, or the menu after one more second.
Routine FinishUI::Payout() {
    if (coinParticle) coinParticle->Play();
    // Started beside this routine with the same 2 seconds as the wait below, so the balance rises
    // once the coins have arrived.
    StartRoutine(FlyCoins(2));
    co_await Wait::Seconds{2};

    // The level the coins were won on: the interstitial is chosen for it after the counter moved on.
    const int32_t level = GlobalVariables::levelOfGame;
    // The level moves on with the coins, also when the gift window follows (it is told so); a
    // bonus level keeps it.
    const bool giftReady = !isBonusGame && GiftIsReady();
    // From here on levelOfGame is the next level, except after a bonus game, so code below that
    // means the level just won must use the local copy.
    PayAndAdvance(!isBonusGame);
    // Leaves the count time to end before something covers it: at its default speed
    // CurrencyCounter needs about 0.67 s.
    co_await Wait::Seconds{1.5f};

    // After level 1 the rating prompt takes the place of the interstitial, unless the first-screen
    // mode is "inter".
    if (level == 1 && ABTesting::firstScreenMode != "inter") {
        RatingPrompt::Request();
    } else if (AdMediator::Instance) {
        AdMediator::Instance->ShowInterstitial("LevelComplete");
    }

    if (isBonusGame) {
        menuRequested.Emit();
        co_return;
    }
    if (giftReady) {
        SetActive(levelComplete, false);
        SetActive(gift, true);
        gift->advanceLevel = false;
        // A bonus level won in the same race is passed on to the gift; its bonusOfferRequested
        // signal opens the bonus window through ListenToGift.
        gift->ShowGift(setBonusLevel);
        co_return;
    }
    // Without a bonus window the error is logged and the routine falls through to the menu, so the
    // player is not left on this screen.
    if (setBonusLevel) {
        if (levelBonus) {
            SetActive(levelComplete, false);
            SetActive(levelBonus, true);
            levelBonus->ShowGift();
            co_return;
        }
        Log::Error("Component 'LevelBonus' is null");
    }
    co_await Wait::Seconds{1};
    menuRequested.Emit();
}

// Purely visual: it changes no balance, and without coins or a target it ends at once while Payout
// keeps its own timing.
Routine FinishUI::FlyCoins(float seconds) {
    if (flyingCoins.empty() || !flyingCoinsTarget) co_return;
    // Where each coin is and where the balance is, in canvas units: the coins move by the
    // difference, whatever their anchors.
    auto centre = [](const RectTransform* r) {
        // The centre is first found in the element's own space and then brought into canvas space,
        // so coins and target can be compared even under different parents.
        const Vector2 c = r->rect().center();
        const Vector3 p = r->toCanvas().MultiplyPoint(Vector3(c.x, c.y, 0));
        return Vector2(p.x, p.y);
    };
    const Vector2 to = centre(flyingCoinsTarget);
    std::vector<Vector2> from, delta;
    for (RectTransform* coin : flyingCoins) {
        // A null coin still gets an entry, so from, delta and flyingCoins share one index.
        from.push_back(coin ? coin->anchoredPosition : Vector2());
        delta.push_back(coin ? to - centre(coin) : Vector2());
        SetActive(coin, true);
    }
    // Each coin leaves a little after the one before and lands before the coins are paid.
    const float stagger = seconds * 0.4f / static_cast<float>(flyingCoins.size());
    // For 2 seconds and 8 coins the stagger is 0.1 s and the flight 1 s: the last coin leaves at
    // 0.7 s and lands at 1.7 s. With any number of coins the last lands before nine tenths of the
    // time.
    const float flight = seconds * 0.5f;
    for (float t = 0; t < seconds; t += Time::deltaTime) {
        for (size_t i = 0; i < flyingCoins.size(); ++i) {
            RectTransform* coin = flyingCoins[i];
            if (!coin) continue;
            // Before a coin's turn the value is negative and clamps to 0, which keeps it at its
            // starting place; after landing it stays at 1.
            float s = Mathf::Clamp01((t - stagger * static_cast<float>(i)) / flight);
            // Eases in and out between exactly 0 and 1: a quarter of the flight time covers about
            // 0.16 of the way.
            float eased = s * s * (3 - 2 * s);
            // An arc: up and over, then down onto the balance.
            Vector2 p = from[i] + delta[i] * eased;
            // The term 4 * s * (1 - s) is 0 at both ends and 1 halfway, so the arc lifts the coin
            // by 220 units at most and does not shift its start or landing.
            p.y += 220 * 4 * s * (1 - s);
            coin->anchoredPosition = p;
            if (s >= 1) SetActive(coin, false);
        }
        co_await Wait::Frames{1};
    }
    // Puts the coins back for the next payout, which reads its start positions from them. It also
    // hides a coin whose landing was skipped because a long frame ended the loop.
    for (size_t i = 0; i < flyingCoins.size(); ++i) {
        if (!flyingCoins[i]) continue;
        flyingCoins[i]->anchoredPosition = from[i];
        SetActive(flyingCoins[i], false);
    }
}

void FinishUI::SetActive(GameObject* object, bool active) {
    // Null and destroyed objects are passed over, so callers can hand in optional links unchecked.
    if (object && !object->IsDestroyed()) object->SetActive(active);
}

void FinishUI::SetActive(Component* component, bool active) {
    if (component) SetActive(component->gameObject(), active);
}
