/*
 * Checks, with no window or Renderer, the parts of PictureRenderer that choose what to draw and
 * where the camera stands. Collect gathers the drawable renderers below a root, Frame turns them
 * and the options into a view and projection, and ClipBox projects the mesh corners through that
 * view to see whether the object fits. Render is called too, but here it gives nullptr; the tests
 * tell its quiet refusal from its logged errors by the error count. The log is shared, so it is
 * cleared before those counts are taken.
 */
#include "platform/render/picture_renderer.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace {

MeshRenderer* AddBox(const char* name, Transform* parent, Vector3 position, Vector3 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = MeshFactory::Box(size);
    return r;
}

// A car-like object, long along +Z, its parts off the root's origin (as the bodies are).
class PictureRendererTest : public ::testing::Test {
protected:
    // world is a member, so it exists before this body runs and creates objects. The parts mirror
    // each other in x, which is why a camera straight ahead must have an eye x of 0.
    PictureRendererTest() {
        Log::SetEcho(false);
        Log::Clear();
        car = GameObject::Create("Car");
        AddBox("Body", car->transform(), {0, 1.9f, 0}, {2.9f, 0.9f, 5.2f});
        AddBox("Cab", car->transform(), {0, 2.7f, -0.8f}, {2.5f, 0.8f, 2});
        for (Vector3 p : {Vector3(-1.65f, 1, 1.8f), Vector3(1.65f, 1, 1.8f), Vector3(-1.65f, 1, -1.8f), Vector3(1.65f, 1, -1.8f)})
            AddBox("Wheel", car->transform(), p, {0.6f, 1.8f, 1.8f});
    }

    // The picture's clip-space box round every corner of every collected renderer.
    static Rect ClipBox(const PictureView& v, const std::vector<MeshRenderer*>& renderers) {
        Matrix4x4 vp = v.projection * v.view;
        // What is in view lies between -1 and 1, so starting at 9 and -9 lets the first such
        // corner set the bounds. An empty list would leave them inside out.
        float minX = 9, maxX = -9, minY = 9, maxY = -9;
        for (MeshRenderer* r : renderers) {
            const Bounds& b = r->mesh->bounds();
            for (int i = 0; i < 8; ++i) {
                // The three bits of i pick the signs, so 0 to 7 visit the eight corners: 5 is +x,
                // -y, +z.
                Vector3 e(i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y, i & 4 ? b.extents.z : -b.extents.z);
                Vector3 world = r->transform()->localToWorldMatrix().MultiplyPoint3x4(b.center + e);
                Vector4 clip = vp * Vector4(world, 1);
                // w must be positive before the divides below mean anything: a corner behind the
                // camera would come out mirrored. EXPECT only records that and carries on.
                EXPECT_GT(clip.w, 0) << "a corner behind the camera";
                EXPECT_GT(clip.z / clip.w, -1) << "a corner before the near plane";
                EXPECT_LT(clip.z / clip.w, 1) << "a corner past the far plane";
                minX = std::min(minX, clip.x / clip.w);
                maxX = std::max(maxX, clip.x / clip.w);
                minY = std::min(minY, clip.y / clip.w);
                maxY = std::max(maxY, clip.y / clip.w);
            }
        }
        return Rect::MinMaxRect(minX, minY, maxX, maxY);
    }

    World world;
    GameObject* car = nullptr;
};

