#pragma once
// The times of day a mission is fought at (CMission::dayTime).
constexpr int kMissionDay = 1;
constexpr int kMissionNight = 2;
