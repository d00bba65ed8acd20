/*
 * Measures loading a scene from a JSON document already in memory, together with unloading it
 * again. The three component types name their fields in Describe and are registered under the type
 * names the document uses, which has to happen before the first load. GeneratedScene builds the
 * document once, ahead of the timed loop.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/scene_manager.h"

namespace {

// The names given in Describe are the keys GeneratedScene writes, so the two must change together.
class Wheel : public Component {
public:
    float radius = 0;
    Vector3 offset;
    static void Describe(Fields<Wheel>& f) {
        f("radius", &Wheel::radius);
        f("offset", &Wheel::offset);
    }
};

// Covers a colour written as a hex string, a text and a flag.
class Paint : public Component {
public:
    Color color;
    std::string label;
    bool glossy = false;
    static void Describe(Fields<Paint>& f) {
        f("color", &Paint::color);
        f("label", &Paint::label);
        f("glossy", &Paint::glossy);
    }
};

// The document gives next as an object's name, while the field holds a pointer to that object.
class Link : public Component {
public:
    GameObject* next = nullptr;
    std::vector<float> weights;
    static void Describe(Fields<Link>& f) {
        f("next", &Link::next);
        f("weights", &Link::weights);
    }
};

// 1,000 root objects, three components each, every one linking to the next object.
Json GeneratedScene() {
    Json objects = Json::array();
    for (int i = 0; i < 1000; ++i) {
        Json components = Json::array();
        components.push_back({{"type", "Wheel"}, {"radius", 0.4 + i * 0.001}, {"offset", {i, 0.5, -1}}});
        components.push_back({{"type", "Paint"}, {"color", "#FF8000"}, {"label", "car " + std::to_string(i)}, {"glossy", i % 2 == 0}});
        // Most links point to an object further down the document; the modulo makes Object999 link
        // back to Object0.
        components.push_back({{"type", "Link"}, {"next", "Object" + std::to_string((i + 1) % 1000)}, {"weights", {0.25, 0.5, 0.25}}});
        objects.push_back({{"name", "Object" + std::to_string(i)}, {"position", {i, 0, 0}}, {"rotation", {0, i % 360, 0}},
                           {"components", components}});
    }
    return Json{{"objects", objects}};
}

void BM_LoadScene1000Objects(benchmark::State& state) {
    Log::SetEcho(false);
    TypeRegistry::Register<Wheel>("Wheel");
    TypeRegistry::Register<Paint>("Paint");
    TypeRegistry::Register<Link>("Link");
    World world;
    SceneManager scenes(world);
    world.AddSystem(&scenes);
    const Json document = GeneratedScene();
    for (auto _ : state) {
        Scene* scene = SceneManager::LoadSceneFromJson("Generated", "generated.json", document);
        if (!scene) {
            state.SkipWithError("the generated scene did not load");
            break;
        }
        // Part of the measured time. Without it each iteration would add another 1,000 objects.
        world.UnloadScene(scene);
    }
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
