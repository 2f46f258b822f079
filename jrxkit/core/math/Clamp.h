#pragma once
// Clamping a float into a range by two comparisons: a value below the range
// gives its low end, one above gives its high end, and a NaN, for which
// both comparisons fail, passes unchanged.
namespace jrx {

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace jrx
