#pragma once

#include "camera/camera_rig.h"

// The main camera's rig in the main scene: the shared views plus the asphalt race view,
// the roulette views and the per-level widening. Configured in the camera rig template;
// the race controller, the level set-up, the finish screen and the roulette drive it.
class CameraSoftMove : public CameraRig {
public:
    CameraSoftMove();

    Curve softMove3;
    Curve softMove4;
    Vector3 asphaltOffsetPosition{-15.45f, 5.53f, 0};
    Quaternion asphaltTransformRotation{0.086f, 0.702f, -0.086f, 0.702f};
    Vector3 rouletteOffsetPosition1{-10.5f, 6, -5};
    Quaternion rouletteTransformRotation1{0.11f, 0.61f, -0.085f, 0.78f};
    Vector3 rouletteOffsetPosition2{-8, 3, -22.4f};
    Quaternion rouletteTransformRotation2{0.043f, 0.225f, -0.01f, 0.973f};
    bool asphaltMode = false;
    float rouletteAnimationTimer = 0;
    float rouletteReturnAnimationTimer = 0;

    static void Describe(Fields<CameraSoftMove>& f);

    void PlayCameraGameplay(bool asphalt);
    void PlayCameraFinishRoulette();
    void PlayCameraReturnRoulette();
    void AddLevelOffset();
    void SubtractLevelOffset();

protected:
    Vector3 RaceViewPosition() const override;
    Quaternion RaceViewRotation() const override;
    void OnFinishTransitionEnded() override { asphaltMode = false; }
};
