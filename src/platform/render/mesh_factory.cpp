/*
 * Builds triangle meshes for simple solids and surfaces from a few dimensions, or from a JSON
 * description that is checked before it reaches the builders. Each builder appends vertices with a
 * normal and a texture coordinate, then joins them by index, mostly through a helper that fixes
 * the winding from an outward direction; names and bounds are set last. Extrusion and lathe shapes
 * first turn their 2D profile into outline points with normals, and the tyre is put together from
 * a lathe body and box blocks. The JSON reader calls itself for groups, placing, colouring and
 * optionally mirroring each part.
 */
#include "platform/render/mesh_factory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Appends a triangle wound clockwise as seen from the side `outward` points to.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    // The cross product gives the side the order a, b, c faces; if that is against `outward`,
    // swapping two corners turns it round. Only the sign of the dot product counts, so `outward`
    // need not have unit length. A triangle without area gives zero and keeps its order.
    Vector3 n = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// Pushes to the three arrays together so that one index fits all of them. The index returned is
// the one triangles must use.
uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// p0..p3 around the quad's edge.
void AddQuad(Mesh& m, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 normal) {
    // The quad gets four vertices of its own, so its flat normal is not shared with a neighbouring
    // face and the edge between them stays hard. Both triangles use the diagonal a to c, and
    // AddTriangle settles the winding, so the corners may run either way round.
    uint32_t a = AddVertex(m, p0, normal, {0, 0});
    uint32_t b = AddVertex(m, p1, normal, {1, 0});
    uint32_t c = AddVertex(m, p2, normal, {1, 1});
    uint32_t d = AddVertex(m, p3, normal, {0, 1});
    AddTriangle(m, a, b, c, normal);
    AddTriangle(m, a, c, d, normal);
}

// Call this once the last vertex is in place: the bounds are worked out from the positions present
// at that moment.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    m->RecalculateBounds();
    return m;
}

// A grid of (nx + 1) * (nz + 1) vertices over size, heights per vertex.
std::shared_ptr<Mesh> Grid(Vector2 size, int nx, int nz, const std::vector<float>* heights, const char* name) {
    // When heights are given they must hold (nx + 1) * (nz + 1) values for the counts as raised to
    // at least 1 here, since the reads below are not range checked.
    auto m = std::make_shared<Mesh>();
    nx = std::max(1, nx);
    nz = std::max(1, nz);
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) {
            // Heights lie row by row, x running fastest. With nx = 2 a row has 3 values, so the
            // vertex x = 1, z = 1 reads element 4. The cast makes the product a size_t rather than
            // an int.
            float h = heights ? (*heights)[static_cast<size_t>(z) * (nx + 1) + x] : 0;
            AddVertex(*m, {(x / static_cast<float>(nx) - 0.5f) * size.x, h, (z / static_cast<float>(nz) - 0.5f) * size.y},
                      Vector3::up, {x / static_cast<float>(nx), z / static_cast<float>(nz)});
        }
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            // a and b are neighbours along x, c and d the same pair one row on. With nx = 2 the
            // cell x = 1, z = 0 gets a = 1, b = 2, c = 4, d = 5.
            uint32_t a = z * (nx + 1) + x, b = a + 1, c = a + nx + 1, d = c + 1;
            AddTriangle(*m, a, c, d, Vector3::up);
            AddTriangle(*m, a, d, b, Vector3::up);
        }
    // The vertices were added with a straight up normal, which holds for a flat grid only; with
    // heights the normals have to come from the finished triangles.
    if (heights) m->RecalculateNormals();
    return Finish(m, name);
}

// Built along Y, then the axes are turned so Y becomes the requested one (a rotation: windings hold).
Vector3 Orient(MeshFactory::Axis axis, Vector3 v) {
    // The built axis (0, 1, 0) comes out as (1, 0, 0) here and as (0, 0, 1) for Z. The minus sign
    // is what keeps each case a rotation; without it the shape would be mirrored and its triangles
    // would face inwards.
    if (axis == MeshFactory::Axis::X) return Vector3(v.y, -v.x, v.z);
    if (axis == MeshFactory::Axis::Z) return Vector3(v.x, -v.z, v.y);
    return v;
}

// Positive when b lies counter-clockwise of a, negative when clockwise, zero when they are
// parallel: (1, 0) with (0, 1) gives 1. The size is twice the area of the triangle the two span.
float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Consecutive repeats dropped (and, for a closed outline, a last point equal to the first).
std::vector<Vector2> Dedupe(const std::vector<Vector2>& points, bool closed) {
    // Each point is compared with the last one kept, not the last one read, so a run of tiny steps
    // cannot creep along unnoticed. Outline needs this done first, because an edge without length
    // has no direction to take a normal from.
    std::vector<Vector2> out;
    for (Vector2 p : points)
        if (out.empty() || (p - out.back()).magnitude() > 1e-6f) out.push_back(p);
    if (closed && out.size() > 1 && (out.front() - out.back()).magnitude() <= 1e-6f) out.pop_back();
    return out;
}

// One point of an outline with the normal its vertices carry. A creased corner appears twice,
// once with each side's normal; `miter` moves the corner inwards by one unit of offset per side.
struct OutlinePoint {
    // The miter is longer than 1 at a bend, so that both adjoining sides shift by exactly the
    // offset. It points outwards, and callers subtract it to move in.
    Vector2 p, n, miter;
    // Index of the point this came from. Two neighbours with the same source are the two halves of
    // a crease, and the mesh builders leave out the strip between them.
    int source;
};

