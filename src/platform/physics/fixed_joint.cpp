/*
 * Registers a joint that adds no fields to those of Joint.
 */
#include "platform/physics/fixed_joint.h"

void FixedJoint::Describe(Fields<FixedJoint>& f) { f.Inherit<Joint>(); }
