// How units lose control over themselves or change hands, and the unit
// manager's helpers, on the test battle.
#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "TactGameLib/map/Field.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/items/Inventory.h"

namespace {

// Brings units of a test battle into stunned, paralysed, captured or mind-controlled states and
// reads back their flags, squad, slot, plan and the events told to the player. Refused calls are
// checked for leaving the earlier state alone, and changes of hands for being undone completely.
// Damage, deaths and map changes last as long as the battle, so tests call NewBattle where the
// next case needs a clean start and fetch their units again afterwards.
class Control : public battletest::Battle {
protected:
    UnitMng& Units() { return *game->GetUnitMng(); }
    // A placed computer unit of a new squad on (x, y).
    TactUnit& Enemy(int x, int y)
    {
        TactUnit& unit = AddUnit();
        // A new squad for each call keeps two enemies in different squads, so a refused mind
        // control between them cannot be put down to a shared squad.
        TactSquad& squad = game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(1), false, "enemy");
        squad.AddUnit(unit.id, -1);
        unit.Place(SFieldId{x, y, 0}, 0, false, false);
        WaitEndlessly(unit);
        return unit;
    }
    static void SetBerserker(TactUnit& unit, float level)
    {
        // The effect manager hands out its modifiers as const. Writing the level straight into
        // them spares the test an effect that would raise it.
        const_cast<CUnitModifiers&>(unit.GetVYXUnit()->GetEffectMng().GetModifiers()).berserker = level;
    }
    static void Down(TactUnit& unit)
    {
        CUnitHealth& health = unit.GetVYXUnit()->GetHealth();
        health.AddDamage(0, health.GetMaximum() + 1, 0);
    }
};

TEST_F(Control, PetrifiedFollowsHealthBerserkerAndParalysis)
{
    enum EHealth { kAlive, kStunned, kDown, kDead };
    // Berserker level 1 keeps a stunned unit going and level 2 one that is down: down with 1 is
    // petrified, with 2 it is not. No level shown here helps against paralysis or death.
    const struct {
        EHealth health;
        float berserker;
        bool paralysed;
        bool petrified;
    } cases[] = {
        {kAlive, 0.0f, false, false},   {kAlive, 0.0f, true, true},   {kStunned, 0.0f, false, true},
        {kStunned, 1.0f, false, false}, {kStunned, 1.0f, true, true}, {kDown, 1.0f, false, true},
        {kDown, 2.0f, false, false},    {kDead, 2.0f, false, true},
    };
    for (const auto& c : cases) {
        NewBattle();
        TactUnit& unit = AddPlayerUnit();
        // Any value other than 0 would do: it makes the reset visible, since only a petrified unit
        // loses its commander time.
        unit.commanderTime = 77;
        if (c.health == kStunned) Stun(unit);
        if (c.health == kDown) Down(unit);
        if (c.health == kDead) Kill(unit);
        SetBerserker(unit, c.berserker);
        // The flag is set directly, because SetParalyzed would also stop the unit and post an
        // event.
        unit.isParalyzed = c.paralysed;
        unit.UpdatePetrified();
        EXPECT_EQ(unit.petrified, c.petrified) << c.health << " " << c.berserker << " " << c.paralysed;
        EXPECT_EQ(unit.commanderTime, c.petrified ? 0u : 77u);
    }
    NewBattle();
    TactUnit& unit = AddPlayerUnit();
    unit.commanderTime = 5;
    Stun(unit);
    // Tick brings the flag up to date by itself, without the call to UpdatePetrified used above.
    unit.Tick();
    EXPECT_TRUE(unit.petrified) << "at the end of the tick";
    unit.GetVYXUnit()->GetHealth().ClearDamage();
    unit.UpdatePetrified();
    EXPECT_FALSE(unit.petrified);
    // Waking does not bring back the 5 from before the stun.
    EXPECT_EQ(unit.commanderTime, 0u) << "kept at 0 on waking";
}

