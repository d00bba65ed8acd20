/*
 * Gives the physics components their names in TypeRegistry. The registry gets the name as a
 * string, so renaming a class does not change the name it is registered under. The bases Collider
 * and Joint are registered beside the types derived from them. A new physics component needs its
 * own line here and its header above.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/wheel_collider.h"

void RegisterPhysicsTypes() {
    TypeRegistry::Register<Rigidbody>("Rigidbody");
    TypeRegistry::Register<Collider>("Collider");
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<MeshCollider>("MeshCollider");
    TypeRegistry::Register<HeightFieldCollider>("HeightFieldCollider");
    TypeRegistry::Register<WheelCollider>("WheelCollider");
    TypeRegistry::Register<Joint>("Joint");
    TypeRegistry::Register<FixedJoint>("FixedJoint");
    TypeRegistry::Register<HingeJoint>("HingeJoint");
}