// Normals lie to the right of the direction the points are walked in.
std::vector<OutlinePoint> Outline(const std::vector<Vector2>& pts, bool closed, float smoothDegrees) {
    // Expects points without consecutive repeats. The result keeps the walking order and has one
    // or two entries per point, so its indices do not match those of `pts`; `source` links the
    // two.
    const int n = static_cast<int>(pts.size());
    auto EdgeNormal = [&](int i) {
        Vector2 d = pts[(i + 1) % n] - pts[i];
        // Turns the edge a quarter to its right: walking along (1, 0) gives (0, -1). For a
        // counter-clockwise closed outline that is the outside.
        return Vector2(d.y, -d.x).normalized();
    };
    // Angles are compared by their cosines, which fall as the angle grows. At 30 degrees the limit
    // is about 0.866, so a square corner with cosine 0 is creased; at 180 degrees the limit is -1.
    const float smoothCos = std::cos(std::clamp(smoothDegrees, 0.0f, 180.0f) * Mathf::Deg2Rad);
    std::vector<OutlinePoint> out;
    for (int i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        // An open outline has only one edge at each end, so the missing normal is copied from the
        // other side. The two then agree, and the miter there is just the normal.
        Vector2 prev = hasPrev ? EdgeNormal((i + n - 1) % n) : Vector2::zero;
        Vector2 next = hasNext ? EdgeNormal(i) : Vector2::zero;
        if (!hasPrev) prev = next;
        if (!hasNext) next = prev;
        float cosine = Vector2::Dot(prev, next);
        // For a square corner with normals (0, -1) and (1, 0) the cosine is 0 and the miter (1,
        // -1), one unit from each side. As the outline folds back on itself the cosine nears -1
        // and the miter would grow without limit, so past -0.9 the next side's normal stands in.
        Vector2 miter = cosine > -0.9f ? (prev + next) * (1 / (1 + cosine)) : next;
        if (cosine >= smoothCos) {
            out.push_back({pts[i], (prev + next).normalized(), miter, i});
        } else {
            // The order matters: the strip arriving at the corner ends on the first entry, with
            // the previous side's normal, and the strip leaving it starts on the second.
            out.push_back({pts[i], prev, miter, i});
            out.push_back({pts[i], next, miter, i});
        }
    }
    return out;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float e = 1e-7f;
    // Expects a, b, c counter-clockwise. A point on an edge or corner does not count as inside, so
    // outline points that merely touch a candidate ear do not block it. The margin applies to the
    // cross product, not to a distance.
    return Cross2(b - a, p - a) > e && Cross2(c - b, p - b) > e && Cross2(a - c, p - c) > e;
}

