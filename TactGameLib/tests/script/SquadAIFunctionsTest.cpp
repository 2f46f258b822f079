// The squad AI settings through Lua on the test battle: alert levels under
// their maximum, misspelt words, roles resetting the levels' entries,
// per-level settings and the flags.
#include <gtest/gtest.h>

#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/tests/script/ScriptBattle.h"
#include "TactGameLib/units/SquadMng.h"

namespace scripttest {
namespace {

// Each test gets a fresh battle in which SetUp has created the squad 'guards' on the side
// 'rebels'. The tests change its AI through Lua calls and read the result back partly with Lua
// getters and partly from the SquadAI object that AI() returns. The pairs in one ExpectAll table
// build on each other, since a setter changes the state that later getters report, so their order
// matters. The clock is moved by writing gameTick directly before a call.
class SquadAIFunctions : public ScriptBattle {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because Eval and the battle the squad is created in belong
        // to ScriptBattle.
        ScriptBattle::SetUp();
        Eval("create_squad('guards', 'rebels')");
    }
    // Looks the squad up by name on every call and dereferences the result unchecked, so a squad
    // named 'guards' must exist; SetUp provides it.
    SquadAI& AI() { return *game->GetSquadMng()->FindSquad("guards")->AI; }
};

TEST_F(SquadAIFunctions, LevelsStayUnderTheirMaximum)
{
    game->gameTick = 30;  // 3 s at 10 ticks a second
    // Red lies above the maximum orange, so it is refused and the level stays green. Words match
    // in any case, while the getters answer in lower case.
    ExpectAll({{"get_ai_alert_level('guards')", "'green'"},
               {"get_ai_max_alert_level('guards')", "'red'"},
               {"set_ai_max_alert_level('guards', 'orange')", "true"},
               {"set_ai_alert_level('guards', 'red')", "false"},
               {"get_ai_alert_level('guards')", "'green'"},
               {"set_ai_alert_level('guards', 'ORANGE')", "true"},
               {"set_ai_max_alert_level('guards', 'red')", "true"},
               {"set_ai_alert_level('guards', 'Brown')", "true"},
               {"get_ai_alert_level('guards')", "'brown'"}});
    // The level left by the step to brown was orange, which is number 1; the levels count green 0,
    // orange 1, brown 2, red 3, and alertLevelParams uses the same index.
    EXPECT_EQ(AI().prevAlertLevel, 1);
    EXPECT_EQ(AI().alertLevelChangeTime, 3000);
    // A word that names no level reads as green, so 'purple' passes even under the maximum green
    // and brings the squad down from brown. A boolean in place of a word yields no result at all,
    // unlike the false given for an unknown squad.
    ExpectAll({{"set_ai_max_alert_level('guards', 'green')", "true"},
               {"get_ai_alert_level('guards')", "'brown'"},  // not lowered here
               {"set_ai_alert_level('guards', 'purple')", "true"},
               {"get_ai_alert_level('guards')", "'green'"},
               {"set_ai_max_alert_level('guards', 'purple')", "true"},
               {"get_ai_max_alert_level('guards')", "'green'"},
               {"set_ai_alert_level('guards', true)", "none"},
               {"set_ai_alert_level('nobody', 'red')", "false"},
               {"get_ai_alert_level('nobody')", "''"}});
}

TEST_F(SquadAIFunctions, RedReevaluatesAtOnceAndTheSameLevelKeepsItsStamp)
{
    // Starts from a non-zero countdown, so that the reset to 0 can be seen.
    AI().combatReevaluationCountdown = 40;
    game->gameTick = 20;
    Eval("set_ai_alert_level('guards', 'red')");
    EXPECT_EQ(AI().combatReevaluationCountdown, 0) << "the first red step re-evaluates";
    EXPECT_EQ(AI().alertLevelChangeTime, 2000);
    // Countdown and tick are both moved on, so that a repeated red counting as a change would show
    // as 0 and 5000.
    AI().combatReevaluationCountdown = 40;
    game->gameTick = 50;
    Eval("set_ai_alert_level('guards', 'red')");
    EXPECT_EQ(AI().alertLevelChangeTime, 2000) << "the same level again is no change";
    EXPECT_EQ(AI().combatReevaluationCountdown, 40);
    // The squad stays at red when the maximum drops to brown, but once it has stepped down to
    // orange it cannot return to red.
    ExpectAll({{"set_ai_max_alert_level('guards', 'brown')", "true"},
               {"set_ai_alert_level('guards', 'orange')", "true"},
               {"set_ai_alert_level('guards', 'red')", "false"},
               {"get_ai_alert_level('guards')", "'orange'"}});
}

TEST_F(SquadAIFunctions, RolesResetEveryLevel)
{
    // The ids expected below follow the order of adding: 'yard' is 0 and 'gate' is 1.
    AddArea("yard", {{0, 0, 0}});
    AddArea("gate", {{1, 1, 0}});
    // Adding 'yard' to levels that already hold it makes no duplicate, so green ends with {0}, and
    // orange with {0, 1} after 'gate'. The two failing calls leave the earlier entries as they
    // were.
    ExpectAll({{"create_unit('Man', 'guards', 'chief')", "0"},
               {"set_area_for_patrol('guards', 'all', 'yard')", "true"},
               {"add_area_for_patrol('guards', 'all', 'yard')", "true"},
               {"add_area_for_patrol('guards', 'Orange', 'gate')", "true"},
               {"set_ai_patrol_type('guards', 'all', 'AREA')", "true"},
               {"set_ai_patrol_type('guards', 'red', 'wander')", "true"},
               {"set_ai_unit_to_follow('guards', 'brown', 'chief')", "true"},
               {"set_ai_unit_to_follow('guards', 'brown', 'nobody')", "false"},
               {"set_area_for_patrol('guards', 'all', 'nowhere')", "false"}});
    EXPECT_EQ(AI().alertLevelParams[0].assignedAreasIds, (std::vector<int32_t>{0}));
    EXPECT_EQ(AI().alertLevelParams[1].assignedAreasIds, (std::vector<int32_t>{0, 1}));
    // 'AREA' was stored as 2 for every level; the unknown word 'wander' then still succeeded and
    // overwrote red's 2 with 0.
    EXPECT_EQ(AI().alertLevelParams[0].patrolType, 2);
    EXPECT_EQ(AI().alertLevelParams[3].patrolType, 0) << "a misspelt type reads as 0";
    EXPECT_EQ(AI().alertLevelParams[2].assignedUnitId, 0);
    // Setting replaces the list where adding extends it: green goes from {0} to {1}.
    ExpectAll({{"set_area_for_patrol('guards', 'misspelt', 'gate')", "true"}});
    EXPECT_EQ(AI().alertLevelParams[0].assignedAreasIds, (std::vector<int32_t>{1})) << "a misspelt level is green";
    EXPECT_EQ(Eval("set_ai_role_patrol('guards')"), "true");
    EXPECT_EQ(AI().role, SquadAI::kRolePatrol);
    // Indexed by level from green to red; the patrol role gives each level its own move type while
    // clearing the other entries.
    const int32_t moveTypes[] = {2, 4, 3, 3};
    for (int level = 0; level < 4; ++level) {
        const SquadAI::AlertLevelParams& params = AI().alertLevelParams[static_cast<size_t>(level)];
        EXPECT_TRUE(params.assignedAreasIds.empty() && params.assignedLogicNodesIds.empty()) << level;
        EXPECT_EQ(params.patrolType, 0);
        // No unit is -1, because 0 is a real id, here that of 'chief'.
        EXPECT_EQ(params.assignedUnitId, -1);
        EXPECT_EQ(params.squadMoveType, moveTypes[level]);
    }
    EXPECT_EQ(Eval("set_ai_role_follow_unit('guards')"), "true");
    EXPECT_EQ(AI().role, SquadAI::kRoleFollow);
}

TEST_F(SquadAIFunctions, FlagsAndThreshold)
{
    // A new squad starts with its flags on and a threshold of 3. Passing nil gives no result
    // instead of counting as false, and a number may come as a string. For an unknown squad the
    // flag reads false, the same as a cleared flag, while the threshold reads -1.
    ExpectAll({{"can_ai_change_alert_levels('guards')", "true"},
               {"set_can_ai_change_alert_levels('guards', false)", "true"},
               {"can_ai_change_alert_levels('guards')", "false"},
               {"can_ai_change_weapons('guards')", "true"},
               {"set_can_ai_change_weapons('guards', false)", "true"},
               {"can_ai_change_weapons('guards')", "false"},
               {"set_can_ai_change_weapons('guards', nil)", "none"},
               {"can_ai_move_freely_red('guards')", "true"},
               {"set_can_ai_move_freely_red('guards', false)", "true"},
               {"can_ai_move_freely_red('guards')", "false"},
               {"get_ai_retreat_threshold('guards')", "3"},
               {"set_ai_retreat_threshold('guards', '1.5')", "true"},
               {"get_ai_retreat_threshold('guards')", "1.5"},
               {"get_ai_retreat_threshold('nobody')", "-1"},
               {"can_ai_change_weapons('nobody')", "false"}});
}

}  // namespace
}  // namespace scripttest
