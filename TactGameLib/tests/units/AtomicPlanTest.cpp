// Plan steps, their parameters and reservations, and the unit's plan of
// absolute step indices, on the test battle.
#include <string>
#include <vector>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/EquipParam.h"
#include "TactGameLib/units/FallParam.h"
#include "TactGameLib/units/SimpleActionParam.h"
#include "TactGameLib/units/UseDoorParam.h"

namespace battletest {
namespace {

// Checks single plan steps and a unit's whole plan: lengths, parameters, reserved fields, absolute
// indices, cutting and the rebinding after a load. The fixture hands out a unit with an emptied
// plan, makes steps with default stances that begin and end on one field, and counts reservation
// entries over the whole grid. Tests mostly append such steps to the unit's plan and read them
// back by absolute index.
class Plans : public Battle {
protected:
    // A unit with an empty plan.
    TactUnit& Unit()
    {
        TactUnit& unit = AddPlayerUnit(1, 1);
        unit.planner->plan.Clear();
        return unit;
    }
    static CAtomicPlan Step(int32_t kind, TTick start, TTick length, const SFieldId& at = SFieldId{2, 2, 0})
    {
        CAtomicPlan step;
        step.Init(kind, start, length, nullptr, SStance{}, SStance{}, at, at, 0, 0, false, false);
        return step;
    }
    // The reservation entries of the whole grid.
    size_t Reservations() const
    {
        size_t count = 0;
        for (const Field& cell : game->GetFieldMng()->Cells())
            if (cell.Reservations()) count += cell.Reservations()->Entries().size();
        return count;
    }
    // Steps starting at each of `starts`, ten ticks long.
    void Fill(UnitPlan& plan, std::initializer_list<TTick> starts)
    {
        // Starts of 10, 20 and 30 give steps that end at 20, 30 and 40, so each begins where the
        // one before it ends.
        for (const TTick start : starts) plan.Append(Step(kActionWait, start, 10));
    }
};

TEST_F(Plans, InitAndTheEndOfAStep)
{
    EXPECT_EQ(Step(kActionWait, 5, 0).timeLength, 1u) << "length 0 becomes 1";
    EXPECT_EQ(Step(kActionWait, 5, kTickNever).timeLength, kTickNever);
    // An endless start or an endless length makes the end endless too; otherwise the end is the
    // plain sum, 4 + 6 = 10.
    EXPECT_EQ(Step(kActionWait, kTickNever, 4).GetTimeEnd(), kTickNever);
    EXPECT_EQ(Step(kActionWait, 4, kTickNever).GetTimeEnd(), kTickNever);
    EXPECT_EQ(Step(kActionWait, 4, 6).GetTimeEnd(), 10u);

    const CAtomicPlan empty;
    EXPECT_EQ(empty.action, kActionUndefined);
    EXPECT_EQ(empty.stance, SStance{});
    EXPECT_EQ(empty.targetField, SFieldId{});
    EXPECT_TRUE(empty.headAction);
    EXPECT_FALSE(empty.autoRepeat);

    TactUnit& unit = Unit();
    struct Case {
        const char* what;
        int32_t kind;
        TTick end;
        TTick length;
    };
    // Each step starts at 100 with length 7. Waits and falls take the new end minus the start, so
    // 130 gives 30 and 105 gives 5, and an end before the start gives 0, which SetEnd does not
    // raise to 1 as Init does. Moves and item uses ignore the new end and stay at 7.
    const Case cases[] = {
        {"a wait ending before its start", kActionWait, 90, 0},
        {"a wait made open", kActionWait, kTickNever, kTickNever},
        {"a wait ending later", kActionWait, 130, 30},
        {"a fall ending later", kActionFall, 105, 5},
        {"a move keeps its end", kActionMove, 90, 7},
        {"an item use keeps its end", kActionItemUse, kTickNever, 7},
    };
    for (const Case& c : cases) {
        CAtomicPlan step = Step(c.kind, 100, 7);
        step.SetEnd(c.end, unit);
        EXPECT_EQ(step.timeLength, c.length) << c.what;
    }
}

TEST_F(Plans, DebugCodes)
{
    // The capital U belongs to the undefined action alone. The lowercase u is the answer for kinds
    // without a code of their own, including numbers such as 28 and -1.
    const std::pair<int32_t, const char*> codes[] = {
        {kActionUndefined, "U"},
        {kActionMove, "M"},
        {kActionItemUse, "IU"},
        {kActionAim, "AIM"},
        {kActionChangeMode, "CM"},
        {kActionReserved22, "u"},
        {kActionItemUseRecover, "u"},
        {28, "u"},
        {-1, "u"},
    };
    for (const auto& [kind, code] : codes) EXPECT_STREQ(ActionDebugCode(kind), code) << kind;
}

TEST_F(Plans, ParametersTakeNewIdsAndCopiesLeaveTheirAttackBehind)
{
    const CSimpleActionParam first(3);
    const CUseDoorParam second;
    // The ids come from one counter shared by the parameter classes, so no other parameter may be
    // created between these lines or the expected differences of 1 no longer hold.
    EXPECT_EQ(second.id, first.id + 1);
    const CSimpleActionParam copy(first);
    EXPECT_EQ(copy.id, second.id + 1) << "a copy takes a new id";
    EXPECT_EQ(copy.paramValue, 3);

    TactUnit& attacker = Unit();
    TactUnit& target = AddPlayerUnit(3, 3);
    // Set before the attack is made, because the constructor reads the target's squad; the 4 is
    // expected back in pelletCount.
    target.actSquadId = 4;
    CAttackParam attack(&attacker, &target, 2, 7);
    EXPECT_EQ(attack.toDo, CAttackParam::kUnit);
    EXPECT_EQ(attack.targetUnitId, target.id);
    EXPECT_EQ(attack.pelletCount, 4) << "the target's squad";
    EXPECT_EQ(attack.GetTargetUnitId(), target.id);
    // These values differ from the defaults, so the copy shows what is carried over: hit is, while
    // matId and the effect handles start afresh.
    attack.matId = 3;
    attack.hit = true;
    attack.effectHandles = {-1};
    const CAttackParam copied(attack);
    EXPECT_EQ(copied.targetUnit, &target);
    EXPECT_TRUE(copied.hit);
    EXPECT_EQ(copied.sniperTargetItemId, 7);
    EXPECT_FALSE(copied.registered);
    EXPECT_EQ(copied.matId, -1);
    EXPECT_TRUE(copied.effectHandles.empty());
    EXPECT_NE(copied.id, attack.id);

    const CAttackParam atPoint(&attacker, jrx::SVec3{1.0f, 2.0f, 3.0f});
    EXPECT_EQ(atPoint.toDo, CAttackParam::kPoint);
    EXPECT_EQ(atPoint.GetTargetUnitId(), -1);
    const CAttackParam unset;
    EXPECT_EQ(unset.toDo, CAttackParam::kNotSet);
    EXPECT_EQ(unset.targetPoint.x, CAttackParam::kUnsetCoordinate);
    // A null target is allowed and leaves the target id at -1.
    const CAttackParam noUnit(&attacker, nullptr, -1, -1);
    EXPECT_EQ(noUnit.targetUnitId, -1);
}

TEST_F(Plans, AStepFindsItsParameterByClass)
{
    CAtomicPlan step = Step(kActionEquip, 1, 4);
    step.param = std::make_unique<CEquipParam>();
    EXPECT_NE(step.GetEquipParam(), nullptr);
    EXPECT_EQ(step.GetAttackParam(), nullptr);
    EXPECT_EQ(step.GetFallParam(), nullptr);
    // The action stays kActionEquip while the parameter changes, so the getters are shown to go by
    // the parameter's class and not by the step's action.
    step.param = std::make_unique<CFallParam>();
    EXPECT_NE(step.GetFallParam(), nullptr);
    EXPECT_EQ(step.GetUseDoorParam(), nullptr);
    EXPECT_EQ(step.GetSimpleParam(), nullptr);
}

TEST_F(Plans, ADestroyedRegisteredAttackLeavesTheList)
{
    TactUnit& attacker = Unit();
    CRegisteredAttackMng& attacks = *game->GetRegisteredAttackMng();
    int32_t ownerlessId = -1;
    {
        // The inner block ends the life of all three parameters before the list is checked. The
        // owned one takes its record with it, the unregistered one has none to remove, and the
        // ownerless one leaves its record, so one of two remains.
        CAttackParam registered(&attacker);
        attacks.Register(registered.id, &registered, attacker.id, {}, {}, 0, 2, -1, 0, 0);
        CAttackParam plain(&attacker);
        CAttackParam ownerless;
        // Copied out because the parameter itself is gone when the remaining record is compared.
        ownerlessId = ownerless.id;
        attacks.Register(ownerless.id, &ownerless, -1, {}, {}, 0, 2, -1, 0, 0);
        EXPECT_TRUE(registered.registered && ownerless.registered);
    }
    ASSERT_EQ(attacks.registeredAttacks.size(), 1u) << "a parameter without an owner leaves its record";
    EXPECT_EQ(attacks.registeredAttacks[0]->fromAttackParamId, ownerlessId);
}

TEST_F(Plans, StepsReserveTheirFieldsWhileInThePlan)
{
    TactUnit& unit = Unit();
    UnitPlan& plan = unit.planner->plan;
    ASSERT_EQ(Reservations(), 0u);
    plan.Append(Step(kActionWait, 0, 10, SFieldId{4, 4, 0}));
    EXPECT_EQ(Reservations(), 4u) << "the 2x2 footprint";
    EXPECT_EQ(game->GetFieldMng()->GetField(SFieldId{4, 4, 0})->Reservations()->Entries()[0].Kind(),
              SReservation::kPlayerUnit);
    // Changing the end of a step already in the plan must also change its reservation, so the
    // entry on the field is read again afterwards.
    plan.GetAt(0)->SetEnd(kTickNever, unit);
    EXPECT_EQ(game->GetFieldMng()->GetField(SFieldId{4, 4, 0})->Reservations()->Entries()[0].length, kTickNever);
    plan.Append(Step(kActionWait, 10, 5, SFieldId{}));
    plan.Clear();
    EXPECT_EQ(Reservations(), 0u) << "released with the step";

    // The kind of a reservation depends on the unit's squad: with -1 the same unit reserves as
    // another unit instead of a player unit. The plan was cleared above, so entry 0 is the new
    // step's.
    unit.actSquadId = -1;
    plan.Append(Step(kActionWait, 0, 10, SFieldId{4, 4, 0}));
    EXPECT_EQ(game->GetFieldMng()->GetField(SFieldId{4, 4, 0})->Reservations()->Entries()[0].Kind(),
              SReservation::kOtherUnit);
}

TEST_F(Plans, AbsoluteIndicesOnlyGrow)
{
    UnitPlan& plan = Unit().planner->plan;
    // Starting at 7 instead of 0 keeps absolute indices apart from positions in the list: the
    // three steps get 7, 8 and 9.
    plan.beginIndex = 7;
    Fill(plan, {10, 20, 30});
    EXPECT_EQ(plan.GetLastIndex(), 9);
    plan.PopFront();
    EXPECT_EQ(plan.beginIndex, 8);
    EXPECT_EQ(plan.GetAt(7), nullptr);
    EXPECT_EQ(plan.GetAt(8)->timeStart, 20u);
    // Clear drops steps 8 and 9 but leaves the begin index at 8, so the next step appended takes 8
    // again. Only removing a step from the front moves the begin index on.
    plan.Clear();
    EXPECT_EQ(plan.beginIndex, 8);
    EXPECT_EQ(plan.Size(), 0);
    EXPECT_EQ(plan.FindLastBefore(5), -1);
    plan.PopFront();
    EXPECT_EQ(plan.beginIndex, 8) << "nothing to remove";
    Fill(plan, {40});
    EXPECT_NE(plan.GetAt(8), nullptr) << "the next step takes index 8";
}

TEST_F(Plans, FindLastBeforeAndTruncateAfter)
{
    UnitPlan& plan = Unit().planner->plan;
    plan.beginIndex = 3;
    Fill(plan, {10, 20, 30});
    // Steps 3, 4 and 5 start at 10, 20 and 30. The start must lie strictly before the tick, so 20
    // finds step 3 and 21 finds step 4. A tick before all starts, such as 5, still gives the first
    // step; only an empty plan gives -1.
    const std::pair<TTick, int32_t> finds[] = {{20, 3}, {21, 4}, {5, 3}, {100, 5}, {kTickNever, 5}};
    for (const auto& [tick, index] : finds) EXPECT_EQ(plan.FindLastBefore(tick), index) << tick;
    // The last step starting before 21 is index 4, so step 5 is cut and two remain.
    plan.TruncateAfter(21);
    EXPECT_EQ(plan.Size(), 2);
    EXPECT_EQ(plan.GetLastIndex(), 4);
    plan.TruncateAfter(0);
    EXPECT_EQ(plan.Size(), 1) << "the first step stays";
    plan.TruncateAfter(0);
    EXPECT_EQ(plan.Size(), 1) << "a plan of one step keeps it";
}

TEST_F(Plans, ALoadedPlanRebindsItsAttacks)
{
    TactUnit& unit = Unit();
    TactUnit& target = AddPlayerUnit(3, 3);
    UnitPlan& plan = unit.planner->plan;
    CAtomicPlan use = Step(kActionItemUse, 0, 5);
    auto attack = std::make_unique<CAttackParam>();
    // Only ids are filled in, as in a plan just loaded; the owner and target pointers are what
    // PostLoad has to find.
    attack->targetUnitId = target.id;
    // No unit of this battle has the id 77, so PostLoad resets it to -1 and sets the reported
    // flag.
    attack->hitTargetUnitId = 77;
    use.param = std::move(attack);
    plan.Append(std::move(use));
    bool reported = false;
    plan.PostLoad(*game->GetUnitMng(), reported);
    const CAttackParam& loaded = *plan.GetAt(0)->GetAttackParam();
    EXPECT_EQ(loaded.owner, &unit);
    EXPECT_EQ(loaded.targetUnit, &target);
    EXPECT_EQ(loaded.hitTargetUnitId, -1) << "names no unit";
    EXPECT_EQ(loaded.hitTargetUnit, nullptr);
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace battletest
