// The player's selection and its orders on the test battle, given as the
// input controller gives them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "TactGameLib/map/Field.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/options/GameOptions.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace {

// The tests give orders through Sel and Units and read the result from each unit's planner.
// Selected stamps the command time that decides who leads: of two units stamped 20 and 10, the
// first is the main unit.
class Selection : public battletest::Battle {
protected:
    CSelection& Sel() { return *game->GetSelection(); }
    UnitMng& Units() { return *game->GetUnitMng(); }
    // A soldier of the player's squad on (x, y), selected and stamped
    // `time` ms after the clock's start.
    TactUnit& Selected(int x, int y, uint32_t time = 0)
    {
        TactUnit& unit = AddPlayerUnit(x, y);
        unit.commanderTime = static_cast<uint32_t>(kClockStart) + time;
        Sel().AddUnit(unit.id);
        return unit;
    }
    // Null when the unit has no task. The pointer goes into the planner's own list, so it has to
    // be fetched again after an order that changes the list.
    static const UnitTask* LastTask(const TactUnit& unit)
    {
        const std::vector<UnitTask>& tasks = unit.planner->taskList.taskList;
        return tasks.empty() ? nullptr : &tasks.back();
    }
    // The plan must hold at least one step, as its last one is read without a test.
    static TTick LastStart(const TactUnit& unit) { return unit.planner->plan.Last()->timeStart; }
};

TEST_F(Selection, MembershipStaysSortedAndRejectsDuplicates)
{
    TactUnit& a = AddPlayerUnit(1, 1);
    TactUnit& b = AddPlayerUnit(2, 1);
    // The unit with the larger id goes in first, so the expected order can only come from sorting
    // and not from the order of adding.
    EXPECT_TRUE(Sel().AddUnit(b.id));
    EXPECT_TRUE(Sel().AddUnit(a.id));
    EXPECT_FALSE(Sel().AddUnit(b.id));
    EXPECT_EQ(Sel().unitsIds, (std::vector<int32_t>{a.id, b.id}));
    EXPECT_FALSE(Sel().RemoveUnit(99));
    // The cursor carries the walk from call to call. The call that finds no further unit returns
    // null and sets it back to 0.
    int32_t cursor = 0;
    EXPECT_EQ(Sel().GetNextUnit(cursor), &a);
    EXPECT_EQ(Sel().GetNextUnit(cursor), &b);
    EXPECT_EQ(Sel().GetNextUnit(cursor), nullptr);
    EXPECT_EQ(cursor, 0) << "the walk starts again";
    EXPECT_EQ(Sel().GetUnitAt(5), nullptr);
}

TEST_F(Selection, TheSecondAndEveryLaterUnitAskForTheMultipleSelectionTutorial)
{
    // Neither the options nor the manager is handed to the selection, yet its requests arrive in
    // this manager's queue. So both have to exist before the first unit is added.
    ConfigFile optionTree;
    CGameOptions options{nullptr, &optionTree};
    options.game->tutorial = true;
    TutorialManager tutorials;
    SubTutorialWindow& row = data->tutorialWindow.list.emplace_back();
    row.name = "t_multiselect";
    row.tutorialId = 18;
    row.layer = tlTactical;
    data->tutorialWindow.OnLoaded(0);
    const auto asked = [&] { return tutorials.GetQueue().size(); };

    Sel().AddUnit(AddPlayerUnit(1, 1).id);
    EXPECT_EQ(asked(), 0u) << "one unit";
    Sel().AddUnit(AddPlayerUnit(2, 1).id);
    EXPECT_EQ(asked(), 1u) << "the second";
    // The manager shows each tutorial once: forget it to see the next request.
    tutorials.Clear(true);
    Sel().AddUnit(AddPlayerUnit(3, 1).id);
    EXPECT_EQ(asked(), 1u) << "the third asks again";
    tutorials.Clear(true);
    // A rejected duplicate has to return before the request, although three units are selected and
    // a newly added one would ask.
    EXPECT_FALSE(Sel().AddUnit(Sel().unitsIds[0])) << "a unit already selected";
    EXPECT_EQ(asked(), 0u) << "asks nothing";
}

