#pragma once
// The selection haptic for the interface, through the haptics service. One sits on the main
// scene's audio object; the last one created is Instance. No state; lives with the main scene.

#include "platform/engine/component.h"

template <class T>
class Fields;

class VibroSystem : public Component {
public:
    static inline VibroSystem* Instance = nullptr;

    static void Describe(Fields<VibroSystem>& f);

    // The light selection tick; the haptics service's own switch decides whether it is felt.
    void HapticSelection();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
