#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {
// The wheel's spin is stiff against the tyre force: integrate it in slices of
// the fixed step. (approx.)
constexpr int kSpinSubsteps = 8;
// Slip denominators never drop below these, so a wheel at rest does not jitter. (approx.)
constexpr float kMinForwardSpeed = 4;
constexpr float kMinSidewaysSpeed = 0.1f;
// Suspension travel per step below which the wheel counts as settled: a body on springs moves
// slowly enough near its rest to pass for asleep long before it gets there.
constexpr float kSettledTravel = 5e-5f;
}  // namespace

void WheelCollider::Describe(Fields<WheelCollider>& f) {
    f("center", &WheelCollider::center);
    f("radius", &WheelCollider::radius);
    f("mass", &WheelCollider::mass);
    f("wheelDampingRate", &WheelCollider::wheelDampingRate);
    f("suspensionDistance", &WheelCollider::suspensionDistance);
    f("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
    f("suspensionSpring", &WheelCollider::suspensionSpring);
    f("forwardFriction", &WheelCollider::forwardFriction);
    f("sidewaysFriction", &WheelCollider::sidewaysFriction);
    f("motorTorque", &WheelCollider::motorTorque);
    f("brakeTorque", &WheelCollider::brakeTorque);
    f("steerAngle", &WheelCollider::steerAngle);
}

float WheelCollider::rpm() const { return omega_ * 60.0f / (2.0f * Mathf::PI); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_ || !groundCollider_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    float travel = travel_ < 0 ? suspensionDistance : travel_;
    position = t->TransformPoint(center) - t->up() * travel;
    rotation = t->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up) * Quaternion::AngleAxis(spinDegrees_, Vector3::right);
}

float WheelCollider::sprungMass() const {
    if (sprungMassSet_ > 0) return sprungMassSet_;
    Rigidbody* body = attachedRigidbody();
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!body || !world) return 0;
    return body->mass / static_cast<float>(std::max(1, world->WheelCount(body)));
}

bool WheelCollider::Simulate(float dt) {
    Rigidbody* body = attachedRigidbody();
    PhysicsWorld* world = PhysicsWorld::Instance();
    const Transform* t = transform();
    Vector3 up = t->up();
    Vector3 top = t->TransformPoint(center);
    float inertia = std::max(0.5f * mass * radius * radius, 1e-4f);
    float h = dt / kSpinSubsteps;
    auto spinFreely = [&] {
        omega_ += motorTorque / inertia * h;
        omega_ /= 1 + wheelDampingRate / inertia * h;
        float brake = std::max(0.0f, brakeTorque) / inertia * h;
        omega_ = std::fabs(omega_) <= brake ? 0 : omega_ - Mathf::Sign(omega_) * brake;
    };

    float travelBefore = travel_;
    RaycastHit ground;
    bool hit = body && world &&
               world->Raycast(top, -up, ground, suspensionDistance + radius, Physics::CollisionMask(gameObject()->layer),
                              QueryTriggerInteraction::Ignore, body);
    if (!hit) {
        grounded_ = false;
        hit_ = WheelHit{};
        groundCollider_ = {};
        travel_ = suspensionDistance;
        for (int i = 0; i < kSpinSubsteps; ++i) spinFreely();
    } else {
        float travel = std::clamp(ground.distance - radius, 0.0f, suspensionDistance);
        float compression = suspensionDistance - travel;
        travel_ = travel;
        float carried = sprungMass();
        Rigidbody* groundBody = ground.rigidbody();
        Vector3 groundVelocity = groundBody ? groundBody->GetPointVelocity(ground.point) : Vector3::zero;
        // The damper reads the present closing speed of the mount and the ground:
        // a difference of last step's travel lags by a step and rocks the body.
        float closing = -Vector3::Dot(body->GetPointVelocity(top) - groundVelocity, up);
        float load = carried * Physics::gravity.magnitude() +
                     suspensionSpring.spring * (compression - suspensionSpring.targetPosition * suspensionDistance) +
                     suspensionSpring.damper * closing;
        load = std::max(0.0f, load);

        Vector3 normal = ground.normal;
        Vector3 heading = Quaternion::AngleAxis(steerAngle, up) * t->forward();
        Vector3 forward = (heading - normal * Vector3::Dot(heading, normal)).normalized();
        Vector3 side = Vector3::Cross(normal, forward);
        Vector3 v = body->GetPointVelocity(ground.point) - groundVelocity;
        float vf = Vector3::Dot(v, forward);
        float vs = Vector3::Dot(v, side);

        float sideSlip = std::atan2(vs, std::max(std::fabs(vf), kMinSidewaysSpeed));
        float fy = -Mathf::Sign(sideSlip) * sidewaysFriction.Evaluate(sideSlip) * sidewaysFriction.stiffness * load;
        // Never push past zero sideways speed within one step; the wheels of the
        // body share the work, and a force low on the body also rolls it.
        float share = std::max(1, world->WheelCount(body)) * world->InverseMassAt(body, ground.point, side);
        float stopSideways = share > 0 ? std::fabs(vs) / (share * dt) : 0;
        fy = std::clamp(fy, -stopSideways, stopSideways);
        float maxX = std::max(forwardFriction.extremumValue * forwardFriction.stiffness * load, 1e-6f);
        float maxY = std::max(sidewaysFriction.extremumValue * sidewaysFriction.stiffness * load, 1e-6f);

        float rolling = vf / radius;  // spin with no forward slip
        float sumX = 0, sumY = 0, slip = 0;
        for (int i = 0; i < kSpinSubsteps; ++i) {
            spinFreely();
            slip = (vf - omega_ * radius) / std::max(std::fabs(vf), kMinForwardSpeed);
            float fx = -Mathf::Sign(slip) * forwardFriction.Evaluate(slip) * forwardFriction.stiffness * load;
            float fySlice = fy;
            float ellipse = (fx / maxX) * (fx / maxX) + (fySlice / maxY) * (fySlice / maxY);
            if (ellipse > 1) {
                float k = 1 / std::sqrt(ellipse);
                fx *= k;
                fySlice *= k;
            }
            // The ground turns the wheel towards rolling, never past it.
            float before = omega_ - rolling;
            omega_ -= fx * radius / inertia * h;
            if (before * (omega_ - rolling) < 0) omega_ = rolling;
            sumX += fx;
            sumY += fySlice;
        }
        float fx = sumX / kSpinSubsteps;
        fy = sumY / kSpinSubsteps;

        Vector3 force = up * load + forward * fx + side * fy;
        Vector3 at = ground.point + up * forceAppPointDistance;
        body->AddForceAtPosition(force, at);
        if (groundBody && !groundBody->isKinematic) groundBody->AddForceAtPosition(-force, at);

        grounded_ = true;
        hit_.collider = ground.collider;
        groundCollider_ = ground.collider;
        hit_.point = ground.point;
        hit_.normal = normal;
        hit_.forwardDir = forward;
        hit_.sidewaysDir = side;
        hit_.force = load;
        hit_.forwardSlip = slip;
        hit_.sidewaysSlip = sideSlip;
    }
    spinDegrees_ = Mathf::Repeat(spinDegrees_ + omega_ * dt * Mathf::Rad2Deg, 360);
    return travelBefore >= 0 && std::fabs(travel_ - travelBefore) < kSettledTravel;
}
