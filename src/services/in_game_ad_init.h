#pragma once

// Starts the first in-game ad provider in a level: hands it the camera its placements are seen
// through, its API key, and the player's (unspecified) age segment and gender. On the first
// provider's object of a level scene; lives with the level.

#include <string>

#include "platform/engine/component.h"

template <class T>
class Fields;
class Camera;

class InGameAdInit : public Component {
public:
    Camera* GameCamera = nullptr;  // the scene's main camera when empty

    // The provider's API key belongs to the build's configuration; a placeholder of its form here
    // (88 characters of Base64), never logged or shown.
    static inline std::string ApiKey = std::string(86, 'A') + "==";

    void Start() override;

    // The shared start of both variants; a null key leaves the provider's key as it is.
    static void StartProvider(Camera* gameCamera, const std::string* apiKey);

    static void Describe(Fields<InGameAdInit>& f);
};
