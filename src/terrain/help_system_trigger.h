#pragma once

#include "platform/engine/component.h"

template <class T>
class Fields;

// A hint zone: a trigger volume on a stretch of track that tells SystemHelp which throttle band
// is wanted there while the player's vehicle is inside. Placed in level scenes; lives with them.
class HelpSystemTrigger : public Component {
public:
    int ID = 0;  // 1 low, 2 medium, 3 high

    static void Describe(Fields<HelpSystemTrigger>& f);

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};
