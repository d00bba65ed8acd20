/*
 * Drives the tyre burn as two timed phases, one that fades the wheel material to a dark colour and
 * one that blends the mesh, collider radius and mud radius towards their burnt values. Init must
 * run first: it looks up the wheels' parts, picks the two shapes and builds a private working
 * mesh. Play then only raises a flag, and Update does the work frame by frame, handing over from
 * the first phase to the second. Stop lowers both flags but leaves the timers, so a later Play
 * carries on from the point reached; Init sets them back to zero.
 */
#include "vehicle/wheels_morph.h"

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/templates.h"

namespace {

// Must agree with the seven entries in the tables of Smooth and Burn; raising it alone would let
// Init index past their end.
constexpr int kWheelTypes = 7;
// The mud effect's place among a visual wheel's children.
constexpr int kMudChild = 4;
constexpr float kDarkenSpeed = 0.2f;  // five seconds
constexpr float kMorphSpeed = 0.1f;   // ten seconds
// The wheels' shape is refreshed on every sixth frame only; the mesh upload is not free.
constexpr int kMorphFrames = 6;

}  // namespace

void WheelsMorph::Describe(Fields<WheelsMorph>& f) {
    f("wheelSmooth_1", &WheelsMorph::wheelSmooth_1);
    f("wheelSmooth_2", &WheelsMorph::wheelSmooth_2);
    f("wheelSmooth_3", &WheelsMorph::wheelSmooth_3);
    f("wheelSmooth_4", &WheelsMorph::wheelSmooth_4);
    f("wheelSmooth_5", &WheelsMorph::wheelSmooth_5);
    f("wheelSmooth_6", &WheelsMorph::wheelSmooth_6);
    f("wheelSmooth_7", &WheelsMorph::wheelSmooth_7);
    f("wheelBurn_1", &WheelsMorph::wheelBurn_1);
    f("wheelBurn_2", &WheelsMorph::wheelBurn_2);
    f("wheelBurn_3", &WheelsMorph::wheelBurn_3);
    f("wheelBurn_4", &WheelsMorph::wheelBurn_4);
    f("wheelBurn_5", &WheelsMorph::wheelBurn_5);
    f("wheelBurn_6", &WheelsMorph::wheelBurn_6);
    f("wheelBurn_7", &WheelsMorph::wheelBurn_7);
    f("carWheelFL", &WheelsMorph::carWheelFL);
    f("carWheelFR", &WheelsMorph::carWheelFR);
    f("carWheelRL", &WheelsMorph::carWheelRL);
    f("carWheelRR", &WheelsMorph::carWheelRR);
    f("startColor", &WheelsMorph::startColor);
    f("active", &WheelsMorph::active);
    f("timerActive", &WheelsMorph::timerActive);
    f("timer", &WheelsMorph::timer);
    f("timerMorph", &WheelsMorph::timerMorph);
    f("index", &WheelsMorph::index);
    f.Method("Play", &WheelsMorph::Play);
    f.Method("Stop", &WheelsMorph::Stop);
}

// Builds the whole template object just to read one mesh from it. The name is formed before the
// range check so that the error line can quote it: id 0 gives wheels/Wheel1, and id 7 is reported
// as wheels/Wheel8.
std::shared_ptr<Mesh> WheelsMorph::TemplateMesh(int id, bool burnt) {
    std::string name = "wheels/Wheel" + std::to_string(id + 1);
    if (id < 0 || id >= kWheelTypes) {
        Log::Error("WheelsMorph-TemplateMesh-no wheel template '" + name + "'");
        return nullptr;
    }
    // A template that cannot be built is reported by the template loader as a content error.
    GameObject* wheel = Templates::Instantiate(name);
    if (!wheel) return nullptr;
    Transform* holder = burnt ? wheel->transform()->Find("Burnt") : wheel->transform();
    auto* renderer = holder ? holder->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    // The shared pointer is copied before the object is destroyed, which keeps the mesh alive
    // after its wheel is gone.
    std::shared_ptr<Mesh> mesh = renderer ? renderer->mesh : nullptr;
    GameObject::DestroyImmediate(wheel);
    if (!mesh) Log::Error("WheelsMorph-TemplateMesh-'" + name + "' has no " + (burnt ? "burnt" : "smooth") + " mesh");
    return mesh;
}

// Loads on first use and returns a reference to the member itself, so the result is kept for later
// calls. A failed load leaves the member null and is tried again next time. The id is not checked
// here; the caller must pass 0 to 6, as Init does.
std::shared_ptr<Mesh>& WheelsMorph::Smooth(int id) {
    std::shared_ptr<Mesh>* meshes[] = {&wheelSmooth_1, &wheelSmooth_2, &wheelSmooth_3, &wheelSmooth_4,
                                       &wheelSmooth_5, &wheelSmooth_6, &wheelSmooth_7};
    std::shared_ptr<Mesh>& mesh = *meshes[id];
    if (!mesh) mesh = TemplateMesh(id, false);
    return mesh;
}

std::shared_ptr<Mesh>& WheelsMorph::Burn(int id) {
    std::shared_ptr<Mesh>* meshes[] = {&wheelBurn_1, &wheelBurn_2, &wheelBurn_3, &wheelBurn_4,
                                       &wheelBurn_5, &wheelBurn_6, &wheelBurn_7};
    std::shared_ptr<Mesh>& mesh = *meshes[id];
    if (!mesh) mesh = TemplateMesh(id, true);
    return mesh;
}

