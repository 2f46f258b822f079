#pragma once
// The units of the strategic clock as the economy's sums are written: a
// tick is CStratGame::kTickSeconds game seconds and an Orin day
// CStratGame::kTicksPerDay ticks; the float forms keep those sums in float.
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerDay = 1440;
constexpr int kSecondsPerDay = 86400;
constexpr float kFloatSecondsPerTick = 100.0f;
constexpr float kFloatTicksPerDay = 864.0f;
