#pragma once
// A chance 0..1 as a percent plus one half: the threat display and the
// attack log truncate it, which rounds.
inline float Percent(float chance) { return chance * 100.0f + 0.5f; }
