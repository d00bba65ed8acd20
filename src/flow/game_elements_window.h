#pragma once
// One menu panel (main, race or final menu), switched by MenuChanger: queued after a caller's delay,
// hidden through its animator, remembering which it was asked last. Lives with its panel in the main
// scene; each panel wants a queue of its own without a pause, so none waits behind another.

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

template <class T>
class Fields;
class ShowHideWindowAnimator;
class SystemWindowsManager;

class GameElementsWindow : public Component {
public:
    SystemWindowsManager* windowsManager = nullptr;
    ShowHideWindowAnimator* windowsAnimator = nullptr;
    bool opened = false;
    bool closed = true;

    static void Describe(Fields<GameElementsWindow>& f);

    void Start() override;

    // The flags change at once; the panel joins the queue `delay` seconds later.
    void Opened(float delay);
    void Closed();
    bool IsOpened() const { return opened; }
    bool IsClosed() const { return closed; }

private:
    Routine QueueAfter(float delay);
    void Queue();

    RoutineId pendingOpen_;
};
