#pragma once
// The running battle and its managers, for code that runs with or without
// a battle: each is null when no battle exists.
#include <cstdint>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/UnitMng.h"

inline UnitMng* BattleUnits() { return TactGame::Exists() ? TactGame::GetUnitMng() : nullptr; }
inline SquadMng* BattleSquads() { return TactGame::Exists() ? TactGame::GetSquadMng() : nullptr; }
inline CSelection* BattleSelection() { return TactGame::Exists() ? TactGame::GetSelection() : nullptr; }
inline FieldMng* BattleFields() { return TactGame::Exists() ? TactGame::GetFieldMng() : nullptr; }

// The battle's unit `id`; null also for an id it does not hold.
inline TactUnit* BattleUnit(int32_t id)
{
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    return units ? units->GetUnit(id) : nullptr;
}

// The battle that takes input and the windows' work: null without one or
// while it is frozen.
inline TactGame* LiveBattle()
{
    TactGame* battle = TactGame::GetTactGame();
    return battle && !battle->IsSuspended() ? battle : nullptr;
}
