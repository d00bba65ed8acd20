#include "platform/render/mesh_factory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Appends a triangle wound clockwise as seen from the side `outward` points to.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    Vector3 n = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// p0..p3 around the quad's edge.
void AddQuad(Mesh& m, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 normal) {
    uint32_t a = AddVertex(m, p0, normal, {0, 0});
    uint32_t b = AddVertex(m, p1, normal, {1, 0});
    uint32_t c = AddVertex(m, p2, normal, {1, 1});
    uint32_t d = AddVertex(m, p3, normal, {0, 1});
    AddTriangle(m, a, b, c, normal);
    AddTriangle(m, a, c, d, normal);
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    m->RecalculateBounds();
    return m;
}

// A grid of (nx + 1) * (nz + 1) vertices over size, heights per vertex.
std::shared_ptr<Mesh> Grid(Vector2 size, int nx, int nz, const std::vector<float>* heights, const char* name) {
    auto m = std::make_shared<Mesh>();
    nx = std::max(1, nx);
    nz = std::max(1, nz);
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) {
            float h = heights ? (*heights)[static_cast<size_t>(z) * (nx + 1) + x] : 0;
            AddVertex(*m, {(x / static_cast<float>(nx) - 0.5f) * size.x, h, (z / static_cast<float>(nz) - 0.5f) * size.y},
                      Vector3::up, {x / static_cast<float>(nx), z / static_cast<float>(nz)});
        }
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            uint32_t a = z * (nx + 1) + x, b = a + 1, c = a + nx + 1, d = c + 1;
            AddTriangle(*m, a, c, d, Vector3::up);
            AddTriangle(*m, a, d, b, Vector3::up);
        }
    if (heights) m->RecalculateNormals();
    return Finish(m, name);
}

// A JSON number that fits a float (the double-to-float cast is undefined beyond that).
bool FloatValue(const nlohmann::json& v, float& out) {
    if (!v.is_number() || !(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v.get<double>());
    return true;
}

bool ReadVector(const nlohmann::json& j, const char* key, float* out, int n, std::string& error) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    if (!v.is_array() || static_cast<int>(v.size()) != n) return error = std::string(key) + ": expected " + std::to_string(n) + " numbers", false;
    for (int i = 0; i < n; ++i) {
        if (!FloatValue(v[i], out[i])) return error = std::string(key) + ": element " + std::to_string(i) + " is not a float", false;
    }
    return true;
}

bool ReadNumber(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!FloatValue(j[key], out)) return error = std::string(key) + ": expected a number within the range of a float", false;
    return true;
}

bool ReadCount(const nlohmann::json& j, const char* key, int& out, int lo, int hi, std::string& error) {
    float f = static_cast<float>(out);
    if (!ReadNumber(j, key, f, error)) return false;
    if (f != std::floor(f) || f < lo || f > hi)
        return error = std::string(key) + ": expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi), false;
    out = static_cast<int>(f);
    return true;
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(Vector3 size, Vector3 c) {
    auto m = std::make_shared<Mesh>();
    Vector3 h = size * 0.5f;
    auto P = [&](float x, float y, float z) { return c + Vector3(x * h.x, y * h.y, z * h.z); };
    AddQuad(*m, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), Vector3::back);
    AddQuad(*m, P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1), Vector3::forward);
    AddQuad(*m, P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1), Vector3::left);
    AddQuad(*m, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), Vector3::right);
    AddQuad(*m, P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), Vector3::up);
    AddQuad(*m, P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), Vector3::down);
    return Finish(m, "box");
}

