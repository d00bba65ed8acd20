#include "platform/render/mesh_factory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace {

struct ShapeCase {
    const char* json;
    int vertices;
    int triangles;
    bool closed;  // every face points away from the centre
};

const ShapeCase kShapes[] = {
    {R"({"shape":"box","size":[2,1,3]})", 24, 12, true},
    {R"({"shape":"ramp","size":[4,1,2]})", 18, 8, true},
    {R"({"shape":"cylinder","radius":0.4,"height":0.3,"segments":16,"axis":"z"})", 100, 64, true},
    {R"({"shape":"cylinder","segments":8,"axis":"x"})", 52, 32, true},
    {R"({"shape":"sphere","radius":1,"segments":16,"rings":8})", 153, 224, true},
    {R"({"shape":"plane","size":[10,5],"resolution":[4,3]})", 20, 24, false},
    {R"({"shape":"heightfield","size":[6,4],"heights":[[0,1,0,1],[1,2,1,0],[0,0,1,1]]})", 12, 12, false},
    {R"({"shape":"heightfield","size":[6,4],"resolution":[2,1],"heights":[0,1,0,0,1,0]})", 6, 4, false},
    {R"({"shape":"strip","profile":[[0,0],[10,1],[20,1],[30,0]],"width":4})", 12, 6, false},
    {R"({"shape":"strip","profile":[[0,0],[10,1],[20,1],[30,0]],"width":4,"bottom":-2})", 36, 18, false},
};

TEST(MeshFactory, ShapesHaveTheirVertexAndTriangleCounts) {
    for (const ShapeCase& c : kShapes) {
        std::string error;
        auto mesh = MeshFactory::FromJson(nlohmann::json::parse(c.json), error);
        ASSERT_TRUE(mesh) << c.json << ": " << error;
        EXPECT_EQ(mesh->vertexCount(), c.vertices) << c.json;
        EXPECT_EQ(mesh->triangleCount(), c.triangles) << c.json;
        EXPECT_EQ(mesh->normals.size(), mesh->vertices.size()) << c.json;
        EXPECT_EQ(mesh->uv.size(), mesh->vertices.size()) << c.json;
    }
}

// Clockwise seen from the front: Cross(b - a, c - a) points out of the face.
TEST(MeshFactory, FacesAreWoundClockwiseSeenFromOutside) {
    for (const ShapeCase& c : kShapes) {
        std::string error;
        auto mesh = MeshFactory::FromJson(nlohmann::json::parse(c.json), error);
        ASSERT_TRUE(mesh) << error;
        // The shapes are convex: the mean of their vertices lies inside.
        Vector3 center;
        for (const Vector3& v : mesh->vertices) center += v / static_cast<float>(mesh->vertexCount());
        for (int t = 0; t < mesh->triangleCount(); ++t) {
            Vector3 a = mesh->vertices[mesh->triangles[3 * t]], b = mesh->vertices[mesh->triangles[3 * t + 1]],
                    d = mesh->vertices[mesh->triangles[3 * t + 2]];
            Vector3 n = Vector3::Cross(b - a, d - a);
            ASSERT_GT(n.magnitude(), 0) << c.json << " triangle " << t << " is degenerate";
            Vector3 outward = c.closed ? (a + b + d) / 3 - center : Vector3::up;
            // Strip walls face along Z; the rest of the open shapes face up.
            if (!c.closed && std::fabs(n.normalized().z) > 0.99f) outward = Vector3(0, 0, a.z);
            EXPECT_GT(Vector3::Dot(n, outward), 0) << c.json << " triangle " << t;
        }
    }
}

TEST(MeshFactory, HeightFieldRowsRunAlongXFromMinusZ) {
    auto mesh = MeshFactory::HeightField({4, 2}, 2, 1, {0, 0, 3, 0, 0, 0});
    EXPECT_EQ(mesh->vertices[2], Vector3(2, 3, -1));
    EXPECT_FLOAT_EQ(mesh->bounds().max().y, 3);
}

