/*
 * Calls methods and reads reference fields on components that are known only by type name. The
 * fixture registers Door and places it on a child of the house, so a search from the house has to
 * go downwards. The tests tell apart what is skipped quietly from what writes an error line, by
 * counting and matching log entries.
 */
#include <gtest/gtest.h>

#include "platform/scene/registered_call.h"
#include "scene_test_types.h"

namespace {

// A window as content wires it: reached by name only.
class Door : public Component {
public:
    int opened = 0;
    GameObject* frame = nullptr;
    // Adding the argument, not just counting calls, lets a test see that the value arrived: one
    // call with 2 gives 2.
    void Open(int times) { opened += times; }
    // Only what is listed here can be reached by name; opened is left out and is read directly by
    // the tests.
    static void Describe(Fields<Door>& f) {
        f("frame", &Door::frame);
        f.Method("Open", &Door::Open);
    }
};

class RegisteredCallTest : public SceneTest {
protected:
    void SetUp() override {
        TypeRegistry::Register<Door>("Door");
        Log::Clear();
        house = GameObject::Create("House");
        GameObject* hall = GameObject::Create("Hall", house->transform());
        door = hall->AddComponent<Door>();
    }
    GameObject* house = nullptr;
    Door* door = nullptr;
};

TEST_F(RegisteredCallTest, CallsTheComponentOnOrBelowTheObject) {
    EXPECT_TRUE(RegisteredCall::CallIfPresent(house, "Door", "Open", Json::array({2}), "Test"));
    EXPECT_EQ(door->opened, 2);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// A misspelt operation on a class that exists is an error line whether or not the object carries
// one; only a class the game does not have is skipped quietly.
TEST_F(RegisteredCallTest, UnknownOperationOfAnExistingTypeIsAnError) {
    // The method name is checked against the registered type, so a misspelling is reported even
    // for a null object. A correct name with no object stays quiet, as does the unregistered Gate.
    struct Case {
        GameObject* object;
        const char* type;
        const char* method;
        bool error;
    } cases[] = {
        {house, "Door", "Opne", true},
        {nullptr, "Door", "Opne", true},
        {house, "Gate", "Open", false},
        {nullptr, "Door", "Open", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.method);
        // Clearing the log in each round makes the count belong to that case alone.
        Log::Clear();
        EXPECT_FALSE(RegisteredCall::CallIfPresent(c.object, c.type, c.method, Json::array({1}), "Test"));
        EXPECT_EQ(Log::ErrorCount(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(Log::Contains(LogLevel::Error, "Test-Door.Opne failed: 'Door' offers no 'Opne'"));
        }
    }
    EXPECT_EQ(door->opened, 0);
}

TEST_F(RegisteredCallTest, RequiredCallWritesTheMissingLineOrTheFailure) {
    // The house itself has no Door, and CallOn does not search its children, so the caller's own
    // message is logged.
    EXPECT_FALSE(RegisteredCall::CallOn(house, "Door", "Open", Json::array({1}), "Component 'Door' is null", "Test"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Component 'Door' is null"));
    Log::Clear();
    // Here the component is present, so the given message does not apply. The failure comes from
    // the text argument, which cannot become an int.
    EXPECT_FALSE(RegisteredCall::CallOn(door->gameObject(), "Door", "Open", Json::array({"two"}), "unused", "Test"));
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_EQ(door->opened, 0);
}

TEST_F(RegisteredCallTest, ReadsAReferenceField) {
    door->frame = house;
    EXPECT_EQ(RegisteredCall::ReferenceOf(door, "Door", "frame"), house);
    // An unknown field and a null component both give null, so the caller needs no check of its
    // own first.
    EXPECT_EQ(RegisteredCall::ReferenceOf(door, "Door", "hinge"), nullptr);
    EXPECT_EQ(RegisteredCall::ReferenceOf(nullptr, "Door", "frame"), nullptr);
}

}  // namespace