TEST_F(Selection, AfterLoadingTheIdsAreSortedAndThereAreThreeGroups)
{
    // The double 5 is dropped and the rest sorted, giving 1, 2, 5. The seven groups are cut to
    // three.
    Sel().unitsIds = {5, 2, 5, 1};
    Sel().savedSelections.resize(7);
    Sel().AfterLoad();
    EXPECT_EQ(Sel().unitsIds, (std::vector<int32_t>{1, 2, 5}));
    EXPECT_EQ(Sel().savedSelections.size(), 3u);
    // The other direction: an empty list is filled up to three groups, so restoring group 2 has an
    // entry to look at.
    Sel().savedSelections.clear();
    Sel().AfterLoad();
    Sel().RestoreSelection(2);
    EXPECT_EQ(Sel().savedSelections.size(), 3u);
}

TEST_F(Selection, TheMainUnitHasTheLatestCommandTimeAndTheSmallerIdOnATie)
{
    // Both have the time 10, so the tie falls to a, whose id is smaller. Its position is its index
    // in the sorted ids, here 0.
    TactUnit& a = Selected(1, 1, 10);
    TactUnit& b = Selected(2, 1, 10);
    int32_t position = -1;
    EXPECT_EQ(Sel().FindMainUnit(position), &a);
    EXPECT_EQ(position, 0);
    // One millisecond more is enough to lead: 11 against 10.
    b.commanderTime += 1;
    EXPECT_EQ(Sel().GetMainUnit(), &b);
    Sel().Clear();
    EXPECT_EQ(Sel().FindMainUnit(position), nullptr);
    EXPECT_EQ(position, -1);
}

TEST_F(Selection, CommonSettingsOfAMixedSelection)
{
    TactUnit& a = Selected(1, 1, 20);
    TactUnit& b = Selected(2, 1, 10);
    // Values that agree are returned as they are, whoever leads.
    a.planingMoveStanceMode = b.planingMoveStanceMode = 2;
    EXPECT_EQ(Sel().GetCommonMoveStance(), 2);
    // Now the units differ. For the stances the main unit a, stamped 20, decides, while differing
    // attack modes give 3 instead of either unit's mode.
    a.planingMoveStanceMode = 1;
    a.planingStandStanceMode = 2;
    b.planingAttackMode = 1;
    EXPECT_EQ(Sel().GetCommonMoveStance(), 1) << "the main unit's";
    EXPECT_EQ(Sel().GetCommonStandStance(), 2);
    EXPECT_EQ(Sel().GetCommonAttackMode(), 3) << "mixed";
    Sel().SetAttackMode(2);
    EXPECT_EQ(Sel().GetCommonAttackMode(), 2);
    Sel().Clear();
    // An empty selection has its own answers: 5 for the move stance and 3 for the standing one.
    // Its attack mode is 3 as well, so that value alone does not tell a mixed selection from an
    // empty one.
    EXPECT_EQ(Sel().GetCommonMoveStance(), 5);
    EXPECT_EQ(Sel().GetCommonStandStance(), 3);
    EXPECT_EQ(Sel().GetCommonAttackMode(), 3);
    EXPECT_EQ(Sel().GetMainWeaponShotKind(), 0);
}

TEST_F(Selection, GroupsAreStoredAndRestored)
{
    TactUnit& a = Selected(1, 1, 20);
    TactUnit& b = Selected(2, 1, 10);
    // Of the three numbers only 1 is in range. The other two must neither store anything nor make
    // the list longer than three.
    Sel().SaveSelection(1);
    Sel().SaveSelection(3);
    Sel().SaveSelection(-1);
    EXPECT_TRUE(Sel().savedSelections[1].isValid);
    EXPECT_EQ(Sel().savedSelections[1].mainUnitId, a.id);
    EXPECT_EQ(Sel().savedSelections.size(), 3u) << "numbers outside 0 to 2 are ignored";

    // The main unit died: the restored group is led by the latest living one.
    Kill(a);
    // With its time at 0 the dead unit cannot win on an old stamp. It still comes back as a member
    // of the group, but b leads.
    a.commanderTime = 0;
    clock.Advance(500);
    Sel().Clear();
    // Any value but -1 would do here: it shows that restoring a group with units drops the
    // inspected enemy.
    Units().selectedEnemyId = 4;
    Sel().RestoreSelection(1);
    EXPECT_EQ(Sel().unitsIds, (std::vector<int32_t>{a.id, b.id}));
    EXPECT_EQ(Sel().GetMainUnit(), &b);
    EXPECT_EQ(Units().selectedEnemyId, -1);

    // An empty group empties the selection and keeps the inspected enemy.
    Sel().Clear();
    Sel().SaveSelection(0);
    // Valid means that the group was saved, not that it has members. That is why restoring it
    // empties the selection, while group 2, never saved, does nothing.
    EXPECT_TRUE(Sel().savedSelections[0].isValid);
    Sel().AddUnit(b.id);
    Units().selectedEnemyId = 4;
    Sel().RestoreSelection(0);
    EXPECT_EQ(Sel().GetUnitCount(), 0);
    EXPECT_EQ(Units().selectedEnemyId, 4);
    Sel().RestoreSelection(2);
    Sel().RestoreSelection(7);
    EXPECT_EQ(Sel().GetUnitCount(), 0) << "an invalid group and a number outside do nothing";
}

