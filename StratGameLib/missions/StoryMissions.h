#pragma once
// The strategic game's story missions, as a story mission's storyType
// numbers them (CMission::storyType; 5 is none).
constexpr int kStoryFirstGate = 0;
constexpr int kStoryFirstMoon = 1;
constexpr int kStorySecondMoon = 2;  // done: both moons are taken
constexpr int kStoryMainGate = 3;
constexpr int kStoryConquest = 4;  // the ferals' base; done: its territory is the player's
