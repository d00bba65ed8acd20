/*
 * Collects the children of two groups on Start, shuffles the people and pairs them with the points
 * by index. Only paired people are moved, turned and activated; a surplus is logged and left as it
 * was. The points keep their order, so the randomness comes from the people list alone.
 */
#include "terrain/people_crowd_shuffle.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"

namespace {
// A null group gives an empty list, so Start then places nobody.
std::vector<Transform*> ChildrenOf(Transform* group) {
    std::vector<Transform*> children;
    if (group)
        for (int i = 0; i < group->childCount(); ++i) children.push_back(group->GetChild(i));
    return children;
}
}  // namespace

void PeopleCrowdShuffle::Describe(Fields<PeopleCrowdShuffle>& f) {
    f("peopleGroup", &PeopleCrowdShuffle::peopleGroup);
    f("pointGroup", &PeopleCrowdShuffle::pointGroup);
    f("people", &PeopleCrowdShuffle::people);
    f("peoplePoint", &PeopleCrowdShuffle::peoplePoint);
}

void PeopleCrowdShuffle::Start() {
    people = ChildrenOf(peopleGroup);
    peoplePoint = ChildrenOf(pointGroup);
    const int count = static_cast<int>(people.size());
    for (int i = 0; i < count; ++i) {
        // Held across the erase and put back by the insert, so the list has count entries again
        // before the next index is read.
        Transform* person = people[i];
        people.erase(people.begin() + i);
        people.insert(people.begin() + Random::Range(0, count - 1), person);
    }
    if (people.size() > peoplePoint.size())
        Log::Error("PeopleCrowdShuffle-Start-" + std::to_string(people.size()) + " people but " +
                   std::to_string(peoplePoint.size()) + " points at " + gameObject()->Path());
    for (size_t i = 0; i < people.size() && i < peoplePoint.size(); ++i) {
        // Local coordinates are copied from one group to the other, so people stand on the points
        // only while both groups share the same placement.
        people[i]->SetLocalPosition(peoplePoint[i]->localPosition());
        people[i]->SetLocalRotation(Quaternion::Euler(0, FacingYaw, 0));
        people[i]->gameObject()->SetActive(true);
    }
}