TEST_F(Selection, SlotSelectionTogglesAndStampsTheMainUnit)
{
    TactUnit& a = AddPlayerUnit(1, 1);
    TactUnit& b = AddPlayerUnit(2, 1);
    Units().SelectUnitBySlot(a.slot, false, true, false);
    // Without this gap both units would carry the same time, and the tie would go to a, with the
    // smaller id, instead of to the unit chosen last.
    clock.Advance(10);
    Units().SelectUnitBySlot(b.slot, true, true, false);
    EXPECT_EQ(Sel().GetMainUnit(), &b);
    // The same slot again, with the third argument now false, takes the selected unit out and
    // leaves the other one in.
    Units().SelectUnitBySlot(b.slot, true, false, false);
    EXPECT_EQ(Sel().unitsIds, std::vector<int32_t>{a.id}) << "toggled off";
    Kill(a);
    Units().SelectUnitBySlot(a.slot, true, true, false);
    EXPECT_EQ(Sel().GetUnitCount(), 0) << "a dead unit leaves the selection";
    Units().SelectUnitBySlot(6, false, true, false);
    EXPECT_EQ(Sel().GetUnitCount(), 0);
}

TEST_F(Selection, OneUnitMovesOntoTheFieldAndSeveralWithinTheGroupRadius)
{
    TactUnit& a = Selected(1, 1, 20);
    // The formation is asked for but one unit cannot form one, so the flag comes back false, and
    // the target radius stays 0 to end the move exactly on the cell.
    Sel().MoveTo(SFieldId{5, 5, 0}, CSelection::kQueueReplace, SFormationInfo{true, 0, true, -1}, false, -1, false,
                 true);
    ASSERT_TRUE(LastTask(a));
    EXPECT_EQ(LastTask(a)->target.radius, 0.0f);
    EXPECT_FALSE(Sel().lastMoveToInfo.formationInfo.moveInFormation) << "a formation of one is not in effect";
    EXPECT_EQ(LastTask(a)->unitSpeedCoef, UnitTask{}.unitSpeedCoef) << "no speed forced";
    EXPECT_EQ(Sel().lastMoveToInfo.unitInfos.size(), 1u);
    EXPECT_TRUE(Sel().Succeeded(0));

    TactUnit& b = Selected(1, 2, 10);
    // With two units the targets get a radius of 750, since both cannot stand on the one cell. The
    // new order replaces a's earlier task, so both last tasks belong to this move.
    Sel().MoveTo(SFieldId{6, 6, 0}, CSelection::kQueueReplace, SFormationInfo{}, false, -1, false, true);
    ASSERT_TRUE(LastTask(b));
    EXPECT_EQ(LastTask(a)->target.radius, 750.0f);
    EXPECT_EQ(LastTask(b)->target.radius, 750.0f);
    EXPECT_EQ(LastStart(a), LastStart(b)) << "both stand still from the same tick on";
}

TEST_F(Selection, AMoveLeavesTheFallOfAFallenMemberAsItIs)
{
    TactUnit& standing = Selected(1, 1, 20);
    TactUnit& fallen = Selected(1, 2, 10);
    ASSERT_EQ(Units().StartFalling(fallen.id, {0.0f, 0.0f, 0.0f}, 1.0f), UnitMng::kPlanOk);
    // The length is noted before the order, because a move that closed the fall to plan after it
    // would change this value while the action stayed the same.
    const TTick fallLength = fallen.planner->plan.Last()->timeLength;
    Sel().MoveTo(SFieldId{5, 5, 0}, CSelection::kQueueReplace, SFormationInfo{}, false, -1, false, false);
    EXPECT_TRUE(LastTask(standing)) << "the standing unit moves";
    ASSERT_EQ(fallen.planner->plan.Last()->action, kActionFall);
    EXPECT_EQ(fallen.planner->plan.Last()->timeLength, fallLength) << "the fall stays open";
}

