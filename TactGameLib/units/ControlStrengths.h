#pragma once
// The strengths of a mind-control effect: which targets it works on.
constexpr float kControlsOrganic = 1.0f, kControlsInorganic = 2.0f;