std::array<MeshRenderer*, 4> WheelsMorph::CarWheels() const { return {carWheelFL, carWheelFR, carWheelRL, carWheelRR}; }

// Both arrays follow the wheel order of CarWheels. Entries are cleared first, so a missing wheel,
// parent or component leaves null and not a pointer from an earlier call; the loops that use them
// skip nulls.
void WheelsMorph::CollectWheels() {
    std::array<MeshRenderer*, 4> carWheels = CarWheels();
    for (int i = 0; i < 4; ++i) {
        wheelColliders[i] = nullptr;
        mudShapes[i] = nullptr;
        if (!carWheels[i]) continue;
        Transform* visual = carWheels[i]->transform();
        if (Transform* parent = visual->parent()) wheelColliders[i] = parent->gameObject()->GetComponent<WheelCollider>();
        // Child index 4 exists only when there are at least five children.
        if (visual->childCount() > kMudChild)
            mudShapes[i] = visual->GetChild(kMudChild)->gameObject()->GetComponent<ParticleSystem>();
    }
}

// Can be called again to change the wheel type. The passed mesh is used only when ID is outside 0
// to 6; otherwise both shapes come from the type's own pair.
void WheelsMorph::Init(std::shared_ptr<Mesh> passedMesh, int ID) {
    CollectWheels();
    for (WheelCollider* wheel : wheelColliders)
        if (wheel) wheel->radius = WheelRadius;
    for (ParticleSystem* mud : mudShapes)
        if (mud) mud->shapeRadius = MudShapeRadius;
    index = 0;
    if (ID >= 0 && ID < kWheelTypes) {
        baseMesh = Smooth(ID);
        morphMesh = Burn(ID);
    } else {
        // An unknown type keeps the target of the type before it.
        baseMesh = std::move(passedMesh);
    }
    timer = 0;
    timerMorph = 0;
    active = false;
    timerActive = false;
    baseVertices = baseMesh ? baseMesh->vertices : std::vector<Vector3>{};
    morphVertices = morphMesh ? morphMesh->vertices : std::vector<Vector3>{};
    if (!morphVertices.empty() && morphVertices.size() != baseVertices.size()) {
        Log::Error("WheelsMorph-Init-smooth and burnt wheel differ in vertex count");
        // Using the smooth shape as its own target keeps the sizes equal for the blend: the tyre
        // then holds its shape while the radii still shrink.
        morphVertices = baseVertices;
    }
    // The blend overwrites vertices, so it works on a fresh mesh; writing into baseMesh would
    // deform the shared smooth shape for later use.
    completeMesh = std::make_shared<Mesh>();
    if (baseMesh) {
        completeMesh->name = baseMesh->name + " (burning)";
        completeMesh->vertices = baseMesh->vertices;
        completeMesh->normals = baseMesh->normals;
        completeMesh->uv = baseMesh->uv;
        completeMesh->colors = baseMesh->colors;
        completeMesh->triangles = baseMesh->triangles;
    }
    completeVertices = completeMesh->vertices;
}

// The colour read here is where the fade in Update starts. A null material keeps the previous
// startColor, and Update then skips the colouring.
void WheelsMorph::SetWheelMaterial(std::shared_ptr<Material> matWheel) {
    materialWheel = std::move(matWheel);
    if (materialWheel) startColor = materialWheel->color;
}

void WheelsMorph::Play() {
    if (!timerActive && !active) timerActive = true;
}

void WheelsMorph::Stop() {
    timerActive = false;
    active = false;
}

void WheelsMorph::Update() {
    if (timerActive) {
        if (timer < 1) {
            timer += Time::deltaTime * kDarkenSpeed;
            if (materialWheel) materialWheel->color = Color::Lerp(startColor, BurntColor, timer);
        } else {
            // Reached on the frame after timer has come to 1 or more. The morph below begins in
            // this same frame, and as all four wheels show one mesh, a single vertex update serves
            // them all.
            timerActive = false;
            active = true;
            for (MeshRenderer* wheel : CarWheels())
                if (wheel) wheel->mesh = completeMesh;
        }
    }
    if (!active) return;
    timerMorph += Time::deltaTime * kMorphSpeed;
    if (timerMorph >= 1) {
        timerMorph = 1;
        active = false;
        // The last frame always lands on the burnt shape, whatever the frame count.
        ApplyMorph();
        return;
    }
    // The timer advances every frame but the shape only on each sixth: at 60 frames a second
    // timerMorph grows by about 0.01 between updates, taking the radius from 0.9 to 0.899 at the
    // first.
    if (++index >= kMorphFrames) {
        index = 0;
        ApplyMorph();
    }
}

void WheelsMorph::ApplyMorph() {
    for (WheelCollider* wheel : wheelColliders)
        if (wheel) wheel->radius = Mathf::Lerp(WheelRadius, BurntWheelRadius, timerMorph);
    for (ParticleSystem* mud : mudShapes)
        if (mud) mud->shapeRadius = Mathf::Lerp(MudShapeRadius, BurntMudShapeRadius, timerMorph);
    // Without a target shape, or with unequal sizes, the loop would read past an array, so only
    // the radii set above change.
    if (baseVertices.size() != morphVertices.size() || completeVertices.size() != baseVertices.size()) return;
    for (size_t v = 0; v < completeVertices.size(); ++v)
        completeVertices[v] = Vector3::Lerp(baseVertices[v], morphVertices[v], timerMorph);
    completeMesh->vertices = completeVertices;
    completeMesh->MarkDirty();
}
