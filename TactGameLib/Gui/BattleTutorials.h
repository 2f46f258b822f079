#pragma once
// The battle windows' tutorial pages and the tutorial group they belong to.
constexpr int kTutorialGroup = 0;
constexpr int kVisionTutorial = 23;
constexpr int kStancesTutorial = 26;
constexpr int kMovementTutorial = 27;
constexpr int kAttackTypesTutorial = 28;
constexpr int kFireModesTutorial = 29;
