#pragma once

// Starts the first in-game ad provider in a scene whose key is already set: the camera and the
// player's (unspecified) data only. On the first provider's object of such a scene; lives with it.

#include "platform/engine/component.h"

template <class T>
class Fields;
class Camera;

class InGameAdInitWithoutKey : public Component {
public:
    Camera* GameCamera = nullptr;  // the scene's main camera when empty

    void Start() override;

    static void Describe(Fields<InGameAdInitWithoutKey>& f);
};
