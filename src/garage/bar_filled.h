#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

template <class T>
class Fields;
class Image;

// A product's upgrade bar: one segment image per level, coloured up to the product's level. Sits on
// each product button and on the garage's info panel; lives with them.
class BarFilled : public Component {
public:
    std::vector<Image*> barPoint;  // the segments, the images of this object's children
    Color upgradeColor{1, 0.7f, 0, 1};
    Color disabledColor{0.85f, 0.85f, 0.85f, 1};

    static void Describe(Fields<BarFilled>& f);

    void Init();
    // Segments 0 to n - 1 take the upgrade colour; the others keep theirs.
    void SetUpgradeablePoints(int n);
    void RecalculatePoints(int n);
    // How many segments show the upgrade colour (tests, the driver).
    int FilledPoints() const;
};
