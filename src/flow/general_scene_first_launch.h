#pragma once
// Reports to analytics, once per installation, that the main scene (and so the main menu) was
// reached. One in the main scene; lives for the whole run.

#include "platform/engine/component.h"

class GeneralSceneFirstLaunch : public Component {
public:
    void Start() override;
};
