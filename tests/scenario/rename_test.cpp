/*
 * Drives the real game through renaming the player: tap the name plate, type on the on-screen
 * keyboard, confirm, then launch again to see the name kept. Both launches go through the same
 * wait for the menu, and each result is read from the stored value as well as from the label on
 * screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "driver_process.h"

using nlohmann::json;

namespace {

constexpr const char* kName = "PlayerName/PlayerNameCanvas/Plate";

// Waits for the main menu, then for the camera to settle where the name above the car is in view.
void ReachMenu(DriverProcess& game) {
    json menu = game.Send({{"cmd", "wait"}, {"path", "PlayerName/PlayerNameCanvas"}, {"active", true}, {"timeout", 30}});
    ASSERT_TRUE(menu["ok"]) << menu.dump();
    // Up to 20 looks, half a second of stepping after each, give the camera 10 s; the plate's
    // answer has a rect once it can be tapped.
    for (int tries = 0; tries < 20; ++tries) {
        if (game.Send({{"cmd", "object"}, {"path", kName}}).contains("rect")) return;
        game.Send({{"cmd", "step"}, {"seconds", 0.5}});
    }
    FAIL() << "the player's name never came into the menu camera's view";
}

std::string ShownName(DriverProcess& game) {
    return game.Send({{"cmd", "object"}, {"path", std::string(kName) + "/Name"}})["text"].get<std::string>();
}

TEST(Rename, TappingTheNameTypingAndConfirmingStoresItAcrossALaunch) {
    // Both launches share this folder, and the inner scopes end the first process before the
    // second one opens it.
    const std::string dir = MakeTempDir();
    {
        DriverProcess game(dir);
        // A failed ASSERT inside ReachMenu only returns from that helper, so this wrapper is what
        // stops the test.
        ASSERT_NO_FATAL_FAILURE(ReachMenu(game));
        const std::string firstName = game.Send({{"cmd", "store"}, {"key", "PlayerName"}})["value"];
        EXPECT_EQ(ShownName(game), firstName);
        EXPECT_FALSE(game.Send({{"cmd", "type"}, {"text", "early"}})["ok"]) << "no keyboard before the tap";

        json tap = game.Send({{"cmd", "tap"}, {"path", kName}});
        ASSERT_TRUE(tap["took"]) << tap.dump();
        EXPECT_EQ(game.Send({{"cmd", "object"}, {"path", "OnScreenKeyboard/Strip"}})["active"], true);

        // Clears the old name (at most twelve characters), types, confirms.
        json typed = game.Send({{"cmd", "type"}, {"backspace", 12}, {"text", "Rex"}, {"enter", true}});
        ASSERT_TRUE(typed["ok"]) << typed.dump();
        // The answer still carries the old name; the new one is checked after the two frames
        // below.
        EXPECT_EQ(typed["text"], firstName);
        game.Send({{"cmd", "events"}, {"sink", "events"}});  // forget the launch's events
        game.Send({{"cmd", "step"}, {"frames", 2}});

        EXPECT_EQ(game.Send({{"cmd", "store"}, {"key", "PlayerName"}})["value"], "Rex");
        EXPECT_EQ(ShownName(game), "Rex");
        EXPECT_EQ(game.Send({{"cmd", "object"}, {"path", "OnScreenKeyboard/Strip"}})["active"], false);
        // The queue was emptied before those two frames, so exactly one event may be here.
        json events = game.Send({{"cmd", "events"}, {"sink", "events"}})["events"];
        ASSERT_EQ(events.size(), 1u) << events.dump();
        EXPECT_EQ(events[0]["name"], "AddFeatures");
        EXPECT_EQ(events[0]["params"], json({{"Rename", "Complete"}}));
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    {
        DriverProcess game(dir);
        ASSERT_NO_FATAL_FAILURE(ReachMenu(game));
        EXPECT_EQ(game.Send({{"cmd", "get"}, {"component", "GlobalVariables"}, {"field", "playerName"}})["value"], "Rex");
        EXPECT_EQ(ShownName(game), "Rex");

        // Escape leaves the name as it was.
        ASSERT_TRUE(game.Send({{"cmd", "tap"}, {"path", kName}})["took"]);
        // No backspace is sent, so an edit that was kept would no longer read Rex.
        ASSERT_TRUE(game.Send({{"cmd", "type"}, {"text", "ington"}, {"escape", true}})["ok"]);
        game.Send({{"cmd", "step"}, {"frames", 2}});
        EXPECT_EQ(ShownName(game), "Rex");
        EXPECT_EQ(game.Send({{"cmd", "store"}, {"key", "PlayerName"}})["value"], "Rex");
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
}

}  // namespace
