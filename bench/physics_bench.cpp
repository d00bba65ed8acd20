// One fixed physics step of a level-sized world: a 2 km height-field track, 200
// static boxes, 20 trigger zones and N four-wheel vehicles driving along it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace {

struct Level {
    World world;
    PhysicsWorld physics{world};
    std::vector<Rigidbody*> cars;

    explicit Level(int vehicles) {
        world.AddSystem(&physics);
        Log::SetEcho(false);
        GameObject* track = GameObject::Create("Track");
        track->SetActive(false);
        auto* field = track->AddComponent<HeightFieldCollider>();
        field->width = 2001;
        field->depth = 9;
        field->size = {2000, 1, 32};
        for (int z = 0; z < field->depth; ++z)
            for (int x = 0; x < field->width; ++x) field->heights.push_back(0.3f * std::sin(static_cast<float>(x) * 0.05f));
        track->transform()->SetPosition({0, 0, -8});
        track->SetActive(true);
        for (int i = 0; i < 200; ++i) {
            GameObject* box = GameObject::Create("Box" + std::to_string(i));
            box->transform()->SetPosition({10.0f * static_cast<float>(i), 1, i % 2 ? 14.0f : -14.0f});
            box->AddComponent<BoxCollider>()->size = {2, 2, 2};
        }
        for (int i = 0; i < 20; ++i) {
            GameObject* zone = GameObject::Create("Zone" + std::to_string(i));
            zone->transform()->SetPosition({100.0f * static_cast<float>(i) + 50, 1, 4});
            auto* c = zone->AddComponent<BoxCollider>();
            c->size = {4, 4, 20};
            c->isTrigger = true;
        }
        for (int v = 0; v < vehicles; ++v) cars.push_back(MakeCar(v));
        for (int i = 0; i < 100; ++i) physics.FixedStep(0.02f);
    }

    Rigidbody* MakeCar(int index) {
        GameObject* car = GameObject::Create("Car" + std::to_string(index));
        car->transform()->SetPosition({5, 1.2f, -4 + 2.5f * static_cast<float>(index % 5)});
        car->transform()->SetEulerAngles({0, 90, 0});
        auto* rb = car->AddComponent<Rigidbody>();
        rb->mass = 1500;
        GameObject* hull = GameObject::Create("Hull", car->transform());
        hull->transform()->SetLocalPosition({0, 0.4f, 0});
        hull->AddComponent<BoxCollider>()->size = {1.8f, 0.6f, 4};
        const Vector3 mounts[4] = {{-0.9f, 0, 1.4f}, {0.9f, 0, 1.4f}, {-0.9f, 0, -1.4f}, {0.9f, 0, -1.4f}};
        for (const Vector3& m : mounts) {
            GameObject* mount = GameObject::Create("Wheel", car->transform());
            mount->transform()->SetLocalPosition(m);
            auto* w = mount->AddComponent<WheelCollider>();
            w->radius = 0.45f;
            w->motorTorque = 600;
        }
        return rb;
    }
};

void BM_FixedStep(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    int steps = 0;
    double speed = 0;
    for (auto _ : state) {
        level.physics.FixedStep(0.02f);
        speed += level.cars[0]->velocity().x;
        // Back to the start before the end of the track.
        if (++steps % 3000 == 0)
            for (Rigidbody* car : level.cars) {
                car->MovePosition({5, 1.2f, car->position().z});
                car->SetVelocity(Vector3::zero);
            }
    }
    state.counters["vehicles"] = static_cast<double>(state.range(0));
    state.counters["speed"] = speed / std::max(1, steps);  // mean m/s along the track: the cars really drive
}
BENCHMARK(BM_FixedStep)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