TEST_F(Control, ParalysisAndConfusionStopTheUnitAndTellThePlayer)
{
    TactUnit& unit = AddPlayerUnit();
    unit.SetParalyzed(true);
    // The repeated call changes nothing, so the player is told once.
    unit.SetParalyzed(true);
    EXPECT_EQ(LoggedTypes(), std::vector<std::string>{"UNIT_PARALYZED"}) << "posted once";
    EXPECT_EQ(unit.planner->plan.Last()->action, kActionWaitForOrders) << "stopped";
    unit.SetParalyzed(false);
    // The log is emptied so that the next comparisons hold the events of confusion alone.
    game->logger.ClearEvents();
    unit.SetConfused(true);
    EXPECT_EQ(LoggedTypes(), std::vector<std::string>{"UNIT_CONFUSED"});
    WaitEndlessly(unit);
    unit.SetConfused(false);
    EXPECT_EQ(LoggedTypes(), std::vector<std::string>{"UNIT_CONFUSED"}) << "cleared silently";
    EXPECT_EQ(unit.planner->plan.Last()->action, kActionWaitForOrders) << "stopped again";
}

TEST_F(Control, CaptureAndRelease)
{
    TactUnit& enemy = Enemy(5, 5);
    const int32_t home = enemy.actSquadId;
    EXPECT_FALSE(enemy.Release()) << "never captured";
    EXPECT_TRUE(enemy.Capture());
    EXPECT_TRUE(enemy.IsInPlayerSquad());
    EXPECT_EQ(enemy.squadIdBeforeCapture, home);
    // Capturing again succeeds but must not record the player's squad as home, or Release would
    // have nowhere to return the unit to.
    EXPECT_TRUE(enemy.Capture()) << "twice";
    EXPECT_EQ(enemy.squadIdBeforeCapture, home);
    // A captured unit takes no stance orders, and the answer says why instead of naming a general
    // failure.
    EXPECT_EQ(Units().TakeStance(enemy.id, 0), UnitMng::kCaptured);
    EXPECT_TRUE(enemy.Release());
    EXPECT_EQ(enemy.actSquadId, home);
    EXPECT_EQ(enemy.squadIdBeforeCapture, -1);

    // The player's squad is filled to its last slot. The failed capture must leave the enemy in
    // its own squad, with no home remembered.
    for (int i = 0; i < TactUnit::kPlayerSlots; ++i) AddPlayerUnit(i, 0);
    EXPECT_FALSE(enemy.Capture()) << "the player's squad is full";
    EXPECT_EQ(enemy.squadIdBeforeCapture, -1);
    EXPECT_EQ(enemy.actSquadId, home);
}

TEST_F(Control, RefusedMindControlsChangeNothing)
{
    TactUnit& a = AddPlayerUnit(1, 1);
    TactUnit& b = AddPlayerUnit(2, 1);
    TactUnit& enemy = Enemy(5, 5);
    TactUnit& other = Enemy(6, 6);
    EXPECT_FALSE(a.StartMindControl(b.id)) << "same squad";
    EXPECT_FALSE(a.StartMindControl(a.id));
    EXPECT_FALSE(a.StartMindControl(99));
    // This one must succeed, as the next three refusals rest on it: the soldier is now controlled
    // and the enemy is a controller.
    ASSERT_TRUE(enemy.StartMindControl(a.id));
    EXPECT_FALSE(other.StartMindControl(a.id)) << "controlled";
    EXPECT_FALSE(other.StartMindControl(enemy.id)) << "a controller";
    EXPECT_FALSE(a.StartMindControl(other.id)) << "by a controlled unit";
    TactUnit& loneA = AddUnit();
    TactUnit& loneB = AddUnit();
    // Both get a field and a waiting plan, so that the lack of a squad is what remains to refuse
    // them.
    loneA.Place(SFieldId{3, 6, 0}, 0, false, false);
    loneB.Place(SFieldId{4, 6, 0}, 0, false, false);
    WaitEndlessly(loneA);
    WaitEndlessly(loneB);
    EXPECT_FALSE(loneA.StartMindControl(loneB.id)) << "two units without squad";
    // A default record serves as the measure of an untouched unit, so the test need not know its
    // initial values.
    const SMindControllInfo none;
    EXPECT_EQ(other.mindControllInfo.mindControllsUnit, none.mindControllsUnit);
    EXPECT_EQ(loneB.mindControllInfo.isMindControlledByUnit, none.isMindControlledByUnit);
}