// Triangles (index triples) covering a simple polygon wound counter-clockwise. A point on a
// straight run still gets a (flat) triangle, so the cap meets every edge of the rim around it.
std::vector<int> EarClip(const std::vector<Vector2>& poly) {
    // `left` holds the indices of the corners not yet cut off, in outline order, while `poly`
    // itself stays as it is. Each pass gives one triangle and removes one corner, so n points end
    // up as n - 2 triangles, 3 for a pentagon. In the worst case each pass tests each corner
    // against each point, so the time can grow with the cube of the point count.
    std::vector<int> left(poly.size()), out;
    for (size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<int>(i);
    while (left.size() > 3) {
        const size_t n = left.size();
        size_t best = n;
        for (size_t i = 0; i < n && best == n; ++i) {
            int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
            // Only a corner that turns left can be an ear. A straight one gives zero and a hollow
            // one a negative value, and both wait until cutting their neighbours has changed the
            // corner.
            if (Cross2(poly[b] - poly[a], poly[c] - poly[b]) <= 1e-9f) continue;
            bool blocked = false;
            // An ear must hold no other remaining corner, or its triangle would cover ground
            // outside the polygon.
            for (int k : left)
                if (k != a && k != b && k != c && InsideTriangle(poly[k], poly[a], poly[b], poly[c])) blocked = true;
            if (!blocked) best = i;
        }
        if (best == n) {
            // No clean ear (points in a line, or an outline that crosses itself): the flattest corner goes.
            float flattest = std::numeric_limits<float>::max();
            // Some corner has to go even here, as that is what lets the outer loop come to an end.
            // The smallest bend is picked because its triangle has the least area and so disturbs
            // the shape least.
            for (size_t i = 0; i < n; ++i) {
                int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
                float bend = std::fabs(Cross2(poly[b] - poly[a], poly[c] - poly[b]));
                if (bend < flattest) flattest = bend, best = i;
            }
        }
        // The triple keeps the outline's order of previous, tip, next. Extrusion takes the cap's
        // winding straight from this order and does not check it again.
        out.insert(out.end(), {left[(best + n - 1) % n], left[best], left[(best + 1) % n]});
        // Only the tip is removed. Its two neighbours stay and form a new edge, along which the
        // next pass goes on.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

// Appends `part` with every position and normal passed through the column basis (x, y, z) at origin.
void AppendInBasis(Mesh& m, const Mesh& part, Vector3 x, Vector3 y, Vector3 z, Vector3 origin) {
    // Taken before anything is appended, as the part's indices count from its own first vertex and
    // must be shifted by those already in the mesh. The triangle order is copied unchanged, so the
    // basis has to be a rotation; a mirroring one would turn the faces inside out.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        Vector3 v = part.vertices[i], n = part.normals[i];
        m.vertices.push_back(origin + x * v.x + y * v.y + z * v.z);
        m.normals.push_back((x * n.x + y * n.y + z * n.z).normalized());
        m.uv.push_back(part.uv[i]);
    }
    for (uint32_t t : part.triangles) m.triangles.push_back(base + t);
}

// A JSON number that fits a float (the double-to-float cast is undefined beyond that).
bool FloatValue(const nlohmann::json& v, float& out) {
    // The comparison is written as a negated <= so that a NaN, for which it is false, is refused
    // too. On failure `out` keeps its value.
    if (!v.is_number() || !(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v.get<double>());
    return true;
}

bool ReadVector(const nlohmann::json& j, const char* key, float* out, int n, std::string& error) {
    // A missing key counts as success and leaves `out` alone, so callers put their defaults there
    // beforehand. The other optional readers below work the same way.
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    // The comma expression sets the message and then returns false, which keeps each refusal to
    // one statement.
    if (!v.is_array() || static_cast<int>(v.size()) != n) return error = std::string(key) + ": expected " + std::to_string(n) + " numbers", false;
    for (int i = 0; i < n; ++i) {
        // Elements before the bad one have been overwritten by now, so after a false result the
        // array is no use; the callers give up at that point.
        if (!FloatValue(v[i], out[i])) return error = std::string(key) + ": element " + std::to_string(i) + " is not a float", false;
    }
    return true;
}

bool ReadNumber(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!FloatValue(j[key], out)) return error = std::string(key) + ": expected a number within the range of a float", false;
    return true;
}

bool ReadPoints(const nlohmann::json& j, const char* key, size_t least, std::vector<Vector2>& out, std::string& error) {
    // Unlike the optional readers, this one treats a missing key as an error, since a profile has
    // no sensible default.
    if (!j.contains(key) || !j[key].is_array() || j[key].size() < least)
        return error = std::string(key) + ": expected at least " + std::to_string(least) + " points [a, b]", false;
    for (size_t i = 0; i < j[key].size(); ++i) {
        const auto& p = j[key][i];
        Vector2 point;
        if (!p.is_array() || p.size() != 2 || !FloatValue(p[0], point.x) || !FloatValue(p[1], point.y))
            return error = std::string(key) + ": point " + std::to_string(i) + " is not [a, b]", false;
        // Points are added to what `out` already holds, so the caller must pass an empty list.
        out.push_back(point);
    }
    return true;
}

bool ReadAxis(const nlohmann::json& j, MeshFactory::Axis& axis, std::string& error) {
    if (!j.contains("axis")) return true;
    // A value that is not a string becomes an empty one, which matches no axis and so ends in the
    // error below.
    std::string a = j["axis"].is_string() ? j["axis"].get<std::string>() : "";
    if (a == "x") axis = MeshFactory::Axis::X;
    else if (a == "y") axis = MeshFactory::Axis::Y;
    else if (a == "z") axis = MeshFactory::Axis::Z;
    else return error = "axis: expected \"x\", \"y\" or \"z\"", false;
    return true;
}

bool ReadCount(const nlohmann::json& j, const char* key, int& out, int lo, int hi, std::string& error) {
    // Starts from the present value, so a default goes through the same range check as a number
    // that was given. Reading it as a float lets 2.5 be seen and refused rather than cut down to
    // 2, and the range is checked before the cast back to int.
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
    // P takes a corner as three signs and scales them by the half size: for a size of (2, 4, 6)
    // about the origin, P(1, 1, 1) is (1, 2, 3).
    Vector3 h = size * 0.5f;
    auto P = [&](float x, float y, float z) { return c + Vector3(x * h.x, y * h.y, z * h.z); };
    AddQuad(*m, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), Vector3::back);
    AddQuad(*m, P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1), Vector3::forward);
    // The order of these calls is relied on. This is the third quad, so its triangles fill index
    // positions 12 to 17, and Tyre removes the face by that position.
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
    // The slope climbs along (size.x, size.y), and a quarter turn of that gives its normal. A ramp
    // 4 long and 3 high gets (-0.6, 0.8, 0).
    Vector3 slope = Vector3(-size.y, size.x, 0).normalized();
    AddQuad(*m, P(-1, -1, -1), P(-1, -1, 1), P(1, -1, 1), P(1, -1, -1), Vector3::down);
    AddQuad(*m, P(-1, -1, -1), P(-1, -1, 1), P(1, 1, 1), P(1, 1, -1), slope);
    AddQuad(*m, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), Vector3::right);
    // The two end faces are triangles, since the ramp has no height at its -X edge. Both list the
    // corners in the same order, and AddTriangle swaps them on the side where that would face
    // inwards.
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
    // Runs one step past the last segment: the first column is repeated at the end so that u can
    // reach 1 there instead of jumping back to 0. With 16 segments that makes 17 columns and 34
    // side vertices.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * Mathf::PI * i / segments;
        Vector3 n(std::cos(a), 0, std::sin(a));
        AddVertex(*m, Orient(Vector3(n.x * radius, -hh, n.z * radius)), Orient(n), {i / static_cast<float>(segments), 0});
        AddVertex(*m, Orient(Vector3(n.x * radius, hh, n.z * radius)), Orient(n), {i / static_cast<float>(segments), 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Columns are stored as bottom, top pairs, so even indices are at the bottom. Segment 1
        // uses 2 and 3 from its own column and 4 and 5 from the next.
        uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // The direction through the middle of the segment, half a step on from its first column,
        // lies square to this flat strip and so serves both its triangles.
        Vector3 out = Orient(Vector3(std::cos(2 * Mathf::PI * (i + 0.5f) / segments), 0, std::sin(2 * Mathf::PI * (i + 0.5f) / segments)));
        AddTriangle(*m, a, b, d, out);
        AddTriangle(*m, a, d, c, out);
    }
    for (float side : {-1.0f, 1.0f}) {
        Vector3 n = Orient(Vector3(0, side, 0));
        // The caps do not reuse the side's vertices, because those carry normals pointing sideways
        // and the rim would be shaded as if it were round.
        uint32_t center = AddVertex(*m, Orient(Vector3(0, side * hh, 0)), n, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
            // Each wedge adds its own two rim points, so a cap takes 1 + 2 * segments vertices, 33
            // for 16 segments.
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
    // Two rings are the least that enclose a volume: pole, equator, pole. With a single one there
    // would be nothing between the poles.
    rings = std::max(2, rings);
    for (int r = 0; r <= rings; ++r) {
        float polar = Mathf::PI * r / rings;
        for (int s = 0; s <= segments; ++s) {
            float az = 2 * Mathf::PI * s / segments;
            // The polar angle is measured from +Y, so row 0 is the top pole and v runs from 1
            // there down to 0. The unit direction doubles as the normal because the sphere is
            // centred on the origin.
            Vector3 n(std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az));
            AddVertex(*m, n * radius, n, {s / static_cast<float>(segments), 1 - r / static_cast<float>(rings)});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = r * (segments + 1) + s, b = a + 1, c = a + segments + 1, d = c + 1;
            // The centre of the four corners, seen from the sphere's centre, points outwards. At a
            // pole two of the corners coincide, but the sum still points the right way.
            Vector3 out = (m->vertices[a] + m->vertices[b] + m->vertices[c] + m->vertices[d]) * 0.25f;
            // The band at each pole collapses one triangle of its quads to a point.
            if (r != 0) AddTriangle(*m, a, b, c, out);
            // In the top band a and b are the same point, which is why the first triangle is left
            // out there; in the bottom band c and d coincide, so this one is. With 16 segments and
            // 8 rings 224 triangles remain.
            if (r != rings - 1) AddTriangle(*m, b, d, c, out);
        }
    return Finish(m, "sphere");
}

std::shared_ptr<Mesh> MeshFactory::RoundedBox(Vector3 size, float radius, int segments, Vector3 c) {
    auto m = std::make_shared<Mesh>();
    // Sizes are taken without their sign and the radius is held to the smallest half side, so the
    // inner box below never gets a negative size. std::clamp depends on that, as its lower limit
    // must not exceed the upper one.
    Vector3 h(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f);
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    // Zero segments marks a box with sharp edges, and Lines and the normals below treat it
    // separately.
    segments = r > 0 ? std::max(1, segments) : 0;
    // Grid lines along each axis: the curve at either end, then straight across. Each point on the
    // box's face is pulled onto the rounded surface around the inner box; its normal points out
    // from that inner box, so the edges shade smoothly and two faces meeting there agree.
    auto Lines = [&](float half) {
        std::vector<float> lines;
        float inner = half - r;
        // With half = 1, r = 0.25 and 2 segments these are -1, -0.927 and -0.75; the second loop
        // adds 0.75, 0.927 and 1. If r were 1 as well, both halves would hold the line at 0, so
        // the second loop leaves it out and 5 lines remain.
        for (int i = 0; i <= segments; ++i) lines.push_back(-inner - r * std::cos(Mathf::PI * 0.5f * i / std::max(1, segments)));
        // With no straight run between the two rounds (a side as thin as twice the radius) they meet in one line.
        for (int i = inner > 1e-6f ? segments : segments - 1; i >= 0; --i)
            lines.push_back(inner + r * std::cos(Mathf::PI * 0.5f * i / std::max(1, segments)));
        // Replaces what the loops produced: without a curve a face needs only its two edges.
        if (segments == 0) lines = {-half, half};
        return lines;
    };
    const std::vector<float> lines[3] = {Lines(h.x), Lines(h.y), Lines(h.z)};
    const Vector3 inner(h.x - r, h.y - r, h.z - r);
    // Face by face: the axis it faces, its side, and the two axes across it.
    const int across[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const int ua = across[axis][0], va = across[axis][1];
            const std::vector<float>& us = lines[ua];
            const std::vector<float>& vs = lines[va];
            Vector3 outward;
            outward[axis] = side;
            // Each face has its own block of vertices. Those along a shared edge exist twice, but
            // with matching positions and normals, so no seam shows in the shading.
            const uint32_t first = static_cast<uint32_t>(m->vertices.size());
            for (size_t j = 0; j < vs.size(); ++j)
                for (size_t i = 0; i < us.size(); ++i) {
                    Vector3 p;
                    p[axis] = side * h[axis];
                    p[ua] = us[i];
                    p[va] = vs[j];
                    // `core` is the point of the inner box nearest to p. With h = 1 and r = 0.25,
                    // p = (1, 0.927, 0) has the core (0.75, 0.75, 0) and the normal (0.816, 0.577,
                    // 0), and lands at (0.954, 0.894, 0). In the middle of a face only the facing
                    // axis differs, so the point stays where it was.
                    Vector3 core(std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y), std::clamp(p.z, -inner.z, inner.z));
                    Vector3 d = p - core;
                    Vector3 n = r > 0 && d.magnitude() > 1e-6f ? d.normalized() : outward;
                    Vector3 at = r > 0 ? core + n * r : p;
                    // All six faces take their texture from the side view, u along z and v along
                    // y, so on the faces that look along y or z one coordinate does not change.
                    // The lower limits avoid dividing by zero on a flat box.
                    AddVertex(*m, c + at, n, {(p.z + h.z) / std::max(2 * h.z, 1e-5f), (p.y + h.y) / std::max(2 * h.y, 1e-5f)});
                }
            const uint32_t row = static_cast<uint32_t>(us.size());
            for (uint32_t j = 0; j + 1 < vs.size(); ++j)
                for (uint32_t i = 0; i + 1 < row; ++i) {
                    uint32_t a = first + j * row + i, b = a + 1, d = a + row, e = d + 1;
                    // The four normals added together point out of this cell even on a rounded
                    // corner. The length does not matter, as only the side is read from it.
                    Vector3 out = m->normals[a] + m->normals[b] + m->normals[d] + m->normals[e];
                    AddTriangle(*m, a, b, e, out);
                    AddTriangle(*m, a, e, d, out);
                }
        }
    return Finish(m, "roundedbox");
}

std::shared_ptr<Mesh> MeshFactory::Extrusion(const std::vector<Vector2>& profile, float width, float bevel, int segments,
                                             float smoothDegrees, Vector3 c, Vector2 uvMin, Vector2 uvMax) {
    auto m = std::make_shared<Mesh>();
    // Profile points are (z, y) pairs and the width runs along x. Fewer than three distinct points
    // enclose nothing, so the result is then an empty mesh, not a null pointer.
    std::vector<Vector2> pts = Dedupe(profile, true);
    if (pts.size() < 3) return Finish(m, "extrusion");
    // This sum is twice the signed area, negative for a clockwise outline. Reversing such a
    // profile lets callers give either direction, while Outline gets its outside on the right and
    // EarClip its counter-clockwise order.
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) area += Cross2(pts[i], pts[(i + 1) % pts.size()]);
    if (area < 0) std::reverse(pts.begin(), pts.end());
    const float hw = std::fabs(width) * 0.5f;
    // The two bevels can at most meet in the middle of the width. Without any bevel segments
    // becomes 0, and each side is left with a single ring.
    bevel = std::clamp(bevel, 0.0f, hw);
    segments = bevel > 0 ? std::max(1, segments) : 0;
    Vector2 lo = pts[0], hi = pts[0];
    for (Vector2 p : pts) lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y)), hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    // A range given by the caller replaces the outline's own box; equal corners mean that none was
    // given.
    if (uvMax.x != uvMin.x || uvMax.y != uvMin.y) lo = uvMin, hi = uvMax;
    // Seen from the side: the texture spans the outline's box, as the dirt painted on a body expects.
    auto Span = [](float a, float b) { return std::fabs(b - a) > 1e-5f ? b - a : 1e-5f; };
    // Span keeps the sign of a reversed range, so swapped limits mirror the texture, and it keeps
    // a range without extent from dividing by zero.
    auto Uv = [&](Vector2 q) { return Vector2((q.x - lo.x) / Span(lo.x, hi.x), (q.y - lo.y) / Span(lo.y, hi.y)); };
    const std::vector<OutlinePoint> outline = Outline(pts, true, smoothDegrees);
    const uint32_t count = static_cast<uint32_t>(outline.size());
    // Rings of the outline from the -X cap's rim round to the +X one: each rim's quarter round, the
    // wall between them.
    const int rings = 2 * (segments + 1);
    for (int ring = 0; ring < rings; ++ring) {
        float side = ring <= segments ? -1.0f : 1.0f;
        // The step falls to 0 on the -X side and climbs again on the +X side: for 2 segments it
        // runs 2, 1, 0, 0, 1, 2. At the highest step the ring is moved in by the whole bevel and
        // lies at the outer face; at step 0 it has the full outline and lies one bevel further in.
        int step = side < 0 ? segments - ring : ring - segments - 1;
        float angle = segments > 0 ? Mathf::PI * 0.5f * step / segments : 0;
        float inset = bevel * (1 - std::cos(angle));
        float x = side * (hw - bevel + bevel * std::sin(angle));
        for (const OutlinePoint& o : outline) {
            Vector2 q = o.p - o.miter * inset;
            // Blends from the outline's own normal at step 0 to straight along x at the rim, where
            // it meets the cap's normal and leaves no visible edge.
            Vector3 n = Vector3(side * std::sin(angle), std::cos(angle) * o.n.y, std::cos(angle) * o.n.x).normalized();
            AddVertex(*m, c + Vector3(x, q.y, q.x), n, Uv(q));
        }
    }
    for (int ring = 0; ring + 1 < rings; ++ring)
        for (uint32_t k = 0; k < count; ++k) {
            uint32_t next = (k + 1) % count;
            if (outline[k].source == outline[next].source) continue;  // the two sides of one crease
            // a and b are neighbours on this ring, d and e the same two on the next. `next` wraps
            // round to 0 so that the outline closes.
            uint32_t a = ring * count + k, b = ring * count + next, d = a + count, e = b + count;
            Vector3 out = m->normals[a] + m->normals[b] + m->normals[d] + m->normals[e];
            AddTriangle(*m, a, b, e, out);
            AddTriangle(*m, a, e, d, out);
        }
    std::vector<Vector2> cap;
    // Takes one point per corner, in outline order. The two halves of a crease share position and
    // miter, so the first will do. Moving in by the whole bevel puts the cap's edge exactly on the
    // outermost ring.
    for (size_t i = 0; i < pts.size(); ++i)
        for (const OutlinePoint& o : outline)
            if (o.source == static_cast<int>(i)) {
                cap.push_back(o.p - o.miter * bevel);
                break;
            }
    // Both caps have the same outline, so it is cut up once and the indices are reused with a
    // different first vertex.
    const std::vector<int> fan = EarClip(cap);
    for (float side : {-1.0f, 1.0f}) {
        Vector3 n(side, 0, 0);
        uint32_t first = static_cast<uint32_t>(m->vertices.size());
        // The caps get vertices of their own, since without a bevel the wall's rim has normals
        // pointing away from the outline and not along x.
        for (Vector2 q : cap) AddVertex(*m, c + Vector3(side * hw, q.y, q.x), n, Uv(q));
        // The outline runs counter-clockwise in (z, y), which faces -X: the +X cap takes its triangles
        // the other way round. Wound as a whole, so a flat triangle on a straight run agrees too.
        for (size_t t = 0; t + 2 < fan.size(); t += 3) {
            uint32_t a = first + fan[t], b = first + fan[t + 1], d = first + fan[t + 2];
            if (side > 0) std::swap(b, d);
            m->triangles.insert(m->triangles.end(), {a, b, d});
        }
    }
    return Finish(m, "extrusion");
}

