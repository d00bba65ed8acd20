// A coin on the track pays one coin into the race's count, once: the car's hull and its wheels
// may all reach the coin's trigger in the same physics step, the car may roll back through it,
// and the opponent drives through coins without taking them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global_variables.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "terrain/money_bonus.h"

namespace {

// A car root with a rigid body and box colliders below it (hull first, then wheels), each on its
// own tagged object, moved through coins by hand.
class MoneyBonusTest : public ::testing::Test {
protected:
    MoneyBonusTest() {
        world.AddSystem(&physics);
        Log::SetEcho(false);
        GlobalVariables::softCurrency2 = 0;
    }
    ~MoneyBonusTest() override { Statics::ResetAll(); }

    GameObject* Car(const std::vector<std::string>& tags) {
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetPosition({-10, 0, 0});
        auto* body = car->AddComponent<Rigidbody>();
        body->useGravity = false;
        for (size_t i = 0; i < tags.size(); ++i) {
            // All within the coin's box at once: the worst case of colliders reaching it together.
            GameObject* part = GameObject::Create(i == 0 ? "Hull" : "Wheel" + std::to_string(i - 1), car->transform());
            part->tag = tags[i];
            part->transform()->SetLocalPosition({i == 0 ? 0.0f : (i % 2 ? -0.4f : 0.4f), i == 0 ? 0.0f : -0.5f, 0});
            part->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        }
        return car;
    }
    MoneyBonus* Coin(float x) {
        GameObject* go = GameObject::Create("Coin");
        go->transform()->SetPosition({x, 0, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1.6f, 3};
        return go->AddComponent<MoneyBonus>();
    }
    void MoveTo(GameObject* car, float x) {
        car->GetComponent<Rigidbody>()->MovePosition({x, 0, 0});
        for (int i = 0; i < 3; ++i) world.Frame(Time::fixedDeltaTime);
    }

    World world;
    PhysicsWorld physics{world};
};

TEST_F(MoneyBonusTest, PaysOnceWhateverCollidersReachIt) {
    struct Case {
        const char* what;
        std::vector<std::string> tags;
        int paid;
    };
    const Case cases[] = {
        {"hull alone", {"Player"}, 1},
        {"hull and four wheels, all tagged", {"Player", "Player", "Player", "Player", "Player"}, 1},
        {"hull and four untagged wheels", {"Player", "Untagged", "Untagged", "Untagged", "Untagged"}, 1},
        {"untagged wheels only", {"Untagged", "Untagged"}, 0},
        {"the opponent", {"Bot", "Bot", "Bot"}, 0},
    };
    for (const Case& c : cases) {
        GlobalVariables::softCurrency2 = 0;
        MoneyBonus* coin = Coin(0);
        GameObject* car = Car(c.tags);
        MoveTo(car, 0);
        EXPECT_EQ(GlobalVariables::softCurrency2, c.paid) << c.what;
        EXPECT_EQ(coin->gameObject()->activeSelf(), c.paid == 0) << c.what << ": a taken coin hides, another stays";
        // Through and back again: the same coin never pays twice.
        MoveTo(car, 10);
        MoveTo(car, 0);
        EXPECT_EQ(GlobalVariables::softCurrency2, c.paid) << c.what << ", driven through twice";
        GameObject::DestroyImmediate(car);
        GameObject::DestroyImmediate(coin->gameObject());
    }
}

TEST_F(MoneyBonusTest, ACoinShownAgainAfterItsPickupPaysNoMore) {
    MoneyBonus* coin = Coin(0);
    GameObject* car = Car({"Player", "Player", "Player", "Player", "Player"});
    MoveTo(car, 0);
    ASSERT_EQ(GlobalVariables::softCurrency2, 1);
    MoveTo(car, -10);
    coin->gameObject()->SetActive(true);
    MoveTo(car, 0);
    EXPECT_EQ(GlobalVariables::softCurrency2, 1) << "the coin is spent, whether it shows or not";
}

TEST_F(MoneyBonusTest, EachCoinOnTheWayPaysItsOwn) {
    Coin(0);
    Coin(5);
    Coin(10);
    GameObject* car = Car({"Player", "Player", "Player", "Player", "Player"});
    for (float x : {0.0f, 2.5f, 5.0f, 7.5f, 10.0f}) MoveTo(car, x);
    EXPECT_EQ(GlobalVariables::softCurrency2, 3);
}

}  // namespace
