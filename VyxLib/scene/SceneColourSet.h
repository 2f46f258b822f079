#pragma once
// The program-wide colours of the game scene that are not read from the
// game data: the red and the grey of the 3D interface's fixed slots.
#include "jrxkit/core/math/Vector.h"

class CSceneColourSet {
public:
    // Colours given as 0 to 255 values, scaled by 1/255.
    CSceneColourSet();
    virtual ~CSceneColourSet() = default;

    jrx::SVec4 red;   // (255, 0, 0, 255)
    jrx::SVec4 grey;  // (224, 224, 224, 255)
};

// The one instance, made at start-up.
const CSceneColourSet& GetSceneColourSet();