std::shared_ptr<Mesh> MeshFactory::Lathe(const std::vector<Vector2>& profile, int segments, float smoothDegrees, Axis axis) {
    auto m = std::make_shared<Mesh>();
    std::vector<Vector2> pts = Dedupe(profile, false);
    // In the profile x is the distance from the axis and y the place along it. A single distinct
    // point gives an empty mesh.
    if (pts.size() < 2) return Finish(m, "lathe");
    segments = std::max(3, segments);
    // The profile must be walked with the outside on its right: going up along (0, 1) gives the
    // normal (1, 0), away from the axis. The direction is not corrected here, so a profile walked
    // the other way has its surface facing the axis.
    const std::vector<OutlinePoint> outline = Outline(pts, false, smoothDegrees);
    const uint32_t count = static_cast<uint32_t>(outline.size());
    // The last column repeats the first so that u reaches 1 at the seam.
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * Mathf::PI * s / segments, cs = std::cos(a), sn = std::sin(a);
        for (uint32_t k = 0; k < count; ++k) {
            const OutlinePoint& o = outline[k];
            // On the axis the surface faces straight along it, whichever way round.
            Vector2 on = std::fabs(o.p.x) < 1e-6f && std::fabs(o.n.y) > 1e-6f ? Vector2(0, o.n.y > 0 ? 1.0f : -1.0f) : o.n;
            Vector3 p(o.p.x * cs, o.p.y, o.p.x * sn), n(on.x * cs, on.y, on.x * sn);
            // v goes by entry number and not by distance: with 5 entries the steps are 0.25
            // however long the edges are. Both halves of a crease count.
            AddVertex(*m, Orient(axis, p), Orient(axis, n).normalized(), {s / static_cast<float>(segments), k / std::max(1.0f, count - 1.0f)});
        }
    }
    for (int s = 0; s < segments; ++s)
        for (uint32_t k = 0; k + 1 < count; ++k) {
            if (outline[k].source == outline[k + 1].source) continue;
            // a and b are the same profile point in two neighbouring columns, d and e the next
            // point along.
            uint32_t a = s * count + k, b = a + count, d = a + 1, e = b + 1;
            Vector3 out = m->normals[a] + m->normals[b] + m->normals[d] + m->normals[e];
            // At the axis one corner pair meets in a point: only the other triangle has an area.
            bool poleHere = std::fabs(outline[k].p.x) < 1e-6f, poleNext = std::fabs(outline[k + 1].p.x) < 1e-6f;
            // When this point is on the axis a and b coincide and a, b, e has no area; when the
            // next one is, the same goes for d and e in the other triangle.
            if (!poleHere) AddTriangle(*m, a, b, e, out);
            if (!poleNext) AddTriangle(*m, a, e, d, out);
        }
    return Finish(m, "lathe");
}

