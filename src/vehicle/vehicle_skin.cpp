/*
 * Fits a body onto the rig and passes the results on: the rig gets the body and its paint texture,
 * while the skin keeps the breakable and upgrade parts for later calls. Init must come before
 * SetBodySkin, which hands the current body to the fitting. Wheel meshes are fetched on first use
 * and kept in their slots.
 */
#include "vehicle/vehicle_skin.h"

#include "platform/render/mesh_renderer.h"
#include "platform/services/paintable_texture.h"
#include "vehicle/body_destroyer.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle/upgradeable_car.h"
#include "vehicle/vehicle_rig.h"
#include "vehicle/wheels_morph.h"

void VehicleSkin::Describe(Fields<VehicleSkin>& f) {
    f("particleSpraySystem", &VehicleSkin::particleSpraySystem);
    f("standartSkin", &VehicleSkin::standartSkin);
    f("wheel_1_mesh", &VehicleSkin::wheel_1_mesh);
    f("wheel_2_mesh", &VehicleSkin::wheel_2_mesh);
    f("wheel_3_mesh", &VehicleSkin::wheel_3_mesh);
    f("wheel_4_mesh", &VehicleSkin::wheel_4_mesh);
    f("wheel_5_mesh", &VehicleSkin::wheel_5_mesh);
    f("wheel_6_mesh", &VehicleSkin::wheel_6_mesh);
    f("wheels", &VehicleSkin::wheels);
    f("wheelsBase", &VehicleSkin::wheelsBase);
    f("currentBody", &VehicleSkin::currentBody);
    f("bodyDestroyer", &VehicleSkin::bodyDestroyer);
    f("upgradeableCar", &VehicleSkin::upgradeableCar);
    f.Method("Init", &VehicleSkin::Init);
    f.Method("SetBodySkin", &VehicleSkin::SetBodySkin);
    f.Method("SetWheelsSkin", &VehicleSkin::SetWheelsSkin);
    f.Method("SetBodyDestroyerStopActivate", &VehicleSkin::SetBodyDestroyerStopActivate);
    f.Method("SetBodyDestroyerFinishActivate", &VehicleSkin::SetBodyDestroyerFinishActivate);
    f.Method("SetBodyDestroyerReset", &VehicleSkin::SetBodyDestroyerReset);
}

void VehicleSkin::Init() { currentBody = standartSkin; }

// Without a rig the skin's own transform carries the body. If the fitting yields no body, the rig
// and the stored parts keep their earlier values.
void VehicleSkin::SetBodySkin() {
    const char* resource = BodyResource();
    VehicleRig* rig = Rig();
    Transform* vehicle = rig ? rig->transform() : transform();
    BodyFitting::Fitted fitted = Fitting().Fit(resource, vehicle, currentBody, wheelsBase, particleSpraySystem);
    if (!fitted.body) return;
    if (rig) {
        rig->carBody = fitted.body;
        // Stays null for a body without a paintable texture; the rig checks for that before
        // clearing it.
        rig->bodyPaint = fitted.body->GetComponentInChildren<PaintableTexture>(true);
    }
    bodyDestroyer = fitted.destroyer;
    upgradeableCar = fitted.upgradeable;
}

// id counts from 0, so 0 is wheel_1_mesh and 5 is wheel_6_mesh. It isn't range-checked here:
// callers must stay within 0..5.
std::shared_ptr<Mesh>* VehicleSkin::MeshSlot(int id) {
    std::shared_ptr<Mesh>* meshes[] = {&wheel_1_mesh, &wheel_2_mesh, &wheel_3_mesh,
                                       &wheel_4_mesh, &wheel_5_mesh, &wheel_6_mesh};
    return meshes[id];
}

// mesh refers to the slot itself, so the assignment fills the cache. A mesh already set there wins
// over the template.
std::shared_ptr<Mesh> VehicleSkin::WheelMesh(int id) {
    std::shared_ptr<Mesh>& mesh = *MeshSlot(id);
    if (!mesh) mesh = WheelsMorph::TemplateMesh(id, false);
    return mesh;
}

// Does nothing until a body with breakable parts has been fitted.
void VehicleSkin::SetBodyDestroyerStopActivate() {
    if (bodyDestroyer) bodyDestroyer->StopActivate();
}

void VehicleSkin::SetBodyDestroyerFinishActivate() {
    if (bodyDestroyer) bodyDestroyer->FinishActivate();
}

void VehicleSkin::SetBodyDestroyerReset() {
    if (bodyDestroyer) bodyDestroyer->ResetItems();
}
