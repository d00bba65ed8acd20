/*
 * Fits a shadow map's view to the part of a camera's view within a set distance, then projects
 * world points through the resulting matrix to see where they land. The tests start from the same
 * View defaults, change the eye or the light, and call Fit again. They check coverage, stability
 * while the camera moves, and awkward light directions.
 */
#include "platform/render/shadow_view.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

constexpr float kFov = 60, kAspect = 540.0f / 1170, kNear = 0.3f, kDistance = 45;
constexpr int kResolution = 1024;

struct View {
    Vector3 eye{10, 6, -16};
    Vector3 forward = (Vector3(14, 1, 0) - Vector3(10, 6, -16)).normalized();
    Vector3 light = Quaternion::Euler(50, -30, 0) * Vector3::forward;
    ShadowView Fit() const { return ShadowView::Fit(eye, forward, kFov, kAspect, kNear, kDistance, light, kResolution); }
};

// The map's volume is the cube from -1 to 1 with its edges included, and depth counts just as x
// and y do.
bool Inside(const ShadowView& s, Vector3 p) {
    Vector3 c = s.viewProjection.MultiplyPoint(p);
    return std::fabs(c.x) <= 1 && std::fabs(c.y) <= 1 && std::fabs(c.z) <= 1;
}

TEST(ShadowView, HoldsWhatTheCameraSeesWithinItsDistanceAndWhatCastsIntoIt) {
    View v;
    ShadowView s = v.Fit();
    Vector3 right = Vector3::Cross(Vector3::up, v.forward).normalized(), up = Vector3::Cross(v.forward, right);
    float tanV = std::tan(kFov * 0.5f * Mathf::Deg2Rad), tanH = tanV * kAspect;
    for (float depth : {kNear, 5.0f, 17.0f, 30.0f, kDistance})
        for (float sx : {-1.0f, 0.0f, 1.0f})
            for (float sy : {-1.0f, 0.0f, 1.0f}) {
                // The weight of forward is 1, so depth is measured along the view axis, not along
                // the slanted ray. At depth 45, with tanV about 0.577, a top corner sits about 26
                // m above the axis.
                Vector3 p = v.eye + (v.forward + right * (sx * tanH) + up * (sy * tanV)) * depth;
                EXPECT_TRUE(Inside(s, p)) << "depth " << depth << " corner " << sx << ", " << sy;
                // A caster 30 m up the light's way from a seen point still lands in the map.
                EXPECT_TRUE(Inside(s, p - v.light.normalized() * 30)) << "caster over depth " << depth;
            }
    // Much further along the view it is out of the map: the texels are spent near the camera.
    EXPECT_FALSE(Inside(s, v.eye + v.forward * (kDistance * 4)));
    EXPECT_NEAR(s.texelSize, 2 * s.radius / kResolution, 1e-5f);
    EXPECT_LT(s.radius, kDistance);
}

TEST(ShadowView, MovesOnlyInWholeTexelsWhileTheCameraGlides) {
    View v;
    ShadowView first = v.Fit();
    const Vector3 fixedPoint(14, 0, 0);
    // The projected range is 2 wide over 1024 texels, so multiplying a difference by 512 gives
    // texels.
    Vector3 a = first.viewProjection.MultiplyPoint(fixedPoint);
    for (Vector3 step : {Vector3(0.013f, 0, 0.007f), Vector3(0.41f, 0.02f, -0.13f), Vector3(3.3f, 0, 1.7f)}) {
        View moved = v;
        moved.eye = v.eye + step;
        ShadowView s = moved.Fit();
        EXPECT_NEAR(s.radius, first.radius, 1e-3f);
        Vector3 b = s.viewProjection.MultiplyPoint(fixedPoint);
        // In texels across the map, the point's place shifts by a whole number: its shadow's edge stays put.
        for (float shift : {(b.x - a.x) * kResolution / 2, (b.y - a.y) * kResolution / 2})
            EXPECT_NEAR(shift, std::round(shift), 0.02f) << "after a step of " << step.x << ", " << step.y << ", " << step.z;
    }
}

TEST(ShadowView, AnyLightDirectionGivesAView) {
    // The vertical lights are parallel to Vector3::up, where a cross product with it vanishes, and
    // the zero vector has no direction to normalize.
    for (Vector3 light : {Vector3(0, -1, 0), Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 0)}) {
        View v;
        v.light = light;
        ShadowView s = v.Fit();
        EXPECT_TRUE(Inside(s, v.eye + v.forward * 10)) << light.x << ", " << light.y << ", " << light.z;
    }
}

}  // namespace