TEST(MeshFactory, BadDescriptionsNameTheKey) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"shape":"torus"})", "torus"},
        {R"({"size":[1,1,1]})", "shape"},
        {R"({"shape":"box","size":[1,1]})", "size"},
        {R"({"shape":"cylinder","axis":"w"})", "axis"},
        {R"({"shape":"sphere","segments":2})", "segments"},
        {R"({"shape":"heightfield","heights":[[0,1],[0]]})", "row 1"},
        {R"({"shape":"heightfield","resolution":[2,2],"heights":[0,1]})", "heights"},
        {R"({"shape":"strip","profile":[[0,0]]})", "profile"},
        {R"({"shape":"roundedbox","radius":"big"})", "radius"},
        {R"({"shape":"roundedbox","segments":0})", "segments"},
        {R"({"shape":"extrusion","profile":[[0,0],[1,0]]})", "profile"},
        {R"({"shape":"extrusion","profile":[[0,0],[1,0],[1,"a"]]})", "point 2"},
        {R"({"shape":"extrusion","profile":[[0,0],[1,0],[1,1]],"uvBox":[0,0,1]})", "uvBox"},
        {R"({"shape":"lathe","profile":[[0,1]]})", "profile"},
        {R"({"shape":"lathe","profile":[[0,1],[1,0]],"axis":"q"})", "axis"},
        {R"({"shape":"tyre","blocks":0})", "blocks"},
        {R"({"shape":"tyre","axis":"y"})", "axis"},
        {R"({"shape":"group","parts":[]})", "parts"},
        {R"({"shape":"group","parts":[{"shape":"box","color":"red"}]})", "parts[0]: color"},
        {R"({"shape":"group","parts":[{"shape":"box"},{"shape":"cone"}]})", "parts[1]: unknown shape"},
        {R"({"shape":"group","parts":[{"shape":"group","parts":[{"shape":"group","parts":[{"shape":"group","parts":[
            {"shape":"group","parts":[{"shape":"box"}]}]}]}]}]})", "4 deep"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MeshFactory::FromJson(nlohmann::json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << ": " << error;
    }
}

// The rounded shapes the vehicles are built of, each with the volume it encloses.
struct SolidCase {
    const char* json;
    float volume;
};

constexpr float kPi = 3.14159265f;

// A rounded box's exact volume: the core, the slabs on its faces, quarter cylinders along its
// edges and a sphere's worth of corners.
float RoundedBoxVolume(float a, float b, float c, float r) {
    float x = a - 2 * r, y = b - 2 * r, z = c - 2 * r;
    return x * y * z + 2 * r * (x * y + y * z + x * z) + kPi * r * r * (x + y + z) + 4.0f / 3 * kPi * r * r * r;
}

const SolidCase kSolids[] = {
    {R"({"shape":"roundedbox","size":[2,1,3],"radius":0.2,"segments":3})", RoundedBoxVolume(2, 1, 3, 0.2f)},
    {R"({"shape":"roundedbox","size":[1,1,1],"radius":0.5,"segments":4})", 4.0f / 3 * kPi * 0.125f},
    {R"({"shape":"roundedbox","size":[2,0.5,1],"radius":0.1,"segments":1,"center":[3,0,0]})", RoundedBoxVolume(2, 0.5f, 1, 0.1f)},
    {R"({"shape":"roundedbox","size":[2,1,1],"radius":0})", 2},
    // An L-shaped outline (concave) without and with rounded rims, wound either way.
    {R"({"shape":"extrusion","profile":[[0,0],[3,0],[3,1],[1,1],[1,2],[0,2]],"width":2})", 8},
    {R"({"shape":"extrusion","profile":[[0,2],[1,2],[1,1],[3,1],[3,0],[0,0]],"width":2,"bevel":0.1,"segments":2})", 8},
    // A body's side with an arch cut from its foot, points along straight runs included.
    {R"({"shape":"extrusion","profile":[[-2,0],[-1.5,0],[-1.5,0.5],[-0.5,0.5],[-0.5,0],[0,0],[2,0],[2,1],[0,1],[-2,1]],
        "width":1,"bevel":0.05,"smooth":30})", 3.5f},
    // A capsule-like solid turned from pole to pole.
    {R"({"shape":"lathe","profile":[[0,-1],[0.5,-0.8],[0.5,0.8],[0,1]],"segments":32,"smooth":60,"axis":"x"})",
     kPi * 0.25f * 1.6f + 2 * kPi * 0.25f * 0.2f / 3},
    // A group of an off-centre part and its mirror twin, turned and moved.
    {R"({"shape":"group","parts":[{"shape":"roundedbox","size":[1,1,2],"radius":0.1,"position":[1,0,0],
        "rotation":[0,30,0],"mirror":true,"color":"#ff0000"},{"shape":"box","size":[1,1,1],"position":[0,3,0]}]})",
     2 * RoundedBoxVolume(1, 1, 2, 0.1f) + 1},
};

