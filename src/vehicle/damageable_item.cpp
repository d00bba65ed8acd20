/*
 * Moves a part to one of three preset local poses, drawn at random.
 */
#include "vehicle/damageable_item.h"

#include "platform/engine/random.h"

void DamageableItem::Describe(Fields<DamageableItem>& f) {
    f("damageableStatePosition01", &DamageableItem::damageableStatePosition01);
    f("damageableStatePosition02", &DamageableItem::damageableStatePosition02);
    f("damageableStatePosition03", &DamageableItem::damageableStatePosition03);
    f("damageableStateRotation01", &DamageableItem::damageableStateRotation01);
    f("damageableStateRotation02", &DamageableItem::damageableStateRotation02);
    f("damageableStateRotation03", &DamageableItem::damageableStateRotation03);
    f.Method("SetDamage", &DamageableItem::SetDamage);
}

void DamageableItem::SetDamage() {
    // Indexed by the dent drawn: 0, 1, 2.
    const Vector3 positions[] = {damageableStatePosition01, damageableStatePosition02, damageableStatePosition03};
    // Position and rotation share one index, so a dent's two halves must stay at the same place in
    // both arrays.
    const Vector3 rotations[] = {damageableStateRotation01, damageableStateRotation02, damageableStateRotation03};
    int dent = Random::Range(0, 3);
    // The pose replaces the current one instead of adding to it, so repeated hits do not push the
    // part further away; the same dent may be drawn twice.
    transform()->SetLocalPosition(positions[dent]);
    transform()->SetLocalRotation(Quaternion::Euler(rotations[dent]));
}