TEST_F(Selection, UnitsNearAMemberJoinTheFormation)
{
    // The leader at (1, 1); a unit 381 units away joins, one 403 away only
    // through a member near it.
    const auto wideBattle = [this] {
        NewBattle();
        // The pass words are computed after the flat map is built. NewBattle comes first, and the
        // tests fetch the selection anew with each Sel call, so nothing is held over from the
        // battle before.
        maptest::BuildFlat(*game->GetFieldMng(), 12, 12);
        game->GetShapeMng()->ComputePassWords();
    };
    struct SCase {
        int x, y;
        bool joins;
    };
    // (7, 6) stands 390 away, (9, 1) exactly 400: closer than 400 joins.
    const SCase cases[] = {{8, 4, true}, {7, 6, true}, {9, 1, false}, {9, 2, false}};
    for (const SCase& c : cases) {
        // Each case starts from a new battle, so a unit of an earlier case cannot serve as the
        // link that brings a far one in.
        wideBattle();
        TactUnit& leader = Selected(1, 1, 50);
        TactUnit& other = Selected(c.x, c.y, 10);
        Sel().MoveTo(SFieldId{5, 5, 0}, CSelection::kQueueReplace, SFormationInfo{true, 0, false, -1}, false, -1, false,
                     false);
        EXPECT_TRUE(leader.inFormation);
        EXPECT_EQ(other.inFormation, c.joins) << c.x << "," << c.y;
        EXPECT_EQ(Sel().lastMoveToInfo.formationInfo.moveInFormation, c.joins);
        EXPECT_EQ(Sel().lastMoveToInfo.formationInfo.mainUnitId, leader.id);
    }
    wideBattle();
    Selected(1, 1, 50);
    // The chain in numbers: this unit is about 255 from the leader, and the far one 150 from this
    // unit. The far one's own 403 to the leader would keep it out.
    TactUnit& near = Selected(6, 2, 20);
    TactUnit& far = Selected(9, 2, 10);
    near.formationMoveType = 2;
    Sel().MoveTo(SFieldId{5, 5, 0}, CSelection::kQueueReplace, SFormationInfo{true, 0, false, -1}, false, -1, false,
                 false);
    EXPECT_TRUE(far.inFormation) << "near another member";
}

TEST_F(Selection, FormationMembersKeepTheirPlaceBesideTheLeaderAtTheTarget)
{
    // The leader, nearest to the target, is planned first; the others'
    // places come from where it stood before, not from its new plan's end
    // on the target.
    TactUnit& leader = Selected(2, 2, 50);
    TactUnit& west = Selected(1, 2, 20);
    TactUnit& south = Selected(2, 1, 10);
    Sel().MoveTo(SFieldId{5, 5, 0}, CSelection::kQueueReplace, SFormationInfo{true, 0, false, -1}, false, -1, false,
                 false);
    ASSERT_TRUE(Sel().lastMoveToInfo.formationInfo.moveInFormation);
    ASSERT_EQ(Sel().lastMoveToInfo.formationInfo.mainUnitId, leader.id);
    // Each place is the target plus the unit's old offset from the leader: west stood at (-1, 0)
    // from it and goes to (4, 5). Measured from the leader's new end at (5, 5), its offset would
    // be (-4, -3) and its place (1, 2), where it already stands.
    for (const auto& [unit, x, y] : {std::tuple{&leader, 5, 5}, std::tuple{&west, 4, 5}, std::tuple{&south, 5, 4}}) {
        ASSERT_TRUE(LastTask(*unit)) << unit->id;
        EXPECT_EQ(LastTask(*unit)->target.centerFieldId.x, x) << unit->id;
        EXPECT_EQ(LastTask(*unit)->target.centerFieldId.y, y) << unit->id;
    }
    for (const SUnitInfo& info : Sel().lastMoveToInfo.unitInfos)
        EXPECT_EQ(info.planResult, UnitMng::kPlanOk) << "unit " << info.unitId << " sets out";
}

