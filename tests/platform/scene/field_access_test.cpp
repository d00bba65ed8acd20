/*
 * Reaches the fields and methods of a component through its type description, passing values in
 * and out as JSON. Set and Get look up a field by name and apply its read or write function to the
 * one Settings object that the fixture builds. Many checks read the value back, because a refused
 * write must also leave the old value in place. Static fields and method calls go through the same
 * description.
 */
#include <gmock/gmock.h>

#include "scene_test_types.h"

namespace {

// Reads and writes fields by name the way the automation driver does.
class FieldAccessTest : public SceneTest {
protected:
    void SetUp() override {
        car = GameObject::Create("Car");
        settings = car->AddComponent<Settings>();
        seat = GameObject::Create("Seat", car->transform());
        seat->AddComponent<Marker>()->id = 3;
        info = TypeRegistry::Of(settings);
        ASSERT_NE(info, nullptr);
        // The path is looked up when a reference is read, so an object must exist by the time its
        // path is set.
        ctx.resolve = [](const std::string& path) { return World::Current()->FindPath(path); };
    }
    bool Set(const std::string& field, const Json& value, std::string& error) {
        const FieldInfo* f = info->FindField(field);
        // The comma expression stores the message and then returns false, so an unknown name fails
        // in the same way as a refused value.
        if (!f) return error = "no field", false;
        return f->read(FieldTarget(*info, settings), value, ctx, error);
    }
    // The lookup is not checked here, so callers must name a field that exists.
    Json Get(const std::string& field) { return info->FindField(field)->write(FieldTarget(*info, settings)); }

    GameObject* car = nullptr;
    GameObject* seat = nullptr;
    Settings* settings = nullptr;
    const TypeInfo* info = nullptr;
    ReadContext ctx;  // immediate by default
};

TEST_F(FieldAccessTest, SetAndGetRoundTripValues) {
    struct Case {
        const char* field;
        Json value;
    } cases[] = {
        {"mass", 12.5},
        {"gears", 4},
        {"lights", true},
        {"label", "blue"},
        {"offset", {1.0, 2.0, 3.0}},
        {"drive", "All"},
        {"ratios", {1.5, 0.5}},
        {"paint", {0.0, 0.5, 1.0, 1.0}},
    };
    // The fractions used are exact in binary, so a float field gives back the same JSON number. A
    // value such as 0.1 would come back slightly different and fail the comparison.
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(Set(c.field, c.value, error)) << c.field << ": " << error;
        EXPECT_EQ(Get(c.field), c.value) << c.field;
    }
}

TEST_F(FieldAccessTest, ReferencesResolveAtOnceAndWriteAsPaths) {
    std::string error;
    ASSERT_TRUE(Set("target", "Car/Seat", error)) << error;
    EXPECT_EQ(settings->target, seat);
    // The same path serves both kinds of reference: a GameObject field takes the object itself, a
    // component field takes the component of its type on that object.
    ASSERT_TRUE(Set("marker", "Car/Seat", error)) << error;
    EXPECT_EQ(settings->marker, seat->GetComponent<Marker>());
    EXPECT_EQ(Get("marker"), "Car/Seat");
    // JSON null clears a reference, and an empty reference is written as null again.
    ASSERT_TRUE(Set("target", nullptr, error));
    EXPECT_EQ(settings->target, nullptr);
    EXPECT_EQ(Get("target"), nullptr);

    EXPECT_FALSE(Set("target", "Car/Nope", error));
    EXPECT_THAT(error, ::testing::HasSubstr("no object at path 'Car/Nope'"));
    // The object is found this time but carries no Marker, which is a different error from a path
    // that leads nowhere.
    EXPECT_FALSE(Set("marker", "Car", error));
    EXPECT_THAT(error, ::testing::HasSubstr("object 'Car' has no Marker"));
}

TEST_F(FieldAccessTest, WrongValueTypeIsRefusedAndLeavesTheField) {
    settings->gears = 5;
    std::string error;
    EXPECT_FALSE(Set("gears", "six", error));
    EXPECT_THAT(error, ::testing::HasSubstr("expected a whole number"));
    EXPECT_EQ(settings->gears, 5);
}

