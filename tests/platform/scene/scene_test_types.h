// Component types the scene tests load from their fixture files, and the fixture that
// registers them, points the loader at tests/platform/scene/fixtures and owns the world.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_manager.h"

// Every hook as "Object:Hook", across all probes of a test.
extern std::vector<std::string> probeCalls;

// Records its life-cycle hooks in one shared list, which lets a test check the order between
// objects as well as within one.
class Probe : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    static void Describe(Fields<Probe>&) {}

private:
    // The first part is the object's name and the second the hook, so "Start:Start" is the Start
    // hook of an object called Start.
    void Note(const char* hook) { probeCalls.push_back(name() + ":" + hook); }
};

class Marker : public Component {
public:
    int id = 0;
    static void Describe(Fields<Marker>& f) { f("id", &Marker::id); }
};

enum class Drive { Front, Rear, All };
// Front and Rear are separate bits, and Both is the two together: 1 | 4 = 5.
enum class Lamps : unsigned { None = 0, Front = 1, Rear = 4, Both = 5 };  // flags

// One component with many kinds of field: numbers, text, vectors, colours, a curve, lists, enums
// and references to other objects.
class Settings : public Component {
public:
    float mass = 0;
    int gears = 0;
    bool lights = false;
    std::string label;
    Vector3 offset;
    Vector2 size;
    Quaternion tilt = Quaternion::identity;
    Quaternion spin = Quaternion::identity;
    Color paint;
    Color trim;
    Curve torque;
    std::vector<float> ratios;
    std::vector<std::string> names;
    Drive drive = Drive::Front;
    Lamps lamps = Lamps::None;
    unsigned char grade = 0;
    // The pointers from here on refer to objects that live elsewhere and are null until set. A
    // path that finds no object, such as 'Car/Missing' for target, makes the whole load fail.
    GameObject* target = nullptr;
    Transform* anchor = nullptr;
    Marker* marker = nullptr;
    Marker* wheel = nullptr;
    std::vector<GameObject*> list;

    // Shared by all Settings objects, so the SceneTest destructor sets it back to zero.
    static inline int fleetSize = 0;  // class-level

    int Add(int a, int b) { return a + b; }
    void Rename(const std::string& text) { label = text; }
    void Aim(GameObject* at) { target = at; }

    static void Describe(Fields<Settings>& f);
};

// The constructor does the setting up, so the world is ready before SetUp of a derived fixture
// runs.
class SceneTest : public ::testing::Test {
protected:
    SceneTest();
    ~SceneTest() override;

    // Runs one frame at 1/60 s.
    void Step(int frames = 1);
    static std::string Fixture(const std::string& relative);

    std::unique_ptr<World> world;
    // Refers to the world above. Declared after it, so it would also be destroyed first by the
    // language's own order.
    std::unique_ptr<SceneManager> scenes;
};