TEST_F(Selection, TurningTheFormationSnapsToQuarterTurns)
{
    Selected(1, 1, 20);
    Selected(2, 1, 10);
    Sel().MoveTo(SFieldId{4, 4, 0}, CSelection::kQueueReplace, SFormationInfo{true, 0, true, -1}, false, -1, false,
                 false);
    ASSERT_TRUE(Sel().lastMoveToInfo.formationInfo.moveInFormation);
    // The direction the move stored is the zero for turning. A copy is kept so that each test
    // direction is turned from the same start, not from the previous one.
    const jrx::SVec3 d = Sel().lastMoveToInfo.dirVec;
    const auto turned = [&](float degrees) {
        // The factor is pi / 180, degrees to radians; the line below is the usual rotation in the
        // plane.
        const float r = degrees * 0.017453292f;
        return jrx::SVec3{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r), 0.0f};
    };
    // The border lies at 45 degrees: 44 falls back to 0 and 46 goes on to a full quarter.
    Sel().RotateFormation(turned(44.0f));
    EXPECT_EQ(Sel().lastMoveToInfo.formationInfo.formationAngle, 0);
    Sel().RotateFormation(turned(46.0f));
    const int32_t angle = Sel().lastMoveToInfo.formationInfo.formationAngle;
    // Either quarter is accepted, so the test does not settle which way the angle counts.
    EXPECT_TRUE(angle == 90 || angle == 270) << angle;
    const std::vector<SUnitInfo> before = Sel().lastMoveToInfo.unitInfos;
    const SFieldId target = Sel().lastMoveToInfo.targetField;
    // The list is emptied by hand so that planning again would show: a new plan would fill it. The
    // copy taken before proves that it had entries.
    Sel().lastMoveToInfo.unitInfos.clear();
    Sel().RotateFormation(turned(46.0f));
    EXPECT_TRUE(Sel().lastMoveToInfo.unitInfos.empty()) << "the same angle plans nothing";
    EXPECT_EQ(Sel().lastMoveToInfo.targetField, target);
    EXPECT_FALSE(before.empty());
}

TEST_F(Selection, AFieldWithoutACellAndADoorOutsideTheManagerDoNothing)
{
    TactUnit& a = Selected(1, 1);
    // The number of plan steps is taken before the orders, so that all three, the move, the door
    // and the items, can be shown to add nothing.
    const size_t steps = a.planner->plan.Size();
    Sel().MoveTo(SFieldId{40, 40, 0}, CSelection::kQueueReplace, SFormationInfo{}, false, -1, false, true);
    EXPECT_EQ(a.planner->plan.Size(), steps);
    // The last move is reset even though the order fails, so a later turn of the formation finds
    // no old target.
    EXPECT_EQ(Sel().lastMoveToInfo.targetField.x, -1) << "cleared";
    Sel().UseDoor(12, CSelection::kQueueReplace);
    Sel().PickUpItems(SFieldId{40, 40, 0}, CSelection::kQueueReplace);
    EXPECT_EQ(a.planner->plan.Size(), steps);
    EXPECT_FALSE(LastTask(a));
}

TEST_F(Selection, APlayersMoveThatLeavesAUnitWhereItStandsSaysWhy)
{
    Selected(1, 1);
    // Nobody can stand on the target: no way ends there.
    Field& walledOff = *game->GetFieldMng()->GetField(SFieldId{5, 5, 0});
    for (uint16_t& word : walledOff.passWord) word = 0;
    struct SCase {
        const char* name;
        bool speak;
        std::vector<std::string> logged;
    };
    for (const SCase& c :
         {SCase{"the player's order", true, {"UNIT_CANT_MOVE_THERE"}}, SCase{"a re-issue without speech", false, {}}}) {
        // The log is cleared for each case, or the message of the first would be counted again in
        // the second.
        game->logger.ClearEvents();
        Sel().MoveTo(SFieldId{5, 5, 0}, CSelection::kQueueReplace, SFormationInfo{}, false, -1, false, c.speak);
        ASSERT_EQ(Sel().lastMoveToInfo.unitInfos.size(), 1u) << c.name;
        // The unit is listed with its result in both cases. The last argument of MoveTo decides
        // only whether the refusal is also posted.
        EXPECT_EQ(Sel().lastMoveToInfo.unitInfos[0].planResult, UnitMng::kNoPath) << c.name;
        EXPECT_EQ(LoggedTypes(), c.logged) << c.name;
    }
}