TEST_F(FieldAccessTest, NumbersAFieldCannotHoldAreRefusedNotWrapped) {
    struct Case {
        const char* field;
        Json value;
        bool accepted;
    } cases[] = {
        {"gears", 2147483647, true},
        {"gears", -2147483648LL, true},
        {"gears", 12.0, true},
        {"gears", 4294967298LL, false},  // would wrap to 2
        {"gears", 2147483648LL, false},
        {"gears", -2147483649LL, false},
        {"gears", 18446744073709551615ULL, false},
        {"gears", 1e20, false},
        {"gears", -1e300, false},
        {"grade", 255, true},
        {"grade", 256, false},
        {"grade", -1, false},
        {"mass", 3e38, true},
        {"mass", 1e300, false},
        {"offset", {1e300, 0, 0}, false},
        {"drive", 2, true},
        {"drive", 3, false},  // Drive has no fourth value
        {"drive", -1, false},
        {"drive", 4294967297LL, false},
        {"drive", 1.5, false},
        {"lamps", 5, true},  // flags: Front | Rear
        {"lamps", 2, false},
        {"lamps", 9, false},
    };
    // The cases run in order on one object, so each starts from the last accepted value: the
    // refused gears are all compared with 12. The wide values are chosen to look valid once cut to
    // 32 bits, as 4294967297 would become 1, a real Drive. For the flags, 5 is 1 + 4, while 2 and
    // 9 contain a bit that no flag has.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        // The value is taken before the attempt, so a partial write would show, for example in one
        // component of offset.
        Json before = Get(c.field);
        std::string error;
        EXPECT_EQ(Set(c.field, c.value, error), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_EQ(Get(c.field), before) << "a refused value leaves the field";
        }
    }
    std::string error;
    // An enum accepts its number as well as its name, and 1 stands for Rear.
    ASSERT_TRUE(Set("drive", 1, error));
    EXPECT_EQ(settings->drive, Drive::Rear);
    ASSERT_TRUE(Set("gears", 2147483647, error));
    EXPECT_EQ(settings->gears, 2147483647);
    EXPECT_FALSE(Set("gears", 4294967298LL, error));
    EXPECT_NE(error.find("from -2147483648 to 2147483647"), std::string::npos) << error;
    EXPECT_EQ(settings->gears, 2147483647);
}

TEST_F(FieldAccessTest, ClassLevelFieldNeedsNoObject) {
    const FieldInfo* f = info->FindField("fleetSize");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isStatic);
    std::string error;
    // A static field belongs to no instance, so its read and write must work with a null target.
    ASSERT_TRUE(f->read(nullptr, 9, ctx, error)) << error;
    EXPECT_EQ(Settings::fleetSize, 9);
    EXPECT_EQ(f->write(nullptr), 9);
}

TEST_F(FieldAccessTest, MethodsTakeArgumentsAsAnArray) {
    Json result;
    std::string error;
    // Arguments are matched by position and converted like field values. The return value comes
    // back in result.
    ASSERT_TRUE(info->FindMethod("Add")->call(FieldTarget(*info, settings), Json::array({2, 3}), result, error)) << error;
    EXPECT_EQ(result, 5);
    ASSERT_TRUE(info->FindMethod("Rename")->call(FieldTarget(*info, settings), Json::array({"green"}), result, error));
    EXPECT_EQ(settings->label, "green");
    // The result still held 5 from Add, so a method that returns nothing must reset it to null.
    EXPECT_TRUE(result.is_null());
    // No ReadContext is passed to a method call, yet the path argument must still be resolved to
    // the object.
    ASSERT_TRUE(info->FindMethod("Aim")->call(FieldTarget(*info, settings), Json::array({"Car/Seat"}), result, error));
    EXPECT_EQ(settings->target, seat);

    EXPECT_FALSE(info->FindMethod("Add")->call(FieldTarget(*info, settings), Json::array({2}), result, error));
    EXPECT_THAT(error, ::testing::HasSubstr("expected 2 argument(s)"));
    EXPECT_FALSE(info->FindMethod("Add")->call(FieldTarget(*info, settings), Json::array({2, "x"}), result, error));
    EXPECT_THAT(error, ::testing::HasSubstr("argument: expected a whole number"));
    // An unknown name gives a null pointer, so a caller that is unsure of the name has to check it
    // before using call.
    EXPECT_EQ(info->FindMethod("Nope"), nullptr);
}

}  // namespace
