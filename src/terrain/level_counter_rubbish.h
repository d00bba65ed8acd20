#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Text;

// A roadside sign that shows the number of the level being played, set when the level starts.
// In level scenes beside the sign's text; lives with it.
class LevelCounterRubbish : public Component {
public:
    Text* counter = nullptr;

    static void Describe(Fields<LevelCounterRubbish>& f);

    void Start() override;
};
