// The finish content as the game loads it: the finish screen's template with its references
// resolved, the needle run-out's points in order, and the roulette whose lowest marker always names
// the segment on top of the drum, where the car rests, and whose drum turns clear of its lip and wall.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "finish/finish_listener_roulette.h"
#include "finish/finish_types.h"
#include "finish/finish_ui.h"
#include "finish/muliplier_touch.h"
#include "finish/multiplier_reward_point.h"
#include "finish/roulette_get_prize.h"
#include "finish/touch_to_go.h"
#include "localization/localization_types.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_types.h"
#include "ui/game_ui_types.h"

namespace {

class FinishTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        RegisterUiTypes();
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterGameUiTypes();
        RegisterLocalizationTypes();
        RegisterFinishTypes();
        Application::contentPath = MUDLINE_CONTENT_DIR;
        SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
    }
    void TearDown() override { Statics::ResetAll(); }

    GameObject* Load(const std::string& name) {
        std::string error;
        GameObject* root = Templates::Instantiate(name, nullptr, &error);
        EXPECT_TRUE(root) << name << ": " << error;
        return root;
    }

    World world;
};

TEST_F(FinishTemplatesTest, FinishScreenWindowsAndGamesAreWired) {
    GameObject* root = Load("ui/FinishUI");
    ASSERT_TRUE(root);
    auto* screen = root->GetComponent<FinishUI>();
    ASSERT_TRUE(screen);
    for (GameObject* window : {screen->levelMultiplier, screen->levelRoulette, screen->levelComplete, screen->levelFilled}) {
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->activeSelf()) << window->name;
    }
    EXPECT_TRUE(screen->title && screen->rewardCollected && screen->rewardAfterMulty && screen->multyplyFactor);
    EXPECT_TRUE(screen->buttonNext && screen->buttonMultiply && screen->buttonNoThanks && screen->buttonRetry);
    EXPECT_TRUE(screen->buttonScalerAnimation);
    // How many coins fly is the designer's; the payout needs some, all there, and a place to fly to.
    EXPECT_FALSE(screen->flyingCoins.empty());
    for (RectTransform* coin : screen->flyingCoins) EXPECT_TRUE(coin);
    EXPECT_TRUE(screen->flyingCoinsTarget);
    auto* needle = screen->levelMultiplier->GetComponent<MuliplierTouch>();
    ASSERT_TRUE(needle);
    EXPECT_TRUE(needle->arrow && needle->arrowShadow && needle->tapButton);
    EXPECT_EQ(needle->finishUI, screen);
    auto* roulette = screen->levelRoulette->GetComponent<TouchToGo>();
    ASSERT_TRUE(roulette);
    EXPECT_EQ(roulette->finishUI, screen);
    EXPECT_TRUE(roulette->tapButton);
}

TEST_F(FinishTemplatesTest, NeedleRunOutRewardsGrowWithTheDistance) {
    GameObject* root = Load("finish/NeedleRunOut");
    ASSERT_TRUE(root);
    std::vector<MultiplierRewardPoint*> points = root->GetComponentsInChildren<MultiplierRewardPoint>(true);
    // The farthest point reached sets the reward: a run-out needs several, each worth more than the last.
    ASSERT_GE(points.size(), 2u);
    EXPECT_GT(points.front()->reward, 0) << "even the shortest launch wins something";
    EXPECT_TRUE(points.front()->ps) << "point 0 has no burst";
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i]->reward, points[i - 1]->reward);
        EXPECT_GT(points[i]->transform()->position().x, points[i - 1]->transform()->position().x);
        EXPECT_TRUE(points[i]->ps) << "point " << i << " has no burst";
    }
}

TEST_F(FinishTemplatesTest, RouletteLowestMarkerNamesTheSegmentOnTop) {
    GameObject* root = Load("finish/Roulette");
    ASSERT_TRUE(root);
    auto* table = root->GetComponentInChildren<RouletteGetPrize>();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->points.size(), table->prizes.size());
    auto* stop = root->GetComponentInChildren<FinishListenerRoulette>();
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->rouletteGetPrize, table);
    Transform* wheel = table->transform();
    for (int degrees = 0; degrees < 360; degrees += 7) {
        wheel->SetLocalEulerAngles({0, 0, static_cast<float>(degrees)});
        size_t top = 0;
        float topY = -1e9f;
        for (size_t k = 0; k < table->prizes.size(); ++k) {
            GameObject* segment = world.FindPath("Roulette/Wheel/Segment" + std::to_string(k));
            ASSERT_TRUE(segment);
            if (segment->transform()->position().y > topY) {
                topY = segment->transform()->position().y;
                top = k;
            }
        }
        EXPECT_EQ(table->GetPrize(), table->prizes[top]) << degrees << " degrees";
    }
}

// The drum must turn freely in its pit: no fixed part of the roulette (the lip before it, the wall
// over it) may reach into the circle its corners sweep, or the drum jams against it and only the
// segment it started with ever comes up.
TEST_F(FinishTemplatesTest, RouletteDrumSweepsClearOfTheFixedParts) {
    GameObject* root = Load("finish/Roulette");
    ASSERT_TRUE(root);
    auto* table = root->GetComponentInChildren<RouletteGetPrize>();
    ASSERT_TRUE(table);
    Transform* drum = table->transform();
    const Vector3 axis = drum->position();
    float reach = 0;
    std::vector<BoxCollider*> fixed;
    for (BoxCollider* box : root->GetComponentsInChildren<BoxCollider>()) {
        if (box->isTrigger) continue;
        if (!box->transform()->IsChildOf(drum)) {
            fixed.push_back(box);
            continue;
        }
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 half = box->size * 0.5f;
            const Vector3 local = box->center + Vector3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                                        (corner & 4) ? half.z : -half.z);
            const Vector3 p = box->transform()->TransformPoint(local);
            reach = std::max(reach, std::hypot(p.x - axis.x, p.y - axis.y));
        }
    }
    ASSERT_GT(reach, 5.0f) << "no drum segments found";
    ASSERT_GE(fixed.size(), 2u) << "the lip and the wall";
    for (BoxCollider* box : fixed) {
        // The fixed parts are upright boxes: the point of each nearest the axis, across the track.
        const Vector3 c = box->transform()->TransformPoint(box->center);
        const Vector3 half = box->size * 0.5f;
        const float dx = std::max(0.0f, std::fabs(axis.x - c.x) - half.x);
        const float dy = std::max(0.0f, std::fabs(axis.y - c.y) - half.y);
        EXPECT_GT(std::hypot(dx, dy), reach + 0.05f) << box->gameObject()->name << " reaches into the drum's sweep of " << reach << " m";
    }
}

}  // namespace
