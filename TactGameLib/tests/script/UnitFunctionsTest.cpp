// The unit functions through Lua on the test battle: creation from each
// kind of record, placement, squads, equipment, health, capture and sight.
#include <gtest/gtest.h>

#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/tests/script/ScriptBattle.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/UnitHealth.h"

namespace scripttest {
namespace {

// The tests create units in the squad 'guards', act on them through Lua and check both the answers
// and the unit objects that Unit() returns. SetUp prepares the player's squad as well, which
// captives join. Unit ids count from 0 in order of creation, and some tests use them as indices.
// Distances, sight and the flag for a handled death are written directly into the units, so a test
// can fix the exact state before asking the script about it.
class UnitFunctions : public ScriptBattle {
protected:
    void SetUp() override
    {
        // The battle has to be ready before squads are added; the order also gives a squad created
        // later in a test the number 3.
        ScriptBattle::SetUp();
        PlayerSquad();
        Eval("create_squad('guards', 'rebels')");
    }
    // Dereferences the lookup unchecked, so the name must belong to a unit created earlier in the
    // test.
    TactUnit& Unit(const char* name) { return *game->GetUnitMng()->FindUnit(name); }
};

TEST_F(UnitFunctions, UnitsComeFromEachKindOfRecord)
{
    // Each function searches its own kind of record, so 'Scout' is no character and 'Hero' no
    // enemy unit. A failed creation returns -1 and adds nothing: the squad still has three units.
    ExpectAll({{"create_unit('Woman', 'guards', 'a')", "0"},
               {"create_unit_by_character('Hero', 'guards', 'b')", "1"},
               {"create_unit_by_enemy_unit('Scout', 'guards', 'c')", "2"},
               {"create_unit('Nobody', 'guards', 'd')", "-1"},
               {"create_unit_by_character('Scout', 'guards', 'd')", "-1"},
               {"create_unit_by_enemy_unit('Hero', 'guards', 'd')", "-1"},
               {"create_unit('Man', 'nobody', 'd')", "-1"},
               {"get_unit_squad('c')", "'guards'"},
               {"get_units_in_squad('guards')", "3"},
               {"is_dead('a')", "false"},
               {"is_dead('nobody')", "false"}});
    EXPECT_FALSE(Unit("a").placed) << "a new unit is not placed";
}

TEST_F(UnitFunctions, PlacementFallsBackToRandomFields)
{
    // The area has a single field, so the second unit sent there finds it taken.
    AddArea("corner", {{0, 0, 0}});
    // Unplacing a unit that is already off the map still succeeds.
    ExpectAll({{"create_unit('Man', 'guards', 'a')", "0"},
               {"create_unit('Man', 'guards', 'b')", "1"},
               {"place_unit('b', 'corner')", "true"},
               {"is_in_area('b', 'corner')", "true"},
               {"place_unit('a', 'corner')", "true"},  // taken: at random
               {"is_in_area('a', 'corner')", "false"},
               {"place_unit('a', 'no such area')", "true"},
               {"unplace_unit('b')", "true"},
               {"unplace_unit('b')", "true"},
               {"is_in_area('b', 'corner')", "false"},
               {"place_unit_random('b')", "true"}});
    EXPECT_TRUE(Unit("a").placed);
    EXPECT_TRUE(Unit("b").placed);
}

TEST_F(UnitFunctions, AnUnplacedLivingUnitLeavesItsSquadDead)
{
    ExpectAll({{"create_unit('Man', 'guards', 'a')", "0"},
               {"is_squad_dead('guards')", "true"},
               {"is_dead('a')", "false"},
               {"is_unconscious('a')", "false"},
               {"is_capturable('a')", "false"}});
    // Stunning works on an unplaced unit too, and being off the map does not prevent it from being
    // capturable.
    Stun(Unit("a"));
    ExpectAll({{"is_unconscious('a')", "true"}, {"is_capturable('a')", "true"}});
    Kill(Unit("a"));
    ExpectAll({{"is_dead('a')", "true"},
               {"is_unconscious('a')", "true"},  // dead health, death not yet handled
               {"is_capturable('a')", "false"}});
    // Kill changes the health only, which already makes is_dead true; with this flag set as well,
    // the unit no longer counts as unconscious.
    Unit("a").dead = true;
    EXPECT_EQ(Eval("is_unconscious('a')"), "false");
}

TEST_F(UnitFunctions, ClosenessCountsRadiiInMetres)
{
    ExpectAll({{"create_unit('Man', 'guards', 'a')", "0"}, {"create_unit('Man', 'guards', 'b')", "1"}});
    // Indexed by the other unit's id: entry 1 is the distance to 'b'. Its 200 equals a radius of 2
    // in the script, and the limit is inclusive, since 2 passes and 1.99 does not.
    Unit("a").distances = {0.0f, 200.0f};
    EXPECT_EQ(Eval("is_unit_close_to_squad('a', 'guards', 2)"), "false") << "b is not placed";
    Unit("b").Place(SFieldId{5, 5, 0}, 0, false, false);
    Unit("a").Place(SFieldId{1, 1, 0}, 0, false, false);
    ExpectAll({{"is_unit_close_to_squad('a', 'guards', 2)", "true"},
               {"is_unit_close_to_squad('a', 'guards', 1.99)", "false"},
               {"is_unit_close_to_squad('a', 'nobody', 2)", "false"}});
}

TEST_F(UnitFunctions, EquipmentThatDoesNotFitLeavesNoItem)
{
    Eval("create_unit('Man', 'guards', 'a')");
    ASSERT_EQ(Eval("equip_unit_armour('a', 'CombatArmour')"), "true");
    EXPECT_EQ(Unit("a").GetInventory(0), Unit("a").GetVYXUnit()->GetActiveInventory()) << "the planner takes it";
    // Taken after the armour is on, so that item is part of the baseline.
    const int before = LiveItems();
    // The three failures are a rifle that does not fit the slot, an unknown item and an unknown
    // slot; none may leave an item behind.
    ExpectAll({{"equip_unit('a', 'Rifle', 'RobotHand', true)", "false"},
               {"equip_unit('a', 'Nothing', 'Bag', true)", "false"},
               {"equip_unit('a', 'Rifle', 'Nowhere', true)", "false"}});
    EXPECT_EQ(LiveItems(), before);
    ExpectAll({{"has_usable_weapon('a')", "false"},
               {"equip_unit('a', 'PistolClip', 'Bag', false)", "true"},
               {"equip_unit_weapon('a', 'Rifle', 'RifleClip', 'DoubleHand', true)", "true"},
               {"has_usable_weapon('a')", "true"},
               {"equip_unit_armour('a', 'Nothing')", "false"}});
    EXPECT_EQ(LiveItems(), before + 3) << "the clip, the rifle and its magazine";
}

TEST_F(UnitFunctions, CaptivesJoinThePlayerAndGoBack)
{
    // Capturing a captive again succeeds without replacing the remembered squad, or the release
    // would send the unit to 'player' instead of 'guards'.
    ExpectAll({{"create_unit('Man', 'guards', 'a')", "0"},
               {"release_unit('a')", "false"},
               {"capture_unit('a')", "true"},
               {"capture_unit('a')", "true"},
               {"get_unit_squad('a')", "'player'"}});
    EXPECT_TRUE(Unit("a").isCaptured);
    ExpectAll({{"release_unit('a')", "true"}, {"get_unit_squad('a')", "'guards'"}, {"release_unit('a')", "false"}});
    // -1 means no squad is remembered, which is why the second release fails.
    EXPECT_EQ(Unit("a").squadIdBeforeCapture, -1);
    ExpectAll({{"convert_unit('a', 'player')", "true"},
               {"get_unit_squad('a')", "'player'"},
               {"convert_unit('a', 'nobody')", "false"}});
}

TEST_F(UnitFunctions, HitsAddFractionalDamage)
{
    Eval("create_unit('Man', 'guards', 'a')");
    const CUnitHealth& health = Unit("a").GetVYXUnit()->GetHealth();
    const int full = health.GetMaximum();
    // The two half-point hits below must leave the unit alive, so it needs more than 2 points.
    ASSERT_GT(full, 2);
    EXPECT_EQ(Eval("get_full_hp('a')"), std::to_string(full));
    // The first 0.5 leaves the shown points at full; the second completes one whole point, giving
    // full - 1.
    ExpectAll({{"hit_unit('a', 0.5, 0, 0)", "true"}, {"get_hp('a')", std::to_string(full).c_str()}});
    ExpectAll({{"hit_unit('a', 0.5, 0, 0)", "true"}, {"get_hp('a')", std::to_string(full - 1).c_str()}});
    // NaN and huge amounts of either sign must still be accepted; the points are not compared
    // afterwards.
    ExpectAll({{"hit_unit('a', 0/0, 1e300, -1e300)", "true"}, {"hit_unit('nobody', 1, 1, 1)", "false"}});
}

TEST_F(UnitFunctions, SightNeedsPlacedUnitsAndHostileSides)
{
    ExpectAll({{"create_unit('Man', 'guards', 'a')", "0"},
               {"create_squad('others', 'robots')", "3"},
               {"create_unit('Man', 'others', 'b')", "1"}});
    Unit("a").Place(SFieldId{1, 1, 0}, 0, false, false);
    // The tables must have entries for the new units before one is written by index below.
    game->GetVisibilityMng()->SyncSizes();
    // Sight is recorded on the unit that is seen: the table of 'b' notes that 'a' sees it, so 'b'
    // does not see 'a' in return.
    Unit("b").GetVisMng()->visibilityTables[1].seenByUnits[static_cast<size_t>(Unit("a").id)].visible = true;
    // The entry is already set, but 'b' is not on the map yet, so it does not count.
    ExpectAll({{"see_one('a', 'b')", "false"}, {"see_enemy('a')", "false"}});
    Unit("b").Place(SFieldId{3, 3, 0}, 0, false, false);
    // Making the sides friends ends see_enemy, though the sight entry is unchanged; the relation
    // is set from the robots' side and applies to the rebels as well.
    ExpectAll({{"see_one('a', 'b')", "true"},
               {"see_squad('a', 'others')", "true"},
               {"see_enemy('a')", "true"},
               {"see_one('b', 'a')", "false"},
               {"set_relationship('robots', 'rebels', 'friend')", "true"},
               {"see_enemy('a')", "false"}});
}

TEST_F(UnitFunctions, MarksFollowTheScript)
{
    ExpectAll({{"create_unit('Man', 'guards', 'a')", "0"}, {"mark_unit('a')", "true"}});
    EXPECT_TRUE(Unit("a").isMarked);
    ExpectAll({{"unmark_unit('a')", "true"}, {"mark_unit('nobody')", "false"}});
    EXPECT_FALSE(Unit("a").isMarked);
}

}  // namespace
}  // namespace scripttest
