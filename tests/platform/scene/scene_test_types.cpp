/*
 * Implements the shared parts of the scene tests: the list the probes write to, the names of the
 * enum values, the field table of Settings and the SceneTest fixture. The enum names are
 * registered while the program starts; the component types are registered again by each fixture,
 * before its world and scene manager exist. Step then drives that world frame by frame.
 */
#include "scene_test_types.h"

std::vector<std::string> probeCalls;

namespace {
// The initialisers do the registering; the constants only give them a place to run before main.
// The constructor below names both so that they count as used.
const bool kDriveNames = EnumNames<Drive>::Register({{"Front", Drive::Front}, {"Rear", Drive::Rear}, {"All", Drive::All}});
const bool kLampNames = EnumNames<Lamps>::RegisterFlags({{"None", Lamps::None}, {"Front", Lamps::Front}, {"Rear", Lamps::Rear}, {"Both", Lamps::Both}});
}  // namespace

// Ties each name to a member, so that fields can be set and methods called by name. fleetSize
// belongs to the class and not to an object, hence Static.
void Settings::Describe(Fields<Settings>& f) {
    f("mass", &Settings::mass);
    f("gears", &Settings::gears);
    f("lights", &Settings::lights);
    f("label", &Settings::label);
    f("offset", &Settings::offset);
    f("size", &Settings::size);
    f("tilt", &Settings::tilt);
    f("spin", &Settings::spin);
    f("paint", &Settings::paint);
    f("trim", &Settings::trim);
    f("torque", &Settings::torque);
    f("ratios", &Settings::ratios);
    f("names", &Settings::names);
    f("drive", &Settings::drive);
    f("lamps", &Settings::lamps);
    f("grade", &Settings::grade);
    f("target", &Settings::target);
    f("anchor", &Settings::anchor);
    f("marker", &Settings::marker);
    f("wheel", &Settings::wheel);
    f("list", &Settings::list);
    f.Static("fleetSize", &Settings::fleetSize);
    f.Method("Add", &Settings::Add);
    f.Method("Rename", &Settings::Rename);
    f.Method("Aim", &Settings::Aim);
}

SceneTest::SceneTest() {
    (void)kDriveNames;
    (void)kLampNames;
    // The log and probeCalls are shared by the whole program, and tests count their entries, so
    // both must start empty.
    Log::SetEcho(false);
    Log::Clear();
    probeCalls.clear();
    TypeRegistry::Register<Probe>("Probe");
    TypeRegistry::Register<Marker>("Marker");
    TypeRegistry::Register<Settings>("Settings");
    SceneBuilder::SetTemplateDirectory(Fixture("templates"));
    world = std::make_unique<World>();
    scenes = std::make_unique<SceneManager>(*world, Fixture("scenes"));
    world->AddSystem(scenes.get());
}

SceneTest::~SceneTest() {
    // The manager was built with a reference to the world, so it goes first.
    scenes.reset();
    world.reset();
    // A static field keeps its value from one test to the next unless it is put back here.
    Settings::fleetSize = 0;
}

void SceneTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) world->Frame(1.0f / 60);
}

std::string SceneTest::Fixture(const std::string& relative) { return std::string(MUDLINE_SCENE_FIXTURES) + "/" + relative; }