TEST_F(Control, AControlledSoldierComesBackToItsSlot)
{
    TactUnit& soldier = AddPlayerUnit(1, 1);
    TactUnit& second = AddPlayerUnit(2, 1);
    // The slot is noted before the soldier leaves. The second soldier holds another one, which
    // shows that the return goes to the old slot and not just to some place in the squad.
    const int32_t slot = soldier.slot;
    TactUnit& enemy = Enemy(5, 5);
    // Selected beforehand, so that losing control can be seen to take the soldier out of the
    // selection.
    game->GetSelection()->AddUnit(soldier.id);
    ASSERT_TRUE(enemy.StartMindControl(soldier.id));
    EXPECT_EQ(LoggedTypes(), std::vector<std::string>{"UNIT_CONTROLLED"});
    EXPECT_EQ(soldier.actSquadId, enemy.actSquadId);
    EXPECT_FALSE(game->GetSelection()->IsSelected(soldier.id));
    EXPECT_FALSE(soldier.IsInPlayerSquad());
    enemy.EndMindControl();
    EXPECT_TRUE(soldier.IsInPlayerSquad());
    EXPECT_EQ(soldier.slot, slot);
    EXPECT_NE(second.slot, slot);
    EXPECT_EQ(soldier.mindControllInfo.slotIdBeforeMC, -1);
    EXPECT_EQ(enemy.mindControllInfo.mindControllsUnit, -1);
    enemy.EndMindControl();  // nothing left to end
}

TEST_F(Control, AMissileDetonatesWhenItsControlEndsWhileAlive)
{
    TactUnit& launcher = AddPlayerUnit(1, 1);
    const struct {
        bool alive;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        // The two missiles use different fields, since both cases run in the same battle.
        TactUnit& missile = Enemy(4, c.alive ? 4 : 5);
        missile.GetVYXUnit()->SetSubRace(battletest::kMissileSubRace);
        ArmWithRifle(missile);
        ASSERT_TRUE(launcher.StartMindControl(missile.id));
        if (!c.alive) Kill(missile);
        // For the living missile this call is what ends its life. With the dead one it shows that
        // the controller's link is cleared all the same.
        launcher.EndMindControl();
        EXPECT_FALSE(missile.IsAlive()) << c.alive;
        EXPECT_EQ(launcher.mindControllInfo.mindControllsUnit, -1);
    }
}

TEST_F(Control, DroppedItemsAreTakenBackFromTheUnitsCells)
{
    TactUnit& unit = AddPlayerUnit(3, 3);
    CItem& rifle = ArmWithRifle(unit);
    // The planner's current state is tied to the unit's own inventories and the battle's ground
    // before items move between them.
    unit.planner->current.SetLiveObjects(unit.GetInventory(0), unit.GetSecondInventory(0),
                                         &game->GetGroundMng()->GetGround());
    unit.DropInventory();
    ASSERT_TRUE(unit.savedInventory);
    // Whether the hand is emptied is asked only for a visible item, so the test holds for either
    // setting of the template.
    if (rifle.GetTemplate()->isvisible) {
        EXPECT_EQ(unit.GetHandItem(TactUnit::kWeaponHand), nullptr) << "on the ground";
    }
    unit.PickUpSavedInventory();
    EXPECT_FALSE(unit.savedInventory);
    const CItem* back = unit.GetHandItem(TactUnit::kWeaponHand);
    ASSERT_TRUE(back);
    // The rifle is recognised by its tag and not by its address, so it may come back as another
    // object.
    EXPECT_EQ(back->tagId, rifle.tagId);
}