std::shared_ptr<Mesh> MeshFactory::Tyre(const TyreShape& t) {
    auto m = std::make_shared<Mesh>();
    const float hw = std::fabs(t.width) * 0.5f;
    // These limits build on each other, so their order matters. The outer radius is above zero,
    // the tread takes at most half of it and the rim at most 95% of what is left, which keeps the
    // wall and the steps after it from going negative. Radius 0.5, tread 0.05, rim 0.25 and width
    // 0.3 give a carcass of 0.45, a wall of 0.2 and a shoulder of 0.0675.
    const float outer = std::max(std::fabs(t.radius), 1e-3f);
    const float tread = std::clamp(t.tread, 0.0f, outer * 0.5f);
    const float carcass = outer - tread;
    const float rim = std::clamp(t.rim, 0.0f, carcass * 0.95f);
    const float wall = carcass - rim;
    const float shoulder = std::min(hw * 0.45f, wall * 0.45f);
    // Half the cross-section, from the rim out round the shoulder to the middle of the tread;
    // the other half is its mirror. Walked with the outside to the right.
    std::vector<Vector2> half = {{rim, -hw * 0.8f}, {carcass - shoulder, -hw}};
    // Starts at 1 because the shoulder's first point is already in the list. The points at 45 and
    // 90 degrees follow, the last one at the full carcass radius.
    for (int i = 1; i <= 2; ++i) {
        float a = Mathf::PI * 0.5f * i / 2;
        half.push_back({carcass - shoulder + shoulder * std::sin(a), -hw + shoulder - shoulder * std::cos(a)});
    }
    std::vector<Vector2> profile = half;
    // Going through the half backwards with y negated carries the walk on in the same direction,
    // as Lathe needs for its normals. The 4 points become 8.
    for (auto it = half.rbegin(); it != half.rend(); ++it) profile.push_back({it->x, -it->y});
    // The two chords of the shoulder turn by 45 degrees from one to the other, which is under the
    // 50 passed here, so the shoulder is shaded as one curve.
    auto body = Lathe(profile, std::max(6, t.segments), 50, Axis::Y);
    AppendInBasis(*m, *body, Vector3::right, Vector3::up, Vector3::forward, Vector3::zero);
    // Blocks in two rows, the second half a pitch on; each sinks a little into the carcass.
    const int blocks = std::max(1, t.blocks);
    // The pitch is the angle from one block to the next in a row.
    const float pitch = 2 * Mathf::PI / blocks, sink = std::min(0.03f, carcass * 0.05f);
    // Each block's flat face has its corners on the radius, so the tyre is exactly as big as the wheel.
    const float along = std::min(std::max(outer * pitch * 0.55f, 1e-3f), outer);
    // The flat face lies a little inside the circle its corners touch: with an outer radius of 0.5
    // and a length of 0.1 it is at 0.4975.
    const float face = std::sqrt(std::max(outer * outer - along * along * 0.25f, 0.0f));
    const float base = carcass - sink, height = std::max(face - base, 1e-3f);
    // The box is laid out for the basis used below: x away from the hub, y across the tyre, z
    // along the direction of rolling.
    auto block = Box(Vector3(height, hw * 0.78f, along));
    // The face against the carcass is never seen.
    block->triangles.erase(block->triangles.begin() + 12, block->triangles.begin() + 18);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < blocks; ++i) {
            float a = pitch * (i + row * 0.5f), cs = std::cos(a), sn = std::sin(a);
            // Together with up these form a rotation, so AppendInBasis can copy the block's
            // triangles without turning them over.
            Vector3 radial(cs, 0, sn), tangent(-sn, 0, cs);
            // With the block 0.78 of the half width wide and centred at 0.44, each row covers 0.05
            // to 0.83 of its half, which leaves a groove down the middle.
            float across = (row == 0 ? -1.0f : 1.0f) * hw * 0.44f;
            AppendInBasis(*m, *block, radial, Vector3::up, tangent, radial * (base + height * 0.5f) + Vector3(0, across, 0));
        }
    // The tyre was built about Y and is turned to roll about X in one go at the end. This has to
    // come before Finish, or the bounds would describe the unturned shape.
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        m->vertices[i] = Orient(Axis::X, m->vertices[i]);
        m->normals[i] = Orient(Axis::X, m->normals[i]);
    }
    return Finish(m, "tyre");
}

