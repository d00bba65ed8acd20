/*
 * Runs the game as a separate process and talks to it in JSON commands, mostly "ads", which both
 * reports and changes how the ad service behaves. The other commands step the game's time, call
 * component methods, tap objects and read back events, stored values and the log. A test usually
 * waits for a rewarded video, drains the events so far, shows an ad and compares what the game
 * recorded. Each test ends by checking that the process exits with 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_process.h"

using nlohmann::json;

namespace {

// The real game with its ad stand-in, driven through the "ads" command.
class AdsDriverCommandTest : public ::testing::Test {
protected:
    // Each test gets a game and a data folder of its own. Ads last three seconds, which is why a
    // step of 3.2 below is enough to finish one.
    AdsDriverCommandTest() : game_(MakeTempDir(), {"--ad-seconds", "3"}) {}

    // Without an argument the command changes nothing and just returns the state. The parameter is
    // a copy, so adding "cmd" does not touch the caller's object.
    json Ads(json command = json::object()) {
        command["cmd"] = "ads";
        return game_.Send(command);
    }
    void Step(double seconds) { game_.Send({{"cmd", "step"}, {"seconds", seconds}}); }
    // Steps until the rewarded video is loaded (the service starts with the main scene).
    void WaitForRewarded() {
        // At most 40 steps of 0.25, ten seconds of game time; if the video is still not loaded,
        // the check below fails and prints the state.
        for (int i = 0; i < 40 && Ads()["rewarded"] != "loaded"; ++i) Step(0.25);
        ASSERT_EQ(Ads()["rewarded"], "loaded") << Ads().dump();
    }
    // Returns the ids that begin with "Ads:", in order. The events command gives only what came
    // since the last call, so calling this and ignoring the result empties the sink for the next
    // check.
    std::vector<std::string> AdsEvents() {
        std::vector<std::string> ids;
        const json answer = game_.Send({{"cmd", "events"}, {"sink", "design"}});
        for (const auto& e : answer["events"]) {
            const std::string id = e["id"];
            if (id.rfind("Ads:", 0) == 0) ids.push_back(id);
        }
        return ids;
    }
    json Call(const std::string& component, const std::string& method, json args = json::array()) {
        return game_.Send({{"cmd", "call"}, {"component", component}, {"method", method}, {"args", args}});
    }

    DriverProcess game_;
};

TEST_F(AdsDriverCommandTest, TellsAndSetsTheStandInsBehaviour) {
    WaitForRewarded();
    json state = Ads();
    EXPECT_EQ(state["next"], "reward");
    EXPECT_TRUE(state["onScreen"].is_null());
    EXPECT_EQ(state["fill"], json({{"rewarded", "loaded"}, {"interstitial", "loaded"}}));

    // Two settings in one command; the answer already holds the new state.
    json set = Ads({{"interstitial", "empty"}, {"next", "close"}});
    ASSERT_TRUE(set["ok"]) << set.dump();
    EXPECT_EQ(set["fill"]["interstitial"], "empty");
    EXPECT_EQ(set["next"], "close");

    struct Case {
        json command;
        const char* mentions;
    };
    // The first two cases use a word the key does not accept, the third a value that is not text.
    // The error must name the key each time.
    const Case cases[] = {{{{"rewarded", "full"}}, "'rewarded' must be"},
                          {{{"next", "later"}}, "'next' must be"},
                          {{{"next", 3}}, "'next' must be"}};
    for (const Case& c : cases) {
        json answer = Ads(c.command);
        EXPECT_EQ(answer["ok"], false) << answer.dump();
        EXPECT_NE(answer["error"].get<std::string>().find(c.mentions), std::string::npos) << answer.dump();
    }
    // A refused command changes nothing.
    EXPECT_EQ(Ads()["next"], "close");
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

TEST_F(AdsDriverCommandTest, ARewardedVideoThatPaysAndOneClosedEarly) {
    WaitForRewarded();
    // Discards what the game sent while starting, so that the list below holds the events of this
    // ad alone.
    AdsEvents();
    ASSERT_TRUE(Call("AdMediator", "ShowRewardedAd", {"FinishUI"})["ok"]);
    Step(0.1);
    json state = Ads();
    ASSERT_TRUE(state["onScreen"].is_object()) << state.dump();
    EXPECT_EQ(state["onScreen"]["format"], "rewarded");
    EXPECT_EQ(game_.Send({{"cmd", "object"}, {"path", "Ads/AdOverlay/Screen"}})["active"], true);
    // It ends by itself after its length, paying.
    Step(3.2);
    EXPECT_TRUE(Ads()["onScreen"].is_null());
    EXPECT_EQ(AdsEvents(), std::vector<std::string>{"Ads:Rewarded:Multy"});
    EXPECT_EQ(game_.Send({{"cmd", "store"}, {"key", "AdsCount"}})["value"], 1);

    // The player closes the next one at once: no reward.
    WaitForRewarded();
    ASSERT_TRUE(Call("AdMediator", "ShowRewardedAd", {"FinishUI"})["ok"]);
    Step(0.5);
    // The ad has run for half a second of its three when the close button is tapped through the
    // real interface.
    json tap = game_.Send({{"cmd", "tap"}, {"path", "Ads/AdOverlay/Screen/Close"}});
    ASSERT_TRUE(tap["ok"]) << tap.dump();
    Step(0.2);
    EXPECT_TRUE(Ads()["onScreen"].is_null());
    EXPECT_TRUE(AdsEvents().empty());
    // Still 1: the ad closed early is not counted and sent no event either.
    EXPECT_EQ(game_.Send({{"cmd", "store"}, {"key", "AdsCount"}})["value"], 1);
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

TEST_F(AdsDriverCommandTest, AnInterstitialAfterTheCooldownAndADisplayFailure) {
    WaitForRewarded();
    AdsEvents();
    ASSERT_TRUE(Call("InterstitialLogic", "ResetCooldown")["ok"]);
    ASSERT_TRUE(Call("AdMediator", "ShowInterstitial", {"FailLevel"})["ok"]);
    Step(0.1);
    EXPECT_EQ(Ads()["onScreen"]["format"], "interstitial");
    // The sink was emptied above, so both events were sent after that point, the one for the
    // launch ahead of the one for this request.
    EXPECT_EQ(AdsEvents(), (std::vector<std::string>{"Ads:Interstitial:TechLaunch", "Ads:Interstitial:FailLevel"}));
    Step(3.2);
    EXPECT_TRUE(Ads()["onScreen"].is_null());

    Ads({{"next", "fail"}});
    // Setting the outcome to fail affects showing, not loading, so the video still becomes ready.
    WaitForRewarded();
    ASSERT_TRUE(Call("AdMediator", "ShowRewardedAd", {"FinishUI"})["ok"]);
    Step(0.1);
    EXPECT_TRUE(Ads()["onScreen"].is_null());
    json log = game_.Send({{"cmd", "log"}});
    EXPECT_NE(log.dump().find("Rewarded ad failed to display with error code: -4205"), std::string::npos);
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

}  // namespace