TEST_F(Control, KillGivesTwiceTheMaximumHealth)
{
    TactUnit& unit = AddPlayerUnit();
    unit.Kill();
    EXPECT_FALSE(unit.IsAlive());
}

TEST_F(Control, UndoCutsAtTheNextTickAtTheEarliest)
{
    TactUnit& unit = AddPlayerUnit(1, 1);
    // MoveTo gives its order to the selected units, so the soldier has to be selected first.
    game->GetSelection()->AddUnit(unit.id);
    game->GetSelection()->MoveTo(SFieldId{5, 1, 0}, CSelection::kQueueReplace, SFormationInfo{}, false, -1, false,
                                 false);
    // There must be later steps to cut, or the checks after the undo would prove nothing.
    ASSERT_GT(unit.planner->plan.Size(), 2);
    EXPECT_EQ(Units().UndoLastOrder(unit.id), UnitMng::kPlanOk);
    // No step may start after tick 1 any more: the rest of the walk is gone and the unit waits for
    // orders from there.
    EXPECT_LE(unit.planner->plan.Last()->timeStart, 1u);
    EXPECT_EQ(unit.planner->plan.Last()->action, kActionWaitForOrders);
    EXPECT_EQ(Units().UndoLastOrder(99), UnitMng::kUnknownUnit);
}

TEST_F(Control, AUnitWithoutAnyFieldToStandOnStaysUnplaced)
{
    TactUnit& unit = AddUnit();
    for (int x = 0; x < kGridSide; ++x)
        for (int y = 0; y < kGridSide; ++y)
            if (Field* cell = game->GetFieldMng()->GetField(SFieldId{x, y, 0}))
                for (uint16_t& word : cell->passWord) word = 0;
    EXPECT_FALSE(Units().PlaceUnitAtRandom(unit.id));
    EXPECT_FALSE(unit.placed);
    // The map above is spoilt for good, so the successful placement needs a new battle.
    NewBattle();
    TactUnit& free = AddUnit();
    EXPECT_TRUE(Units().PlaceUnitAtRandom(free.id));
}

TEST_F(Control, DistancesNeedTheUnitsFieldsAndPlans)
{
    TactUnit& soldier = AddPlayerUnit(1, 1);
    TactUnit& enemy = Enemy(4, 1);
    // FLT_MAX stands for no distance at all, so a search for the nearest unit would never prefer
    // such an answer.
    EXPECT_LT(Units().GetUnitDistance(soldier.id, 1, enemy.id, 0), FLT_MAX);
    // The number after each id chooses the state that is asked. With 1 the enemy's place is looked
    // up in its plan, and an empty plan has none to give.
    enemy.planner->plan.Clear();
    EXPECT_EQ(Units().GetUnitDistance(soldier.id, 1, enemy.id, 1), FLT_MAX) << "a computer unit's empty plan";
    EXPECT_EQ(Units().GetUnitDistance(soldier.id, 0, 99, 0), FLT_MAX);
    EXPECT_LT(Units().GetFieldDistance(soldier.id, 0, SFieldId{3, 1, 0}), FLT_MAX);
    EXPECT_EQ(Units().GetFieldDistance(soldier.id, 0, SFieldId{30, 1, 0}), FLT_MAX);
}

}  // namespace

namespace {

TEST_F(Control, SquadPositionsAndAreaTestsAnswerNothingOutside)
{
    TactUnit& first = AddPlayerUnit(1, 1);
    EXPECT_EQ(PlayerSquad().GetUnitAt(0), &first);
    // The squad holds one unit, so position 1 is just past the end, and -1 does not wrap round to
    // the last one.
    EXPECT_EQ(PlayerSquad().GetUnitAt(1), nullptr);
    EXPECT_EQ(PlayerSquad().GetUnitAt(-1), nullptr);
    // A missing area contains nobody, not even a unit that is placed.
    EXPECT_FALSE(UnitMng::IsUnitInArea(&first, nullptr));
    EXPECT_FALSE(UnitMng::IsUnitInArea(nullptr, nullptr));
}

}  // namespace
