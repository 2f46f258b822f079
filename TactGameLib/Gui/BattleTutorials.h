#pragma once
// The battle windows' tutorial pages and the tutorial group they belong to.
#include "VyxLib/database/TutorialIds.h"

constexpr int kTutorialGroup = 0;
constexpr int kVisionTutorial = tiTVision;
constexpr int kStancesTutorial = tiTStance;
constexpr int kMovementTutorial = tiTMovement;
constexpr int kAttackTypesTutorial = tiTAttackMode;
constexpr int kFireModesTutorial = tiTWeaponMode;