void MeshFactory::MirrorX(Mesh& mesh) {
    for (Vector3& v : mesh.vertices) v.x = -v.x;
    for (Vector3& n : mesh.normals) n.x = -n.x;
    // Negating x reverses the way each triangle is wound, so two of its corners trade places to
    // keep it facing outwards.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) std::swap(mesh.triangles[i + 1], mesh.triangles[i + 2]);
    mesh.MarkDirty();
    mesh.RecalculateBounds();
}

std::shared_ptr<Mesh> MeshFactory::Plane(Vector2 size, int resolutionX, int resolutionZ) {
    return Grid(size, resolutionX, resolutionZ, nullptr, "plane");
}

std::shared_ptr<Mesh> MeshFactory::HeightField(Vector2 size, int resolutionX, int resolutionZ, const std::vector<float>& heights) {
    // The same lower limit as in Grid has to be applied here, because the number of heights is
    // worked out from these counts.
    resolutionX = std::max(1, resolutionX);
    resolutionZ = std::max(1, resolutionZ);
    std::vector<float> h = heights;
    // Works on a copy, so a list of the wrong length cannot make Grid read past its end. Missing
    // heights become 0 and surplus ones are dropped: a 2 by 1 grid needs 6, so of 4 given the last
    // two vertices lie at 0.
    h.resize(static_cast<size_t>(resolutionX + 1) * (resolutionZ + 1), 0.0f);
    return Grid(size, resolutionX, resolutionZ, &h, "heightfield");
}

