#pragma once
// Numeric integrals of the Gaussian bell by the trapezoid rule over a fixed
// 200 sample points, as the area forecasts of the attack mathematics use
// them. The fixed rule differs from the closed form in the third decimal
// (GaussIntegralCentred(100, 0, 50) / (50 sqrt(2 pi)) gives 0.9534, the
// closed form 0.9545); forecasts are compared with each other, so the rule
// stays as the game has always used it.

// The integral of exp(-(x - b)^2 / (2 c^2)) over [-a, a); 0 when a or c is 0.
float GaussIntegralCentred(float a, float b, float c);
// The integral of exp(-(x - c)^2 / (2 b^2)) over [-a/2, a/2); 0 when a or b is 0.
float GaussIntegralWindow(float a, float b, float c);
