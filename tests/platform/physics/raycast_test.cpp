/*
 * Casts rays through small physics scenes and checks which collider is struck, how far away, and
 * with what normal and texture coordinate. The fixture lines up three boxes along the X axis for
 * the first three tests. The mesh and height field tests add a collider of their own clear of
 * those boxes, filling it in while its object is inactive and activating it before a ray is cast.
 */
#include "platform/physics/height_field_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_fixture.h"

namespace {

class RaycastTest : public PhysicsTest {
protected:
    RaycastTest() {
        // Unit boxes centred at 5, 10 and 15 put the faces a ray from the origin meets at 4.5, 9.5
        // and 14.5.
        GameObject* zone = Box("Zone", {5, 0, 0}, {1, 1, 1});
        zone->GetComponent<Collider>()->isTrigger = true;
        Box("Wall", {10, 0, 0}, {1, 1, 1})->layer = 8;
        Box("Hidden", {15, 0, 0}, {1, 1, 1})->layer = 2;
    }
};

TEST_F(RaycastTest, HonoursTheLayerMaskAndTheTriggerChoice) {
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nearest collider's object, or "" for no hit
        float distance;
    };
    // The third case clears Wall's bit and ignores triggers, leaving only Hidden in line, so its
    // expected miss shows that the default mask omits layer 2.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Zone", 4.5f},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Wall", 9.5f},
        {Physics::DefaultRaycastLayers & ~(1 << 8), QueryTriggerInteraction::Ignore, "", 0},
        {1 << 2, QueryTriggerInteraction::Collide, "Hidden", 14.5f},
        {1 << 8, QueryTriggerInteraction::Collide, "Wall", 9.5f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Mathf::Infinity, c.mask, c.triggers);
        EXPECT_EQ(found, c.expected[0] != 0) << c.expected;
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    }
    // Wall's near face is at 9.5, just beyond the limit of 9.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 9, 1 << 8));
}

TEST_F(RaycastTest, AllHitsComeNearestFirstOncePerCollider) {
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, Mathf::Infinity, Physics::AllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "Zone");
    EXPECT_EQ(hits[1].collider->name(), "Wall");
    EXPECT_EQ(hits[2].collider->name(), "Hidden");
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
    RaycastHit hit;
    // The origin is Wall's centre, so Wall is skipped altogether, its far face included.
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {1, 0, 0}, hit, 100, Physics::AllLayers));
    EXPECT_EQ(hit.collider->name(), "Hidden");
}

TEST_F(RaycastTest, MeshHitsSkipBackFacesAndCarryTextureCoordinates) {
    // One quad on y = 0 facing up, UVs across it.
    GameObject* snow = GameObject::Create("Snow");
    auto* mesh = snow->AddComponent<MeshCollider>();
    snow->SetActive(false);
    mesh->mesh.positions = {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}};
    // Cross(b - a, c - a) of the first triangle is (0, 16, 0), so this winding faces up.
    mesh->mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh->mesh.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    snow->transform()->SetPosition({0, -3, 0});
    snow->SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Snow");
    EXPECT_NEAR(hit.point.y, -3, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    // The hit is at local (1, 3) on a 4 by 4 quad: 1/4 and 3/4.
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
    // The quad is 3 above the origin and within the limit of 5, so only its facing can cause the
    // miss.
    EXPECT_FALSE(Physics::Raycast({1, -6, 3}, {0, 1, 0}, hit, 5)) << "back face";
}

TEST_F(RaycastTest, HeightFieldHitsFollowTheGridAndCarryTextureCoordinates) {
    GameObject* hill = GameObject::Create("Hill");
    hill->SetActive(false);
    auto* field = hill->AddComponent<HeightFieldCollider>();
    field->width = 3;
    field->depth = 3;
    field->size = {20, 2, 10};
    // The middle sample, scaled by size.y, makes a peak 2 high at local (10, 5).
    field->heights = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    hill->transform()->SetPosition({100, 0, 0});
    hill->SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({110, 10, 5}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    EXPECT_NEAR(hit.textureCoord.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.5f, 1e-4f);
    // Halfway from the peak at x = 110 to the edge at 120, the height drops from 2 to 1.
    ASSERT_TRUE(Physics::Raycast({115, 10, 5}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({115, -5, 5}, {0, 1, 0}, hit, 20)) << "from below";
}

}  // namespace