TEST_F(Selection, AnAttackSkipsUnitsWithAnotherShotKindSilently)
{
    TactUnit& main = Selected(1, 1, 20);
    TactUnit& unarmed = Selected(2, 1, 10);
    // Only the main unit gets a rifle, and it leads with 20 against 10, so its kind of shot is the
    // one the other has to match.
    ArmWithRifle(main);
    TactUnit& enemy = AddUnit();
    enemy.Place(SFieldId{5, 5, 0}, 0, false, false);
    // Cleared after the setup, so that only what the attack itself posts is counted.
    game->logger.ClearEvents();
    Sel().Attack(enemy.id, -1, -1, nullptr, nullptr, CSelection::kQueueReplace, false);
    EXPECT_TRUE(main.plannedStateChanged);
    EXPECT_FALSE(unarmed.plannedStateChanged) << "skipped";
    EXPECT_TRUE(LoggedTypes().empty());
}

TEST_F(Selection, TheFireModeAlreadySetPostsNothing)
{
    TactUnit& main = Selected(1, 1);
    CItem& rifle = ArmWithRifle(main);
    game->logger.ClearEvents();
    // Setting the present mode again is silent but still marks the planned state as changed.
    Sel().SetFireMode(rifle.weapon.currentMode);
    EXPECT_TRUE(LoggedTypes().empty());
    EXPECT_TRUE(main.plannedStateChanged);
    Sel().SetFireMode(3);
    EXPECT_TRUE(LoggedTypes().empty()) << "a mode the weapon lacks: 9, nothing posted";
}

TEST_F(Selection, CancellingTheOnlyTaskStopsTheUnit)
{
    TactUnit& a = Selected(1, 1);
    Sel().MoveTo(SFieldId{5, 1, 0}, CSelection::kQueueReplace, SFormationInfo{}, false, -1, false, false);
    ASSERT_EQ(a.planner->taskList.Count(), 1);
    // With one task in the list the last is also the only one, so the plan has to fall back to
    // waiting for orders.
    Sel().CancelLastTask();
    EXPECT_EQ(a.planner->taskList.Count(), 0);
    EXPECT_EQ(a.planner->plan.Last()->action, kActionWaitForOrders);
    EXPECT_LE(LastStart(a), 1u) << "the plan ends at the next tick";
}

TEST_F(Selection, PlanResultMessagesByCode)
{
    TactUnit& unit = AddPlayerUnit();
    TactUnit& target = AddPlayerUnit(2, 2);
    // Code 6 is listed twice because its message depends on the target: without one the text for a
    // lone unit is posted. The unknown code -1 posts nothing.
    const struct {
        int32_t code;
        const TactUnit* target;
        const char* type;  // null: nothing posted
    } cases[] = {
        {0, nullptr, nullptr},
        {1, nullptr, "UNIT_NOT_PLANABLE"},
        {3, nullptr, "UNIT_CANNOT_CHANGE_STANCE"},
        {4, nullptr, "UNIT_CANT_MOVE_THERE"},
        {5, nullptr, nullptr},
        {6, nullptr, "UNIT_OUT_OF_RANGE_ALONE"},
        {6, &target, "UNIT_OUT_OF_RANGE"},
        {9, nullptr, nullptr},
        {10, nullptr, "UNIT_NOT_PLANABLE_CAPTURED"},
        {13, nullptr, "UNIT_NONSENSE"},
        {15, nullptr, nullptr},
        {16, nullptr, nullptr},
        {17, nullptr, nullptr},
        {18, nullptr, nullptr},
        {-1, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Each code is judged by its own events, so the log starts empty every time.
        game->logger.ClearEvents();
        ShowPlanResultMessage(c.code, unit, c.target);
        const std::vector<std::string> expected =
            c.type ? std::vector<std::string>{c.type} : std::vector<std::string>{};
        EXPECT_EQ(LoggedTypes(), expected) << c.code;
    }
    game->logger.ClearEvents();
    // With a target the message carries two parameters, one for each unit.
    ShowPlanResultMessage(6, unit, &target);
    ASSERT_EQ(game->logger.GetEvents().size(), 1u);
    EXPECT_EQ(game->logger.GetEvents().front()->params.size(), 2u) << "both nicks";
}

}  // namespace
