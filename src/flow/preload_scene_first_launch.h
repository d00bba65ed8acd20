#pragma once
// Reports to analytics whether this launch is the first one, as the preload scene starts. One in the
// preload scene; lives until that scene is unloaded.

#include "platform/engine/component.h"

class PreloadSceneFirstLaunch : public Component {
public:
    void Start() override;
};
