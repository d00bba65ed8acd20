#pragma once

#include "platform/engine/component.h"

// A one-shot guard in the first scene: wipes the whole settings store once, when
// it does not yet carry the current data-version marker. Its object comes before
// the progress store's in the scene, so the wipe never removes fresh values.
class ControlVersionNewUpdate : public Component {
public:
    void Awake() override;
};
