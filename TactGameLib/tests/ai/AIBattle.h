#pragma once
// The test battle with two computer squads: "guards" on the side
// "veskarans" and "raiders" on the side "rebels" (enemies), their units
// placed and waiting, and helpers that let a squad see a unit.
#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"

namespace battletest {

class AIBattle : public Battle {
protected:
    void SetUp() override;
    void TearDown() override;

    TactSquad& NewSquad(EDefaultSide side, const std::string& name);
    // A unit of `squad` placed on (x, y), waiting for ever.
    TactUnit& AddMember(TactSquad& squad, int x, int y);
    // `squad` sees `unit` now (or not), last saw it at `lastSeen`.
    void Sees(TactSquad& squad, TactUnit& unit, bool now, TTick lastSeen = 0);
    SquadAI& AI(TactSquad& squad) { return *squad.AI; }

    TactSquad* guards = nullptr;
    TactSquad* raiders = nullptr;
};

}  // namespace battletest
