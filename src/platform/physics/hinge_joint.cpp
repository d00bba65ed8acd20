/*
 * Registers the hinge's limit fields after Joint's; angle and velocity are left out.
 */
#include "platform/physics/hinge_joint.h"

void HingeJoint::Describe(Fields<HingeJoint>& f) {
    f.Inherit<Joint>();
    f("useLimits", &HingeJoint::useLimits);
    f("limits", &HingeJoint::limits);
}
