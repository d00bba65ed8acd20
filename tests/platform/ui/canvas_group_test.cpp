/*
 * Builds small object trees and checks how the static CanvasGroup queries combine the groups on an
 * object and its ancestors. Alphas multiply and flags are ANDed on the way up, and each query is
 * repeated after a setting changes, with no frame run in between.
 */
#include "platform/ui/canvas_group.h"

#include "ui_fixture.h"

using CanvasGroupTest = UiFixture;

TEST_F(CanvasGroupTest, AlphaMultipliesAndFlagsAreAndedDownTheTree) {
    GameObject* outer = Box("Outer", {0, 0}, {100, 100});
    GameObject* inner = Box("Inner", {0, 0}, {50, 50}, outer->transform());
    GameObject* leaf = Box("Leaf", {0, 0}, {10, 10}, inner->transform());
    CanvasGroup* a = outer->AddComponent<CanvasGroup>();
    CanvasGroup* b = inner->AddComponent<CanvasGroup>();
    a->alpha = 0.5f;
    b->alpha = 0.5f;
    a->interactable = false;
    b->blocksRaycasts = false;

    // Both ancestors contribute: 0.5 * 0.5 = 0.25. Each flag is cleared on a different group, so
    // one false anywhere above the leaf is enough.
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf), 0.25f);
    EXPECT_FALSE(CanvasGroup::CombinedInteractable(leaf));
    EXPECT_FALSE(CanvasGroup::CombinedBlocksRaycasts(leaf));
    // Groups affect only what is below or on them, so the inner group's cleared flag does not
    // reach the outer object.
    EXPECT_TRUE(CanvasGroup::CombinedBlocksRaycasts(outer));
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(canvasObject), 1);

    // A group that ignores its parents starts the combination afresh.
    b->ignoreParentGroups = true;
    // The inner group itself still counts, leaving its own 0.5, but the outer alpha and cleared
    // interactable flag drop out.
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::CombinedInteractable(leaf));

    // A disabled group has no say.
    b->ignoreParentGroups = false;
    b->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::CombinedBlocksRaycasts(leaf));
}

// Every enabled group on an object counts, not just the first.
TEST_F(CanvasGroupTest, EveryLiveGroupOnAnObjectCounts) {
    GameObject* panel = Box("Panel", {0, 0}, {100, 100});
    GameObject* leaf = Box("Leaf", {0, 0}, {10, 10}, panel->transform());
    CanvasGroup* first = panel->AddComponent<CanvasGroup>();
    CanvasGroup* second = panel->AddComponent<CanvasGroup>();
    // The first group keeps its defaults, so a lookup that stopped there would report interactable
    // and alpha 1.
    second->interactable = false;
    second->alpha = 0.5f;
    EXPECT_FALSE(CanvasGroup::CombinedInteractable(leaf));
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf), 0.5f);
    first->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf), 0.25f);

    second->SetEnabled(false);
    EXPECT_TRUE(CanvasGroup::CombinedInteractable(leaf));
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf), 0.5f);
}
