#pragma once
// Launchers and the plan display find the ground within this drop below a
// point this high over the target.
constexpr float kGroundProbeLift = 20.0f;
