#pragma once
// The units' view caches held while it lives: they are read but not
// written (UnitMng::HoldViewCaches). For what a frame shows and what the
// interface asks (the attack forecast, the lines of fire under the
// pointer, the threat display): a view cached or evicted by them would
// make the battle go on by where the pointer rests, and a loaded battle
// part from the saved one. Nothing without a battle's unit manager.
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/UnitMng.h"

class ViewCachesKept {
public:
    ViewCachesKept() : units(TactGame::Exists() ? TactGame::GetUnitMng() : nullptr)
    {
        if (units) units->HoldViewCaches();
    }
    ~ViewCachesKept()
    {
        if (units) units->ReleaseViewCaches();
    }
    ViewCachesKept(const ViewCachesKept&) = delete;
    ViewCachesKept& operator=(const ViewCachesKept&) = delete;

private:
    UnitMng* units;
};
