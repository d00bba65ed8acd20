/*
 * Tests the consent dialog together with the service behind it: asking for the dialog, answering
 * through its buttons and reading the choice back. Ask sends the request and runs a frame, after
 * which the answer is there or the dialog is up. The choice is stored in a data folder made for
 * the test, and ConsentService::Reset plays the part of a new launch. Events for analytics are
 * read from the ad service's sink.
 */
#include "platform/services/consent_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/consent_dialog_view.h"
#include "platform/services/event_sink.h"
#include "platform/services/service_dispatcher.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

// The dialog as its template builds it, a data folder of its own and the ad service in a consent
// region unless a test says otherwise.
class ConsentServiceTest : public ::testing::Test {
protected:
    ConsentServiceTest() {
        Log::SetEcho(false);
        Statics::ResetAll();
        // The clock value gives each test its own folder name. The folder itself is not created
        // here.
        dir = std::filesystem::temp_directory_path() /
              ("mudline-consent-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        Application::persistentDataPath = dir.string();
        AdMediationService::behaviour.consentRegion = true;
        // Makes the dispatcher run with the world, so every Frame also delivers callbacks that are
        // due.
        world.AddSystem(&services);
        GameObject* root = GameObject::Create("ConsentDialog");
        view = root->AddComponent<ConsentDialogView>();
        view->dialog = GameObject::Create("Dialog", root->transform());
        view->dialog->SetActive(false);
        view->currentChoice = GameObject::Create("Choice", view->dialog->transform())->AddComponent<Text>();
        view->accept = GameObject::Create("Accept", view->dialog->transform())->AddComponent<Button>();
        view->reject = GameObject::Create("Reject", view->dialog->transform())->AddComponent<Button>();
        // The view's fields are filled in after it was added, so the first frame must wait until
        // all of them are set.
        Frame();
    }
    ~ConsentServiceTest() override {
        Statics::ResetAll();
        Application::persistentDataPath.clear();
        // With an error code remove_all does not report failure by throwing, which matters in a
        // destructor, where an exception would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    void Frame() { world.Frame(1.0f / 60); }

    // Asks for the dialog; the completion's error, once it has arrived, in `answer`.
    void Ask() {
        // Cleared on each call, so that a second Ask in the same test cannot pass on the first
        // one's answer.
        answered = false;
        ConsentService::ShowCmpForExistingUser([this](const std::optional<CmpError>& error) {
            answered = true;
            answer = error;
        });
        Frame();
    }

    std::filesystem::path dir;
    // Declared before the world, which holds a pointer to it, so it is destroyed after the world.
    ServiceDispatcher services;
    World world;
    ConsentDialogView* view = nullptr;
    // Kept apart from `answer`, because an empty `answer` means success and cannot also mean that
    // nothing has arrived.
    bool answered = false;
    std::optional<CmpError> answer;
};

TEST_F(ConsentServiceTest, OutsideAConsentRegionNothingShowsAndTheCallerHearsAnError) {
    AdMediationService::behaviour.consentRegion = false;
    Ask();
    Frame();
    EXPECT_FALSE(ConsentService::Showing());
    EXPECT_FALSE(view->dialog->activeSelf());
    ASSERT_TRUE(answered);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->code, ConsentService::kFlowNotApplicableCode);
    // The refusal is also sent as an event, and it is the newest one in the sink.
    EXPECT_EQ(AdMediationService::Sink().Pending().back()["name"], "ConsentFlowError");
}

TEST_F(ConsentServiceTest, TheChoiceIsKeptByTheServiceAcrossLaunchesAndCanBeChanged) {
    Ask();
    EXPECT_TRUE(view->dialog->activeSelf());
    EXPECT_FALSE(answered) << "the dialog completes when answered";
    EXPECT_EQ(view->currentChoice->text, "You have not chosen yet");
    view->reject->Click();
    Frame();
    Frame();
    EXPECT_FALSE(view->dialog->activeSelf());
    ASSERT_TRUE(answered);
    // An empty error is how the caller learns that the dialog was answered; the choice itself
    // comes from ConsentService::Choice.
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(ConsentService::Choice(), ConsentChoice::Rejected);

    // A new launch reads the answer back from the data folder, and the dialog shows it.
    ConsentService::Reset();
    EXPECT_EQ(ConsentService::Choice(), ConsentChoice::Rejected);
    Ask();
    // The stored choice is shown but does not close the question: the dialog opens again and
    // accepts another answer.
    EXPECT_NE(view->currentChoice->text.find("rejected"), std::string::npos);
    view->accept->Click();
    Frame();
    ConsentService::Reset();
    EXPECT_EQ(ConsentService::Choice(), ConsentChoice::Accepted);

    std::vector<std::string> choices;
    // The sink holds events of both launches, so the two choices are found in the order they were
    // made.
    for (const auto& event : AdMediationService::Sink().Pending())
        if (event["name"] == "ConsentChoice") choices.push_back(event["params"]["Choice"]);
    EXPECT_EQ(choices, (std::vector<std::string>{"rejected", "accepted"}));
}

TEST_F(ConsentServiceTest, ASecondRequestWhileTheDialogIsUpIsRefused) {
    Ask();
    bool secondAnswered = false;
    std::optional<CmpError> second;
    // The callback refers to the two locals above. The frame below delivers it while they still
    // exist.
    ConsentService::ShowCmpForExistingUser([&](const std::optional<CmpError>& error) {
        secondAnswered = true;
        second = error;
    });
    Frame();
    ASSERT_TRUE(secondAnswered);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->code, ConsentService::kAlreadyShowingCode);
    // The refused request leaves the first dialog up.
    EXPECT_TRUE(ConsentService::Showing());
}

TEST_F(ConsentServiceTest, ADamagedStoredAnswerAsksAgain) {
    // Nothing has been stored yet, so the folder must be made first, or the stream below could not
    // open its file.
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "consent.json") << "{not json";
    // Text that cannot be parsed counts as no answer, and reading it must not throw.
    EXPECT_EQ(ConsentService::Choice(), ConsentChoice::Unset);
}

}  // namespace
