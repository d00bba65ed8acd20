/*
 * Checks the menu's windows from the outside: JSON commands go to a DriverProcess, and the JSON
 * that comes back is compared with what a player should see. A test first calls ReachMenu, then
 * taps objects by their scene path, steps the game so animations can run, and reads the result
 * through Object, the store, the log or a file. State that must outlive a launch is checked by
 * ending one process with Finish and starting another on the same temporary directory. ReachMenu
 * and Tap hold fatal assertions, which leave just the helper itself, so the tests wrap them in
 * ASSERT_NO_FATAL_FAILURE to stop as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "driver_process.h"

using nlohmann::json;

namespace {

// Scene paths used as prefixes: children are reached by appending to them, so a parent renamed in
// the scene breaks each path built on it.
constexpr const char* kMenu = "MenuCanvas/SafeArea/MainMenu";
constexpr const char* kSettings = "MenuCanvas/SafeArea/SettingsWindow";
constexpr const char* kMap = "MenuCanvas/SafeArea/AllLevelWindow";
constexpr const char* kContent = "MenuCanvas/SafeArea/AllLevelWindow/Card/Viewport/Content";

// Waits for the main menu to have faded in, so its buttons take taps.
void ReachMenu(DriverProcess& game) {
    // The answer's ok tells whether alpha reached 1 within the timeout of 30; without this
    // assertion a menu that failed to appear would show up later as a puzzling tap failure.
    json menu = game.Send({{"cmd", "wait"}, {"path", kMenu}, {"component", "CanvasGroup"}, {"field", "alpha"},
                           {"equals", 1}, {"timeout", 30}});
    ASSERT_TRUE(menu["ok"]) << menu.dump();
    game.Send({{"cmd", "step"}, {"seconds", 0.5}});
}

// Returns the whole answer unchecked, and callers pick alpha, active, text or rect from it. A
// field that is absent reads as null, which fails a comparison, while get<float>() on it throws.
json Object(DriverProcess& game, const std::string& path) { return game.Send({{"cmd", "object"}, {"path", path}}); }

// Demands that the tap was taken, not just that it was sent. Where a refused tap is the expected
// result, the command is sent directly instead.
void Tap(DriverProcess& game, const std::string& path) {
    json tap = game.Send({{"cmd", "tap"}, {"path", path}});
    ASSERT_TRUE(tap["took"]) << path << ": " << tap.dump();
}

// Taps the button, lets the window animate and says whether it ended up shown.
float AlphaAfter(DriverProcess& game, const std::string& window, float seconds) {
    // Time is stepped before the reading, so the caller must already have sent the tap. With 0
    // seconds this reads the present state, which gives a baseline before a tap. Callers compare
    // with exactly 0 or 1, so the time given must cover the whole animation.
    game.Send({{"cmd", "step"}, {"seconds", seconds}});
    return Object(game, window)["alpha"].get<float>();
}

bool LogHas(DriverProcess& game, const std::string& text) {
    // The array is copied out of the temporary answer before the loop. Looping straight over the
    // subscripted temporary would leave the range referring to a destroyed object.
    const json lines = game.Send({{"cmd", "log"}})["lines"];
    for (const json& line : lines)
        if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// Two launches share one directory: the first changes the sound switch, the second must find it
// changed.
TEST(MenuWindows, SettingsButtonOpensTheWindowItsSwitchesActAndItsCloseButtonClosesIt) {
    const std::string dir = MakeTempDir();
    {
        DriverProcess game(dir);
        ASSERT_NO_FATAL_FAILURE(ReachMenu(game));
        // Baseline before the tap: without it, a window that was open from the start would pass
        // the next check.
        EXPECT_EQ(AlphaAfter(game, kSettings, 0), 0.0f);
        ASSERT_NO_FATAL_FAILURE(Tap(game, std::string(kMenu) + "/Buttons/Settings"));
        EXPECT_EQ(AlphaAfter(game, kSettings, 1), 1.0f);
        // Outside a consent region the privacy area can be neither seen nor touched.
        json privacy = Object(game, std::string(kSettings) + "/Card/Privacy/ManagePrivacy");
        EXPECT_EQ(privacy["alpha"], 0.0) << privacy.dump();
        // Sent without the Tap helper, because here took has to be false.
        EXPECT_FALSE(game.Send({{"cmd", "tap"}, {"path", std::string(kSettings) + "/Card/Privacy/ManagePrivacy"}})["took"]);

        // One tap on a fresh directory switches the sound off, and this must show in three places:
        // the stored value, the two switch pictures, and the music source itself.
        ASSERT_NO_FATAL_FAILURE(Tap(game, std::string(kSettings) + "/Card/Sound"));
        EXPECT_EQ(game.Send({{"cmd", "store"}, {"key", "isSound"}})["value"], 0);
        EXPECT_EQ(Object(game, std::string(kSettings) + "/Card/Sound/Off")["active"], true);
        EXPECT_EQ(Object(game, std::string(kSettings) + "/Card/Sound/On")["active"], false);
        // The music gets two frames to follow the switch before its loudness is read.
        game.Send({{"cmd", "step"}, {"frames", 2}});
        const json music = Object(game, "Audio/Music");
        // Using operator[] with a missing key on a const json is undefined behaviour, so the key
        // is asserted before the loop below reads it.
        ASSERT_TRUE(music.contains("audio")) << music.dump();
        for (const json& source : music["audio"]) EXPECT_EQ(source["heard"], 0.0) << source.dump();

        // Headless, the page is only asked for, in the log.
        game.Send({{"cmd", "log"}});
        ASSERT_NO_FATAL_FAILURE(Tap(game, std::string(kSettings) + "/Card/PrivacyPolicy"));
        EXPECT_TRUE(LogHas(game, "would open https://"));

        ASSERT_NO_FATAL_FAILURE(Tap(game, std::string(kSettings) + "/Card/Close"));
        EXPECT_EQ(AlphaAfter(game, kSettings, 1), 0.0f);
        // The process is finished inside its own scope, so the next launch does not share the
        // directory with a running game.
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    {
        // The switch holds at the next launch.
        DriverProcess game(dir);
        ASSERT_NO_FATAL_FAILURE(ReachMenu(game));
        // The store held the number 0, while the component loaded from it reports the boolean
        // false; both forms have to agree after a restart.
        EXPECT_EQ(game.Get("SettingsGame", "isSound"), false);
        EXPECT_EQ(Object(game, std::string(kSettings) + "/Card/Sound/Off")["active"], true);
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
}

TEST(MenuWindows, InAConsentRegionTheConsentDialogKeepsTheChoiceAcrossLaunches) {
    const std::string dir = MakeTempDir();
    {
        // The flag is what separates this launch from the settings test, where the same privacy
        // area is expected at alpha 0.
        DriverProcess game(dir, {"--ad-consent-region"});
        ASSERT_NO_FATAL_FAILURE(ReachMenu(game));
        ASSERT_NO_FATAL_FAILURE(Tap(game, std::string(kMenu) + "/Buttons/Settings"));
        game.Send({{"cmd", "step"}, {"seconds", 1}});
        EXPECT_EQ(Object(game, std::string(kSettings) + "/Card/Privacy/ManagePrivacy")["alpha"], 1.0);
        ASSERT_NO_FATAL_FAILURE(Tap(game, std::string(kSettings) + "/Card/Privacy/ManagePrivacy"));
        game.Send({{"cmd", "step"}, {"frames", 2}});
        EXPECT_EQ(Object(game, "Ads/ConsentDialog/Dialog")["active"], true);
        ASSERT_NO_FATAL_FAILURE(Tap(game, "Ads/ConsentDialog/Dialog/Card/Reject"));
        game.Send({{"cmd", "step"}, {"frames", 2}});
        EXPECT_EQ(Object(game, "Ads/ConsentDialog/Dialog")["active"], false);
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    {
        // The flag is a launch argument and must be given again; the earlier answer, by contrast,
        // has to come from the directory.
        DriverProcess game(dir, {"--ad-consent-region"});
        ASSERT_NO_FATAL_FAILURE(ReachMenu(game));
        ASSERT_NO_FATAL_FAILURE(Tap(game, std::string(kMenu) + "/Buttons/Settings"));
        game.Send({{"cmd", "step"}, {"seconds", 1}});
        ASSERT_NO_FATAL_FAILURE(Tap(game, std::string(kSettings) + "/Card/Privacy/ManagePrivacy"));
        game.Send({{"cmd", "step"}, {"frames", 2}});
        // Coming back shows what was chosen before, and a new answer replaces it.
        EXPECT_NE(Object(game, "Ads/ConsentDialog/Dialog/Card/Choice")["text"].get<std::string>().find("rejected"),
                  std::string::npos);
        ASSERT_NO_FATAL_FAILURE(Tap(game, "Ads/ConsentDialog/Dialog/Card/Accept"));
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    // Read after both processes have finished. The file must be appended to across launches: the
    // first adds "rejected ", the second "accepted ", and a launch that started the file afresh
    // would leave just the second. If the file cannot be opened, choices stays empty and the
    // comparison fails.
    std::ifstream events(std::filesystem::path(dir) / "ads-events.jsonl");
    std::string line, choices;
    while (std::getline(events, line))
        if (json event = json::parse(line); event["name"] == "ConsentChoice") choices += event["params"]["Choice"].get<std::string>() + " ";
    EXPECT_EQ(choices, "rejected accepted ");
}

// The first launch just seeds the store; the second one starts from those values, and the map is
// checked there.
TEST(MenuWindows, LevelMapShowsTheLevelsWorldByWorldScrollsAndCloses) {
    const std::string dir = MakeTempDir();
    {
        DriverProcess game(dir);
        ASSERT_NO_FATAL_FAILURE(ReachMenu(game));
        // A player on level 3 who won level 1 with two stars and skipped level 2 (no stars).
        game.Send({{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", 3}});
        game.Send({{"cmd", "store_set"}, {"key", "FirstGame"}, {"int", 1}});  // the map button is revealed
        // Entries are separated by colons and start at level 1: the leading 2 gives level 1 two
        // stars, and the 1 in twelfth place gives level 12 one star.
        game.Send({{"cmd", "store_set"}, {"key", "LevelStars"}, {"string", "2:0:0:0:0:0:0:0:0:0:0:1:0:0:0"}});
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    DriverProcess game(dir);
    ASSERT_NO_FATAL_FAILURE(ReachMenu(game));
    ASSERT_NO_FATAL_FAILURE(Tap(game, std::string(kMenu) + "/Buttons/AllLevel"));
    EXPECT_EQ(AlphaAfter(game, kMap, 1.5), 1.0f);
    EXPECT_EQ(Object(game, std::string(kMap) + "/Card/Title")["text"], "World - 1");
    // The counter counts levels won, not stars: level 1 has two stars but adds one. Level 3 is
    // open without a star and adds nothing.
    EXPECT_EQ(Object(game, std::string(kMap) + "/Card/Counter")["text"], "1 / 10");
    const std::string world1 = std::string(kContent) + "/World(1)";
    struct Face {
        const char* level;
        bool open;
    };
    // One level for each rule: 1 is open through its stars, 2 is locked without any although it
    // lies below the current level, 3 is open as the current level, and 4 is locked beyond it.
    for (Face face : {Face{"Level(1)", true}, Face{"Level(2)", false}, Face{"Level(3)", true}, Face{"Level(4)", false}}) {
        SCOPED_TRACE(face.level);
        EXPECT_EQ(Object(game, world1 + "/" + face.level + "/Opened")["active"], face.open);
        EXPECT_EQ(Object(game, world1 + "/" + face.level + "/Locked")["active"], !face.open);
    }
    // Level 12 of world 2 has a star, beyond the current level: open too.
    EXPECT_EQ(Object(game, std::string(kContent) + "/World(2)/Level(12)/Opened")["active"], true);

    // A drag upwards over the list brings world 2 past the middle; on release it stays in bounds.
    json rect = Object(game, kContent)["rect"];
    // The rect is x, y, width, height, with y growing downwards. With y 100 and height 600 the
    // drag would start at 680, 20 above the lower edge, and end at 280; x stays in the middle, so
    // the movement is purely vertical.
    const float x = rect[0].get<float>() + rect[2].get<float>() / 2;
    const float bottom = rect[1].get<float>() + rect[3].get<float>() - 20;
    json drag = game.Send({{"cmd", "drag"}, {"from", {x, bottom}}, {"to", {x, bottom - 400}}, {"seconds", 0.4}});
    ASSERT_TRUE(drag["ok"]) << drag.dump();
    // Gives the list time to settle after the release before the title is read.
    game.Send({{"cmd", "step"}, {"seconds", 0.5}});
    EXPECT_EQ(Object(game, std::string(kMap) + "/Card/Title")["text"], "World - 2");
    // World 2 has its own count, and level 12 is the one level won in it.
    EXPECT_EQ(Object(game, std::string(kMap) + "/Card/Counter")["text"], "1 / 10");
    // The wheel turned towards the player moves on to world 3, away from the player back again.
    game.Send({{"cmd", "wheel"}, {"y", -10}});
    game.Send({{"cmd", "step"}, {"frames", 3}});
    EXPECT_EQ(Object(game, std::string(kMap) + "/Card/Title")["text"], "World - 3");
    // The five turns have to cover both worlds back from world 3, with a frame after each so they
    // are not handled as one.
    for (int i = 0; i < 5; ++i) {
        game.Send({{"cmd", "wheel"}, {"y", 10}});
        game.Send({{"cmd", "step"}, {"frames", 1}});
    }
    EXPECT_EQ(Object(game, std::string(kMap) + "/Card/Title")["text"], "World - 1");

    ASSERT_NO_FATAL_FAILURE(Tap(game, std::string(kMap) + "/Card/Close"));
    EXPECT_EQ(AlphaAfter(game, kMap, 1), 0.0f);
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// One launch, every menu button in turn: its window opens to the end of its animation, takes
// touches, and its close button closes it again, with nothing written as an error on the way.
TEST(MenuWindows, EveryMenuButtonOpensItsWindowAndItsCloseButtonClosesIt) {
    const std::string dir = MakeTempDir();
    {
        DriverProcess game(dir);
        ASSERT_NO_FATAL_FAILURE(ReachMenu(game));
        // A player on level 3 with the garage, the map and the offline reward revealed.
        game.Send({{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", 3}});
        game.Send({{"cmd", "store_set"}, {"key", "FirstGame"}, {"int", 1}});
        game.Send({{"cmd", "store_set"}, {"key", "FirstShowBonus"}, {"int", 1}});
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    DriverProcess game(dir);
    ASSERT_NO_FATAL_FAILURE(ReachMenu(game));
    game.Send({{"cmd", "log"}});
    // The close field is a suffix appended to window, and button is a child of the menu's Buttons.
    // Two of the windows live under the main menu itself, the others beside it.
    struct Row {
        const char* button;
        std::string window, close;
    } rows[] = {
        {"Skins", "MenuCanvas/SafeArea/GarageWindow", "/Panel/Close"},
        {"Bonus", std::string(kMenu) + "/OfflineRewardWindow", "/Panel/Close"},
        {"AllLevel", kMap, "/Card/Close"},
        {"Offer", std::string(kMenu) + "/HongqiWindow", "/Panel/Close"},
        {"Settings", kSettings, "/Card/Close"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        // Each window must still be hidden when its turn comes, so a tap on an earlier button that
        // opened it too would be noticed.
        EXPECT_EQ(Object(game, r.window)["alpha"], 0.0);
        ASSERT_NO_FATAL_FAILURE(Tap(game, std::string(kMenu) + "/Buttons/" + r.button));
        // Waiting for interactable, not for a fixed time, lets windows animate at different
        // lengths. Alpha must then be exactly 1, so touches may not be accepted before the fade
        // has ended.
        EXPECT_TRUE(game.WaitFor(r.window, "CanvasGroup", "interactable", true, 5));
        EXPECT_EQ(Object(game, r.window)["alpha"], 1.0);
        // The target is compared, not took, so a touch that lands on some other object lying over
        // the close button fails.
        json tap = game.Send({{"cmd", "tap"}, {"path", r.window + r.close}});
        EXPECT_EQ(tap["target"], r.window + r.close) << tap.dump();
        EXPECT_TRUE(game.WaitFor(r.window, "CanvasGroup", "alpha", 0, 5));
        game.Send({{"cmd", "step"}, {"seconds", 1.5}});  // the queue's pause after a window
    }
    const json log = game.Send({{"cmd", "log"}});
    for (const json& line : log["lines"]) EXPECT_NE(line["level"], "error") << line.dump();
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

TEST(MenuWindows, RemindersAreScheduledOnceAndListedByTheDriver) {
    const std::string dir = MakeTempDir();
    json first;
    {
        DriverProcess game(dir);
        ASSERT_NO_FATAL_FAILURE(ReachMenu(game));
        first = game.Send({{"cmd", "notifications"}});
        // A fatal check, because the entries 0 to 3 are indexed below.
        ASSERT_EQ(first["pending"].size(), 4u) << first.dump();
        const long long now = first["now"];
        // The first reminder is due 24 * 3600 = 86400 seconds after it was scheduled. The
        // tolerance of 60 covers the time between scheduling and this query, so a difference of
        // 86370 still passes.
        EXPECT_NEAR(first["pending"][0]["firstDelivery"].get<long long>() - now, 24 * 3600, 60);
        EXPECT_EQ(first["pending"][0]["repeatSeconds"], 0);
        EXPECT_EQ(first["pending"][3]["repeatSeconds"], 3600);
        // Just the first 21 characters are compared, which is exactly this phrase; the rest of the
        // body may vary.
        EXPECT_EQ(first["pending"][2]["body"].get<std::string>().substr(0, 21), "Your record is broken");
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    DriverProcess game(dir);
    ASSERT_NO_FATAL_FAILURE(ReachMenu(game));
    // The whole entries are compared, delivery times included, so a second launch that scheduled
    // the reminders again would show as shifted times.
    EXPECT_EQ(game.Send({{"cmd", "notifications"}})["pending"], first["pending"]);
    EXPECT_TRUE(game.Send({{"cmd", "notifications"}})["delivered"].empty());

    // A day and a minute on the game's clock: the next-day reminder comes due while the game runs
    // and is delivered (headless: recorded and logged); the repeating ones wait for their days.
    game.Send({{"cmd", "log"}});
    // Advances by 86460 seconds, 60 more than the first reminder's delay, so it is due whatever
    // time has passed since scheduling.
    json clock = game.Send({{"cmd", "clock"}, {"advance", 24 * 3600 + 60}});
    ASSERT_TRUE(clock["ok"]) << clock.dump();
    game.Send({{"cmd", "step"}, {"seconds", 2}});
    json after = game.Send({{"cmd", "notifications"}});
    ASSERT_EQ(after["delivered"].size(), 1u) << after.dump();
    EXPECT_EQ(after["delivered"][0]["identifier"], first["pending"][0]["identifier"]);
    EXPECT_EQ(after["delivered"][0]["title"], "Hello driver!");
    ASSERT_EQ(after["pending"].size(), 3u) << after.dump();
    // The delivered reminder has left the pending list, so the entry that was at index 1 is now
    // first and 4 entries have become 3.
    EXPECT_EQ(after["pending"][0]["identifier"], first["pending"][1]["identifier"]);
    EXPECT_GE(after["now"].get<long long>() - first["now"].get<long long>(), 24 * 3600 + 60);
    EXPECT_TRUE(LogHas(game, "delivered " + first["pending"][0]["identifier"].get<std::string>()));
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
