#pragma once
// The game options the scene's frames follow, read at the moment a frame
// needs them; without game options, their defaults.
struct SRenderOptions {
    bool imagePostProcessing = false;  // "image_post_processing"
    float smartGamma = 0.5f;           // "smart_gamma"
    bool backgroundAnimation = true;   // "background_animation"
    // "dyn_lighting" other than "dynLight_low": the scenes of dynamic
    // lights (the battle's) light with them.
    bool dynamicLights = true;
};

SRenderOptions GetRenderOptions();
