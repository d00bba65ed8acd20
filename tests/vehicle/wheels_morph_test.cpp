/*
 * Checks the two stages in which lava burns a car's wheels. Play first darkens the shared wheel
 * material over five seconds; then the component by itself blends the wheel mesh, collider radii
 * and mud effect radii towards the burnt shape over ten. Stop pauses the darkening without losing
 * its progress. The fixture wires a rig and calls Init, and the tests step the world with Run and
 * read the component's timers.
 */
#include "vehicle/wheels_morph.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace {

// Four wheel colliders, each with its visual wheel and the mud effect at child 4 of it; wheel
// type 0 is a cylinder that burns to a thinner one of the same vertices.
class WheelsMorphTest : public ::testing::Test {
protected:
    WheelsMorphTest() {
        Log::SetEcho(false);
        GameObject* rig = GameObject::Create("Rig");
        morph = rig->AddComponent<WheelsMorph>();
        // Holds the addresses of the four renderer fields so the loop can fill them by index. The
        // order fixes the pairing used later: wheels[3] and mud[3] belong to carWheelRR.
        MeshRenderer** holders[] = {&morph->carWheelFL, &morph->carWheelFR, &morph->carWheelRL, &morph->carWheelRR};
        for (int i = 0; i < 4; ++i) {
            GameObject* collider = GameObject::Create("Wheel" + std::to_string(i), rig->transform());
            wheels[i] = collider->AddComponent<WheelCollider>();
            GameObject* visual = GameObject::Create("Visual", collider->transform());
            *holders[i] = visual->AddComponent<MeshRenderer>();
            for (int c = 0; c < 5; ++c) GameObject::Create("Child" + std::to_string(c), visual->transform());
            mud[i] = visual->transform()->GetChild(4)->gameObject()->AddComponent<ParticleSystem>();
        }
        // Both cylinders are made with the same 8, which gives them equal vertex counts, so each
        // vertex has a counterpart to move to.
        morph->wheelSmooth_1 = MeshFactory::Cylinder(0.5f, 0.4f, 8, MeshFactory::Axis::X);
        morph->wheelBurn_1 = MeshFactory::Cylinder(0.4f, 0.3f, 8, MeshFactory::Axis::X);
        // The test keeps a pointer to the same material it hands over, so colour changes made by
        // the component can be read here. The red of 0.2 is the start value in the expected
        // colours below.
        material = std::make_shared<Material>();
        material->color = Color(0.2f, 0.15f, 0.1f, 1);
        morph->SetWheelMaterial(material);
        // Comes last because Init sets the radii of the colliders and mud effects, which must
        // already be in place.
        morph->Init(morph->wheelSmooth_1, 0);
    }
    ~WheelsMorphTest() override { Statics::ResetAll(); }

    // Steps at 60 frames a second, rounded to whole frames: 2.5 seconds are 150 frames.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) world.Frame(1.0f / 60);
    }

    World world;
    WheelsMorph* morph = nullptr;
    std::array<WheelCollider*, 4> wheels{};
    std::array<ParticleSystem*, 4> mud{};
    std::shared_ptr<Material> material;
};

TEST_F(WheelsMorphTest, InitSetsTheWheelAndMudRadii) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(wheels[i]->radius, 0.9f);
        EXPECT_FLOAT_EQ(mud[i]->shapeRadius, 0.62f);
    }
    EXPECT_EQ(morph->completeMesh->vertices, morph->wheelSmooth_1->vertices);
    // The working mesh must be a copy with equal vertices. Deforming the source itself would lose
    // the shape that the blend starts from.
    EXPECT_NE(morph->completeMesh, morph->wheelSmooth_1);
}

TEST_F(WheelsMorphTest, DarkensForFiveSecondsThenDeformsForTen) {
    morph->Play();
    Run(2.5f);
    EXPECT_TRUE(morph->timerActive);
    EXPECT_NEAR(morph->timer, 0.5f, 0.01f);
    // Half of five seconds gives timer 0.5, so red is midway between 0.2 and 0.057, about 0.1285.
    EXPECT_NEAR(material->color.r, (0.2f + 0.057f) / 2, 0.01f);

    Run(2.6f);  // 5.1 s
    EXPECT_FALSE(morph->timerActive);
    EXPECT_TRUE(morph->active);
    EXPECT_EQ(morph->carWheelRR->mesh, morph->completeMesh);
    EXPECT_NEAR(material->color.r, 0.057f, 1e-4f);

    // About 10.1 seconds have passed, 5.1 of them in the deformation, so timerMorph is near 0.51.
    // The collider radius is then 0.9 - 0.1 * 0.51 = 0.849, inside the tolerance.
    Run(5);  // half way through the deformation
    EXPECT_NEAR(morph->timerMorph, 0.5f, 0.02f);
    EXPECT_NEAR(wheels[0]->radius, 0.85f, 0.005f);
    EXPECT_NEAR(mud[0]->shapeRadius, 0.56f, 0.005f);

    Run(5.2f);  // 15.3 s
    EXPECT_FALSE(morph->active);
    // The run passes the 15 second mark, so an exact 1 shows that the progress is clamped and the
    // final shape is not overshot.
    EXPECT_FLOAT_EQ(morph->timerMorph, 1);
    EXPECT_FLOAT_EQ(wheels[3]->radius, 0.8f);
    EXPECT_FLOAT_EQ(mud[3]->shapeRadius, 0.5f);
    EXPECT_EQ(morph->completeMesh->vertices, morph->wheelBurn_1->vertices);
}

TEST_F(WheelsMorphTest, LeavingTheLavaKeepsThePartlyDarkenedColourAndReturningContinues) {
    morph->Play();
    Run(2);
    morph->Stop();
    // A copy by value, so it keeps the colour at the moment of Stop for the comparison three
    // seconds later.
    Color dark = material->color;
    Run(3);
    EXPECT_EQ(material->color, dark);
    EXPECT_FALSE(morph->timerActive);

    morph->Play();
    // Had Play started again from zero, 3.1 seconds would not be enough to reach the deformation.
    Run(3.1f);  // 2 + 3.1 > 5 seconds of darkening in all
    EXPECT_TRUE(morph->active);
}

TEST_F(WheelsMorphTest, PlayDuringTheDeformationDoesNotRestartTheDarkening) {
    morph->Play();
    // One second into the deformation, timerMorph is about 0.1. The second Play must neither lower
    // it nor start the darkening timer again.
    Run(6);
    float morphed = morph->timerMorph;
    morph->Play();
    EXPECT_FALSE(morph->timerActive);
    EXPECT_GE(morph->timerMorph, morphed);
}

TEST_F(WheelsMorphTest, AnUnknownTypeMorphsTheGivenMeshTowardsThePreviousTarget) {
    auto other = MeshFactory::Cylinder(0.6f, 0.4f, 8, MeshFactory::Axis::X);
    // Type 9 has no meshes of its own: the given mesh becomes the base, while the target stays the
    // one set by the fixture's Init with type 0. The new cylinder also uses 8, so its vertices
    // still match that target.
    morph->Init(other, 9);
    EXPECT_EQ(morph->baseMesh, other);
    EXPECT_EQ(morph->morphMesh, morph->wheelBurn_1);
    morph->Play();
    Run(15.3f);
    EXPECT_EQ(morph->completeMesh->vertices, morph->wheelBurn_1->vertices);
}

}  // namespace
