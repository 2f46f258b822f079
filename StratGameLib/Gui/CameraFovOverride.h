#pragma once
// The strategic windows' part of the developers' field-of-view overrides
// (CStratGame::GetFovOverride): a window owning a camera takes a pending
// override at its update.
#include "StratGameLib/game/StratGame.h"

class CScenePanel;

// When the game's override of `camera` is pending: clears the mark and, when
// `panel` exists, gives the panel its minimum and maximum view angles.
// Nothing without a game.
void ApplyFovOverride(ECameraFovOverride camera, CScenePanel* panel);
