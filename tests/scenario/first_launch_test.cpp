/*
 * Starts the game on a fresh data folder and checks the values its store holds, then starts it
 * again on the same folder to see that progress came back from disk. A second test gives it a
 * folder that cannot be created and expects exit code 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "driver_process.h"

using nlohmann::json;

namespace {

// Returns the whole answer, so callers can check the type as well as the value.
json Store(DriverProcess& game, const std::string& key) { return game.Send({{"cmd", "store"}, {"key", key}}); }

TEST(FirstLaunch, CreatesTheProgressKeysAndASecondLaunchKeepsThem) {
    std::string dir = MakeTempDir();
    std::string name;
    {
        // The block ends this process before the second launch opens the same folder; only `dir`
        // and `name` outlive it.
        DriverProcess game(dir);
        json level = game.Send({{"cmd", "get"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}});
        ASSERT_TRUE(level["ok"]) << level.dump();
        EXPECT_EQ(level["value"], 1);
        for (const char* key : {"SoftCurrency1", "HardCurrency5", "UpdateParameter3", "CurrentSkinGroupWheels", "TestDrive"}) {
            json v = Store(game, key);
            EXPECT_EQ(v["value"], 0) << key << " " << v.dump();
            EXPECT_EQ(v["type"], "int") << key;
        }
        EXPECT_EQ(Store(game, "VersionTovel")["value"], 1);
        EXPECT_EQ(Store(game, "SetGlobalVariablesValue")["value"], 1);
        EXPECT_EQ(Store(game, "LevelOfGame")["value"], 1);
        json stars = Store(game, "LevelStars");
        EXPECT_EQ(stars["value"].get<std::string>().size(), 1999u);
        name = Store(game, "PlayerName")["value"].get<std::string>();
        EXPECT_EQ(name.rfind("Player", 0), 0u);

        // The balance starts at 0, so adding 250 must read back as exactly 250 after the relaunch.
        json set = game.Send({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "CurrencyAdd"},
                              {"args", {250, "soft1", true}}});
        ASSERT_TRUE(set["ok"]) << set.dump();
        game.Send({{"cmd", "step"}, {"frames", 2}});
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    {
        DriverProcess game(dir);
        EXPECT_EQ(Store(game, "PlayerName")["value"], name);
        json coins = game.Send({{"cmd", "get"}, {"component", "GlobalVariables"}, {"field", "softCurrency1"}});
        EXPECT_EQ(coins["value"], 250);
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
}

TEST(FirstLaunch, AnUnwritableDataFolderStopsWithExitCodeTwo) {
    std::string dir = MakeTempDir();
    std::string file = dir + "/not-a-folder";
    // A regular file stands where a parent folder is needed, so creating "data" beneath it fails
    // whatever the user's permissions.
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    DriverProcess game(file + "/data");
    EXPECT_EQ(game.Finish(), 2);
}

}  // namespace