// Positions welded to a grid, so vertices split for their normals or uvs count as one.
struct Welded {
    std::vector<int> id;
    std::map<std::tuple<long, long, long>, int> ids;
    explicit Welded(const Mesh& m) {
        for (const Vector3& v : m.vertices) {
            auto key = std::make_tuple(std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f));
            id.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
        }
    }
};

std::shared_ptr<Mesh> Build(const char* json) {
    std::string error;
    auto mesh = MeshFactory::FromJson(nlohmann::json::parse(json), error);
    EXPECT_TRUE(mesh) << json << ": " << error;
    return mesh;
}

Vector3 Corner(const Mesh& m, int t, int k) { return m.vertices[m.triangles[3 * t + k]]; }

// Watertight and wound one way: every edge is walked once in each direction by the two faces that
// share it. The volume then comes out positive only if the faces point outwards.
TEST(MeshFactory, RoundedShapesAreClosedFaceOutwardsAndHoldTheirVolume) {
    for (const SolidCase& c : kSolids) {
        auto mesh = Build(c.json);
        ASSERT_TRUE(mesh);
        Welded w(*mesh);
        std::map<std::pair<int, int>, int> edges;
        float volume = 0;
        for (int t = 0; t < mesh->triangleCount(); ++t) {
            int a = w.id[mesh->triangles[3 * t]], b = w.id[mesh->triangles[3 * t + 1]], d = w.id[mesh->triangles[3 * t + 2]];
            ASSERT_TRUE(a != b && b != d && a != d) << c.json << ": triangle " << t << " has two corners in one point";
            for (auto e : {std::make_pair(a, b), std::make_pair(b, d), std::make_pair(d, a)}) ++edges[e];
            volume += Vector3::Dot(Corner(*mesh, t, 0), Vector3::Cross(Corner(*mesh, t, 1), Corner(*mesh, t, 2))) / 6;
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << c.json << ": an edge walked " << count << " times the same way";
            auto back = edges.find({edge.second, edge.first});
            EXPECT_TRUE(back != edges.end() && back->second == 1) << c.json << ": an open or doubled edge";
        }
        EXPECT_NEAR(volume, c.volume, c.volume * 0.05f) << c.json;
    }
}

