// The squad AI on the test battle: which enemies a squad knows of, how its
// alert level moves with them and with its maximum, a squad without active
// units, and the retreat timers.
#include <gtest/gtest.h>

#include <algorithm>

#include "TactGameLib/ai/AIContext.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/tests/ai/AIBattle.h"
#include "TactGameLib/tests/ai/BasicStrengths.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/database/GameConstants.h"

namespace battletest {
namespace {

// Steps a squad's AI by setting the game tick and calling Think, with one guard at (1,1) and one
// raider at (6,6) as the starting cast. Tests feed it through Sees, which records whether and when
// a squad saw a unit; Think turns those records into known enemies, an alert level, a squad task
// and a squadTask for the members. Ten ticks make a second, so the bounds in the tests are seconds
// times ten. ThinkAt runs the guards' squad alone, so a test that needs the raiders to act steps
// the squad manager instead.
class SquadAITest : public AIBattle {
protected:
    void SetUp() override
    {
        AIBattle::SetUp();
        guard = &AddMember(*guards, 1, 1);
        raider = &AddMember(*raiders, 6, 6);
    }
    // One step of the guards' AI at `tick`.
    void ThinkAt(int32_t tick)
    {
        game->gameTick = tick;
        AI(*guards).Think();
    }

    TactUnit* guard = nullptr;
    TactUnit* raider = nullptr;
};

TEST_F(SquadAITest, NoEnemyIsKnownInTheFirstFiveSeconds)
{
    // The raider is in sight from the start, so only the clock keeps it unknown: tick 49 is still
    // inside the first five seconds, tick 50 is already past them.
    Sees(*guards, *raider, true);
    ThinkAt(49);
    EXPECT_TRUE(AI(*guards).Enemies().empty());
    EXPECT_EQ(AI(*guards).alertLevel, SquadAI::kGreen);
    ThinkAt(50);
    ASSERT_EQ(AI(*guards).Enemies().size(), 1u);
    EXPECT_EQ(AI(*guards).alertLevel, SquadAI::kRed) << "an even fight: no retreat";
    EXPECT_EQ(AI(*guards).task.type, kSquadFight);
}

TEST_F(SquadAITest, AnEnemyLastSeenFiveSecondsAgoIsForgotten)
{
    struct Case {
        TTick lastSeen;
        bool known;
    };
    // At tick 200 a sighting at 151 is 49 ticks old and still counts, while one at 150 is exactly
    // 50 ticks old and is dropped.
    const Case cases[] = {{151, true}, {150, false}};
    for (const Case& c : cases) {
        Sees(*guards, *raider, false, c.lastSeen);
        ThinkAt(200);
        EXPECT_EQ(AI(*guards).Enemies().size(), c.known ? 1u : 0u) << "last seen at " << c.lastSeen;
    }
    // The raider is marked as seen right now, so its age cannot be what removes it; the squad has
    // to leave out dead units on its own.
    Kill(*raider);
    Sees(*guards, *raider, true);
    ThinkAt(300);
    EXPECT_TRUE(AI(*guards).Enemies().empty()) << "the dead are not enemies";
}

TEST_F(SquadAITest, MaximumOrangeNeverFightsAndCalmsDown)
{
    SquadAI& ai = AI(*guards);
    ai.maxAlertLevel = SquadAI::kOrange;
    game->gameTick = 100;
    ai.SetAlertLevel(SquadAI::kOrange);  // stamped at 10 s
    Sees(*guards, *raider, true);
    // The enemy stays in sight all this time, yet neither lifts the level above orange nor renews
    // the stamp. The 300 ticks run from tick 100 and must be exceeded: 400 is still orange, 401 is
    // green.
    for (int32_t tick = 101; tick <= 400; ++tick) {
        ThinkAt(tick);
        ASSERT_LE(ai.alertLevel, SquadAI::kOrange) << tick;
    }
    EXPECT_EQ(ai.alertLevel, SquadAI::kOrange) << "30 s have not passed yet";
    ThinkAt(401);
    EXPECT_EQ(ai.alertLevel, SquadAI::kGreen);
}

TEST_F(SquadAITest, MaximumBrownFleesAtOnceAndStaysBrown)
{
    SquadAI& ai = AI(*guards);
    ai.maxAlertLevel = SquadAI::kBrown;
    Sees(*guards, *raider, true);
    ThinkAt(60);
    EXPECT_EQ(ai.alertLevel, SquadAI::kBrown);
    EXPECT_EQ(ai.task.type, kSquadFlee);
    EXPECT_NE(ai.finishRetreatTick, SquadAI::kNever);
    EXPECT_EQ(guard->GetAI()->squadTask.type, kUnitFlee) << "the brown step sends every unit fleeing";
    // One tick past the end of the flight a squad would turn back to red, as in the outnumbered
    // case further down; here the maximum holds it at brown.
    ThinkAt(ai.finishRetreatTick + 1);
    EXPECT_EQ(ai.alertLevel, SquadAI::kBrown) << "red is above the maximum";
}

TEST_F(SquadAITest, LevelsAboveTheMaximumComeDown)
{
    SquadAI& ai = AI(*guards);
    ai.SetAlertLevel(SquadAI::kRed);
    ai.maxAlertLevel = SquadAI::kOrange;
    ThinkAt(60);
    EXPECT_EQ(ai.alertLevel, SquadAI::kOrange);
    ai.canChangeAlertLevels = false;
    // SetAlertLevel applies neither the maximum nor canChangeAlertLevels: red goes in although the
    // maximum is orange. Bringing a level down is the work of Think, and the flag switches that
    // off.
    ai.SetAlertLevel(SquadAI::kRed);
    ThinkAt(61);
    EXPECT_EQ(ai.alertLevel, SquadAI::kRed) << "a squad that may not change its level keeps it";
}

TEST_F(SquadAITest, ASquadWithoutActiveUnitsDoesNothing)
{
    SquadAI& ai = AI(*guards);
    // The first Think has to come before the go-to task is set below, or its one-time reset would
    // wipe that task before the pre-step could finish it.
    ThinkAt(0);  // initialized: the units' tasks are reset once
    Kill(*guard);
    Sees(*guards, *raider, true);
    ai.SetAlertLevel(SquadAI::kOrange);
    // A go-to task to the field the unit already stands on is finished by the pre-step alone, so
    // its finished flag shows that the pre-step ran even for a dead member.
    guard->GetAI()->task.SetGoToField(guard->GetFieldId(), 1, -1);
    ThinkAt(1000);
    EXPECT_EQ(ai.alertLevel, SquadAI::kOrange);
    EXPECT_TRUE(ai.Enemies().empty()) << "nothing was looked at";
    EXPECT_FLOAT_EQ(ai.WinRatio, 1.0f) << "a new squad starts at 1";
    EXPECT_TRUE(guard->GetAI()->task.finished) << "the members' pre-steps still ran";
}

TEST_F(SquadAITest, RetreatWhenOutnumberedAndTurnBackAfterTheFlight)
{
    const aitest::BasicStrengths weights;
    // Both times are globals shared with other tests, so they are saved here and put back at the
    // end.
    const float savedTimes[] = {FleeingTime, TimeBetweenFleeings};
    FleeingTime = 300.0f;
    TimeBetweenFleeings = 600.0f;
    // Five more raiders join the one from SetUp, which makes six against a single guard.
    for (int i = 0; i < 5; ++i) Sees(*guards, AddMember(*raiders, 2 + i, 6), true);
    Sees(*guards, *raider, true);
    SquadAI& ai = AI(*guards);
    ThinkAt(60);
    // One guard against six raiders, with 0.5 added on both sides: 1.5 / 6.5 is about 0.23, low
    // enough to flee.
    EXPECT_NEAR(ai.WinRatio, 1.5f / 6.5f, 1e-5f);
    EXPECT_EQ(ai.alertLevel, SquadAI::kBrown) << "1 against 6 flees";
    ASSERT_NE(ai.finishRetreatTick, SquadAI::kNever);
    // The end tick itself already counts as over. Turning back to red also sets
    // canRetreatAgainTick, which bars the next flight although the odds are as bad as before.
    ThinkAt(ai.finishRetreatTick);
    EXPECT_EQ(ai.alertLevel, SquadAI::kRed) << "the flight time is over";
    EXPECT_NE(ai.canRetreatAgainTick, SquadAI::kNever);
    ThinkAt(ai.canRetreatAgainTick - 1);
    EXPECT_EQ(ai.alertLevel, SquadAI::kRed) << "no new flight before its time";
    FleeingTime = savedTimes[0];
    TimeBetweenFleeings = savedTimes[1];
}

TEST_F(SquadAITest, LeavingCombatGoesToOrangeAndFromThereToGreen)
{
    SquadAI& ai = AI(*guards);
    Sees(*guards, *raider, true);
    ThinkAt(60);
    ASSERT_EQ(ai.alertLevel, SquadAI::kRed);
    // Last seen at tick 60 and looked at again at 200, the raider is 140 ticks out of sight, well
    // past the 50 after which it is forgotten. With no enemy left the squad steps down from red to
    // orange, not straight to green.
    Sees(*guards, *raider, false, 60);
    ThinkAt(200);
    EXPECT_EQ(ai.alertLevel, SquadAI::kOrange);
    EXPECT_EQ(ai.task.type, kSquadNone);
    // The stamp is in milliseconds, not ticks: tick 200 at 100 ms each.
    EXPECT_EQ(ai.alertLevelChangeTime, 20000);
}

TEST_F(SquadAITest, RedReevaluatesEveryThreeToFiveSeconds)
{
    SquadAI& ai = AI(*guards);
    Sees(*guards, *raider, true);
    ThinkAt(60);
    ASSERT_EQ(ai.alertLevel, SquadAI::kRed);
    const int32_t speed = static_cast<int32_t>(DEFAULT_GAME_SPEED);
    // At a speed of 10 the countdown may be 29 to 49. The lower bound is one below three seconds,
    // which leaves room for a tick already counted off.
    EXPECT_GE(ai.combatReevaluationCountdown, 3 * speed - 1);
    EXPECT_LT(ai.combatReevaluationCountdown, 5 * speed);
    const int32_t kind = guard->GetAI()->squadTask.type;
    EXPECT_TRUE(kind == kUnitAdvance || kind == kUnitHold || kind == kUnitReposition || kind == kUnitPickUp)
        << "every active unit was given a combat task, got " << kind;
}

// A squad whose weapons hold no round, with none to reload from, has nothing
// to fight a known enemy with (here one lying stunned in its sight): it
// breaks off at its next look at the fight and cools down to green, where a
// squad with rounds fights on.
TEST_F(SquadAITest, ASquadWhoseRoundsAreSpentBreaksOffAndCalmsDown)
{
    struct Case {
        const char* name;
        bool loaded;
    };
    const Case cases[] = {{"walkers_spent", false}, {"walkers_loaded", true}};
    Stun(*raider);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TactSquad& squad = NewSquad(kSideVeskarans, c.name);
        // The two walkers get fields of their own, (1,3) for the spent one and (1,4) for the
        // loaded one, since the first squad is still on the map when the second arrives.
        TactUnit& walker = AddMember(squad, 1, 3 + int(c.loaded));
        CItem& rifle = ArmWithRifle(walker);
        if (c.loaded) LoadFull(rifle, itemtest::kRifleClip);
        Sees(squad, *raider, true);
        SquadAI& ai = AI(squad);
        int32_t tick = 50;
        // In the fight, as when its last round went.
        game->gameTick = tick;
        ai.SetAlertLevel(SquadAI::kRed);
        for (; tick < 150; ++tick) {
            game->gameTick = tick;
            ai.Think();
        }
        // Both squads still know the raider, so a drop to orange comes from the missing rounds and
        // not from a forgotten enemy.
        ASSERT_EQ(ai.Enemies().size(), 1u) << "the stunned raider is known";
        EXPECT_EQ(ai.alertLevel, c.loaded ? SquadAI::kRed : SquadAI::kOrange) << "at 15 s";
        // Running to tick 499 leaves enough time to cool down: even a squad that turned orange as
        // late as tick 149 has its 30 seconds behind it by tick 450.
        for (; tick < 500; ++tick) {
            game->gameTick = tick;
            ai.Think();
            if (!c.loaded) {
                ASSERT_LE(ai.alertLevel, SquadAI::kOrange) << "no fight without rounds, at " << tick;
            }
        }
        EXPECT_EQ(ai.alertLevel, c.loaded ? SquadAI::kRed : SquadAI::kGreen) << "at 50 s";
    }
}

// A prebuilt scene's floor belongs to no logic node; a squad standing on it
// that cooled down after its fight must still make for the area it guards,
// as the aqueduct's attackers make for the pumps.
TEST_F(SquadAITest, ASquadOffEveryLogicNodeStillPatrolsItsArea)
{
    auto pump = std::make_unique<CArea>();
    pump->SetId("pump");
    pump->SetFieldIds({{3, 3, 0}, {3, 4, 0}, {4, 3, 0}, {4, 4, 0}});
    const int32_t pumpIndex = aictx::AreaIndex(&TactGame::GetAreasMng()->AddArea(std::move(pump)));
    ASSERT_GE(pumpIndex, 0);
    ASSERT_NE(guard->GetField(), nullptr);
    // The case depends on this: on a field with a logic node the squad could find its way by the
    // node graph, and the test would prove nothing.
    ASSERT_EQ(guard->GetField()->logicNode, nullptr) << "the guard stands on no logic node";
    SquadAI& ai = AI(*guards);
    ai.SetRolePatrol();
    // All levels get the same area, so the patrol does not depend on the alert level the squad has
    // reached.
    for (int32_t level = 0; level < SquadAI::kAlertLevels; ++level) {
        ai.GetParams(level)->patrolType = SquadAI::kPatrolArea;
        ai.GetParams(level)->assignedAreasIds = {pumpIndex};
    }
    // Stops at the first tick that sends the squad off, so the checks see the task as it was just
    // given; a hundred ticks without it fail the test.
    for (int32_t tick = 50; tick < 150 && ai.task.type != kSquadGoToPlace; ++tick) ThinkAt(tick);
    ASSERT_EQ(ai.task.type, kSquadGoToPlace) << "the squad is sent to its area";
    EXPECT_EQ(ai.task.targetAreaId, pumpIndex);
    EXPECT_EQ(guard->GetAI()->squadTask.type, kUnitNearFieldInArea);
}

TEST_F(SquadAITest, LoadedRecordsNamingNothingAreReset)
{
    SquadAI& ai = AI(*guards);
    // The ids written from here on name no node, area or unit of this battle, and the level and
    // delay lie outside their ranges, as a damaged record might have them.
    ai.actNodeId = 7;
    ai.curPatrolAreaId = 3;
    ai.alertLevel = 12;
    ai.GetParams(1)->assignedLogicNodesIds = {4, 5};
    ai.GetParams(2)->assignedUnitId = 99;
    ai.task.SetFollow(42, 2);
    ai.nodeInfos.resize(9);
    UnitAI& unitAI = *guard->GetAI();
    unitAI.squadTask.Set(kUnitFollow);
    unitAI.squadTask.targetUnitId = 77;
    unitAI.task.SetAttack(55);
    unitAI.task.enterOnlyLogicNodesIds = {3};
    unitAI.combatData.bestEnemyForCurWeaponId = 66;
    unitAI.thinkDelay = 1000;
    // PostLoad mends the squad's record and AfterLoad the unit's own. Ids that lead nowhere become
    // -1, lists of them are emptied, and tasks built on them are dropped rather than kept with a
    // missing target.
    ai.PostLoad();
    unitAI.AfterLoad();
    EXPECT_EQ(ai.actNodeId, -1);
    EXPECT_EQ(ai.curPatrolAreaId, -1);
    EXPECT_EQ(ai.alertLevel, SquadAI::kRed) << "clamped into the four levels";
    EXPECT_TRUE(ai.GetParams(1)->assignedLogicNodesIds.empty());
    EXPECT_EQ(ai.GetParams(2)->assignedUnitId, -1);
    EXPECT_EQ(ai.task.type, kSquadNone);
    EXPECT_TRUE(ai.nodeInfos.empty()) << "fitted to the map's nodes (none here)";
    EXPECT_EQ(unitAI.squadTask.type, kUnitNone);
    EXPECT_EQ(unitAI.task.type, kTaskNone);
    EXPECT_TRUE(unitAI.task.enterOnlyLogicNodesIds.empty());
    EXPECT_EQ(unitAI.combatData.bestEnemyForCurWeaponId, -1);
    // A delay of 1000 would keep the unit from deciding for 1000 ticks; at 0 it decides in its
    // next Think.
    EXPECT_EQ(unitAI.thinkDelay, 0);
    for (int32_t tick = 60; tick < 120; ++tick) ThinkAt(tick);  // and the squad goes on from there
}

TEST_F(SquadAITest, ArmedSquadsThatSeeEachOtherFightAndCloseIn)
{
    TactUnit* all[] = {guard, raider, &AddMember(*guards, 2, 1), &AddMember(*raiders, 5, 6)};
    for (TactUnit* unit : all) {
        ArmLoaded(*unit);
        // Each unit is shown to the opposing squad, so both sides know two enemies.
        Sees(unit->actSquadId == guards->id ? *raiders : *guards, *unit, true);
    }
    for (int32_t tick = 50; tick < 150; ++tick) {
        game->gameTick = tick;
        // The manager steps both squads, where ThinkAt would leave the raiders idle.
        TactGame::GetSquadMng()->Step();
    }
    EXPECT_EQ(AI(*guards).alertLevel, SquadAI::kRed);
    EXPECT_EQ(AI(*raiders).alertLevel, SquadAI::kRed);
    for (const TactUnit* unit : all) {
        const UnitAI& ai = *unit->GetAI();
        EXPECT_TRUE(ai.combatData.combatAvailable) << unit->id;
        EXPECT_FALSE(ai.currentWeapon.IsNone()) << unit->id << " found its rifle";
        EXPECT_TRUE(ai.squadTask.type == kUnitAdvance || ai.squadTask.type == kUnitHold) << unit->id;
        // The test rifle does no damage, so no shot is worth it: the units close in.
        // A unit that already stands where its walk leads has finished it.
        EXPECT_TRUE(ai.task.type == kTaskGoToField || ai.task.type == kTaskNone) << unit->id;
    }
    // One planned move is enough, because a unit that has already arrived may have an empty task
    // list.
    EXPECT_TRUE(std::any_of(std::begin(all), std::end(all), [](const TactUnit* unit) {
        const std::vector<UnitTask>& tasks = unit->planner->taskList.taskList;
        return !tasks.empty() && tasks.back().action == kActionMove;
    })) << "moves planned";
}

}  // namespace
}  // namespace battletest
