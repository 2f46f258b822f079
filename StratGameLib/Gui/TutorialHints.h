#pragma once
// How the strategic windows offer their tutorial hints: each hint once,
// the next one after a wait.
#include <cstdint>

#include "StratGameLib/game/StratHelpers.h"
#include "VyxLib/database/StratTutorialState.h"

// The wait of the equipment and squads windows before their next hint.
constexpr int32_t kHintWaitMs = 1000;

// Offers `hint` when it `applies` and was never seen; true then, which ends
// the window's choice of a hint whether or not the game showed it.
inline bool OfferUnseen(int hint, bool applies)
{
    if (!applies || CStratTutorialState::IsTutorialProcessed(hint)) return false;
    ShowStratTutorial(hint, 1);
    return true;
}
