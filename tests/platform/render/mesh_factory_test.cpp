#include "platform/render/mesh_factory.h"

#include <gtest/gtest.h>

#include <cmath>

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
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MeshFactory::FromJson(nlohmann::json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << ": " << error;
    }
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
