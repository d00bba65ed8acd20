#include "platform/ui/canvas_group.h"

#include <typeinfo>

#include "platform/engine/math.h"

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f("alpha", &CanvasGroup::alpha);
    f("interactable", &CanvasGroup::interactable);
    f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    f("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {

// Visits the groups that apply to `object`, nearest first, stopping after one that ignores its parents.
// Every button asks this every frame, so it walks the component lists in place and allocates nothing.
template <class Fn>
void ForEachGroup(const GameObject* object, Fn&& fn) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        const GameObject* holder = t->gameObject();
        if (!holder->GetComponent<CanvasGroup>()) continue;
        bool stop = false;
        for (const auto& component : holder->components()) {
            // The class is final: comparing the type is the cast, without walking class trees.
            if (typeid(*component) != typeid(CanvasGroup)) continue;
            auto* group = static_cast<const CanvasGroup*>(component.get());
            if (group->IsDestroyed() || !group->enabled()) continue;
            fn(*group);
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::CombinedAlpha(const GameObject* object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= Mathf::Clamp01(g.alpha); });
    return alpha;
}

bool CanvasGroup::CombinedInteractable(const GameObject* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::CombinedBlocksRaycasts(const GameObject* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}