// Dark blotches come from normals that point into the surface or that differ where faces meet on
// a smooth round: every normal is a unit vector on the side its faces face, and on the fully
// rounded shapes every point has one normal, whichever face a vertex belongs to.
TEST(MeshFactory, RoundedShapesShadeSmoothlyWithOutwardNormals) {
    const char* const smooth[] = {
        R"({"shape":"roundedbox","size":[2,1,3],"radius":0.3,"segments":3})",
        R"({"shape":"extrusion","profile":[[1,0],[0.7,0.7],[0,1],[-0.7,0.7],[-1,0],[-0.7,-0.7],[0,-1],[0.7,-0.7]],
            "width":2,"bevel":0.2,"segments":3,"smooth":50})",
        R"({"shape":"lathe","profile":[[0,-1],[0.5,-0.9],[0.7,0],[0.5,0.9],[0,1]],"segments":16,"smooth":80})",
    };
    for (const SolidCase& c : kSolids) {
        auto mesh = Build(c.json);
        ASSERT_TRUE(mesh);
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        for (const Vector3& n : mesh->normals) ASSERT_NEAR(n.magnitude(), 1, 1e-4f) << c.json;
        for (int t = 0; t < mesh->triangleCount(); ++t) {
            Vector3 face = Vector3::Cross(Corner(*mesh, t, 1) - Corner(*mesh, t, 0), Corner(*mesh, t, 2) - Corner(*mesh, t, 0));
            if (face.magnitude() < 1e-7f) continue;
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(Vector3::Dot(mesh->normals[mesh->triangles[3 * t + k]], face.normalized()), 0.2f) << c.json << " triangle " << t;
        }
    }
    for (const char* json : smooth) {
        auto mesh = Build(json);
        ASSERT_TRUE(mesh);
        Welded w(*mesh);
        std::map<int, Vector3> first;
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            auto [it, fresh] = first.emplace(w.id[i], mesh->normals[i]);
            if (!fresh) EXPECT_GT(Vector3::Dot(it->second, mesh->normals[i]), 0.9999f) << json << ": a seam at vertex " << i;
        }
    }
}

TEST(MeshFactory, RoundedShapesFillTheBoxTheyAreGiven) {
    struct Case {
        const char* json;
        Vector3 min, max;
    };
    const Case cases[] = {
        {R"({"shape":"roundedbox","size":[2,1,3],"radius":0.2,"center":[0,1,0]})", {-1, 0.5f, -1.5f}, {1, 1.5f, 1.5f}},
        // A radius past half the thinnest side is held to it: a sphere, not a shape larger than its box.
        {R"({"shape":"roundedbox","size":[1,1,1],"radius":5})", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {R"({"shape":"extrusion","profile":[[-3,1.45],[3,1.45],[3,2.3],[1,2.4],[-3,2.3]],"width":2.9,"bevel":0.14})",
         {-1.45f, 1.45f, -3}, {1.45f, 2.4f, 3}},
        {R"({"shape":"lathe","profile":[[0.2,-0.5],[0.6,-0.5],[0.6,0.5]],"segments":24,"axis":"z"})", {-0.6f, -0.6f, -0.5f}, {0.6f, 0.6f, 0.5f}},
        {R"({"shape":"tyre","radius":0.9,"width":0.6,"rim":0.5,"tread":0.08,"blocks":12,"segments":24})", {-0.3f, -0.9f, -0.9f}, {0.3f, 0.9f, 0.9f}},
    };
    for (const Case& c : cases) {
        auto mesh = Build(c.json);
        ASSERT_TRUE(mesh);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mesh->bounds().min()[k], c.min[k], 0.01f) << c.json << " axis " << k;
            EXPECT_NEAR(mesh->bounds().max()[k], c.max[k], 0.01f) << c.json << " axis " << k;
        }
    }
}

// A painted texture is laid on from the side over the outline's box (or the box named), which is
// where a body's dirt brush puts a splat; per-face uvs would repeat the splat on every face.
TEST(MeshFactory, ExtrusionUvsAreTheSideViewOverItsBox) {
    for (const char* json : {R"({"shape":"extrusion","profile":[[-3,1],[3,1],[3,2],[-3,2]],"width":2,"bevel":0.2})",
                             R"({"shape":"extrusion","profile":[[-1,2],[1,2],[0.5,3],[-0.5,3]],"width":2,"bevel":0.1,
                                 "uvBox":[-3,1,3,3]})"}) {
        auto mesh = Build(json);
        ASSERT_TRUE(mesh);
        const bool named = std::string(json).find("uvBox") != std::string::npos;
        const Vector2 lo = named ? Vector2(-3, 1) : Vector2(-3, 1), hi = named ? Vector2(3, 3) : Vector2(3, 2);
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            const Vector3& v = mesh->vertices[i];
            EXPECT_NEAR(mesh->uv[i].x, (v.z - lo.x) / (hi.x - lo.x), 1e-4f) << json << " vertex " << i;
            EXPECT_NEAR(mesh->uv[i].y, (v.y - lo.y) / (hi.y - lo.y), 1e-4f) << json << " vertex " << i;
        }
    }
}