std::shared_ptr<Mesh> MeshFactory::Ramp(Vector3 size, Vector3 c) {
    auto m = std::make_shared<Mesh>();
    Vector3 h = size * 0.5f;
    auto P = [&](float x, float y, float z) { return c + Vector3(x * h.x, y * h.y, z * h.z); };
    Vector3 slope = Vector3(-size.y, size.x, 0).normalized();
    AddQuad(*m, P(-1, -1, -1), P(-1, -1, 1), P(1, -1, 1), P(1, -1, -1), Vector3::down);
    AddQuad(*m, P(-1, -1, -1), P(-1, -1, 1), P(1, 1, 1), P(1, 1, -1), slope);
    AddQuad(*m, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), Vector3::right);
    for (float z : {-1.0f, 1.0f}) {
        Vector3 n(0, 0, z);
        uint32_t a = AddVertex(*m, P(-1, -1, z), n, {0, 0});
        uint32_t b = AddVertex(*m, P(1, -1, z), n, {1, 0});
        uint32_t d = AddVertex(*m, P(1, 1, z), n, {1, 1});
        AddTriangle(*m, a, b, d, n);
    }
    return Finish(m, "ramp");
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments, Axis axis) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    // Built along Y, then the axes are rotated so Y becomes the requested axis.
    auto Orient = [axis](Vector3 v) {
        if (axis == Axis::X) return Vector3(v.y, -v.x, v.z);
        if (axis == Axis::Z) return Vector3(v.x, -v.z, v.y);
        return v;
    };
    float hh = height * 0.5f;
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * Mathf::PI * i / segments;
        Vector3 n(std::cos(a), 0, std::sin(a));
        AddVertex(*m, Orient(Vector3(n.x * radius, -hh, n.z * radius)), Orient(n), {i / static_cast<float>(segments), 0});
        AddVertex(*m, Orient(Vector3(n.x * radius, hh, n.z * radius)), Orient(n), {i / static_cast<float>(segments), 1});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        Vector3 out = Orient(Vector3(std::cos(2 * Mathf::PI * (i + 0.5f) / segments), 0, std::sin(2 * Mathf::PI * (i + 0.5f) / segments)));
        AddTriangle(*m, a, b, d, out);
        AddTriangle(*m, a, d, c, out);
    }
    for (float side : {-1.0f, 1.0f}) {
        Vector3 n = Orient(Vector3(0, side, 0));
        uint32_t center = AddVertex(*m, Orient(Vector3(0, side * hh, 0)), n, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
            uint32_t p = AddVertex(*m, Orient(Vector3(std::cos(a0) * radius, side * hh, std::sin(a0) * radius)), n,
                                   {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)});
            uint32_t q = AddVertex(*m, Orient(Vector3(std::cos(a1) * radius, side * hh, std::sin(a1) * radius)), n,
                                   {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)});
            AddTriangle(*m, center, p, q, n);
        }
    }
    return Finish(m, "cylinder");
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    for (int r = 0; r <= rings; ++r) {
        float polar = Mathf::PI * r / rings;
        for (int s = 0; s <= segments; ++s) {
            float az = 2 * Mathf::PI * s / segments;
            Vector3 n(std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az));
            AddVertex(*m, n * radius, n, {s / static_cast<float>(segments), 1 - r / static_cast<float>(rings)});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = r * (segments + 1) + s, b = a + 1, c = a + segments + 1, d = c + 1;
            Vector3 out = (m->vertices[a] + m->vertices[b] + m->vertices[c] + m->vertices[d]) * 0.25f;
            // The band at each pole collapses one triangle of its quads to a point.
            if (r != 0) AddTriangle(*m, a, b, c, out);
            if (r != rings - 1) AddTriangle(*m, b, d, c, out);
        }
    return Finish(m, "sphere");
}

std::shared_ptr<Mesh> MeshFactory::Plane(Vector2 size, int resolutionX, int resolutionZ) {
    return Grid(size, resolutionX, resolutionZ, nullptr, "plane");
}

std::shared_ptr<Mesh> MeshFactory::HeightField(Vector2 size, int resolutionX, int resolutionZ, const std::vector<float>& heights) {
    resolutionX = std::max(1, resolutionX);
    resolutionZ = std::max(1, resolutionZ);
    std::vector<float> h = heights;
    h.resize(static_cast<size_t>(resolutionX + 1) * (resolutionZ + 1), 0.0f);
    return Grid(size, resolutionX, resolutionZ, &h, "heightfield");
}

std::shared_ptr<Mesh> MeshFactory::Strip(const std::vector<Vector2>& profile, float width, bool walls, float bottom) {
    auto m = std::make_shared<Mesh>();
    float hz = width * 0.5f;
    float along = 0;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        Vector2 p = profile[i], q = profile[i + 1];
        Vector2 d = q - p;
        float len = d.magnitude();
        // Up-facing side of a segment that runs towards +X.
        Vector3 n = Vector3(-d.y, d.x, 0).normalized();
        if (n.y < 0) n = -n;
        uint32_t a = AddVertex(*m, {p.x, p.y, -hz}, n, {along, 0});
        uint32_t b = AddVertex(*m, {p.x, p.y, hz}, n, {along, 1});
        uint32_t c = AddVertex(*m, {q.x, q.y, -hz}, n, {along + len, 0});
        uint32_t e = AddVertex(*m, {q.x, q.y, hz}, n, {along + len, 1});
        AddTriangle(*m, a, b, e, n);
        AddTriangle(*m, a, e, c, n);
        if (walls) {
            for (float z : {-hz, hz}) {
                Vector3 wn(0, 0, z < 0 ? -1.0f : 1.0f);
                AddQuad(*m, {p.x, bottom, z}, {p.x, p.y, z}, {q.x, q.y, z}, {q.x, bottom, z}, wn);
            }
        }
        along += len;
    }
    return Finish(m, "strip");
}

