// A player's settings file with damaged values, as a hand edit or another tool leaves it: the game
// starts on it, reads those keys as their defaults with one error line each, keeps every other key
// and runs on; its own next save of those keys puts valid values back.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver_process.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";

json Ok(DriverProcess& game, const json& command) {
    json answer = game.Send(command);
    EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump() << "\n" << game.StderrText();
    return answer;
}

json Field(DriverProcess& game, const std::string& field) {
    return Ok(game, {{"cmd", "get"}, {"component", "GlobalVariables"}, {"field", field}})["value"];
}

// The error lines logged since the last call (the driver's log command hands each line out once).
std::vector<std::string> TakeErrors(DriverProcess& game) {
    std::vector<std::string> errors;
    const json answer = Ok(game, {{"cmd", "log"}});
    for (const json& line : answer["lines"])
        if (line["level"] == "error") errors.push_back(line["text"]);
    return errors;
}

int Naming(const std::vector<std::string>& lines, const std::string& key) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("'" + key + "'") != std::string::npos;
    }));
}

void Damage(const std::string& dataDir, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dataDir + "/settings.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    EXPECT_EQ(sqlite3_changes(db), 1) << sql;
    sqlite3_close(db);
}

TEST(DamagedStore, ValuesOfTheWrongTypeOrRangeReadAsTheDefaultAndTheGameRunsOn) {
    const std::string dir = MakeTempDir();
    {
        DriverProcess game(dir);
        ASSERT_TRUE(game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20)) << game.StderrText();
        for (const char* key : {"SoftCurrency1", "HardCurrency1", "HardCurrency2"})
            Ok(game, {{"cmd", "store_set"}, {"key", key}, {"int", 250}});
        ASSERT_EQ(game.Finish(), 0) << game.StderrText();
    }
    Damage(dir, "UPDATE settings SET value = 'seven' WHERE key = 'SoftCurrency1'");
    Damage(dir, "UPDATE settings SET value = 99999999999 WHERE key = 'HardCurrency1'");
    {
        DriverProcess game(dir);
        EXPECT_EQ(Field(game, "softCurrency1"), 0);
        EXPECT_EQ(Field(game, "hardCurrency1"), 0);
        EXPECT_EQ(Field(game, "hardCurrency2"), 250);
        std::vector<std::string> errors = TakeErrors(game);
        EXPECT_EQ(Naming(errors, "SoftCurrency1"), 1);
        EXPECT_EQ(Naming(errors, "HardCurrency1"), 1);
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();

        ASSERT_TRUE(game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20)) << game.StderrText();
        Ok(game, {{"cmd", "step"}, {"seconds", 2}});
        errors = TakeErrors(game);
        EXPECT_EQ(Naming(errors, "SoftCurrency1"), 0) << "said once, not every frame";
        EXPECT_EQ(Naming(errors, "HardCurrency1"), 0);

        // The game's own save of the balances writes all eight, the damaged ones included.
        Ok(game, {{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "CurrencyAdd"},
                  {"args", {40, "soft1", true}}});
        Ok(game, {{"cmd", "step"}, {"frames", 2}});
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    {
        DriverProcess game(dir);
        EXPECT_EQ(Field(game, "softCurrency1"), 40);
        EXPECT_EQ(Field(game, "hardCurrency1"), 0);
        EXPECT_EQ(Field(game, "hardCurrency2"), 250);
        std::vector<std::string> errors = TakeErrors(game);
        EXPECT_EQ(Naming(errors, "SoftCurrency1"), 0);
        EXPECT_EQ(Naming(errors, "HardCurrency1"), 0);
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    std::filesystem::remove_all(dir);
}

// The rows that decide what a launch writes: a damaged guard must not be read as a first launch (the
// version marker would wipe the store, the progress marker would reset the progress), and a damaged
// level must not start the game on a level 0.
TEST(DamagedStore, ADamagedMarkerOrLevelKeepsTheProgress) {
    struct Case {
        const char* key;
        int expectedLevel;
    };
    for (const Case& c : {Case{"VersionTovel", 4}, Case{"SetGlobalVariablesValue", 4}, Case{"LevelOfGame", 1}}) {
        SCOPED_TRACE(c.key);
        const std::string dir = MakeTempDir();
        {
            DriverProcess game(dir);
            ASSERT_TRUE(game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20)) << game.StderrText();
            Ok(game, {{"cmd", "store_set"}, {"key", "SoftCurrency1"}, {"int", 250}});
            Ok(game, {{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", 4}});
            ASSERT_EQ(game.Finish(), 0) << game.StderrText();
        }
        Damage(dir, ("UPDATE settings SET value = 'one' WHERE key = '" + std::string(c.key) + "'").c_str());
        {
            DriverProcess game(dir);
            EXPECT_EQ(Field(game, "softCurrency1"), 250);
            EXPECT_EQ(Field(game, "levelOfGame"), c.expectedLevel);
            EXPECT_EQ(Naming(TakeErrors(game), c.key), 1);
            ASSERT_TRUE(game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20)) << game.StderrText();
            EXPECT_EQ(game.Finish(), 0) << game.StderrText();
        }
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
