// Building plans: stance changes through the allowed transitions, the
// appended steps' footprints and lengths, and cutting plans with their
// reservations.
#include "TactGameLib/combat/RegisteredAttackMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/EquipTransaction.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"

namespace battletest {
namespace {

constexpr int32_t kN = 0, kE = 2;

// Puts one unit on (3, 3) and pins the four global durations that stance steps are planned with. A
// test calls Start to replace the plan by one known step, appends or cuts through P(), and reads
// the result from the plan.
class Planner : public Battle {
protected:
    void SetUp() override
    {
        Battle::SetUp();
        // These are globals, so they are put back before the base tear-down; a changed one would
        // leak into later tests.
        saved = {DEFAULT_KNEEL_TIME, DEFAULT_PRONE_TIME, DEFAULT_ROTATE_TIME, UndeployTime};
        DEFAULT_KNEEL_TIME = 4.0f;
        DEFAULT_PRONE_TIME = 6.0f;
        DEFAULT_ROTATE_TIME = 2.0f;
        UndeployTime = 10.0f;
        unit = &AddPlayerUnit(3, 3);
        // At speed 0 the planner refuses kneeling and turning.
        unit->GetParams()->speed = 1.0f;
    }
    void TearDown() override
    {
        DEFAULT_KNEEL_TIME = saved[0];
        DEFAULT_PRONE_TIME = saved[1];
        DEFAULT_ROTATE_TIME = saved[2];
        UndeployTime = saved[3];
        Battle::TearDown();
    }
    TactUnitPlanner& P() { return *unit->planner; }
    // The plan becomes one step of `kind` at [start, start + length) on
    // (3, 3) in the stance, with the footprint of that stance.
    void Start(const SStance& stance, int32_t kind = kActionWait, TTick start = 0, TTick length = 1)
    {
        P().plan.Clear();
        const SFieldId field{3, 3, 0};
        // A prone footprint depends on the direction: 0 gives shape 3, 2 gives shape 5. Other
        // stances keep the unit's default shape.
        const int32_t shape = stance.stand == 2 ? stance.dir + 3 : unit->defaultShapeId;
        CAtomicPlan step;
        // Stance, field and shape are each passed twice, so even a kActionMove step made here
        // stays on (3, 3).
        step.Init(kind, start, length, nullptr, stance, stance, field, field, shape, shape, false, true);
        P().plan.Append(std::move(step));
    }
    // The kinds and directions of the steps after the first.
    std::vector<std::pair<int32_t, int32_t>> Appended()
    {
        std::vector<std::pair<int32_t, int32_t>> kinds;
        // Indices count from beginIndex, not from 0, and GetLastIndex is inclusive; a plan of one
        // step gives an empty list.
        for (int32_t i = P().plan.beginIndex + 1; i <= P().plan.GetLastIndex(); ++i)
            kinds.emplace_back(P().GetPlan(i)->action, P().GetPlan(i)->stance.dir);
        return kinds;
    }
    static SStance Stance(int32_t stand, int32_t dir, int32_t attack = 0, int32_t move = 0)
    {
        SStance stance;
        stance.stand = stand;
        stance.dir = dir;
        stance.attack = attack;
        stance.move = move;
        return stance;
    }
    // Whether the unit claims the field during [start, start + length).
    bool Claims(const SFieldId& field, TTick start, TTick length) const
    {
        const std::vector<int> owners = {unit->id};
        // A wait other than 0 means the window is taken. The list names whose claims count: the
        // truncation test expects the unit's own move to show up here.
        return TactGame::GetFieldMng()->GetField(field)->GetWaitTime(start, length, owners, false) != 0;
    }

