/*
 * Integrates a Gaussian bell over a range centred on zero by one trapezoid sum that both entry
 * points feed.
 */
#include "TactGameLib/combat/GaussIntegrals.h"

#include <cmath>

namespace {

constexpr int kTrapezoidSamples = 200;

// h x (g(x0) / 2 + g(x1) + ... + g(x198) + g(x199) / 2) with xi = start + i h
// and g(x) = exp(-(x - centre)^2 / (2 spread^2)).
float Trapezoid(float start, float h, float centre, float spread)
{
    const float scale = -1.0f / (2.0f * spread * spread);
    const auto g = [&](int i) {
        const float d = start + static_cast<float>(i) * h - centre;
        return std::exp(d * d * scale);
    };
    float sum = 0.0f;
    for (int i = 1; i < kTrapezoidSamples - 1; ++i) sum += g(i);
    return h * (sum + (g(0) + g(kTrapezoidSamples - 1)) * 0.5f);
}

}  // namespace

float GaussIntegralCentred(float a, float b, float c)
{
    if (a == 0.0f || c == 0.0f) return 0.0f;
    // With a = 100 the step is 1 and the 200 points run from -100 to 99, so the range ends one
    // step short of a.
    return Trapezoid(-a, 2.0f * a * 0.005f, b, c);
}

float GaussIntegralWindow(float a, float b, float c)
{
    if (a == 0.0f || b == 0.0f) return 0.0f;
    return Trapezoid(-a * 0.5f, a * 0.005f, c, b);
}
