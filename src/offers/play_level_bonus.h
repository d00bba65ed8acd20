#pragma once
// The bonus level's start screen: a touch area over the whole race screen whose first touch starts
// the race and hides it. The race controller shows it when it loads a bonus level; it lives with
// the race screen of the main scene.

#include "platform/engine/component.h"
#include "platform/ui/pointer_handlers.h"

template <class T>
class Fields;

class PlayLevelBonus : public Component, public IPointerDownHandler {
public:
    static void Describe(Fields<PlayLevelBonus>& f);

    void OnPointerDown(const PointerEventData& data) override;
};