float AxisDistance(Vector3 v) { return std::sqrt(v.y * v.y + v.z * v.z); }

// The burnt tyre is a morph of the new one: any two tyres with equal counts share their triangles
// and vertex order. Blocks stand out to the radius from a carcass sunk by the tread's depth, and
// the carcass stays open at the rim, where the wheel's rim closes it.
TEST(MeshFactory, TyresWithEqualCountsMorphIntoEachOther) {
    MeshFactory::TyreShape fresh{0.9f, 0.6f, 0.5f, 0.1f, 12, 24}, burnt{0.8f, 0.52f, 0.5f, 0.01f, 12, 24};
    auto a = MeshFactory::Tyre(fresh), b = MeshFactory::Tyre(burnt);
    ASSERT_EQ(a->vertexCount(), b->vertexCount());
    EXPECT_EQ(a->triangles, b->triangles);
    float outer = 0, inner = 10;
    int atRadius = 0, atCarcass = 0;
    for (const Vector3& v : a->vertices) {
        float d = AxisDistance(v);
        outer = std::max(outer, d);
        inner = std::min(inner, d);
        atRadius += std::fabs(d - 0.9f) < 0.01f;
        atCarcass += std::fabs(d - 0.8f) < 0.005f;
    }
    EXPECT_NEAR(outer, 0.9f, 1e-3f);
    EXPECT_NEAR(inner, 0.5f, 1e-3f);
    EXPECT_GE(atRadius, 2 * 12 * 4) << "each block's outer face reaches the radius";
    EXPECT_GT(atCarcass, 0) << "the tread's floor lies a tread's depth in";
    for (const Vector3& v : b->vertices) EXPECT_LE(AxisDistance(v), 0.8f + 1e-3f);
}

TEST(MeshFactory, GroupPartsKeepTheirColoursAndMirrorsStandOpposite) {
    auto mesh = Build(R"({"shape":"group","parts":[{"shape":"box","size":[1,1,1],"position":[2,0,0],"color":"#ff0000","mirror":true},
                                                 {"shape":"box","size":[1,1,1],"position":[0,5,0]}]})");
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), 3 * 24);
    ASSERT_EQ(mesh->colors.size(), mesh->vertices.size());
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(mesh->colors[i], Color(1, 0, 0, 1)) << i;
        EXPECT_NEAR(std::fabs(mesh->vertices[i].x), 2, 0.5f + 1e-4f) << i;
    }
    for (int i = 0; i < 24; ++i) EXPECT_NEAR(mesh->vertices[i].x, -mesh->vertices[24 + i].x, 1e-5f);
    for (int i = 48; i < 72; ++i) EXPECT_EQ(mesh->colors[i], Color::white) << "a part without a colour keeps its material's";
    EXPECT_NEAR(mesh->bounds().max().y, 5.5f, 1e-4f);
}

TEST(Mesh, EditedVerticesMoveTheVersionAndTheBounds) {
    auto mesh = MeshFactory::Box({1, 1, 1});
    uint64_t version = mesh->version();
    for (Vector3& v : mesh->vertices) v.y *= 0.5f;  // a flattened wheel
    mesh->MarkDirty();
    EXPECT_GT(mesh->version(), version);
    EXPECT_FLOAT_EQ(mesh->bounds().extents.y, 0.25f);
}

TEST(Mesh, RecalculatedNormalsPointOutOfAFlatFace) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh.triangles = {0, 1, 2};
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.normals[0], Vector3::up);
}

}  // namespace