std::shared_ptr<Mesh> MeshFactory::FromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object() || !j.contains("shape") || !j["shape"].is_string())
        return error = "expected {\"shape\": \"box\" | \"ramp\" | \"cylinder\" | \"sphere\" | \"plane\" | \"heightfield\" | \"strip\", ...}", nullptr;
    std::string shape = j["shape"].get<std::string>();
    float size3[3] = {1, 1, 1}, center[3] = {0, 0, 0}, size2[2] = {10, 10};
    float radius = 0.5f, height = 1, width = 1, bottom = 0;
    int segments = 16, rings = 8;
    if (shape == "box" || shape == "ramp") {
        if (!ReadVector(j, "size", size3, 3, error) || !ReadVector(j, "center", center, 3, error)) return nullptr;
        Vector3 s(size3[0], size3[1], size3[2]), c(center[0], center[1], center[2]);
        return shape == "box" ? Box(s, c) : Ramp(s, c);
    }
    if (shape == "cylinder") {
        if (!ReadNumber(j, "radius", radius, error) || !ReadNumber(j, "height", height, error) ||
            !ReadCount(j, "segments", segments, 3, 256, error))
            return nullptr;
        Axis axis = Axis::Y;
        if (j.contains("axis")) {
            std::string a = j["axis"].is_string() ? j["axis"].get<std::string>() : "";
            if (a == "x") axis = Axis::X;
            else if (a == "z") axis = Axis::Z;
            else if (a != "y") return error = "axis: expected \"x\", \"y\" or \"z\"", nullptr;
        }
        return Cylinder(radius, height, segments, axis);
    }
    if (shape == "sphere") {
        if (!ReadNumber(j, "radius", radius, error) || !ReadCount(j, "segments", segments, 3, 256, error) ||
            !ReadCount(j, "rings", rings, 2, 256, error))
            return nullptr;
        return Sphere(radius, segments, rings);
    }
    if (shape == "plane" || shape == "heightfield") {
        if (!ReadVector(j, "size", size2, 2, error)) return nullptr;
        float res[2] = {1, 1};
        std::vector<float> heights;
        if (j.contains("heights")) {
            const auto& h = j["heights"];
            if (!h.is_array() || h.empty()) return error = "heights: expected an array", nullptr;
            if (h[0].is_array()) {
                // Rows of heights: the grid's resolution follows from them.
                res[1] = static_cast<float>(h.size() - 1);
                res[0] = static_cast<float>(h[0].size() - 1);
                for (size_t r = 0; r < h.size(); ++r) {
                    if (!h[r].is_array() || h[r].size() != h[0].size())
                        return error = "heights: row " + std::to_string(r) + " differs in length from row 0", nullptr;
                    for (const auto& v : h[r]) {
                        float height = 0;
                        if (!FloatValue(v, height)) return error = "heights: row " + std::to_string(r) + " has a non-number", nullptr;
                        heights.push_back(height);
                    }
                }
                if (res[0] < 1 || res[1] < 1) return error = "heights: needs at least 2 rows of 2", nullptr;
            } else {
                if (!ReadVector(j, "resolution", res, 2, error)) return nullptr;
                for (const auto& v : h) {
                    float height = 0;
                    if (!FloatValue(v, height)) return error = "heights: expected numbers", nullptr;
                    heights.push_back(height);
                }
                if (heights.size() != static_cast<size_t>((res[0] + 1) * (res[1] + 1)))
                    return error = "heights: expected (resolution x + 1) * (resolution z + 1) values", nullptr;
            }
        } else if (!ReadVector(j, "resolution", res, 2, error)) {
            return nullptr;
        }
        if (res[0] < 1 || res[1] < 1 || res[0] > 4096 || res[1] > 4096 || res[0] != std::floor(res[0]) || res[1] != std::floor(res[1]))
            return error = "resolution: expected whole numbers from 1 to 4096", nullptr;
        Vector2 s(size2[0], size2[1]);
        if (shape == "plane" && heights.empty()) return Plane(s, static_cast<int>(res[0]), static_cast<int>(res[1]));
        return HeightField(s, static_cast<int>(res[0]), static_cast<int>(res[1]), heights);
    }
    if (shape == "strip") {
        if (!j.contains("profile") || !j["profile"].is_array() || j["profile"].size() < 2)
            return error = "profile: expected at least two points [x, y]", nullptr;
        std::vector<Vector2> profile;
        for (const auto& p : j["profile"]) {
            Vector2 point;
            if (!p.is_array() || p.size() != 2 || !FloatValue(p[0], point.x) || !FloatValue(p[1], point.y))
                return error = "profile: each point is [x, y]", nullptr;
            profile.push_back(point);
        }
        if (!ReadNumber(j, "width", width, error) || !ReadNumber(j, "bottom", bottom, error)) return nullptr;
        return Strip(profile, width, j.contains("bottom"), bottom);
    }
    return error = "unknown shape \"" + shape + "\"", nullptr;
}
