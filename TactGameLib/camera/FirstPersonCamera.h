#pragma once
// FirstPersonCamera: the battle's camera type 5, looking out of the eyes of
// the selection's main unit. Its pitch (-90 horizontal) and yaw are relative
// to the unit's heading and stay within [-135, -45] and [-90, 90]; while the
// player does not turn it, the battle runs and the unit's current plan step
// is not of kind 2, the view drifts back to straight ahead (about 11 times
// the remaining angle per second). Without a main unit the camera manager
// goes back to the automatic camera. Degrees and milliseconds. Main thread
// only.
#include "jrxkit/core/scene/ControllableCamera.h"

class FirstPersonCamera : public jrx::ControllableCamera {
public:
    FirstPersonCamera();
    ~FirstPersonCamera() override;

    // Pitch -90, roll and yaw 0.
    void Reset() override;
    // Camera command 38 (reset): Reset.
    uint8_t SyncFromMatrix() override;
    // Mouse look or turning or recentring, then ClampAngles and PlaceAtEyes;
    // nothing while the viewport has no area.
    void Update(int milliseconds) override;
    void ClampAngles();
    // The view from 40 ahead of and 80 above the main unit's eyes, turned by
    // the unit's heading; the automatic camera without a main unit, nothing
    // without its model.
    void PlaceAtEyes();
};