TEST_F(PictureRendererTest, HeadlessGivesNoPictureQuietly) {
    ASSERT_EQ(Renderer::current(), nullptr);
    EXPECT_FALSE(PictureRenderer::available());
    EXPECT_EQ(PictureRenderer::Render(*car), nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(PictureRendererTest, ShowsWhatIsActiveBelowTheRootWhateverTheRootsOwnState) {
    GameObject* holder = GameObject::Create("Holder");
    // Both the holder and the car are asleep, and the car's parts must be shown all the same.
    holder->SetActive(false);
    car->transform()->SetParent(holder->transform());
    car->SetActive(false);
    GameObject* burnt = AddBox("Burnt", car->transform(), {0, 0, 0}, {9, 9, 9})->gameObject();
    burnt->SetActive(false);
    // This box is active itself and is left out because Burnt, between it and the root, is not.
    AddBox("UnderBurnt", burnt->transform(), {0, 0, 0}, {9, 9, 9});
    AddBox("Switched off", car->transform(), {0, 0, 0}, {9, 9, 9})->SetEnabled(false);
    AddBox("No mesh", car->transform(), {0, 0, 0}, {1, 1, 1})->mesh = nullptr;
    AddBox("Empty mesh", car->transform(), {0, 0, 0}, {1, 1, 1})->mesh = std::make_shared<Mesh>();

    std::vector<MeshRenderer*> shown = PictureRenderer::Collect(*car);
    std::vector<std::string> names;
    for (MeshRenderer* r : shown) names.push_back(r->gameObject()->name);
    // The comparison includes the order, which is the order the parts were added in.
    EXPECT_EQ(names, (std::vector<std::string>{"Body", "Cab", "Wheel", "Wheel", "Wheel", "Wheel"}));
    EXPECT_EQ(PictureRenderer::Render(*car), nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0) << "an inactive instance is a picture like any other";
}

TEST_F(PictureRendererTest, NothingToDrawOrNoSizeIsAnErrorNamingTheObject) {
    struct Case {
        const char* what;
        int width, height;
        bool emptyObject;
        const char* mentions;
    };
    const Case cases[] = {
        {"an object without renderers", 64, 64, true, "no active MeshRenderer"},
        {"a zero width", 0, 64, false, "0 x 64 is not positive"},
        {"a negative height", 64, -3, false, "64 x -3 is not positive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        GameObject* root = car;
        if (c.emptyObject) {
            root = GameObject::Create("Bare");
            AddBox("Hidden", root->transform(), {0, 0, 0}, {1, 1, 1})->gameObject()->SetActive(false);
        }
        PictureOptions options;
        options.width = c.width;
        options.height = c.height;
        // There is no Renderer here, yet an error is expected, so Render has to check the object
        // and the size before it gives up for want of one.
        EXPECT_EQ(PictureRenderer::Render(*root, options), nullptr);
        EXPECT_EQ(Log::ErrorCount(), 1);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.mentions)) << Log::Peek().back().text;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "'" + root->Path() + "'"));
    }
}

TEST_F(PictureRendererTest, FramingFillsThePictureOnTheTighterSideAndCentresTheObject) {
    struct Case {
        const char* what;
        float yaw, pitch;
        int width, height;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Case cases[] = {
        {"the default three-quarter view", 145, 20, 256, 256, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"a wide picture", 145, 20, 320, 160, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"a tall picture", 145, 20, 120, 300, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"from the side, level", 90, 0, 256, 256, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"from above", 0, 85, 256, 256, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"far from the origin, turned and scaled", 145, 20, 256, 256, {300, -40, 12}, {0, 90, 10}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Position, rotation and scale are set outright, so a case doesn't build on the one
        // before.
        car->transform()->SetPosition(c.position);
        car->transform()->SetRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
        car->transform()->SetLocalScale(c.scale);
        PictureOptions options;
        options.yaw = c.yaw;
        options.pitch = c.pitch;
        options.width = c.width;
        options.height = c.height;
        std::vector<MeshRenderer*> renderers = PictureRenderer::Collect(*car);
        PictureView v = PictureRenderer::Frame(*car, renderers, options);
        Rect box = ClipBox(v, renderers);
        // The picture is 2 wide in clip space and the margin is a share of the whole side, so each
        // half loses 2 * margin: 0.06 leaves 0.88, and the box may span 1.76.
        float edge = 1 - 2 * options.margin;
        EXPECT_NEAR(box.center().x, 0, 1e-3f);
        EXPECT_NEAR(box.center().y, 0, 1e-3f);
        EXPECT_LE(box.width, 2 * edge + 1e-3f);
        EXPECT_LE(box.height, 2 * edge + 1e-3f);
        EXPECT_NEAR(std::max(box.width, box.height), 2 * edge, 1e-3f) << "the object should fill the picture on one side";
    }
}

TEST_F(PictureRendererTest, AnglesAreInTheObjectsOwnFrame) {
    PictureOptions front;
    front.yaw = 180;
    front.pitch = 0;
    std::vector<MeshRenderer*> renderers = PictureRenderer::Collect(*car);
    PictureView v = PictureRenderer::Frame(*car, renderers, front);
    // 2.6 is half the body's length of 5.2, so the eye must lie beyond the front of the body.
    EXPECT_GT(v.eye.z, 2.6f) << "yaw 180 stands in front of the object's +Z end";
    EXPECT_NEAR(v.eye.x, 0, 1e-3f);

    // Turned to face +X, as the cars on the track: the camera turns with it.
    car->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    PictureView turned = PictureRenderer::Frame(*car, renderers, front);
    // Turning 90 degrees about Y takes +Z to +X, so the distance in front now shows in x and the
    // sideways offset in z.
    EXPECT_GT(turned.eye.x, 2.6f);
    EXPECT_NEAR(turned.eye.z, 0, 1e-3f);

    PictureOptions above = front;
    above.pitch = 60;
    EXPECT_GT(PictureRenderer::Frame(*car, renderers, above).eye.y, v.eye.y + 1) << "pitch looks down from above";
}

}  // namespace
