/*
 * Mirrors RatingPrompt's state onto the dialog and turns button presses into calls on it. The view
 * itself keeps the chosen star count and the time shown; whether the dialog is up is polled in
 * Update, so a prompt closed from elsewhere is hidden too.
 */
#include "platform/services/rating_prompt_view.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/services/rating_prompt.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {
const Color kFilled{1.0f, 0.76f, 0.11f, 1};
const Color kEmpty{0.78f, 0.78f, 0.8f, 1};
}  // namespace

void RatingPromptView::Describe(Fields<RatingPromptView>& f) {
    f("dialog", &RatingPromptView::dialog);
    f("stars", &RatingPromptView::stars);
    f("starLabels", &RatingPromptView::starLabels);
    f("submit", &RatingPromptView::submit);
    f("notNow", &RatingPromptView::notNow);
}

void RatingPromptView::Start() {
    // Indexes start at 0 and ratings at 1, so pressing stars[2] chooses 3.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->AddListener([this, i] { Choose(static_cast<int>(i) + 1); });
    if (submit) submit->AddListener([this] { RatingPrompt::Rate(chosen_); });
    if (notNow) notNow->AddListener([] { RatingPrompt::Dismiss(); });
    Update();
}

void RatingPromptView::Update() {
    const bool showing = RatingPrompt::Showing();
    // Entered just when the prompt and the dialog disagree, so the timer and the stars are cleared
    // once per change and a new prompt starts with none chosen.
    if (dialog && dialog->activeSelf() != showing) {
        dialog->SetActive(showing);
        shownFor_ = 0;
        Choose(0);
    }
    if (!showing) return;
    shownFor_ += Time::unscaledDeltaTime;
    if (RatingPrompt::closesByItself && shownFor_ >= RatingPrompt::kSecondsAlone) RatingPrompt::Dismiss();
}

void RatingPromptView::Choose(int count) {
    chosen_ = count;
    for (size_t i = 0; i < starLabels.size(); ++i)
        if (starLabels[i]) starLabels[i]->color = static_cast<int>(i) < count ? kFilled : kEmpty;
    // Submit stays unusable at 0 stars, a rating RatingPrompt::Rate would refuse.
    if (submit) submit->interactable = count > 0;
}
