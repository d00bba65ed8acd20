// The reward game's labels in the language the game was started in, through the real game: a won
// level 1 opens the needle game, whose title and tap button read the table's texts.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "driver_process.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
const std::string kNeedleGame = "MenuCanvas/SafeArea/FinalMenu/FinishUI/NeedleGame";

struct LanguageCase {
    const char* code;
    const char* tap;    // the tap button
    const char* title;  // the title over the dial
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << "--language " << c.code; }

class RewardGameLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(RewardGameLanguage, TheNeedleGamesLabelsReadTheLanguagesTexts) {
    const LanguageCase& c = GetParam();
    DriverProcess game(MakeTempDir(), {"--remote-config", "on", "--language", c.code});
    auto ok = [&](const json& command) {
        json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump() << "\n" << game.StderrText();
        return answer;
    };
    ASSERT_TRUE(game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20)) << game.StderrText();
    ASSERT_TRUE(game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 10));
    ok({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "StartLevel"}});
    ok({{"cmd", "step"}, {"seconds", 1.0}});
    // The race is decided as the finish line decides it: won.
    ok({{"cmd", "set"}, {"component", "GameController"}, {"field", "victory"}, {"value", true}});
    ok({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "EndLevel"}});
    ASSERT_EQ(ok({{"cmd", "wait"}, {"path", kNeedleGame}, {"active", true}, {"timeout", 3}})["ok"], true)
        << "the needle game did not open";
    ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(ok({{"cmd", "object"}, {"path", kNeedleGame + "/TapButton/Label"}})["text"], std::string(c.tap));
    EXPECT_EQ(ok({{"cmd", "object"}, {"path", kNeedleGame + "/Title"}})["text"], std::string(c.title));
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardGameLanguage,
                         ::testing::Values(LanguageCase{"de", "TIPPEN!", "Schnell tippen!"},
                                           LanguageCase{"ru", "ЖМИ!", "Жми быстрее!"},
                                           LanguageCase{"ja", "タップ！", "連打！"},
                                           LanguageCase{"th", "แตะ!", "แตะเร็วๆ!"},
                                           // A language without a column of its own reads English.
                                           LanguageCase{"nl", "TAP!", "Tap fast!"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.code); });

}  // namespace
