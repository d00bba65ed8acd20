// The vehicle rigs and skins share their fields through one base each; scene files and the driver
// still name every field on the rig itself. Each name stands once on each type, and what one rig
// has alone stays off the others.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "opponent/opponent_types.h"
#include "platform/scene/field_registry.h"
#include "vehicle/vehicle_types.h"

namespace {

// One row of expectations: type is the key looked up in the registry, each name in has must be
// found as a field, and each name in lacks must not be.
struct RigNames {
    const char* type;
    std::vector<std::string> has;
    std::vector<std::string> lacks;
};

// Registers both families before each lookup, so a test passes alone or in any order. It runs once
// per row, so registration has to bear repetition: if a repeat appended the fields again, the
// duplicate check below would fail.
const TypeInfo* Registered(const char* type) {
    RegisterVehicleTypes();
    RegisterOpponentTypes();
    return TypeRegistry::Find(type);
}

// Fields and operations shared by all three rigs, then what only some of them have.
const std::vector<std::string> kEveryRig = {"pushForwardWheelsHeight", "carBody", "boostPowerCurve", "bodyPaint",
                                            "paintSphere3", "levelDeepSystem", "persentDeepWheel", "swampTimer",
                                            "deepHilluseWater"};
// The lists guard names that two of the three controllers share. pulseCurve belongs to
// PlayerController and BotController but not PlayerController2, and mudSplash to both players but
// not the bot. Registering such a name on all three would fail the row that lacks it.
const RigNames kRigs[] = {
    {"PlayerController",
     {"playerSkin", "wheelMaterial", "mudSplash", "mudLavaTexture", "pulseCurve", "refreshButton", "maxSpeed",
      "levelIsAsphalt", "waterLevel", "positionX", "isGrounded", "move", "timerIsGround", "updateBodyUpgradeable"},
     {"botSkin", "botAI", "mode"}},
    {"PlayerController2",
     {"playerSkin", "wheelMaterial", "mudSplash", "updateBodyUpgradeable"},
     {"mudLavaTexture", "pulseCurve", "refreshButton", "maxSpeed", "levelIsAsphalt", "waterLevel", "positionX",
      "isGrounded", "move", "botSkin"}},
    {"BotController",
     {"botSkin", "pulseCurve", "maxSpeed", "waterLevel", "positionX", "botAI", "mode"},
     {"playerSkin", "wheelMaterial", "mudSplash", "mudLavaTexture", "refreshButton", "levelIsAsphalt", "isGrounded",
      "move", "updateBodyUpgradeable"}},
    {"PlayerSkin",
     {"playerController", "particleSpraySystem", "standartSkin", "wheel_6_mesh", "wheel_7_mesh", "wheelsBase",
      "upgradeableCar", "wheelsMorph"},
     {"botController"}},
    {"BotSkin",
     {"botController", "particleSpraySystem", "standartSkin", "wheel_6_mesh", "wheelsBase", "upgradeableCar"},
     {"playerController", "wheel_7_mesh", "wheelsMorph"}},
};

// A missing type ends the whole test at the assertion, because info is dereferenced below. A wrong
// field name only records a failure, so one run reports every misplaced name of a rig.
TEST(VehicleRigFields, EachRigKeepsItsOwnFieldsAndNotTheOthers) {
    for (const RigNames& rig : kRigs) {
        const TypeInfo* info = Registered(rig.type);
        ASSERT_NE(info, nullptr) << rig.type;
        std::vector<std::string> has = rig.has;
        // Matches the three controllers by name and leaves out PlayerSkin and BotSkin. A new row
        // whose type contains "Controller" must therefore have the nine common fields as well.
        if (std::string(rig.type).find("Controller") != std::string::npos)
            has.insert(has.end(), kEveryRig.begin(), kEveryRig.end());
        for (const std::string& name : has) EXPECT_NE(info->FindField(name), nullptr) << rig.type << " lost " << name;
        for (const std::string& name : rig.lacks) EXPECT_EQ(info->FindField(name), nullptr) << rig.type << " took " << name;
    }
}

TEST(VehicleRigFields, NoNameStandsTwiceOnAType) {
    for (const RigNames& rig : kRigs) {
        const TypeInfo* info = Registered(rig.type);
        ASSERT_NE(info, nullptr) << rig.type;
        // insert reports false in second when the name is already present. Fields and methods have
        // separate sets, so a field may share its name with a method, but two methods of one name
        // fail.
        std::set<std::string> fields, methods;
        for (const FieldInfo& f : info->fields) EXPECT_TRUE(fields.insert(f.name).second) << rig.type << "." << f.name;
        for (const MethodInfo& m : info->methods) EXPECT_TRUE(methods.insert(m.name).second) << rig.type << "." << m.name;
    }
}

// Agrees with the table above, where PlayerController2 is the rig without maxSpeed: its SetPower
// takes one argument, and the other two take two.
TEST(VehicleRigFields, ThePowerTakesTheSpeedLimitOnlyWhereTheRigHasOne) {
    const struct {
        const char* type;
        size_t arguments;
    } cases[] = {{"PlayerController", 2}, {"PlayerController2", 1}, {"BotController", 2}};
    for (const auto& c : cases) {
        const TypeInfo* info = Registered(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        const MethodInfo* setPower = info->FindMethod("SetPower");
        ASSERT_NE(setPower, nullptr) << c.type;
        Json result;
        std::string error;
        // The wrong count is refused before the rig is touched, so no rig is needed here.
        EXPECT_FALSE(setPower->call(nullptr, Json::array({1, 10, 0}), result, error)) << c.type;
        // Three values were passed, which is wrong for both signatures. Comparing the text proves
        // that the call failed on the count, and shows which count each rig expects, such as
        // "expected 1 argument(s)" for PlayerController2.
        EXPECT_EQ(error, "expected " + std::to_string(c.arguments) + " argument(s)") << c.type;
    }
}

}  // namespace