std::shared_ptr<Mesh> MeshFactory::Strip(const std::vector<Vector2>& profile, float width, bool walls, float bottom) {
    auto m = std::make_shared<Mesh>();
    float hz = width * 0.5f;
    // Length covered so far, used for u in units of distance: segments of 3 and 4 run from 0 to 3
    // and from 3 to 7, so a texture is not stretched on longer ones.
    float along = 0;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        Vector2 p = profile[i], q = profile[i + 1];
        Vector2 d = q - p;
        float len = d.magnitude();
        // Up-facing side of a segment that runs towards +X.
        Vector3 n = Vector3(-d.y, d.x, 0).normalized();
        // A segment running towards -X gets a normal pointing down and is turned over, so the
        // surface faces up either way. A vertical one has no upward side and keeps the normal as
        // computed.
        if (n.y < 0) n = -n;
        // Each segment adds its own four vertices, so the bends in the profile stay sharp.
        uint32_t a = AddVertex(*m, {p.x, p.y, -hz}, n, {along, 0});
        uint32_t b = AddVertex(*m, {p.x, p.y, hz}, n, {along, 1});
        uint32_t c = AddVertex(*m, {q.x, q.y, -hz}, n, {along + len, 0});
        uint32_t e = AddVertex(*m, {q.x, q.y, hz}, n, {along + len, 1});
        AddTriangle(*m, a, b, e, n);
        AddTriangle(*m, a, e, c, n);
        // A wall panel under each segment reaches from `bottom` up to the profile on both edges of
        // the strip.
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
        return error = "expected {\"shape\": \"box\" | \"ramp\" | \"cylinder\" | \"sphere\" | \"plane\" | \"heightfield\" | \"strip\" | "
                       "\"roundedbox\" | \"extrusion\" | \"lathe\" | \"tyre\" | \"group\", ...}",
               nullptr;
    std::string shape = j["shape"].get<std::string>();
    // Defaults for keys that are absent, as the readers leave them alone. Some shapes below set
    // their own before reading.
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
        // Kept as floats because ReadVector fills them; they become ints only after the check for
        // whole numbers and range further down.
        float res[2] = {1, 1};
        std::vector<float> heights;
        if (j.contains("heights")) {
            const auto& h = j["heights"];
            if (!h.is_array() || h.empty()) return error = "heights: expected an array", nullptr;
            // The first element decides the form: either a list of rows, which sets the resolution
            // itself, or one flat list that has to match "resolution".
            if (h[0].is_array()) {
                // Rows of heights: the grid's resolution follows from them.
                res[1] = static_cast<float>(h.size() - 1);
                // One less than the number of points: 3 rows of 5 give a resolution of 4 by 2. The
                // rows are joined one after the other, which is the order Grid reads.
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
        // Done for both forms and ahead of the casts. An empty first row wraps round to a huge
        // count above and is turned away here by the upper limit.
        if (res[0] < 1 || res[1] < 1 || res[0] > 4096 || res[1] > 4096 || res[0] != std::floor(res[0]) || res[1] != std::floor(res[1]))
            return error = "resolution: expected whole numbers from 1 to 4096", nullptr;
        Vector2 s(size2[0], size2[1]);
        // A plane with heights is built as a height field, and a height field without any comes
        // out flat.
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
        // It is the presence of "bottom" that asks for walls, not its value, so a bottom of 0
        // still gets them.
        return Strip(profile, width, j.contains("bottom"), bottom);
    }
    if (shape == "roundedbox") {
        radius = 0.1f;
        segments = 2;
        if (!ReadVector(j, "size", size3, 3, error) || !ReadVector(j, "center", center, 3, error) ||
            !ReadNumber(j, "radius", radius, error) || !ReadCount(j, "segments", segments, 1, 16, error))
            return nullptr;
        return RoundedBox(Vector3(size3[0], size3[1], size3[2]), radius, segments,
                          Vector3(center[0], center[1], center[2]));
    }
    if (shape == "extrusion") {
        std::vector<Vector2> profile;
        // Four zeros make the two corners of the texture range equal, which Extrusion takes as a
        // sign to use the outline's own box.
        float bevel = 0, smooth = 30, uvBox[4] = {0, 0, 0, 0};
        segments = 2;
        if (!ReadPoints(j, "profile", 3, profile, error) || !ReadNumber(j, "width", width, error) ||
            !ReadNumber(j, "bevel", bevel, error) || !ReadCount(j, "segments", segments, 1, 16, error) ||
            !ReadNumber(j, "smooth", smooth, error) || !ReadVector(j, "center", center, 3, error) ||
            !ReadVector(j, "uvBox", uvBox, 4, error))
            return nullptr;
        // The limit keeps the cap's triangulation bounded, as its time grows much faster than the
        // number of points.
        if (profile.size() > 1024) return error = "profile: more than 1024 points", nullptr;
        return Extrusion(profile, width, bevel, segments, smooth, Vector3(center[0], center[1], center[2]),
                         Vector2(uvBox[0], uvBox[1]), Vector2(uvBox[2], uvBox[3]));
    }
    if (shape == "lathe") {
        std::vector<Vector2> profile;
        float smooth = 30;
        Axis axis = Axis::Y;
        if (!ReadPoints(j, "profile", 2, profile, error) || !ReadCount(j, "segments", segments, 3, 256, error) ||
            !ReadNumber(j, "smooth", smooth, error) || !ReadAxis(j, axis, error))
            return nullptr;
        // With each point creased and 256 segments this still allows 257 columns of 2048 entries,
        // about 526,000 vertices.
        if (profile.size() > 1024) return error = "profile: more than 1024 points", nullptr;
        return Lathe(profile, segments, smooth, axis);
    }
    if (shape == "tyre") {
        TyreShape t;
        // The defaults come from TyreShape itself, not from the values at the top.
        segments = t.segments;
        int blocks = t.blocks;
        if (!ReadNumber(j, "radius", t.radius, error) || !ReadNumber(j, "width", t.width, error) ||
            !ReadNumber(j, "rim", t.rim, error) || !ReadNumber(j, "tread", t.tread, error) ||
            !ReadCount(j, "blocks", blocks, 1, 128, error) || !ReadCount(j, "segments", segments, 6, 256, error))
            return nullptr;
        // The tyre is built to turn about x and takes no axis, so the key is accepted only when it
        // says just that. A value that is not a string is unequal to "x" and refused as well.
        if (j.contains("axis") && j["axis"] != "x") return error = "axis: a tyre turns about \"x\"", nullptr;
        t.segments = segments;
        t.blocks = blocks;
        return Tyre(t);
    }
    if (shape == "group") {
        // Parts may be groups themselves, a few deep: a description cannot nest without end.
        static thread_local int depth = 0;
        // The outermost group sees a depth of 0, so groups may stand four deep and the fifth is
        // refused. The count is kept per thread, so meshes read at the same time do not add to
        // each other's depth.
        if (depth >= 4) return error = "parts: groups nest more than 4 deep", nullptr;
        if (!j.contains("parts") || !j["parts"].is_array() || j["parts"].empty())
            return error = "parts: expected a list of shapes", nullptr;
        auto m = std::make_shared<Mesh>();
        m->name = "group";
        for (size_t i = 0; i < j["parts"].size(); ++i) {
            const auto& part = j["parts"][i];
            const std::string where = "parts[" + std::to_string(i) + "]: ";
            // Raised only around the nested call, whose error returns all come back through the
            // decrement, so a failed part does not leave the count too high for the next
            // description.
            ++depth;
            std::shared_ptr<Mesh> piece = FromJson(part, error);
            --depth;
            // Each level puts its own place in front, so a fault inside a nested group reads like
            // "parts[1]: parts[0]: axis: ...".
            if (!piece) return error = where + error, nullptr;
            float position[3] = {0, 0, 0}, rotation[3] = {0, 0, 0};
            Color color = Color::white;
            if (!ReadVector(part, "position", position, 3, error) || !ReadVector(part, "rotation", rotation, 3, error))
                return error = where + error, nullptr;
            if (part.contains("color") && !(part["color"].is_string() && Color::TryParseHex(part["color"].get<std::string>(), color)))
                return error = where + "color: expected \"#rrggbb\"", nullptr;
            // Checked here because value() further down throws when the key holds another type.
            if (part.contains("mirror") && !part["mirror"].is_boolean()) return error = where + "mirror: expected true or false", nullptr;
            if (piece->normals.size() != piece->vertices.size()) piece->RecalculateNormals();
            // One colour for the whole piece. For a nested group this replaces the colours its
            // parts were given, with white if the group names none.
            piece->colors.assign(piece->vertices.size(), color);
            Matrix4x4 placed = Matrix4x4::TRS(Vector3(position[0], position[1], position[2]),
                                              Quaternion::Euler(rotation[0], rotation[1], rotation[2]), Vector3::one);
            m->Append(*piece, placed);
            // The twin is placed first and mirrored afterwards, so it is reflected across the
            // group's x = 0 plane and not in the part's own: a wheel at x = 0.8 gets its twin at
            // -0.8. It is built as a separate mesh because MirrorX would otherwise flip the parts
            // already in the group.
            if (part.value("mirror", false)) {
                Mesh twin;
                twin.Append(*piece, placed);
                MirrorX(twin);
                m->Append(twin);
            }
            // Tested after the part has been added, so the total may pass the limit of 1,048,576
            // by one part and its twin before the group is refused.
            if (m->vertices.size() > 1u << 20) return error = where + "the group passes a million vertices", nullptr;
        }
        return m;
    }
    return error = "unknown shape \"" + shape + "\"", nullptr;
}
