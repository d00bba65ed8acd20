#pragma once

#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;
class GameObject;

// The page dots under a garage strip: one per group, the dot of the group on screen white and the
// others grey. On the garage window; set by the garage view as the category or group changes.
class GroupPoints : public Component {
public:
    std::vector<GameObject*> points;
    int pointsActive = 0;

    static void Describe(Fields<GroupPoints>& f);

    void SetPoints(int numberPoints);
    void SetActivePoint(int currentSelectPoint);
    // The dot shown white, or -1 (tests, the driver).
    int ActivePoint() const;
};
