// One fixed physics step of a level-sized world: a 2 km height-field track, 200
// static boxes, 20 trigger zones and N four-wheel vehicles driving along it at a
// cruising speed. The cars are put back at the start before the end of the track,
// and every step checks that they are still upright on it: a car that falls, flips
// or leaves the track ends the benchmark with an error instead of timing free fall.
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

constexpr float kCruise = 15;        // m/s the cars hold
constexpr float kTorque = 600;       // N m per wheel below it
constexpr float kTrackEnd = 1900;    // the cars start over before this x
constexpr float kStartX = 5;
constexpr float kTrackZ0 = -8, kTrackZ1 = 24;

float TrackHeight(float x) { return 0.3f * std::sin(x * 0.05f); }

struct Car {
    Rigidbody* body;
    std::vector<WheelCollider*> wheels;
    Vector3 start;
};

struct Level {
    World world;
    PhysicsWorld physics{world};
    std::vector<Car> cars;

    explicit Level(int vehicles) {
        world.AddSystem(&physics);
        Log::SetEcho(false);
        GameObject* track = GameObject::Create("Track");
        track->SetActive(false);
        auto* field = track->AddComponent<HeightFieldCollider>();
        field->width = 2001;
        field->depth = 9;
        field->size = {2000, 1, kTrackZ1 - kTrackZ0};
        for (int z = 0; z < field->depth; ++z)
            for (int x = 0; x < field->width; ++x) field->heights.push_back(TrackHeight(static_cast<float>(x)));
        track->transform()->SetPosition({0, 0, kTrackZ0});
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
        // Five lanes across the track, rows of five one behind the other.
        for (int v = 0; v < vehicles; ++v)
            cars.push_back(MakeCar(v, {kStartX + 8.0f * static_cast<float>(v / 5), 1.2f, -4 + 2.5f * static_cast<float>(v % 5)}));
        for (int i = 0; i < 100; ++i) Step();
    }

    Car MakeCar(int index, Vector3 start) {
        GameObject* car = GameObject::Create("Car" + std::to_string(index));
        car->transform()->SetPosition(start);
        car->transform()->SetEulerAngles({0, 90, 0});
        auto* rb = car->AddComponent<Rigidbody>();
        rb->mass = 1500;
        GameObject* hull = GameObject::Create("Hull", car->transform());
        hull->transform()->SetLocalPosition({0, 0.4f, 0});
        hull->AddComponent<BoxCollider>()->size = {1.8f, 0.6f, 4};
        Car made{rb, {}, start};
        const Vector3 mounts[4] = {{-0.9f, 0, 1.4f}, {0.9f, 0, 1.4f}, {-0.9f, 0, -1.4f}, {0.9f, 0, -1.4f}};
        for (const Vector3& m : mounts) {
            GameObject* mount = GameObject::Create("Wheel", car->transform());
            mount->transform()->SetLocalPosition(m);
            auto* w = mount->AddComponent<WheelCollider>();
            w->radius = 0.45f;
            made.wheels.push_back(w);
        }
        return made;
    }

    // A cruise control: full torque below the cruising speed, none above.
    void Step() {
        for (Car& car : cars)
            for (WheelCollider* w : car.wheels) w->motorTorque = car.body->velocity().x < kCruise ? kTorque : 0;
        physics.FixedStep(0.02f);
    }

    // Empty while every car stands upright on the track; else what went wrong and where.
    std::string Stray() const {
        for (size_t i = 0; i < cars.size(); ++i) {
            const Rigidbody* rb = cars[i].body;
            Vector3 p = rb->position();
            float up = (rb->rotation() * Vector3::up).y;
            float above = p.y - TrackHeight(p.x);
            if (above < 0 || above > 2.5f || up < 0.7f || p.z < kTrackZ0 || p.z > kTrackZ1 || p.x < 0 || p.x > 2000)
                return "car " + std::to_string(i) + " left the track at (" + std::to_string(p.x) + ", " +
                       std::to_string(p.y) + ", " + std::to_string(p.z) + "), up " + std::to_string(up);
        }
        return {};
    }

    void StartOver() {
        for (Car& car : cars) {
            car.body->MovePosition(car.start);
            car.body->MoveRotation(Quaternion::Euler(0, 90, 0));
            car.body->SetVelocity(Vector3::zero);
            car.body->SetAngularVelocity(Vector3::zero);
        }
    }
};

void BM_FixedStep(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    if (std::string stray = level.Stray(); !stray.empty()) {
        state.SkipWithError(("before the first step: " + stray).c_str());
        return;
    }
    long steps = 0, groundedWheels = 0;
    double speed = 0;
    for (auto _ : state) {
        level.Step();
        ++steps;
        // The checks cost a few comparisons per car, next to microseconds of step.
        speed += level.cars[0].body->velocity().x;
        for (const Car& car : level.cars)
            for (const WheelCollider* w : car.wheels) groundedWheels += w->isGrounded();
        if (std::string stray = level.Stray(); !stray.empty()) {
            state.SkipWithError(("step " + std::to_string(steps) + ": " + stray).c_str());
            break;
        }
        float lead = 0;
        for (const Car& car : level.cars) lead = std::max(lead, car.body->position().x);
        if (lead > kTrackEnd) level.StartOver();
    }
    double wheels = 4.0 * static_cast<double>(level.cars.size()) * static_cast<double>(std::max(1L, steps));
    state.counters["vehicles"] = static_cast<double>(state.range(0));
    state.counters["speed"] = speed / static_cast<double>(std::max(1L, steps));  // mean m/s along the track
    state.counters["grounded"] = static_cast<double>(groundedWheels) / wheels;  // share of wheels on the ground
}
BENCHMARK(BM_FixedStep)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
