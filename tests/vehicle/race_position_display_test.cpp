/*
 * Checks two small race displays: the text for a finishing place and one row of a results list.
 * Each test builds its own objects, assigns the Text fields by hand and calls the setter directly,
 * with no frame run in between. The fixture resets the static state before and after each test, so
 * that nothing carries over to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"
#include "ui/button_scaler_animation.h"
#include "vehicle/player_position_in_race.h"
#include "vehicle/players_bar.h"

namespace {

class RacePositionDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
    }
    void TearDown() override { Statics::ResetAll(); }

    World world;
};

// Places count from zero while the text counts from one: SetPlace(0) gives 1 with a raised st,
// SetPlace(3) gives 4 with th.
TEST_F(RacePositionDisplayTest, PlaceTexts_ForTheFourPlacesOthersKeepTheText) {
    GameObject* go = GameObject::Create("Place");
    auto* place = go->AddComponent<PlayerPositionInRace>();
    place->placeText = go->AddComponent<Text>();
    const std::pair<int, const char*> cases[] = {
        {0, "<size=100%>1<size=75%><size=10%> <size=75%><voffset=0.35em>st</voffset>"},
        {1, "<size=100%>2<size=75%><size=10%> <size=75%><voffset=0.35em>nd</voffset>"},
        {2, "<size=100%>3<size=75%><size=10%> <size=75%><voffset=0.35em>rd</voffset>"},
        {3, "<size=100%>4<size=75%><size=10%> <size=75%><voffset=0.35em>th</voffset>"},
    };
    for (const auto& [number, text] : cases) {
        place->SetPlace(number);
        EXPECT_EQ(place->placeText->text, text) << number;
    }
    // The loop above ends on place 3, so its text must survive 4 (the first value past the range),
    // -1 and 100.
    for (int outside : {4, -1, 100}) {
        place->SetPlace(outside);
        EXPECT_EQ(place->placeText->text, cases[3].second) << outside;
    }
    place->Clean();
    EXPECT_EQ(place->placeText->text, "");
}

TEST_F(RacePositionDisplayTest, PlayersBar_FillsTheRowAndPulsesOnlyThePlayersRow) {
    GameObject* row = GameObject::Create("Row");
    auto* bar = row->AddComponent<PlayersBar>();
    bar->nameField = GameObject::Create("Name")->AddComponent<Text>();
    bar->rewardField = GameObject::Create("Reward")->AddComponent<Text>();
    bar->buttonScalerAnimation = row->AddComponent<ButtonScalerAnimation>();

    bar->SetParameters("Rusty", 1250, false);
    EXPECT_EQ(bar->nameField->text, "Rusty");
    EXPECT_EQ(bar->rewardField->text, "1250");
    EXPECT_FALSE(bar->buttonScalerAnimation->enabled());

    // Reusing the filled row shows that a second call overwrites the first, that a negative reward
    // keeps its sign, and that the last argument switches the pulse on.
    bar->SetParameters("You", -5, true);
    EXPECT_EQ(bar->rewardField->text, "-5");
    EXPECT_TRUE(bar->buttonScalerAnimation->enabled());
}

}  // namespace
