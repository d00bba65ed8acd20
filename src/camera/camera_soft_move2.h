#pragma once

#include "camera/camera_rig.h"

// The simpler rig, used in place of CameraSoftMove where a scene needs only the race and
// finish views: no asphalt, roulette or per-level views, and a slower return from the
// finish. Lives on that scene's main camera as long as the scene.
class CameraSoftMove2 : public CameraRig {
public:
    CameraSoftMove2();

    static void Describe(Fields<CameraSoftMove2>& f);

    void PlayCameraGameplay();
};
