/*
 * Exposes a level's shown value and upgrade cost as named fields.
 */
#include "garage/upgrade_parameter.h"

#include "platform/scene/field_registry.h"

void UpgradeParameter::Describe(Fields<UpgradeParameter>& f) {
    f("valueCount", &UpgradeParameter::valueCount);
    f("cost", &UpgradeParameter::cost);
}
