#pragma once
// What the battle's cameras share in how they move: the glide toward a goal,
// how far past the map's edge they may go, and the mouse look's scale.
constexpr float kGlidePerMs = 0.004f;
constexpr float kOverhang = 1000.0f;
constexpr float kMouseLookScale = 4.0f;
