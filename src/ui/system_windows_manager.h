#pragma once
// The window queue: windows that may want the screen at once queue their animators here, and the
// manager shows them one at a time, the head of the queue on screen, with a pause after its own
// start and after each window has closed. One per menu scene, placed by the scene; lives with it.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/weak.h"
#include "platform/scene/field_registry.h"

class ShowHideWindowAnimator;

class SystemWindowsManager : public Component {
public:
    float timeForShowWindow = 1;  // not used by the queue: each animator keeps its own show time
    float cooldownTime = 1;
    std::vector<Weak<ShowHideWindowAnimator>> windows;
    bool waiting = false;
    float wTimer = 1;
    bool isShowing = false;

    static void Describe(Fields<SystemWindowsManager>& f);

    // The same animator may be queued more than once; it is then shown once per entry.
    void AddWindowsToQueue(ShowHideWindowAnimator* windowsAnimator);
    // Drops the head of the queue and starts the pause before the next one.
    void OpenedWindowClosed();

    void Start() override;
    void Update() override;
};
