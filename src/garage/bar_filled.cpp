/*
 * Shows a level by colouring segments, and keeps no level of its own: the segment colours are the
 * only state. Init must run first to collect the segments, after which SetUpgradeablePoints only
 * turns segments on and RecalculatePoints turns them all off before doing so.
 */
#include "garage/bar_filled.h"

#include "platform/engine/transform.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/image.h"

void BarFilled::Describe(Fields<BarFilled>& f) {
    f("barPoint", &BarFilled::barPoint);
    f("upgradeColor", &BarFilled::upgradeColor);
    f("disabledColor", &BarFilled::disabledColor);
    f.Method("Init", &BarFilled::Init);
    f.Method("SetUpgradeablePoints", &BarFilled::SetUpgradeablePoints);
    f.Method("RecalculatePoints", &BarFilled::RecalculatePoints);
    f.Method("FilledPoints", &BarFilled::FilledPoints);
}

void BarFilled::Init() {
    // Emptied first so that a repeated Init does not list segments twice.
    barPoint.clear();
    for (int i = 0; i < transform()->childCount(); ++i)
        if (Image* segment = transform()->GetChild(i)->gameObject()->GetComponent<Image>()) barPoint.push_back(segment);
    for (Image* segment : barPoint) segment->color = disabledColor;
}

void BarFilled::SetUpgradeablePoints(int n) {
    // A count above the number of segments lights them all; zero or less lights none.
    for (int i = 0; i < n && i < static_cast<int>(barPoint.size()); ++i)
        if (barPoint[i]) barPoint[i]->color = upgradeColor;
}

void BarFilled::RecalculatePoints(int n) {
    for (Image* segment : barPoint)
        if (segment) segment->color = disabledColor;
    SetUpgradeablePoints(n);
}

int BarFilled::FilledPoints() const {
    int n = 0;
    for (Image* segment : barPoint) n += segment && segment->color == upgradeColor;
    return n;
}
