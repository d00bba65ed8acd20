/*
 * Builds scenes and templates from JSON and checks the objects, field values, references and
 * lifecycle calls that result. Loading creates the whole scene, resolves its references and wakes
 * its components, while Start waits for the next step. A failed load must report one message that
 * leads to the faulty place and leave the world as it was. Templates follow the same rules when
 * instantiated on their own, and their failures are also kept as the scene manager's content
 * error.
 */
#include <gmock/gmock.h>

#include "platform/scene/templates.h"
#include "scene_test_types.h"

namespace {

using ::testing::HasSubstr;

// Adds nothing to the fixture; it gives these tests their own suite name and lets further tests
// join it below.
class SceneLoadTest : public SceneTest {};

TEST_F(SceneLoadTest, BuildsObjectsChildrenAndTransforms) {
    ASSERT_NE(SceneManager::LoadScene("Garage"), nullptr);
    GameObject* car = world->FindPath("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag, "Player");
    EXPECT_EQ(car->layer, 4);
    // The values in the file are local ones; for a root object such as this they equal the world
    // pose.
    EXPECT_EQ(car->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(car->transform()->localRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(car->transform()->localScale(), Vector3(2, 2, 2));
    GameObject* seat = world->FindPath("Car/Seat");
    // FindPath also finds inactive objects, which is why the seat can be fetched before its
    // inactive state is checked.
    ASSERT_NE(seat, nullptr);
    EXPECT_FALSE(seat->activeSelf());
    EXPECT_EQ(seat->GetComponent<Marker>()->id, 7);
    EXPECT_EQ(car->transform()->GetChild(1)->gameObject()->name, "Truck");
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Garage");
}

TEST_F(SceneLoadTest, ReadsFieldsOfEveryKind) {
    ASSERT_NE(SceneManager::LoadScene("Garage"), nullptr);
    Settings* s = world->FindPath("Car")->GetComponent<Settings>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->mass, 1500.5f);
    EXPECT_EQ(s->gears, 6);
    EXPECT_TRUE(s->lights);
    EXPECT_EQ(s->label, "red one");
    EXPECT_EQ(s->offset, Vector3(0.5f, -1, 2));
    EXPECT_EQ(s->size, Vector2(3, 4));
    EXPECT_EQ(s->tilt, Quaternion::Euler(0, 0, 90));
    // Both quaternion fields must end up as the same quarter turn about z.
    EXPECT_EQ(s->spin, Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(s->paint, Color(1, 0.5f, 0, 1));
    EXPECT_NEAR(s->trim.g, 1, 1e-6);
    // A channel stored as a byte becomes a fraction of 255, so 128 gives about 0.502 and not one
    // half. The comparison therefore allows a small tolerance.
    EXPECT_NEAR(s->trim.b, 128.0f / 255, 1e-6);
    // Reading the curve at 0.5 tests that its keys and interpolation were loaded, not just that a
    // curve is there.
    EXPECT_FLOAT_EQ(s->torque.Evaluate(0.5f), 5);
    EXPECT_EQ(s->ratios, (std::vector<float>{3.5f, 2.1f, 1.4f}));
    EXPECT_EQ(s->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s->drive, Drive::Rear);
}

TEST_F(SceneLoadTest, ResolvesReferencesToObjectsComponentsAndIntoTemplates) {
    ASSERT_NE(SceneManager::LoadScene("Garage"), nullptr);
    Settings* s = world->FindPath("Car")->GetComponent<Settings>();
    GameObject* seat = world->FindPath("Car/Seat");
    EXPECT_EQ(s->target, seat);  // inactive objects resolve too
    EXPECT_EQ(s->anchor, world->FindPath("Garage Light")->transform());
    EXPECT_EQ(s->marker, seat->GetComponent<Marker>());
    // Lists of references are resolved element by element and keep the order of the file.
    EXPECT_EQ(s->list, (std::vector<GameObject*>{world->FindPath("Car"), seat}));
    Marker* wheel = world->FindPath("Car/Truck/Wheel")->GetComponent<Marker>();
    // The path leads into an object made from a template, so instances must be built before
    // references are resolved.
    EXPECT_EQ(s->wheel, wheel);
    EXPECT_EQ(wheel->id, 42);  // the instance's "set" override
    // The template refers to its own parts by the template's name, whatever the instance is called.
    Settings* body = world->FindPath("Car/Truck")->GetComponent<Settings>();
    EXPECT_EQ(body->marker, wheel);
    EXPECT_EQ(body->label, "body");
}

TEST_F(SceneLoadTest, WakesEverythingBeforeAnyStartAndSkipsDisabledAndInactive) {
    ASSERT_NE(SceneManager::LoadScene("Garage"), nullptr);
    // The light's probe gets Awake but no OnEnable, as a disabled component on an active object
    // does. Probes on inactive objects do not appear at all.
    EXPECT_THAT(probeCalls, ::testing::ElementsAre("Wheel:Awake", "Wheel:OnEnable", "Garage Light:Awake"));
    probeCalls.clear();
    Step();
    // Start comes with the first step and only for the enabled probe; the light's probe is left
    // out again.
    EXPECT_THAT(probeCalls, ::testing::ElementsAre("Wheel:Start"));
}

// One faulty document and the pieces of text that its error must contain. All the pieces are
// required, so a message that names the object but not the field fails.
struct ErrorCase {
    const char* label;
    const char* document;
    std::vector<const char*> mentions;
};

class SceneErrorTest : public SceneTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneErrorTest, FailsWithOneMessageNamingFileObjectAndFieldAndLeavesNothing) {
    const ErrorCase& c = GetParam();
    // An object from before the load shows that a failure removes just what the load itself
    // created.
    GameObject* keeper = GameObject::Create("Keeper");
    int before = static_cast<int>(world->RootObjects().size());
    std::string error;
    Scene* scene = SceneManager::LoadSceneFromJson("Bad", "bad.json", Json::parse(c.document), &error);
    EXPECT_EQ(scene, nullptr);
    for (const char* m : c.mentions) EXPECT_THAT(error, HasSubstr(m)) << c.label;
    EXPECT_THAT(error, ::testing::StartsWith("bad.json: "));
    // The error reaches both the caller and the log, as one line with the same text. A second line
    // would mean that loading went on after the first error.
    EXPECT_EQ(Log::ErrorCount(), 1) << error;
    EXPECT_TRUE(Log::Contains(LogLevel::Error, error));
    EXPECT_EQ(static_cast<int>(world->RootObjects().size()), before);
    EXPECT_EQ(world->FindPath("Keeper"), keeper);
    EXPECT_EQ(world->GetScene("Bad"), nullptr);
    // Some documents have a valid Probe on an object ahead of the faulty one. It must stay silent,
    // so nothing may wake until the whole document is built and resolved.
    EXPECT_TRUE(probeCalls.empty());
    // Running a step after the failure would bring out anything left behind, such as a pending
    // Start on a removed component.
    Step();
}

// Each document has a single fault, so the expected message cannot depend on which check runs
// first.
INSTANTIATE_TEST_SUITE_P(
    Errors, SceneErrorTest,
    ::testing::Values(
        ErrorCase{"unknown type",
                  R"({"objects":[{"name":"A","components":[{"type":"Probe"}],"children":[{"name":"B","components":[{"type":"Nope"}]}]}]})",
                  {"object 'A/B'", "unknown component type 'Nope'"}},
        ErrorCase{"unknown field", R"({"objects":[{"name":"A","components":[{"type":"Marker","idd":3}]}]})",
                  {"object 'A'", "component 'Marker'", "unknown field 'idd'"}},
        ErrorCase{"wrong type", R"({"objects":[{"name":"A","components":[{"type":"Settings","offset":"up"}]}]})",
                  {"object 'A'", "field 'offset'", "expected an array of 3 numbers"}},
        ErrorCase{"fraction for a whole number", R"({"objects":[{"name":"A","components":[{"type":"Marker","id":1.5}]}]})",
                  {"object 'A'", "field 'id'", "whole number"}},
        ErrorCase{"unknown enum name", R"({"objects":[{"name":"A","components":[{"type":"Settings","drive":"Sideways"}]}]})",
                  {"object 'A'", "field 'drive'", "Sideways"}},
        ErrorCase{"unresolved reference",
                  R"({"objects":[{"name":"A","components":[{"type":"Probe"}]},{"name":"B","components":[{"type":"Settings","target":"A/Missing"}]}]})",
                  {"object 'B'", "field 'target'", "no object at path 'A/Missing'"}},
        ErrorCase{"reference to a missing component",
                  R"({"objects":[{"name":"A"},{"name":"B","components":[{"type":"Settings","marker":"A"}]}]})",
                  {"object 'B'", "field 'marker'", "has no Marker"}},
        ErrorCase{"name of the wrong type", R"({"objects":[{"name":3}]})", {"name: expected a string"}},
        ErrorCase{"template override of the wrong form",
                  R"({"objects":[{"template":"cars/Body","set":[{"component":"Marker","field":5,"value":1}]}]})",
                  {"object 'cars/Body'", "set: expected"}},
        ErrorCase{"missing template", R"({"objects":[{"name":"A","children":[{"template":"cars/None"}]}]})",
                  {"object 'A/cars/None'", "cannot open"}}),
    [](const auto& info) {
        std::string name = info.param.label;
        // Test names may hold only letters, digits and underscores, so "unknown type" becomes
        // unknown_type. Labels must stay distinct after this, because duplicate names are
        // rejected. The cast is needed because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(SceneLoadTest, InvalidJsonNamesTheFileAndLineAndColumn) {
    std::string error;
    EXPECT_EQ(SceneManager::LoadScene("Broken", LoadSceneMode::Single, &error), nullptr);
    EXPECT_THAT(error, HasSubstr("Broken.json:3:18: not valid JSON"));
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_EQ(world->GetScene("Broken"), nullptr);
}

TEST_F(SceneLoadTest, FailedSingleLoadKeepsTheCurrentScene) {
    ASSERT_NE(SceneManager::LoadScene("Menu"), nullptr);
    // Forgets the calls made while loading the menu, so that the later check covers the failed
    // load alone.
    probeCalls.clear();
    std::string error;
    EXPECT_EQ(SceneManager::LoadScene("BadRef", LoadSceneMode::Single, &error), nullptr);
    EXPECT_THAT(error, HasSubstr("BadRef.json: object 'Car': component 'Settings', field 'target': no object at path 'Car/Missing'"));
    // A single load replaces the current scene, so the old one may go only after the new one has
    // been built successfully.
    EXPECT_NE(world->FindPath("Menu"), nullptr);
    EXPECT_EQ(world->FindPath("Car"), nullptr);
    EXPECT_TRUE(probeCalls.empty());
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Menu");
}

TEST_F(SceneLoadTest, TemplateInstantiatesUnderAParentAndWakesAtOnce) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* body = Templates::Instantiate("cars/Body", holder->transform());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->transform()->parent(), holder->transform());
    // The instance is named after the last part of the template's path, Body, and can be found by
    // path at once.
    EXPECT_EQ(world->FindPath("Holder/Body/Wheel"), body->transform()->Find("Wheel")->gameObject());
    // The reference inside the template must point to the wheel of this very instance.
    EXPECT_EQ(body->GetComponent<Settings>()->marker, body->transform()->Find("Wheel")->gameObject()->GetComponent<Marker>());
    // No step has run, so Awake and OnEnable must happen inside Instantiate; Start is still to
    // come.
    EXPECT_THAT(probeCalls, ::testing::ElementsAre("Wheel:Awake", "Wheel:OnEnable"));
}

TEST_F(SceneLoadTest, TemplateWithoutChildrenInstantiatesAtAWorldPose) {
    GameObject* plain = Templates::Instantiate("cars/Plain", Vector3(4, 0, 0), Quaternion::Euler(0, 90, 0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->transform()->position(), Vector3(4, 0, 0));
    // With no parent to take a scene from, the instance joins the active scene.
    EXPECT_EQ(plain->scene(), SceneManager::GetActiveScene());
    EXPECT_THAT(probeCalls, ::testing::ElementsAre("Plain:Awake", "Plain:OnEnable"));
}

TEST_F(SceneLoadTest, MissingTemplateFailsWithAnErrorAndBuildsNothing) {
    GameObject* holder = GameObject::Create("Holder");
    std::string error;
    EXPECT_EQ(Templates::Instantiate("cars/None", holder->transform(), &error), nullptr);
    EXPECT_THAT(error, HasSubstr("cars/None.json: cannot open"));
    // The holder stays empty, so a failed instance leaves no half-built child under its parent.
    EXPECT_EQ(holder->transform()->childCount(), 0);
    EXPECT_EQ(Log::ErrorCount(), 1);
}

}  // namespace

namespace {

// A template the game instantiates while it runs (a car body, a wheel) has nobody to hand a failure
// to: it is a content error, as a failed scene load is.
TEST_F(SceneLoadTest, ATemplateThatCannotBeBuiltIsAContentError) {
    struct Case {
        const char* name;
        const char* mentions;
    };
    // The three cases fail at different stages: opening the file, parsing its text, and reading a
    // field of a child object.
    for (const Case& c : {Case{"cars/None", "cars/None.json: cannot open the file"},
                          Case{"broken/NotJson", "broken/NotJson.json:1:64: not valid JSON"},
                          Case{"broken/BadField", "object 'BadField/Axle': component 'Marker', field 'id'"}}) {
        // A fresh scene manager for each: the first content error of a run is the one it keeps.
        scenes.reset();
        scenes = std::make_unique<SceneManager>(*world, Fixture("scenes"));
        world->AddSystem(scenes.get());
        Log::Clear();
        GameObject* holder = GameObject::Create("Holder");
        std::string error;
        EXPECT_EQ(Templates::Instantiate(c.name, holder->transform(), &error), nullptr) << c.name;
        EXPECT_THAT(error, HasSubstr(c.mentions));
        // The stored error must be the same text that the caller receives, not a second wording of
        // it.
        EXPECT_EQ(SceneManager::contentError(), error) << c.name;
        EXPECT_EQ(Log::ErrorCount(), 1) << c.name;
        EXPECT_EQ(holder->transform()->childCount(), 0) << c.name;
        // Destroys the holder at once, since no step runs between the rounds and the next one
        // creates an object of the same name.
        GameObject::DestroyImmediate(holder);
    }
}

// Asked before the object it would replace goes: a template that does not read is reported the same
// way, and one that reads is not.
TEST_F(SceneLoadTest, RequireReportsATemplateThatDoesNotRead) {
    EXPECT_TRUE(Templates::Require("cars/Body"));
    // This must be read before the failing calls below, because the stored error is kept once it
    // is set.
    EXPECT_EQ(SceneManager::contentError(), "");
    EXPECT_FALSE(Templates::Require("broken/NotJson"));
    // Require puts the template's name in front of the usual file, line and column message.
    EXPECT_THAT(SceneManager::contentError(), HasSubstr("template 'broken/NotJson': "));
    EXPECT_THAT(SceneManager::contentError(), HasSubstr("broken/NotJson.json:1:64: not valid JSON"));
    EXPECT_FALSE(Templates::Require("cars/None"));
    // Each failing call writes its own log line, even though the manager already holds the first
    // error.
    EXPECT_EQ(Log::ErrorCount(), 2);
}

}  // namespace
