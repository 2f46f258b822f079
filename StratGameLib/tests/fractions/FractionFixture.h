#pragma once
// The small planet (PlanetTest) with the tables the fractions read, written
// by the test: a faction per side (aggresiveness 1, communicativeness 1,
// confidence 4, named after the side), the relationship statuses of
// EStatusRow, the objective types "kill_all", "capture" and "retreive"
// (rows 0 to 2, a third of the draws each), the place purposes the fractions name (the
// first, "Plain", the player's defence of any slot), and the event types
// of the log. The
// constants the fractions use are plain numbers. The game is rebuilt after
// the tables, so the fractions find their factions.
#include <string>
#include <vector>

#include "StratGameLib/tests/geography/PlanetFixture.h"

namespace strat_test {

// Statuses by row: "None", "Neutral", "LongtermWar", "LoosingWar",
// "WildWar", "Peace", "Alliance", "CordialAlliance".
enum EStatusRow { kNone, kNeutral, kLongtermWar, kLoosingWar, kWildWar, kPeace, kAlliance, kCordialAlliance };

class FractionTest : public PlanetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CFractions& Fractions() { return *game->GetFractions(); }
    // The territories with the ids become the side's.
    void Own(EGameSide side, std::initializer_list<const char*> ids);
    // Runs game ticks until the tick is `tick`.
    void TickTo(uint32_t tick);
    // The missions of the list as "type attacker defender territory".
    std::vector<std::string> MissionLines();

    CSharedData* data = nullptr;
};

}  // namespace strat_test
