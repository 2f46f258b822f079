// The hostility cycle: its values from the flood level and the phase, a
// mission's value at its place, and the schedule of the phase changes.
#include "StratGameLib/tests/missions/MissionFixture.h"
#include "VyxLib/database/GameConstants.h"

namespace strat_test {
namespace {

TEST_F(MissionTest, HostilityFollowsFloodPhaseAndPlace)
{
    CHostility& hostility = game->GetHostility();
    const struct {
        float flood;  // the setup's flood: 3.5 is level 1
        bool low;
        // With no flood the phase moves only the day value, 4 or 6, while the night stays at 5. At
        // level 1 both phases give 0 and 1.
        int day, night;
    } values[] = {{0.0f, true, 4, 5}, {0.0f, false, 6, 5}, {3.5f, true, 0, 1}, {3.5f, false, 0, 1}};
    for (const auto& v : values) {
        game->GetTerritorySetup().flood = v.flood;
        hostility.low = v.low;
        // Cleared before each row, so after the loop the flag tells of the last row alone, where
        // the day value went from 0 to 0.
        hostility.changed = false;
        hostility.UpdateValues();
        EXPECT_EQ(hostility.dayHostility, v.day) << v.flood << v.low;
        EXPECT_EQ(hostility.nightHostility, v.night) << v.flood << v.low;
    }
    EXPECT_FALSE(hostility.changed) << "the day value stayed";

    // Frost Reach: altitude 0, main slot at lattitude 60; Highland: altitude 5, lattitude 25.
    hostility.dayHostility = 4;
    // The base values are set by hand so that the places don't depend on the rows above.
    hostility.nightHostility = 5;
    const struct {
        const char* territory;
        float bonus;
        int day, night;
    } places[] = {{"Frost Reach", 0.0f, 6, 7},
                  {"Highland", 0.0f, 9, 9},
                  {"Frost Reach", -20.0f, 0, 0},
                  {"Frost Reach", 2.5f, 8, 9}};
    for (const auto& p : places) {
        HostilityBonus = p.bonus;
        const CMission mission = MissionOn(mtAttack, p.territory);
        EXPECT_EQ(hostility.GetDayHostility(mission), p.day) << p.territory << p.bonus;
        EXPECT_EQ(hostility.GetNightHostility(mission), p.night) << p.territory << p.bonus;
    }
    // The bonus is a global, so it is put back before the mission without a territory is expected
    // to return the bare base of 4.
    HostilityBonus = 0.0f;
    EXPECT_EQ(hostility.GetDayHostility(CMission()), 4) << "no territory";
}

TEST_F(MissionTest, ThePhaseChangesFirstAfter20To29DaysThenEvery10To19)
{
    CHostility& hostility = game->GetHostility();
    game->NewGame();
    const uint32_t first = hostility.changeTick;
    EXPECT_GE(first, 20u * CStratGame::kTicksPerDay);
    EXPECT_LE(first, 29u * CStratGame::kTicksPerDay);
    EXPECT_TRUE(hostility.low);
    uint32_t change = first;
    // Two rounds cover both directions, from low to high and back again.
    for (int i = 0; i < 2; ++i) {
        const bool low = hostility.low;
        while (game->GetTick() + 1 < change) game->Tick();
        // The loop stops one tick before the change, so this and the check after the next tick pin
        // the flip to exactly changeTick.
        EXPECT_EQ(hostility.low, low);
        game->Tick();
        EXPECT_NE(hostility.low, low);
        EXPECT_EQ(hostility.dayHostility, hostility.low ? 4 : 6);
        // The next change is planned on the tick of the flip itself, a whole number of days ahead.
        const uint32_t next = hostility.changeTick - game->GetTick();
        EXPECT_GE(next, 10u * CStratGame::kTicksPerDay);
        EXPECT_LE(next, 19u * CStratGame::kTicksPerDay);
        EXPECT_EQ(next % CStratGame::kTicksPerDay, 0u);
        change = hostility.changeTick;
    }
    Take();
}

}  // namespace
}  // namespace strat_test
