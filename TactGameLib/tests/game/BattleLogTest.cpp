// The attack-check events of the battle log.
#include "TactGameLib/tests/game/BattleFixture.h"

namespace battletest {
namespace {

// Drives LogAttackCheck with chosen codes and units and reads the outcome back through the
// battle's logger: the returned flag, the event types and the time stamp. ClearEvents parts one
// call's events from those of the next.
class Log : public Battle {};

TEST_F(Log, AttackChecksOfThePlayerSquadAddTheirEvent)
{
    struct SCase {
        int32_t code;
        bool logged;
        const char* type;
    };
    const SCase cases[] = {
        {3, true, "UNIT_ATTACK_CANNOT_ATTACK"},
        {21, true, "UNIT_ATTACK_CANNOT_ATTACK"},
        {8, true, "UNIT_ATTACK_NO_AMMO"},
        {1, false, nullptr},
        {22, false, nullptr},
        {-1, false, nullptr},
    };
    TactUnit& unit = AddPlayerUnit();
    for (const SCase& c : cases) {
        game->logger.ClearEvents();
        EXPECT_EQ(game->LogAttackCheck(c.code, &unit), c.logged) << c.code;
        // A null type becomes an empty list, so an unlogged code must leave no event at all
        // besides returning false.
        const std::vector<std::string> expected =
            c.type ? std::vector<std::string>{c.type} : std::vector<std::string>{};
        EXPECT_EQ(LoggedTypes(), expected) << c.code;
    }
    // The last case logs nothing, so the log is empty here without another clear and the next
    // event is the only one.
    ASSERT_EQ(game->logger.GetEvents().size(), 0u);
    game->LogAttackCheck(3, &unit);
    ASSERT_EQ(game->logger.GetEvents().size(), 1u);
    const LogEvent& event = *game->logger.GetEvents().front();
    ASSERT_EQ(event.params.size(), 1u);
}

// The battle's events carry the battle's time: the same in a battle
// continued from a save in a new program, whose own clock stands elsewhere,
// and still while the battle stands paused.
TEST_F(Log, EventsAreStampedWithTheBattlesTime)
{
    TactUnit& unit = AddPlayerUnit();
    // Gives -1 when nothing was logged, so a missing event fails the comparisons instead of
    // reading the front of an empty list.
    const auto stamp = [&] {
        game->logger.ClearEvents();
        game->LogAttackCheck(3, &unit);
        return game->logger.GetEvents().empty() ? -1 : game->logger.GetEvents().front()->time;
    };
    game->gameTick = 120;
    const int32_t at120 = stamp();
    EXPECT_EQ(at120, static_cast<int32_t>(120.0f * game->baseTickLength));
    game->gameTick = 240;
    EXPECT_EQ(stamp(), 2 * at120) << "twice the battle's time";
}

TEST_F(Log, OtherUnitsAddNothing)
{
    TactUnit& enemy = AddPlayerUnit();
    // Taken out of the squad it was created in, the unit differs from those of the first test by
    // its membership.
    LeavePlayerSquad(enemy);
    std::vector<std::unique_ptr<TactUnit>>& units = game->GetUnitMng()->units;
    TactUnit& recordless = *units.emplace_back(std::make_unique<TactUnit>());
    // A unit's id is its index in the list, hence the size after the append less one.
    recordless.id = static_cast<int32_t>(units.size()) - 1;
    PlayerSquad().AddUnit(recordless.id, -1);
    EXPECT_FALSE(game->LogAttackCheck(3, &enemy));
    EXPECT_FALSE(game->LogAttackCheck(3, &recordless));
    EXPECT_FALSE(game->LogAttackCheck(3, nullptr));
    EXPECT_TRUE(game->logger.GetEvents().empty());
}

}  // namespace
}  // namespace battletest
