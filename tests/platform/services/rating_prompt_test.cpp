/*
 * Drives a star-rating dialog from request to close and checks the events it records. A request
 * marks the prompt as showing, and the view opens the dialog on a following world frame; button
 * clicks then rate or dismiss it, and a later frame closes it. The fixture builds the object tree
 * by hand and steps frames itself, so every wait is a number of frames. Outcomes are read from the
 * platform's event sink as short text lines.
 */
#include "platform/services/rating_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/services/app_services_platform.h"
#include "platform/services/event_sink.h"
#include "platform/services/rating_prompt_view.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

// The dialog as its template builds it: five star buttons with their faces, "Submit" and "Not Now".
class RatingPromptTest : public ::testing::Test {
protected:
    RatingPromptTest() {
        Log::SetEcho(false);
        Statics::ResetAll();
        GameObject* root = GameObject::Create("RatingPrompt");
        view = root->AddComponent<RatingPromptView>();
        dialog = GameObject::Create("Dialog", root->transform());
        // The dialog starts inactive, so finding it active later shows that a request opened it.
        dialog->SetActive(false);
        for (int i = 0; i < 5; ++i) {
            GameObject* star = GameObject::Create("Star" + std::to_string(i + 1), dialog->transform());
            view->stars.push_back(star->AddComponent<Button>());
            view->starLabels.push_back(GameObject::Create("Face", star->transform())->AddComponent<Text>());
        }
        view->submit = GameObject::Create("Submit", dialog->transform())->AddComponent<Button>();
        view->notNow = GameObject::Create("NotNow", dialog->transform())->AddComponent<Button>();
        view->dialog = dialog;
        // The first frame runs only after all the view's fields are assigned, so whatever the view
        // does on starting finds the whole dialog.
        Frames(1);
    }
    // The destructor body runs before members are destroyed, so statics are reset while `world`
    // still exists.
    ~RatingPromptTest() override { Statics::ResetAll(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    }
    // Turns each event into its name, followed by the star count if it carries one, so a rating of
    // four reads "RatingPromptRated 4".
    std::vector<std::string> Recorded() {
        std::vector<std::string> out;
        for (const auto& event : AppServicesPlatform::Sink().Take()) {
            std::string line = event["name"].get<std::string>();
            if (event["params"].contains("Stars")) line += " " + std::to_string(event["params"]["Stars"].get<int>());
            out.push_back(line);
        }
        return out;
    }

    World world;
    RatingPromptView* view = nullptr;
    GameObject* dialog = nullptr;
};

TEST_F(RatingPromptTest, StarsThenSubmitRateAndCloseTheDialog) {
    RatingPrompt::Request();
    RatingPrompt::Request();  // the store ignores a second request while its dialog is up
    Frames(1);
    ASSERT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(view->submit->interactable) << "nothing to submit before a star is chosen";

    // Index 3 is the fourth star, so the chosen rating is 4.
    view->stars[3]->Click();
    EXPECT_EQ(view->chosen(), 4);
    EXPECT_TRUE(view->submit->interactable);
    // Stars 1 to 4 must share the first star's colour and star 5 must differ. Comparing with the
    // first star keeps the actual colours out of the test.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(view->starLabels[i]->color == view->starLabels[0]->color, i < 4) << "star " << i + 1;

    view->submit->Click();
    Frames(1);
    EXPECT_FALSE(dialog->activeSelf());
    // Two requests were made, yet the dialog counts as shown once.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"RatingPromptShown", "RatingPromptRated 4"}));

    // The next request starts with no star chosen.
    RatingPrompt::Request();
    Frames(1);
    EXPECT_EQ(view->chosen(), 0);
    EXPECT_FALSE(view->submit->interactable);
}

TEST_F(RatingPromptTest, NotNowDismissesAndOnlyStarsOneToFiveRate) {
    RatingPrompt::Request();
    Frames(1);
    // 0 and 6 lie just outside the range; both are refused and the dialog stays up.
    EXPECT_FALSE(RatingPrompt::Rate(0));
    EXPECT_FALSE(RatingPrompt::Rate(6));
    EXPECT_TRUE(RatingPrompt::Showing());
    view->notNow->Click();
    Frames(1);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(RatingPrompt::Rate(5)) << "nothing to rate once dismissed";
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"RatingPromptShown", "RatingPromptDismissed"}));
}

TEST_F(RatingPromptTest, WithNobodyThereItGoesByItself) {
    RatingPrompt::closesByItself = true;
    RatingPrompt::Request();
    Frames(60);  // one second
    EXPECT_TRUE(dialog->activeSelf());
    // The dialog is still open after 60 frames (1 second) and must be closed after 130 (about 2.2
    // seconds), so its delay has to fall between the two.
    Frames(70);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"RatingPromptShown", "RatingPromptDismissed"}));
}

}  // namespace