    TactUnit* unit = nullptr;
    std::array<float, 4> saved{};
};

TEST_F(Planner, StanceChangesGoThroughKneelingWithTurnsAndDeploys)
{
    ArmWithRifle(*unit);
    // The rifle came after the unit was placed, so the planned state takes it over from the
    // current one before any deploying is planned.
    P().CopyCurrentToPlanned();
    using Steps = std::vector<std::pair<int32_t, int32_t>>;
    struct SCase {
        const char* name;
        SStance from;
        SStance target;
        Steps steps;
    };
    // The expected steps leave out the one made by Start. From standing N to prone E the unit
    // kneels still facing N, turns while kneeling, and goes down already facing E. Deployment is
    // undone before the stance changes, a move is ended before the turn, and deploying comes last.
    const SCase cases[] = {
        {"standing N to prone E", Stance(0, kN), Stance(2, kE),
         Steps{{kActionStandToKneel, kN}, {kActionRotate, kE}, {kActionKneelToProne, kE}}},
        {"prone to standing", Stance(2, kN), Stance(0, kN),
         Steps{{kActionProneToKneel, kN}, {kActionKneelToStand, kN}}},
        {"deployed prone to standing", Stance(2, kN, 1), Stance(0, kN),
         Steps{{kActionUndeploy, kN}, {kActionProneToKneel, kN}, {kActionKneelToStand, kN}}},
        {"moving to deployed", Stance(0, kN, 0, 1), Stance(0, kE, 1),
         Steps{{kActionMoveEnd, kN}, {kActionRotate, kE}, {kActionDeploy, kE}}},
    };
    for (const SCase& c : cases) {
        // Start clears the plan, so the cases do not affect each other, and the loop after them
        // sees only the steps of the last case.
        Start(c.from);
        EXPECT_TRUE(P().ChangeStance(c.target)) << c.name;
        EXPECT_EQ(Appended(), c.steps) << c.name;
        EXPECT_EQ(P().plan.Last()->stance.stand, c.target.stand) << c.name;
        EXPECT_EQ(P().plan.Last()->stance.attack, c.target.attack) << c.name;
    }
    // Each step begins where the one before ends.
    for (int32_t i = P().plan.beginIndex + 1; i <= P().plan.GetLastIndex(); ++i)
        EXPECT_EQ(P().GetPlan(i)->timeStart, P().GetPlan(i - 1)->GetTimeEnd());
}

TEST_F(Planner, AUnitThatCannotWalkCannotKneelOrTurnButStops)
{
    unit->GetParams()->speed = 0.0f;
    Start(Stance(0, kN));
    EXPECT_FALSE(P().ChangeStance(Stance(1, kN)));
    EXPECT_FALSE(P().AppendRotateTo(kE));
    // A refused change leaves the plan as it was, with no part of the sequence appended.
    EXPECT_TRUE(Appended().empty());
    ASSERT_TRUE(P().AppendMoveEnd());
    EXPECT_EQ(P().plan.Last()->timeLength, 1u);
}

TEST_F(Planner, AProneMoveCrawlsWithTheShapeOfItsDirection)
{
    Start(Stance(2, kN));
    ASSERT_TRUE(P().AppendMove(5, kE, {3, 3, 0}, 4, true));
    const CAtomicPlan& move = *P().plan.Last();
    // The start step lies in direction 0 with shape 3; the move takes shape 5 from its own
    // direction, not from the step before it.
    EXPECT_EQ(move.shapeId, kE + 3);
    EXPECT_EQ(move.targetField, (SFieldId{4, 3, 0}));
    EXPECT_TRUE(move.headAction);
    Start(Stance(0, kN));
    ASSERT_TRUE(P().AppendMove(5, kE, {3, 3, 0}, 1, false));
    EXPECT_EQ(P().plan.Last()->shapeId, unit->defaultShapeId);
}

TEST_F(Planner, TruncatingKeepsTheStepsBegunBeforeTheCut)
{
    // A step without an end is shortened, not dropped: cut at 6 it becomes [0, 6).
    Start(Stance(0, kN), kActionWaitForOrders, 0, kTickNever);
    EXPECT_EQ(P().TruncateAt(6, true), 6u) << "the one open step ends";
    EXPECT_EQ(P().Size(), 1);

    Start(Stance(0, kN), kActionWait, 0, 4);
    P().AppendWait(1);                          // begins at 4
    P().AppendMove(3, kE, {3, 3, 0}, 1, true);  // begins at 5, claims (4, 3)
    // Without this check the later EXPECT_FALSE could pass on a claim that was never made.
    ASSERT_TRUE(Claims({4, 3, 0}, 5, 3));
    // The steps are [0, 4), [4, 5) and [5, 8). The cut at 5 keeps those that start before 5, so
    // the plan now ends at 5.
    EXPECT_EQ(P().TruncateAt(5, true), 5u);
    ASSERT_EQ(P().Size(), 2) << "the step begun at t - 1 stays, the one at t goes";
    EXPECT_EQ(P().plan.Last()->timeStart, 4u);
    EXPECT_FALSE(Claims({4, 3, 0}, 5, 3)) << "released with its step";
    // The unit's mark of its last unchanged step has to follow the cut, or it would point past the
    // plan's end.
    EXPECT_EQ(unit->lastNonchangedPlan, P().plan.GetLastIndex());
}

TEST_F(Planner, TruncatingKeepingTheMoveCutsAtTheStopUnlessThatHasPassed)
{
    struct SCase {
        TTick now;
        TTick end;
        int32_t lastKind;
    };
    // Move [0, 5), MoveEnd [5, 6), Rotate [6, 8), Rotate [8, 10), WaitForOrders.
    for (const SCase c : {SCase{0, 5, kActionMove}, SCase{6, 8, kActionRotate}}) {
        Start(Stance(0, kN, 0, 1), kActionMove, 0, 5);
        P().AppendMoveEnd();
        P().AppendRotate(2, kE);
        P().AppendRotate(2, kN);
        P().AppendWaitForOrders();
        ASSERT_EQ(P().Size(), 5);
        // The clock is set by hand; no battle runs. At 0 the stop still lies ahead, so the cut
        // falls where it begins, at 5, and the move is last. At 6 the stop is over: the rotation
        // [6, 8) under way is finished, and the one from 8 on goes.
        P().current.tick = c.now;
        EXPECT_EQ(P().TruncateKeepingMove(true, true), c.end) << c.now;
        EXPECT_EQ(P().plan.Last()->action, c.lastKind) << c.now;
    }
}

// An order cuts the plan of every selected unit, then the move cuts it
// again: the second cut keeps what the first kept.
TEST_F(Planner, CuttingKeepingTheMoveTwiceCutsOnce)
{
    for (const bool rotations : {false, true}) {
        Start(Stance(0, kN, 0, 1), kActionMove, 0, 5);
        P().AppendMove(5, kN, {3, 3, 0}, 1, false);
        P().AppendMoveEnd();
        P().AppendWaitForOrders();
        // The moves [0, 5) and [5, 10) come before the stop. This cut removes the stop, so the
        // second call must find the same end without one, whichever value the rotation flag has.
        const TTick once = P().TruncateKeepingMove(false, true);
        ASSERT_EQ(P().plan.Last()->action, kActionMove);
        EXPECT_EQ(P().TruncateKeepingMove(rotations, true), once) << rotations;
        EXPECT_EQ(P().Size(), 2) << "both moves stay";
    }
}

// A delayed attack always aims for at least 20 ticks, also with a weapon
// that needs no aiming or firing time, where a plain attack plans no aim.
TEST_F(Planner, ADelayedAttackAimsTwentyTicksWhereAPlainOneNeedsNoAim)
{
    CItem& rifle = ArmWithRifle(*unit);
    // Unloaded, or loaded with a mode of no aiming and firing time.
    if (auto* mode = const_cast<SubWAM*>(rifle.weapon.GetCurrentMode())) {
        if (mode->ranged) mode->ranged->aimingtime = 0;
        mode->timetofire = 0;
    }
    // Plans read the hands at the plan's end.
    P().planned.SetLiveObjects(P().current.GetInventory(), nullptr, nullptr);
    Start(Stance(0, kN), kActionWait, 0, 1);
    CAttackParam attack;
    EXPECT_FALSE(P().AppendAim(attack)) << "an aim of no time is no step";
    EXPECT_EQ(P().Size(), 1);
    // Only the flag changes on the same parameters, so the 20 ticks come from it alone.
    attack.isDelayedAttack = true;
    ASSERT_TRUE(P().AppendAim(attack));
    EXPECT_EQ(P().plan.Last()->action, kActionAim);
    EXPECT_EQ(P().plan.Last()->timeLength, 20u);
}

// A planned use of a player unit enters the registered attacks at once and
// leaves them with its step; a computer unit's is never registered.
TEST_F(Planner, APlayersPlannedUseIsRegisteredUntilItsStepGoes)
{
    CRegisteredAttackMng* attacks = TactGame::GetRegisteredAttackMng();
    ASSERT_NE(attacks, nullptr);
    ArmWithRifle(*unit);
    P().planned.SetLiveObjects(P().current.GetInventory(), nullptr, nullptr);
    Start(Stance(1, kE), kActionWait, 0, 1);
    ASSERT_TRUE(P().AppendItemUse(CAttackParam(unit)));
    // Read back from the step, because the argument was a temporary and the plan holds its own
    // parameters. Neither param nor the record below may be used once the plan is cleared.
    const CAttackParam* param = P().plan.Last()->GetAttackParam();
    ASSERT_NE(param, nullptr);
    EXPECT_TRUE(param->registered);
    ASSERT_EQ(attacks->registeredAttacks.size(), 1u);
    const CRegisteredAttack& record = *attacks->registeredAttacks[0];
    EXPECT_EQ(record.fromAttackParamId, param->id);
    EXPECT_EQ(record.fromUnitId, unit->id);
    EXPECT_EQ(record.standStance, 1);
    // Start filled [0, 1), so the use begins at 1.
    EXPECT_EQ(record.fromTick, 1);
    EXPECT_NE(record.itemId, -1) << "a private copy of the weapon";
    P().plan.Clear();
    EXPECT_TRUE(attacks->registeredAttacks.empty()) << "gone with its step";

    TactUnit& foe = AddUnit(0);
    game->GetSquadMng()
        ->CreateSquad(game->GetTactGameSideMng()->GetSide(kSideBeasts), false, "beasts")
        .AddUnit(foe.id, -1);
    foe.Place(SFieldId{6, 6, 0}, 0, false, false);
    ArmWithRifle(foe);
    // The use itself is planned successfully, so the list stays empty because of the unit's side
    // and not because of a refusal.
    ASSERT_TRUE(foe.planner->AppendItemUse(CAttackParam(&foe)));
    EXPECT_TRUE(attacks->registeredAttacks.empty()) << "only the player's shots are forecast";
}

TEST_F(Planner, EquipStepsLastTheirResolvedTransaction)
{
    Start(Stance(0, kN));
    CEquipTransaction empty;
    ASSERT_TRUE(P().AppendEquip(empty));
    EXPECT_EQ(P().plan.Last()->timeLength, 1u) << "an empty transaction takes one tick";
    ASSERT_NE(P().plan.Last()->GetEquipParam(), nullptr);
    EXPECT_TRUE(P().plan.Last()->headAction);
}

TEST_F(Planner, PlacingStandsTheUnitAndWaitsForOrders)
{
    // SetUp left the unit on (3, 3). Placing discards that plan, so two steps remain, and moves
    // the current state at once without a tick being run.
    P().PlaceAt({2, 2, 0}, kE);
    ASSERT_EQ(P().Size(), 2);
    EXPECT_EQ(P().GetPlan(P().plan.beginIndex)->action, kActionWait);
    EXPECT_EQ(P().plan.Last()->action, kActionWaitForOrders);
    EXPECT_EQ(P().current.field, (SFieldId{2, 2, 0}));
    EXPECT_EQ(P().current.stance.dir, kE);
    EXPECT_EQ(P().GetPlanEndField(), (SFieldId{2, 2, 0}));
}

}  // namespace
}  // namespace battletest
