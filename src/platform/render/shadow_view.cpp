#include "platform/render/shadow_view.h"

#include <algorithm>
#include <cmath>

ShadowView ShadowView::Fit(Vector3 eye, Vector3 forward, float fieldOfView, float aspect, float nearClip,
                           float distance, Vector3 lightDirection, int resolution, float reach) {
    float n = std::max(0.01f, nearClip), f = std::max(n + 0.01f, distance);
    float tanV = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad), tanH = tanV * std::max(0.01f, aspect);
    // A frustum slice's corners at depth z lie z * sqrt(k) from the eye: the smallest sphere through
    // the near and far corners has its centre at depth k (n + f) / 2, or at the far plane if that is nearer.
    float k = 1 + tanV * tanV + tanH * tanH;
    float c = std::min(f, k * (f + n) * 0.5f);
    float radius = std::sqrt((f - c) * (f - c) + f * f * (k - 1));
    Vector3 centre = eye + forward * c;

    Vector3 z = lightDirection.normalized();
    if (z.sqrMagnitude() < 0.5f) z = Vector3(0, -1, 0);
    Vector3 x = Vector3::Cross(std::fabs(z.y) > 0.99f ? Vector3(0, 0, 1) : Vector3::up, z).normalized();
    Vector3 y = Vector3::Cross(z, x);

    ShadowView view;
    view.radius = radius;
    view.texelSize = 2 * radius / std::max(1, resolution);
    // The centre across the light, in whole texels.
    float cx = std::floor(Vector3::Dot(centre, x) / view.texelSize) * view.texelSize;
    float cy = std::floor(Vector3::Dot(centre, y) / view.texelSize) * view.texelSize;
    float cz = Vector3::Dot(centre, z) - radius - reach;
    float depth = 2 * radius + reach;

    // World to light space (x right, y up, z along the light), then to GL's eye space looking down -z.
    Matrix4x4 light = Matrix4x4::identity;
    const Vector3 rows[3] = {x, y, -z};
    for (int row = 0; row < 3; ++row) {
        light(row, 0) = rows[row].x;
        light(row, 1) = rows[row].y;
        light(row, 2) = rows[row].z;
    }
    light(0, 3) = -cx;
    light(1, 3) = -cy;
    light(2, 3) = cz;
    view.viewProjection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0, depth) * light;
    return view;
}
