/*
 * Shows a given number of page dots and marks one by colour; the colour on the Image is the only
 * record of the marked dot, and ActivePoint reads it back from there.
 */
#include "garage/group_points.h"

#include "platform/scene/field_registry.h"
#include "platform/ui/image.h"

namespace {
const Color kDotGrey{0.4f, 0.4f, 0.4f, 1};

void Colour(GameObject* dot, const Color& color) {
    if (Image* image = dot ? dot->GetComponent<Image>() : nullptr) image->color = color;
}
}  // namespace

void GroupPoints::Describe(Fields<GroupPoints>& f) {
    f("points", &GroupPoints::points);
    f("pointsActive", &GroupPoints::pointsActive);
    f.Method("SetPoints", &GroupPoints::SetPoints);
    f.Method("SetActivePoint", &GroupPoints::SetActivePoint);
    f.Method("ActivePoint", &GroupPoints::ActivePoint);
}

// Hides the dots of the last call before showing the new ones: going from 3 to 2 hides dots 0 to
// 2, then shows 0 and 1.
void GroupPoints::SetPoints(int numberPoints) {
    const int count = static_cast<int>(points.size());
    for (int i = 0; i < pointsActive && i < count; ++i)
        if (points[i]) points[i]->SetActive(false);
    for (int i = 0; i < numberPoints && i < count; ++i)
        if (points[i]) points[i]->SetActive(true);
    pointsActive = numberPoints;
}

// An index outside the dots leaves them all grey.
void GroupPoints::SetActivePoint(int currentSelectPoint) {
    for (GameObject* dot : points) Colour(dot, kDotGrey);
    if (currentSelectPoint >= 0 && currentSelectPoint < static_cast<int>(points.size()))
        Colour(points[currentSelectPoint], Color::white);
}

int GroupPoints::ActivePoint() const {
    for (size_t i = 0; i < points.size(); ++i) {
        const Image* image = points[i] ? points[i]->GetComponent<Image>() : nullptr;
        // A hidden dot can be white too, since SetActivePoint doesn't look at visibility.
        if (image && image->color == Color::white && points[i]->activeSelf()) return static_cast<int>(i);
    }
    return -1;
}
