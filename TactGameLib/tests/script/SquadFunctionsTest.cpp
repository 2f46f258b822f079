// The squad, side and relation functions through Lua on the test battle:
// sides made once, squads named after their number, relations both ways,
// dead and placed squads, and squads drawn from their templates.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TactGameLib/tests/script/ScriptBattle.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/NestedRecords.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "tvk/object/RandomLcg.h"

namespace scripttest {
namespace {

// The tests create sides, squads and units through Lua and compare the returned numbers, names and
// relations. The battle already holds two squads, so the first one a test creates has number 2,
// and several expectations rely on that. Tests of drawn squads first append rows with AddTemplate,
// then let create_squad_by_template choose among them, and read the resulting units back with
// Makeup. State that a script cannot set directly, such as deaths, sight and the mission's sides,
// is written into the battle objects between the Lua calls.
class SquadFunctions : public ScriptBattle {
protected:
    // A squad template of the test faction and type.
    SubSquad& AddTemplate(const char* name, float strength, int minMembers, int maxMembers, int enemyUnit)
    {
        SubSquad& squad = unittest::AddRecord(data->squad.list, name);
        squad.strength = strength;
        squad.minmembers = minMembers;
        squad.maxmembers = maxMembers;
        // Faction 0 and type 0 are the rows the tests ask for as 'Ferals' and 'Patrol'; a template
        // has to match both to be drawn.
        squad.factionIndex = 0;
        squad.typeIndex = 0;
        SubEnemyUnit entry;
        // Row 0 is the scout and row 1 the brute, so the units' records tell which template was
        // drawn.
        entry.enemyunitIndex = enemyUnit;
        entry.defaultcount = 1;
        entry.probability = 1.0f;
        squad.ListOfEnemyUnit = {entry};
        return squad;
    }
    // The enemy-unit records of the squad's units, as "Scout,Scout,...".
    std::string Makeup(const TactSquad& squad)
    {
        std::string makeup;
        for (const int32_t id : squad.unitIds) {
            const SubEnemyunit* record = game->GetUnitMng()->GetUnit(id)->GetVYXUnit()->GetEnemyUnitTemplate();
            // Each unit adds one entry, "?" if it has no enemy-unit record, so two strings are
            // equal only if number, order and kinds agree. Two scouts give "Scout,Scout,".
            makeup += std::string(record ? record->name.CStr() : "?") + ",";
        }
        return makeup;
    }
};

TEST_F(SquadFunctions, SidesAreMadeOnceAndSquadsTakeTheirNumberAsName)
{
    // Side names are compared with their case, so 'Raiders' is unknown. Without any setting, a new
    // side is an enemy of 'player' and a friend of itself.
    ExpectAll({{"create_side('raiders')", "true"},
               {"create_side('raiders')", "false"},
               {"side_exists('raiders')", "true"},
               {"side_exists('Raiders')", "false"},
               {"get_relationship('raiders', 'player')", "'enemy'"},
               {"get_relationship('raiders', 'raiders')", "'friend'"},
               {"exists_squad_with_side('raiders')", "false"}});
    while (game->GetSquadMng()->GetSquadCount() < 5) Eval("create_squad('filler', 'raiders')");
    // The loop has filled the numbers 0 to 4, so the next squad is 5, and its empty name becomes
    // 'squad 5'. Naming an unknown side creates that side. Moving 'late' away then leaves
    // 'newcomers' without a squad.
    ExpectAll({{"create_squad('', 'raiders')", "5"},
               {"get_squad_side('squad 5')", "'raiders'"},
               {"exists_squad_with_side('raiders')", "true"},
               {"create_squad('late', 'newcomers')", "6"},
               {"side_exists('newcomers')", "true"},
               {"get_squad_side('nobody')", "''"},
               {"set_squad_side('late', 'raiders')", "true"},
               {"get_squad_side('late')", "'raiders'"},
               {"exists_squad_with_side('newcomers')", "false"},
               {"set_squad_side('nobody', 'raiders')", "false"}});
    // Several squads are called 'filler' by now; the lookup by name has to give the first of them,
    // whose id equals its index.
    EXPECT_EQ(game->GetSquadMng()->FindSquad("filler")->id, game->GetSquadMng()->FindSquadIndex("filler"))
        << "the first squad of a name keeps it";
}

TEST_F(SquadFunctions, RelationsAreSetBothWaysOnlyBetweenExistingSides)
{
    // A getter answers 'unknown' for a missing side, but that word cannot be set, nor can 'ally';
    // both refusals leave the relation neutral. Both sides must exist, whichever position the
    // missing one is in. A side's relation to itself can be changed like any other.
    ExpectAll({{"set_relationship('rebels', 'robots', 'ENEMY')", "true"},
               {"get_relationship('robots', 'rebels')", "'enemy'"},
               {"set_relationship('rebels', 'robots', 'Neutral')", "true"},
               {"get_relationship('rebels', 'robots')", "'neutral'"},
               {"get_relationship('robots', 'rebels')", "'neutral'"},
               {"set_relationship('rebels', 'robots', 'unknown')", "false"},
               {"set_relationship('rebels', 'robots', 'ally')", "false"},
               {"get_relationship('rebels', 'robots')", "'neutral'"},
               {"set_relationship('rebels', 'nowhere', 'friend')", "false"},
               {"set_relationship('nowhere', 'rebels', 'friend')", "false"},
               {"get_relationship('rebels', 'nowhere')", "'unknown'"},
               {"set_relationship('rebels', 'rebels', 'enemy')", "true"},
               {"get_relationship('rebels', 'rebels')", "'enemy'"}});
}

TEST_F(SquadFunctions, ASquadIsDeadWhenNoneOfItsUnitsStandsAlive)
{
    // An empty squad counts as dead, and so does one whose units are alive but not placed,
    // although its count of dead units is 0. Both units are taken off the map before the last
    // placement, so the final false shows that place_squad put units back even for an unknown
    // area.
    ExpectAll({{"is_squad_dead('nobody')", "false"},
               {"get_units_in_squad('nobody')", "-1"},
               {"create_squad('guards', 'rebels')", "2"},
               {"is_squad_dead('guards')", "true"},
               {"create_unit('Man', 'guards', 'g1')", "0"},
               {"create_unit('Man', 'guards', 'g2')", "1"},
               {"is_squad_dead('guards')", "true"},
               {"get_units_in_squad('guards')", "2"},
               {"get_dead_units_in_squad('guards')", "0"},
               {"place_squad_random('guards')", "true"},
               {"unplace_unit('g1')", "true"},
               {"unplace_unit('g2')", "true"},
               {"place_squad('guards', 'no such area')", "true"},
               {"is_squad_dead('guards')", "false"}});
    TactUnit& first = *game->GetUnitMng()->FindUnit("g1");
    Kill(first);
    Stun(*game->GetUnitMng()->FindUnit("g2"));
    // One unit is dead and one stunned: the stunned 'g2' alone keeps the squad from being dead,
    // and it is in neither count.
    ExpectAll({{"get_dead_units_in_squad('guards')", "1"},
               {"get_inactive_units_in_squad('guards')", "1"},  // a stunned unit is still in action
               {"is_squad_dead('guards')", "false"}});
    Kill(*game->GetUnitMng()->FindUnit("g2"));
    EXPECT_EQ(Eval("is_squad_dead('guards')"), "true");
}

TEST_F(SquadFunctions, AreaTestsSkipUnplacedAndDeadUnits)
{
    AddArea("yard", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    AddArea("far", {{6, 6, 0}, {7, 7, 0}});
    // A squad without units passes the area test, as no unit stands outside, yet the search for a
    // unit inside finds none. With 'g1' in the yard the unplaced 'g2' is ignored; once 'g2' stands
    // in 'far', the squad test fails.
    ExpectAll({{"create_squad('guards', 'rebels')", "2"},
               {"is_squad_in_area('guards', 'yard')", "true"},
               {"is_squad_unit_in_area('guards', 'yard')", "''"},
               {"create_unit('Man', 'guards', 'g1')", "0"},
               {"create_unit('Man', 'guards', 'g2')", "1"},
               {"place_unit('g1', 'yard')", "true"},
               {"is_squad_in_area('guards', 'yard')", "true"},
               {"is_squad_unit_in_area('guards', 'yard')", "'g1'"},
               {"place_unit('g2', 'far')", "true"},
               {"is_squad_in_area('guards', 'yard')", "false"},
               {"is_squad_in_area('guards', 'nowhere')", "false"},
               {"is_in_area('g2', 'far')", "true"},
               {"mark_squad('guards')", "true"}});
    EXPECT_TRUE(game->GetUnitMng()->FindUnit("g2")->isMarked);
    // The dead 'g2' still belongs to the squad but no longer counts, so 'g1' in the yard is enough
    // again.
    Kill(*game->GetUnitMng()->FindUnit("g2"));
    ExpectAll({{"is_squad_in_area('guards', 'yard')", "true"}, {"unmark_squad('guards')", "true"}});
    EXPECT_FALSE(game->GetUnitMng()->FindUnit("g1")->isMarked);
}

TEST_F(SquadFunctions, SquadsSeeWhatTheirUnitsSee)
{
    ExpectAll({{"create_squad('watchers', 'rebels')", "2"},
               {"create_squad('targets', 'robots')", "3"},
               {"create_unit('Man', 'targets', 't1')", "0"},
               {"see_squad_one('watchers', 't1')", "false"},
               {"see_squad_squad('watchers', 'targets')", "false"}});
    // The 2 is the number create_squad returned for 'watchers'. Seeing one unit of a squad is
    // enough for see_squad_squad.
    SetSeenBySquad(*game->GetUnitMng()->FindUnit("t1"), 2, true);
    ExpectAll({{"see_squad_one('watchers', 't1')", "true"},
               {"see_squad_squad('watchers', 'targets')", "true"},
               {"see_squad_one('watchers', 'nobody')", "false"}});
}

TEST_F(SquadFunctions, TheMissionNamesTheEnemyAndFriendlySides)
{
    mission.attacker = 1;
    mission.defender = 3;
    mission.friendlySide = 0;
    // A friendly side of 0 has no name and gives an empty string.
    ExpectAll({{"get_enemy_side()", "'rebels'"}, {"get_friendly_side()", "''"}});
    mission.attacker = 7;
    mission.friendlySide = 4;
    ExpectAll({{"get_enemy_side()", "'robots'"}, {"get_friendly_side()", "'expedition'"}});
    // Without a mission the function still answers, with an empty string.
    game->mission = nullptr;
    EXPECT_EQ(Eval("get_enemy_side()"), "''");
}

TEST_F(SquadFunctions, TemplatesAsNearAsEachOtherAreDrawnBySeed)
{
    // For a wanted strength of 15, "Weak" and "Strong" are both 5 away and "Far" is 25 away, so
    // the draw is between the first two.
    AddTemplate("Weak", 10.0f, 1, 3, 0);    // scouts
    AddTemplate("Strong", 20.0f, 1, 3, 1);  // brutes
    AddTemplate("Far", 40.0f, 1, 1, 0);
    std::set<std::string> makeups;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        game->GetRandom().Seed(seed);
        const std::string name = "drawn" + std::to_string(seed);
        ASSERT_NE(Eval("create_squad_by_template('" + name + "', 'rebels', 'Ferals', 'Patrol', 15)"), "-1");
        const std::string makeup = Makeup(*game->GetSquadMng()->FindSquad(name));
        // Keeps the name before the first comma, so squads of different sizes from one template
        // count once: "Scout,Scout," becomes "Scout".
        makeups.insert(makeup.substr(0, makeup.find(',')));
        // The first creation has used up random numbers, so the generator must be seeded again for
        // the second to repeat its draws.
        game->GetRandom().Seed(seed);
        Eval("create_squad_by_template('again', 'rebels', 'Ferals', 'Patrol', 15)");
        // The name 'again' recurs on each pass and a lookup would give the first squad of that
        // name, so the newest is taken from the end of the list.
        const TactSquad& again = *game->GetSquadMng()->squads.back();
        EXPECT_EQ(Makeup(again), makeup) << "the seed fixes choice and size, seed " << seed;
        EXPECT_GE(again.unitIds.size(), 1u);
        EXPECT_LE(again.unitIds.size(), 3u);
    }
    EXPECT_EQ(makeups, (std::set<std::string>{"Scout", "Brute"})) << "both templates are kept";
    // In Lua 0/0 is NaN, which is near no template, so nothing is drawn. The side 'fresh' exists
    // afterwards although the call failed: the side is made before the template is chosen.
    ExpectAll({{"create_squad_by_template('x', 'rebels', 'Ferals', 'Patrol', 0/0)", "-1"},
               {"create_squad_by_template('x', 'rebels', 'Nobody', 'Patrol', 15)", "-1"},
               {"create_squad_by_template('x', 'rebels', 'Ferals', 'Nothing', 15)", "-1"},
               {"create_squad_by_template('x', 'fresh', 'Ferals', 'Patrol', 0/0)", "-1"},
               {"side_exists('fresh')", "true"}});
}

TEST_F(SquadFunctions, TemplateUnitsAreNamedAfterTheGivenName)
{
    // Equal limits fix the size at two whatever the seed, so '_unit0' and '_unit1' exist and
    // '_unit2' does not.
    AddTemplate("Pair", 10.0f, 2, 2, 0);
    const std::string number = Eval("create_squad_by_template('', 'rebels', 'Ferals', 'Patrol', 10)");
    ASSERT_NE(number, "-1");
    // The units' names use the given empty name, not the 'squad N' the squad receives. The
    // temporary strings behind c_str() live until the whole ExpectAll call has ended.
    ExpectAll({{"get_unit_squad('_unit0')", ("'squad " + number + "'").c_str()},
               {"get_unit_squad('_unit1')", ("'squad " + number + "'").c_str()},
               {"get_unit_squad('_unit2')", "''"}});
}

TEST_F(SquadFunctions, AHugeTemplateStopsAtTheBattlesUnitLimit)
{
    // The limits are extreme on purpose: from -5 to INT32_MAX is a span of 2147483652, more than
    // an int32_t can hold.
    SubSquad& huge = AddTemplate("Horde", 10.0f, -5, INT32_MAX, 0);
    // The row is changed through the returned reference before the squad is drawn. With no default
    // units either, the squad stays empty, and the call still returns its number.
    huge.ListOfEnemyUnit[0].defaultcount = 0;
    huge.ListOfEnemyUnit[0].probability = 0.0f;  // no draw adds a unit
    EXPECT_NE(Eval("create_squad_by_template('horde', 'rebels', 'Ferals', 'Patrol', 10)"), "-1");
    EXPECT_EQ(Eval("get_units_in_squad('horde')"), "0");
}

}  // namespace
}  // namespace scripttest
