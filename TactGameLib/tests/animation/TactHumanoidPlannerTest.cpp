// The tactical humanoid planner: moves cut into steps along the path,
// stances, turns, equipment, falls, saving, and a whole walk.
#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "TactGameLib/animation/AttackChoice.h"
#include "VyxLib/animation/GameAnimParams.h"
#include "TactGameLib/animation/HumanoidMovePlanning.h"
#include "TactGameLib/animation/PlanDirections.h"
#include "TactGameLib/animation/PoseMatcher.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "TactGameLib/tests/animation/TactWorld.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/EquipParam.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "anim/requests/AnimRequest.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/system/AnimSystem.h"

namespace animtest {
namespace {

// An equip parameter of one item move with the transaction's animation `animType`.
std::unique_ptr<CEquipParam> EquipParamOf(int32_t animType)
{
    auto equip = std::make_unique<CEquipParam>();
    equip->transaction.transactions.resize(1);
    // The tests below pass 1 for equipping an item and 0 for picking one up.
    equip->transaction.animType = animType;
    return equip;
}

TEST(HumanoidMovePlanningTest, StrideSpeedFactors)
{
    struct SCase {
        const char* what;
        SStrideSpeed s;
        float v;
    };
    const auto running = [](int k, float turn, bool fromStop) {
        SStrideSpeed s;
        s.stepIndex = k;
        s.running = true;
        s.segmentLength = 145.0f;
        s.turn = turn;
        s.fromStop = fromStop;
        return s;
    };
    SStrideSpeed shortRun;
    shortRun.shortRun = true;
    shortRun.segmentLength = 144.0f;
    const auto sloped = [](float slope, bool crawling) {
        SStrideSpeed s;
        s.slope = slope;
        s.crawling = crawling;
        return s;
    };
    // A turn slows only the first two running steps, and only when the unit was already moving; 40
    // degrees is too little to count, 45 is enough. The slope limit is exclusive: 30 still gives
    // 1.0 while 30.5 drops to 0.7. Crawling ignores the slope.
    const SCase cases[] = {
        {"first running step after a 135 degree turn", running(0, 135.0f, false), 0.4f},
        {"second running step after it", running(1, 135.0f, false), 0.775f},
        {"first step after a 45 degree turn", running(0, 45.0f, false), 0.55f},
        {"a 40 degree turn", running(0, 40.0f, false), 1.0f},
        {"starting a run from a stop", running(0, 135.0f, true), 1.0f},
        {"the third step", running(2, 135.0f, false), 1.0f},
        {"a short run", shortRun, 0.7f},
        {"slope 30", sloped(30.0f, false), 1.0f},
        {"slope 30.5", sloped(30.5f, false), 0.7f},
        {"slope 60", sloped(60.0f, false), 0.6f},
        {"crawling up slope 60", sloped(60.0f, true), 1.0f},
    };
    for (const SCase& c : cases) EXPECT_NEAR(StrideSpeedFactor(c.s), c.v, 1e-6f) << c.what;
    // The turn alone gives 0.4 and the slope alone 0.6. Multiplied they would make 0.24, so this
    // case reaches the lower limit.
    SStrideSpeed steep = running(0, 135.0f, false);
    steep.slope = 60.0f;
    EXPECT_FLOAT_EQ(StrideSpeedFactor(steep), 0.4f) << "never below 0.4";
}

TEST(HumanoidMovePlanningTest, LeadingLegOfATurn)
{
    // The 7 passed as the last argument of LeadingLegForTurn is the leg to keep when the turn
    // decides nothing. It is no real leg, so it can be told from a chosen 0 or 1. That happens
    // going straight on, on a half turn and with no previous direction (-1). Otherwise a turn
    // toward rising degrees leads with leg 0 and the opposite turn with leg 1. Styles 2 and 6 also
    // choose a leg when going straight, 0 and 1.
    struct SCase {
        int previous, next, moveStyle, leg;
    };
    // Direction 4 is 0 degrees, 3 is 45, 2 is 90, 5 is 315, 0 is 180.
    const SCase cases[] = {{4, 3, 0, 0}, {4, 2, 0, 0}, {4, 5, 0, 1}, {4, 4, 0, 7}, {4, 0, 0, 7},
                           {4, 4, 2, 0}, {4, 6, 2, 1}, {4, 4, 6, 1}, {4, 2, 6, 0}, {-1, 3, 0, 7}};
    for (const SCase& c : cases)
        EXPECT_EQ(LeadingLegForTurn(c.previous, c.next, c.moveStyle, 7), c.leg)
            << c.previous << " to " << c.next << " style " << c.moveStyle;
}

class TactHumanoidTest : public TactWorld {
protected:
    // Queue 0 carries the legs and queue 1 the upper body. The reference belongs to the current
    // subject, so fetch it again after the world is rebuilt.
    CAnimQueue& Queue(int index) { return *subject->GetHumanoid()->GetQueue(index); }
};

TEST_F(TactHumanoidTest, AShortWalkIsOneStepToTheStance)
{
    AddPlan(kActionMove, 1, Field(1, 1), Field(2, 1), 6);
    Enter(0);
    const std::vector<FootStep*> steps = Steps();
    ASSERT_EQ(steps.size(), 3u) << "the two stance feet and one step";
    const FootStep& step = *steps[2];
    EXPECT_EQ(planner->GetStepsInSegment(), 1);
    // relativePosition is a share of the segment's length, here one cell. It passes 1 by the
    // stance offset of the foot, because the unit's centre and not its foot ends on the field.
    EXPECT_FLOAT_EQ(step.relativePosition, 1.0f + subject->StanceFootOffset(step) / FieldMng::kCellSize);
    // The move lasts one tick, so the step lands when the move ends, at 50 ms.
    EXPECT_EQ(RecordTime(step), 50);
    EXPECT_TRUE(step.field == Field(2, 1));
    EXPECT_EQ(step.moveStyle, 0) << "the move ends in a stop";
    EXPECT_EQ(planner->GetPlanInfo().movePTP, 0);
    EXPECT_TRUE(planner->GetPlanInfo().movePTS);
    EXPECT_TRUE(planner->GetPlanInfo().movePFS);
}

TEST_F(TactHumanoidTest, StepsAreStretchedToTheSegmentEnd)
{
    // The durations per field range from a quick 400 ms to a slow 1500 ms, so the natural stride
    // fits the four fields differently each time and has to be stretched by another amount.
    for (int32_t ticks : {8, 14, 20, 30}) {
        SCOPED_TRACE(ticks);
        // The planner, the plan and the current step must all be cleared; otherwise the new moves
        // would follow those of the previous pass and Enter(0) would enter an old step.
        planner->Reset();
        unit->planner->plan.Clear();
        unit->planner->current = {};
        AddMoves(Field(0, 0), 1, 0, 4, 6, 1, ticks);
        Enter(0);
        const std::vector<FootStep*> steps = Steps();
        const int k = planner->GetStepsInSegment();
        ASSERT_GE(k, 2);
        // The two stance feet come first in the queue, so the walking steps begin at index 2 and
        // the order check below at 3, the first one with a walking step before it.
        ASSERT_EQ(static_cast<int>(steps.size()), k + 2);
        const float length = planner->GetSegment().length;
        const FootStep& last = *steps.back();
        EXPECT_NEAR(last.relativePosition, 1.0f + subject->StanceFootOffset(last) / length, 1e-5f);
        for (size_t i = 3; i < steps.size(); ++i) {
            EXPECT_GT(steps[i]->relativePosition, steps[i - 1]->relativePosition);
            EXPECT_GE(RecordTime(*steps[i]), RecordTime(*steps[i - 1]));
        }
        // Whatever the stride, the last step lands exactly when the fourth move ends: with 8 ticks
        // at 4 x 8 x 50 = 1600 ms.
        EXPECT_EQ(RecordTime(last), 4 * ticks * 50);
    }
}

TEST_F(TactHumanoidTest, StepSoundsFollowTheGroundMaterial)
{
    // The sounds name the table's entries: code 5 is entry 1, code 3 entry 2.
    for (const int kind : {0, 5, 3}) data->material.list.emplace_back().kind = kind;
    // The recording engine stands in for real playback, so sounds can be counted without an audio
    // device.
    soundtest::CMainRecordingEngine sound;
    GiveStepSounds({1, 2});
    Cell(1, 0).mat = 3;
    // The stairs flag shares the field with the material code. It has to be masked off before the
    // lookup, or code 5 would match no entry and index 1 would be missing from the materials
    // collected below.
    Cell(2, 0).mat = 5 | ::Field::kStairsBit;
    AddMoves(Field(0, 0), 1, 0, 3, 6, 1, 20);
    AddPlan(kActionWait, 40, Field(3, 0), Field(3, 0), 6);
    Enter(0);
    Run(0, 5000, 50);
    const size_t played = BodySounds(sound.Engine());
    EXPECT_GT(played, 0u);
    std::vector<int> materials;
    for (const FootStep* step : Steps())
        if (step->soundPlayed && step->materialIndex >= 0) materials.push_back(step->materialIndex);
    ASSERT_FALSE(materials.empty());
    for (const int material : materials) EXPECT_TRUE(material == 2 || material == 1) << material;
    EXPECT_NE(std::find(materials.begin(), materials.end(), 1), materials.end());

    // This step and the next are played directly, outside the queue, so the count of sounds can
    // change only through them.
    FootStep crawl;
    crawl.moveStyle = 4;
    crawl.playSound = true;
    crawl.field = Field(1, 0);
    planner->PlayFootStepSound(crawl);
    EXPECT_EQ(BodySounds(sound.Engine()), played) << "crawling is silent";
    // Without an acting squad the unit is unseen. Its step is still marked as played, although no
    // sound comes out, so the flag means dealt with and not heard.
    unit->actSquadId = -1;
    FootStep unseen;
    unseen.playSound = true;
    unseen.field = Field(1, 0);
    planner->PlayFootStepSound(unseen);
    EXPECT_TRUE(unseen.soundPlayed);
    EXPECT_EQ(BodySounds(sound.Engine()), played) << "nobody hears an unseen enemy";
}

TEST_F(TactHumanoidTest, AChangedPathKeepsThePlayedSteps)
{
    // Six moves of 1000 ms each, so plan step 3 starts at 3000 ms, the limit used below.
    AddMoves(Field(0, 0), 1, 0, 6, 6, 1, 20);
    Enter(0);
    Run(0, 2000, 50);
    // Steps handed to the animation that end before the changed plan step
    // (at 3000 ms) keep their times.
    std::vector<int32_t> played;
    for (const FootStep* step : Steps())
        if (step->processed && RecordTime(*step) <= 3000) played.push_back(RecordTime(*step));
    ASSERT_GE(played.size(), 3u);
    // From plan step 3 on the unit turns north instead.
    unit->planner->plan.TruncateAfter(unit->planner->plan.GetAt(3)->timeStart);
    // The new moves start where step 3 used to, so steps 0 to 2 stay the same and the planner has
    // to find the first difference itself.
    AddMoves(Field(3, 0), 0, 1, 3, 4, 1, 20);
    // Goes on from where the first run stopped and ends just past 3000 ms, so that the changed
    // step is entered.
    Run(2000, 3050, 50);
    EXPECT_EQ(planner->GetSegment().startPlan, 3) << "planned again from the first changed step";
    const std::vector<FootStep*> steps = Steps();
    ASSERT_FALSE(steps.empty());
    // A played step may be missing only if it is older than the front of the queue, which means it
    // was used up. One missing from the middle would make the feet jump.
    for (int32_t time : played) {
        const bool kept =
            std::any_of(steps.begin(), steps.end(), [&](const FootStep* s) { return RecordTime(*s) == time; });
        EXPECT_TRUE(kept || time < RecordTime(*steps.front())) << time << ": only used-up steps leave the queue";
    }
    // Steps after the change must all face north, direction 4; one still facing 6 would be left
    // over from the old path.
    for (const FootStep* step : steps)
        if (RecordTime(*step) > 3000) {
            EXPECT_EQ(step->unitDirection, 4);
        }
}

TEST_F(TactHumanoidTest, StanceChangesQueueTheirStepsInOrder)
{
    // Every plan step lasts 1000 ms, so step i runs from i x 1000 to (i + 1) x 1000. The last
    // argument is the stance: 0 standing, 1 kneeling, 2 prone.
    AddPlan(kActionWait, 20, Field(1, 1), Field(1, 1), 4);
    AddPlan(kActionStandToKneel, 20, Field(1, 1), Field(1, 1), 4, 1, 1);
    AddPlan(kActionKneelToProne, 20, Field(1, 1), Field(1, 1), 4, 1, 2);
    AddPlan(kActionProneToKneel, 20, Field(1, 1), Field(1, 1), 4, 1, 1);
    AddPlan(kActionKneelToStand, 20, Field(1, 1), Field(1, 1), 4, 1, 0);
    struct SExpected {
        int stance;
        std::vector<int32_t> times;  // of the steps the change added
    };
    // Usually a foot lands halfway through the change and the other at its end: 1500 and 2000 for
    // the change that starts at 1000. Lying down adds a single step at its end. Rising from prone
    // adds 3500 and then 3000, so the queue keeps the order of planning and is not sorted by time.
    const SExpected expected[] = {{1, {1500, 2000}}, {2, {3000}}, {1, {3500, 3000}}, {0, {4500, 5000}}};
    Enter(0);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        // Old steps stay in the queue and new ones are appended, so the count taken before
        // entering is the index of the first new step.
        const int before = planner->GetFootSteps().Count();
        Enter(i);
        const std::vector<FootStep*> steps = Steps();
        const SExpected& e = expected[i - 1];
        ASSERT_EQ(steps.size(), static_cast<size_t>(before) + e.times.size());
        for (size_t j = 0; j < e.times.size(); ++j) {
            const FootStep& step = *steps[static_cast<size_t>(before) + j];
            EXPECT_EQ(step.stance, e.stance);
            EXPECT_EQ(RecordTime(step), e.times[j]);
        }
    }
}

TEST_F(TactHumanoidTest, TurnsInPlace)
{
    // The unit already faces 0, so the first rotation has nothing to do and only the second one, a
    // half turn to 4, moves the feet.
    AddPlan(kActionWait, 20, Field(1, 1), Field(1, 1), 0);
    AddPlan(kActionRotate, 20, Field(1, 1), Field(1, 1), 0);
    AddPlan(kActionRotate, 20, Field(1, 1), Field(1, 1), 4);
    Enter(0);
    Enter(1);
    EXPECT_EQ(planner->GetFootSteps().Count(), 2) << "a turn to the same direction makes no steps";
    Enter(2);
    const std::vector<FootStep*> steps = Steps();
    // The turn replaces the stance feet instead of adding to them. The rotation runs from 2000 to
    // 3000 ms, one foot landing halfway and the other at the end.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(RecordTime(*steps[0]), 2500);
    EXPECT_EQ(RecordTime(*steps[1]), 3000);
    EXPECT_EQ(steps[1]->unitDirection, 4);
    EXPECT_GT(Queue(0).GetRequestCount(), 0);
}

TEST_F(TactHumanoidTest, EquipPlaysTwoHalves)
{
    AddPlan(kActionWait, 20, Field(1, 1), Field(1, 1), 4);
    // 12 ticks are 600 ms, starting after the 1000 ms wait, so the two halves meet at 1300.
    CAtomicPlan& equip = AddPlan(kActionEquip, 12, Field(1, 1), Field(1, 1), 4);
    equip.param = EquipParamOf(1);
    Enter(0);
    Enter(1);
    CAnimQueue& upper = Queue(1);
    ASSERT_GE(upper.GetRequestCount(), 2);
    // The queue hands out a base type, so the cast both gives access to the blend times and checks
    // the kind of request.
    const auto* first = dynamic_cast<const CAnimRequest*>(upper.GetRequest(0));
    const auto* second = dynamic_cast<const CAnimRequest*>(upper.GetRequest(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->startTime, 1000u);
    EXPECT_EQ(first->endTime, 1300u);
    // The first half blends in from the pose before it and the second half blends back out, each
    // over 150 ms. The 100 ms between them only joins the halves.
    EXPECT_EQ(first->blendToPrev, 150u);
    EXPECT_EQ(second->startTime, 1300u);
    EXPECT_EQ(second->endTime, 1600u);
    EXPECT_EQ(second->blendToPrev, 100u);
    EXPECT_EQ(second->blendToNext, 150u);
}

// Requests of a queue as (start, end, blend-in, blend-out) from `from` on.
std::vector<std::array<uint32_t, 4>> RequestsFrom(CAnimQueue& queue, uint32_t from)
{
    std::vector<std::array<uint32_t, 4>> out;
    for (int i = 0; i < queue.GetRequestCount(); ++i) {
        const auto* request = dynamic_cast<const CAnimRequest*>(queue.GetRequest(i));
        // Requests of other kinds, and those that began earlier, such as what the opening wait
        // queued, are left out so that a case lists only what the pick-up added.
        if (request && request->startTime >= from)
            out.push_back({request->startTime, request->endTime, request->blendToPrev, request->blendToNext});
    }
    return out;
}

TEST_F(TactHumanoidTest, PickingUpFollowsRaceAndStance)
{
    using Requests = std::vector<std::array<uint32_t, 4>>;
    struct Case {
        const char* what;
        int raceKind, stand;
        Requests legs, upper;
    };
    // Bending takes both queues, and there the upper body blends in over 299 ms, one less than its
    // 300 ms half. Kneeling and the feral race leave the legs alone. The kneeling case also ends
    // with a request of no length at 1600, which belongs to the expected list.
    const Case cases[] = {
        {"a standing human bends with the whole body",
         kRaceHuman,
         0,
         {{1000, 1300, 0, 0}, {1300, 1600, 0, 0}},
         {{1000, 1300, 299, 0}, {1300, 1600, 299, 0}}},
        {"a kneeling human picks up with the upper body",
         kRaceHuman,
         1,
         {},
         {{1000, 1300, 150, 0}, {1300, 1600, 100, 100}, {1600, 1600, 0, 0}}},
        {"a beast-like race goes down the same way standing",
         kRaceFeral,
         0,
         {},
         {{1000, 1300, 150, 0}, {1300, 1600, 150, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once per test, not per case, so the world is taken down and built again by
        // hand. Otherwise plan steps and requests of the last case would remain.
        TearDown();
        SetUp();
        // The race kind has to be set after SetUp and before the first step is entered, because
        // the planner chooses the animation on entering.
        data->race.list[unittest::kHuman].raceKind = c.raceKind;
        AddPlan(kActionWait, 20, Field(1, 1), Field(1, 1), 4, 1, c.stand);
        CAtomicPlan& pick = AddPlan(kActionEquip, 12, Field(1, 1), Field(1, 1), 4, 1, c.stand);
        pick.param = EquipParamOf(0);
        Enter(0);
        Enter(1);
        EXPECT_EQ(RequestsFrom(Queue(0), 1000), c.legs);
        EXPECT_EQ(RequestsFrom(Queue(1), 1000), c.upper);
    }
}

TEST_F(TactHumanoidTest, ReCentringStandsTheUnitOnItsFieldAfresh)
{
    // Two moves of 500 ms, so the re-centring, plan step 2, begins at 1000 ms.
    AddMoves(Field(1, 1), 1, 0, 2, 6, 1, 10);
    AddPlan(kPlanRecentre, 4, Field(3, 1), Field(3, 1), 6);
    for (int i = 0; i < 3; ++i) Enter(i);
    const std::vector<FootStep*> steps = Steps();
    ASSERT_EQ(steps.size(), 2u);
    jrx::SVec3 centre;
    unit->GetAtomicPlanFieldPosition(*unit->planner->plan.GetAt(2), centre);
    for (const FootStep* step : steps) {
        // Both feet end at the moment the step starts and count as already processed: they are set
        // down at once, with no animation leading there.
        EXPECT_EQ(step->endTime, 1000u);
        EXPECT_TRUE(step->processed);
        EXPECT_LT(std::hypot(step->unitPosition.x - centre.x, step->unitPosition.y - centre.y), 1.0f);
    }
    // The order of the two feet is fixed as well, with leg 1 first.
    EXPECT_EQ(HumanoidAnimSubject::LegOf(*steps[0]), 1);
    EXPECT_EQ(Queue(0).GetRequestCount(), 0) << "the rest pose has no folder to play";
    EXPECT_EQ(Queue(1).GetRequestCount(), 0);
}

TEST_F(TactHumanoidTest, WeaponsAimOnTheUpperBody)
{
    ArmUnit();
    AddPlan(kActionWait, 20, Field(1, 1), Field(1, 1), 4);
    // 100 ticks are 5000 ms, more than the planner will spend on raising a weapon, so the limit of
    // 3000 ms applies.
    CAtomicPlan& aim = AddPlan(kActionAim, 100, Field(1, 1), Field(1, 1), 4);
    aim.param = std::make_unique<CAttackParam>(unit.get(), jrx::SVec3{90.0f, 900.0f, 100.0f});
    AddPlan(kActionDeploy, 1, Field(1, 1), Field(1, 1), 4);
    Enter(0);
    Enter(1);
    CAnimQueue& upper = Queue(1);
    ASSERT_GE(upper.GetRequestCount(), 1);
    const auto* request = dynamic_cast<const CAnimRequest*>(upper.GetLast());
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->startTime, 1000u);
    EXPECT_EQ(request->endTime, 4000u) << "a 5000 ms aim is played over 3000 ms";
    // 750 is a quarter of the 3000 ms that are played, not of the 5000 planned.
    EXPECT_EQ(request->blendToPrev, 750u);
    EXPECT_TRUE(planner->GetPlanInfo().lastFTE);
    // Counted again just before the one-tick deploy, which lasts 50 ms and must add nothing.
    const int before = upper.GetRequestCount();
    Enter(2);
    EXPECT_EQ(Queue(1).GetRequestCount(), before) << "nothing is raised in one tick";
}

TEST(AttackChoiceTest, TheFireModeChoosesTheAnimation)
{
    using A = EAttackAnimation;
    struct Case {
        int modeKind, shotKind, recordKind;
        bool selfAmmo, saw, atSelf;
        A expected;
    };
    // The same facts mean different things by mode. For a ranged area attack self-ammo gives a
    // throw and record kind 7 a shot; for a plain ranged attack it is the other way round. Some
    // shot kinds come before other facts: 6 places the item even with record kind 7, and 4 aimed
    // at oneself is used on the target even with a saw. Shot kind 3 of an area attack depends on
    // whether the unit aims at itself.
    const Case cases[] = {
        {kAttackNotLoaded, 1, 0, false, false, false, A::kNone},
        {kAttackRangedArea, 1, 0, true, false, false, A::kThrow},
        {kAttackRangedArea, 1, 7, false, false, false, A::kShot},
        {kAttackCloseCombat, 2, 0, false, false, false, A::kUseOnTarget},
        {kAttackCloseCombat, 4, 0, false, true, true, A::kUseOnTarget},
        {kAttackCloseCombat, 1, 0, false, false, false, A::kMelee},
        {kAttackCloseCombat, 1, 0, false, true, false, A::kMeleeSaw},
        {kAttackRanged, 6, 7, false, false, false, A::kPlace},
        {kAttackArea, 3, 0, false, false, true, A::kUseOnTarget},
        {kAttackArea, 3, 0, false, false, false, A::kShot},
        {kAttackRanged, 1, 7, false, false, false, A::kThrow},
        {kAttackRanged, 1, 0, true, false, false, A::kShot},
    };
    for (const Case& c : cases) {
        SAttackFacts facts;
        facts.modeKind = c.modeKind;
        facts.shotKind = c.shotKind;
        facts.modeRecordKind = c.recordKind;
        facts.selfAmmo = c.selfAmmo;
        facts.saw = c.saw;
        facts.aimedAtSelf = c.atSelf;
        EXPECT_EQ(ChooseAttackAnimation(facts), c.expected)
            << c.modeKind << " " << c.shotKind << " " << c.recordKind << " " << c.atSelf;
    }
}

// The weapon's current mode is changed in its template between plan steps;
// each attack is told apart by the blends of its upper-body request.
TEST_F(TactHumanoidTest, AttacksPlayWhatTheFireModeAsks)
{
    // The mode is held by reference into the shared template, so changes made between plan steps
    // are seen by the unit armed from it.
    SubItemTemplate& pistol = data->itemTemplate.list[itemtest::kPistol];
    SubWAM& mode = pistol.weapon->ListOfWeaponAmmo[0].ListOfWAM[0];
    SubDmgtype& heal = itemtest::AddRecord(data->dmgtype.list, "Heal");
    heal.kind = 8;
    ArmUnit();
    AddPlan(kActionWait, 20, Field(1, 1), Field(1, 1), 4);
    // Four attacks of 600 ms follow the wait, starting at 1000, 1600, 2200 and 2800 ms. All are
    // aimed at the unit itself.
    for (int i = 0; i < 4; ++i) {
        CAtomicPlan& attack = AddPlan(kActionItemUse, 12, Field(1, 1), Field(1, 1), 4);
        attack.param = std::make_unique<CAttackParam>(unit.get(), unit.get(), -1, -1);
    }
    // Finds an upper-body request that covers exactly one attack, from its start to 600 ms later.
    // Shorter or longer requests at the same time do not count, and null means there is none.
    const auto requestAt = [&](uint32_t start) -> const CAnimRequest* {
        CAnimQueue& upper = Queue(1);
        for (int i = 0; i < upper.GetRequestCount(); ++i) {
            const auto* request = dynamic_cast<const CAnimRequest*>(upper.GetRequest(i));
            if (request && request->startTime == start && request->endTime == start + 600) return request;
        }
        return nullptr;
    };
    struct Case {
        const char* what;
        int attackKind, damageType, recordKind;
        uint32_t blendIn, blendOut;
    };
    // The three pairs of blends differ (150/0, 75/0, 150/150), which is what lets the test
    // recognise the animation without knowing its name.
    const Case cases[] = {
        {"a healing tool used on the unit itself", kAttackCloseCombat, heal.index, 0, 150, 0},
        {"a plain close-combat blow", kAttackCloseCombat, -1, 0, 75, 0},
        {"a mode whose record is thrown", kAttackRanged, -1, 7, 150, 150},
    };
    Enter(0);
    for (int i = 0; i < 3; ++i) {
        // The mode must be changed before Enter, since the animation is chosen when the step is
        // entered. Doing it afterwards would test the mode of the previous case.
        mode.attackKind = cases[i].attackKind;
        mode.dmgtypeindex = cases[i].damageType;
        data->weaponmode.list[static_cast<size_t>(mode.weaponmodeindex)].kind = cases[i].recordKind;
        Enter(i + 1);
        const CAnimRequest* request = requestAt(1000u + 600u * static_cast<uint32_t>(i));
        ASSERT_NE(request, nullptr) << cases[i].what;
        EXPECT_EQ(request->blendToPrev, cases[i].blendIn) << cases[i].what;
        EXPECT_EQ(request->blendToNext, cases[i].blendOut) << cases[i].what;
    }

    // A tool on the unit itself is no weapon to raise.
    mode.attackKind = kAttackRanged;
    mode.dmgtypeindex = heal.index;
    // The fourth attack becomes a deploy but keeps its parameter, which still aims at the unit
    // itself. It would start at 1000 + 3 x 600 = 2800.
    CAtomicPlan& raise = *unit->planner->plan.GetAt(4);
    raise.action = kActionDeploy;
    Enter(4);
    EXPECT_EQ(requestAt(2800u), nullptr);
}

TEST_F(TactHumanoidTest, WithoutPhysicsTheUnitFallsAndGetsUpByAnimation)
{
    AddPlan(kActionWait, 20, Field(1, 1), Field(1, 1), 4);
    AddPlan(kActionDying, 20, Field(1, 1), Field(1, 1), 4);
    // Has to be set before the dying step is entered, as that is when the way of falling is
    // chosen.
    game.debugInfo.noPhysicsFalls = true;
    Enter(0);
    Enter(1);
    EXPECT_TRUE(planner->falling);
    EXPECT_EQ(unit->GetFallMng()->fallState, CUnitFallMng::kFalling);
    const std::vector<FootStep*> steps = Steps();
    ASSERT_EQ(steps.size(), 3u) << "the lying-down steps";
    // The -1 is returned if the step carries no type, so a missing parameter fails the check
    // instead of passing as variant 0.
    const int type = GetParamInt(steps[2]->params, kAnimParamType, -1);
    EXPECT_TRUE(type == 0 || type == 1) << type;
    EXPECT_TRUE(steps[2]->tiltComputed);

    // Entering the same step again must not lay the body down twice.
    const int before = planner->GetFootSteps().Count();
    Enter(1);
    EXPECT_EQ(planner->GetFootSteps().Count(), before) << "nothing more while falling";

    // Getting up from the animated fall: the pose, then two standing steps.
    AddPlan(kActionStandUp, 40, Field(1, 1), Field(1, 1), 4);
    Enter(2);
    EXPECT_FALSE(planner->falling);
    EXPECT_EQ(unit->GetFallMng()->fallState, CUnitFallMng::kGettingUp);
    const std::vector<FootStep*> up = Steps();
    // Getting up replaces the old feet. The step runs from 2000 to 4000 ms: the lying pose stands
    // at its start, one foot lands halfway and the other at the end.
    ASSERT_EQ(up.size(), 3u);
    EXPECT_EQ(RecordTime(*up[0]), 2000);
    EXPECT_EQ(RecordTime(*up[1]), 3000);
    EXPECT_EQ(RecordTime(*up[2]), 4000);
    EXPECT_TRUE(up[0]->tiltComputed);
}

// The battle marks the unit as falling when it plans the knock-down; the
// planner still plays it when the step comes.
TEST_F(TactHumanoidTest, AKnockDownPlannedByTheBattleIsPlayed)
{
    AddPlan(kActionWait, 1, Field(1, 1), Field(1, 1), 4);
    // With kTickNever the fall has no planned end, so only the fall handling can finish it.
    AddPlan(kActionFall, kTickNever, Field(1, 1), Field(1, 1), 4);
    // Set before the planner has seen the step. The planner must therefore look at its own falling
    // flag and not at this state to decide whether the fall is still to be played.
    unit->GetFallMng()->fallState = CUnitFallMng::kFalling;
    Enter(0);
    Enter(1);
    EXPECT_TRUE(planner->falling);
    EXPECT_EQ(unit->GetFallMng()->fallState, CUnitFallMng::kFalling);
    // Once physics has let the body go, the unit lies and may get up.
    planner->AfterPhysics(100000);
    EXPECT_FALSE(planner->falling);
    EXPECT_EQ(unit->GetFallMng()->fallState, CUnitFallMng::kLying);
}

// A body laid down where the fall handling finds no valid field under it
// (here it never learnt one) is refused at first, and gets up once it has
// lain refused for a second, rather than lying on for good.
TEST_F(TactHumanoidTest, ABodyLyingWhereTheFallHandlingRefusesItStillGetsUp)
{
    AddPlan(kActionWait, 1, Field(1, 1), Field(1, 1), 4);
    AddPlan(kActionFall, kTickNever, Field(1, 1), Field(1, 1), 4);
    unit->GetFallMng()->fallState = CUnitFallMng::kFalling;
    Enter(0);
    Enter(1);
    planner->AfterPhysics(100000);
    ASSERT_EQ(unit->GetFallMng()->fallState, CUnitFallMng::kLying);
    // Confirms the starting point: without a known valid field the refusal path is the one taken.
    ASSERT_EQ(unit->GetFallMng()->lastValidField.x, -1);

    struct SLook {
        int32_t tick;
        bool getsUp;
    };
    // 50 ms a tick: the first refusal at tick 100, a second later at 120.
    for (const SLook look : {SLook{100, false}, SLook{110, false}, SLook{119, false}, SLook{120, true}}) {
        // The tick sets the unit's animation time. The refusals begin at 100 x 50 = 5000 ms; at
        // tick 119 only 950 ms have passed, and at tick 120 exactly 1000, which is enough.
        game.gameTick = look.tick;
        // Reset for every look, so the 4 checked below shows that the direction is filled in even
        // when the answer is no.
        int direction = -1;
        EXPECT_EQ(planner->GetStandUpDirection(unit->GetAnimationTime(), direction), look.getsUp)
            << "at tick " << look.tick;
        EXPECT_EQ(direction, 4) << "the unit's own facing";
    }
    // Later refusals keep the time of the first one. If each of them moved it, the second would
    // never be over and the body would lie there for good.
    EXPECT_EQ(unit->GetFallMng()->firstInvalidPosTime, 5000);
}

// Physics falls are on, but the skeleton has no ragdoll body to simulate:
// the dying body falls by its animation instead of standing on.
TEST_F(TactHumanoidTest, ACollapseWithoutABodyToSimulateFallsByAnimation)
{
    AddPlan(kActionWait, 20, Field(1, 1), Field(1, 1), 4);
    AddPlan(kActionDying, 20, Field(1, 1), Field(1, 1), 4);
    // Physics falls are left switched on here, so the missing ragdoll alone must lead to the
    // animated fall.
    ASSERT_FALSE(unit->GetSubject()->AllowsPhysics());
    Enter(0);
    Enter(1);
    EXPECT_TRUE(planner->falling);
    EXPECT_EQ(unit->GetFallMng()->fallState, CUnitFallMng::kFalling);
    EXPECT_EQ(Steps().size(), 3u) << "the lying-down steps";
}

TEST_F(TactHumanoidTest, TheStandUpPoseMatchesTheBody)
{
    CAnimType* standUp = subject->GetSlot(HumanoidAnimSubject::kStandUp);
    ASSERT_NE(standUp, nullptr);
    const PoseMatcher matcher(*subject, "Bip01", "Bip01 R Finger0", "Bip01 L Hand");
    ASSERT_TRUE(matcher.IsValid());
    // Not every choice of three bones gives a usable matcher, so callers have to ask IsValid
    // before matching.
    EXPECT_FALSE(PoseMatcher(*subject, "Bip01 Pelvis", "Bip01 Spine1", "Bip01 Spine2").IsValid());
    // Type 1 comes first, so a matcher that simply answered 0 would fail at once.
    for (int type : {1, 0}) {
        AnimParams params;
        SetParamInt(params, kAnimParamType, type);
        // Clears the pose of the previous pass, which would otherwise blend into the new one and
        // spoil the distance.
        subject->GetHumanoid()->ClearAll();
        subject->PlayUpperBody(standUp, params, 0, 1000, 0, 0);
        SAnimRequestDesc desc;
        desc.animType = standUp;
        desc.params = params;
        desc.length = 1000;
        // The same pose goes to queue 0 as well as to the upper body, because the bones compared
        // belong to the whole figure.
        subject->GetHumanoid()->AddRequest(0, desc, false, false);
        subject->SetTime(1, true);
        // Both start at -1, so the zeros expected below can only come from Match.
        float distance = -1.0f;
        int32_t offset = -1;
        EXPECT_EQ(matcher.Match(*subject, standUp, distance, offset), type);
        EXPECT_NEAR(distance, 0.0f, 0.5f);
        EXPECT_EQ(offset, 0);
    }
}

TEST_F(TactHumanoidTest, SavedPlannersLoadWithTheirSteps)
{
    AddMoves(Field(0, 0), 1, 0, 4, 6, 1, 20);
    Enter(0);
    // Stopping at 1200 ms in the middle of the walk leaves the queue with played steps as well as
    // coming ones to save.
    Run(0, 1200, 50);
    std::string text;
    ASSERT_EQ(db::SaveRecordText(*planner, text, jrx::kMDSGroup), 0);
    TactHumanoidAnimPlanner loaded(subject, unit.get());
    ASSERT_EQ(db::LoadRecordText(loaded, text, jrx::kMDSGroup), 0);
    ASSERT_EQ(loaded.GetFootSteps().Count(), planner->GetFootSteps().Count());
    for (int i = 0; i < loaded.GetFootSteps().Count(); ++i) {
        const FootStep& a = *planner->GetFootSteps().At(i);
        const FootStep& b = *loaded.GetFootSteps().At(i);
        // Animations are saved by name and looked up again on loading. Both planners share a
        // subject, so the pointers themselves must be equal.
        EXPECT_EQ(a.animType, b.animType) << i;
        EXPECT_EQ(RecordTime(a), RecordTime(b));
        EXPECT_EQ(a.length, b.length);
        EXPECT_EQ(HumanoidAnimSubject::LegOf(a), HumanoidAnimSubject::LegOf(b));
        EXPECT_FLOAT_EQ(a.relativePosition, b.relativePosition);
        EXPECT_TRUE(a.field == b.field);
        ExpectNear(a.plantedPosition, b.plantedPosition, "planted");
    }
    EXPECT_EQ(loaded.GetSegment().Count(), planner->GetSegment().Count());
    EXPECT_EQ(loaded.GetPlanInfo().movePTP, planner->GetPlanInfo().movePTP);
    EXPECT_EQ(loaded.currentLeg, planner->currentLeg);

    // A leg outside 0 and 1 loads as 0; an unknown animation name plays nothing.
    std::string damaged = text;
    const size_t leg = damaged.find("currentLeg INT ");
    ASSERT_NE(leg, std::string::npos);
    // The replaced length fits any one-digit leg, so it does not matter which leg the walk stopped
    // on.
    damaged.replace(leg, std::string("currentLeg INT 1").size(), "currentLeg INT 7");
    const size_t name = damaged.find("aT STR \"Move");
    ASSERT_NE(name, std::string::npos);
    // Only the first name is damaged and the rest of it stays in place, which is why exactly one
    // step ends up without an animation. The load still succeeds.
    damaged.replace(name, std::string("aT STR \"Move").size(), "aT STR \"Nowhere");
    TactHumanoidAnimPlanner again(subject, unit.get());
    ASSERT_EQ(db::LoadRecordText(again, damaged, jrx::kMDSGroup), 0);
    EXPECT_EQ(again.currentLeg, 0);
    int without = 0;
    for (int i = 0; i < again.GetFootSteps().Count(); ++i) without += again.GetFootSteps().At(i)->animType == nullptr;
    EXPECT_EQ(without, 1);
}

// A placed unit's record carries its body's state: a unit loaded from it
// and given its model again plays what the saved one played. The game
// runs without engine skeletons, so the loaded body has none either.
TEST_F(TactHumanoidTest, ALoadedUnitTakesBackItsSavedBody)
{
    AddMoves(Field(0, 0), 1, 0, 4, 6, 1, 20);
    Enter(0);
    Run(0, 700, 50);
    std::string text;
    ASSERT_EQ(db::SaveRecordText(*unit, text, jrx::kMDSGroup), 0);
    ASSERT_NE(text.find("END_OF_HUMANOID"), std::string::npos) << text;
    const CSubject& saved = *subject->GetSkeletalSubject();
    // With no skeleton manager the loaded body is built without an engine skeleton.
    g_animSkeletonManager = nullptr;
    TactUnit loaded;
    const int read = db::LoadRecordText(loaded, text, jrx::kMDSGroup);
    if (read == 0) loaded.PostLoad(record.get());
    // The global is put back before any ASSERT, because a failing ASSERT leaves the test at once
    // and the tests after it would run without skeletons.
    g_animSkeletonManager = &skeletons;
    ASSERT_EQ(read, 0);
    ASSERT_NE(loaded.GetSubject(), nullptr);
    const CSubject& body = *loaded.GetSubject()->GetSkeletalSubject();
    EXPECT_EQ(body.lastAssemblyTime, saved.lastAssemblyTime) << "the body was not read";
    ASSERT_EQ(body.GetQueueCount(), saved.GetQueueCount());
    for (int i = 0; i < saved.GetQueueCount(); ++i)
        EXPECT_EQ(body.GetQueue(i)->GetRequestCount(), saved.GetQueue(i)->GetRequestCount()) << "queue " << i;
    // Without this check two empty bodies would pass as equal.
    EXPECT_GT(saved.GetQueue(0)->GetRequestCount(), 0);
}

TEST_F(TactHumanoidTest, ALoadedPlannerStartsFromItsResetAndNamesNoStepAfterSaving)
{
    AddMoves(Field(0, 0), 1, 0, 4, 6, 1, 20);
    Enter(0);
    Run(0, 1200, 50);
    ASSERT_GT(planner->GetFootSteps().Count(), 0);
    TactHumanoidAnimPlanner empty(subject, unit.get());
    // A value unlike the 2 set further down, so the text can be searched for it and the two
    // sources of the style stay apart.
    empty.GetSegment().moveStyle = 3;
    std::string text;
    ASSERT_EQ(db::SaveRecordText(empty, text, jrx::kMDSGroup), 0);
    // The exact text, with its indentation and line ends, is part of the format: an empty queue is
    // still written, with a count of 0.
    EXPECT_NE(text.find("  footStepQueue FootStepQueue RECORD\r\n    footSteps PARRAY 0\r\n    END_OF_footSteps\r\n"),
              std::string::npos);

    std::string full;
    ASSERT_EQ(db::SaveRecordText(*planner, full, jrx::kMDSGroup), 0);
    // The names exist only for the text. They are filled in for the save and emptied after it,
    // while the saved text keeps them.
    for (int i = 0; i < planner->GetFootSteps().Count(); ++i)
        EXPECT_EQ(planner->GetFootSteps().At(i)->animTypeName.GetLength(), 0) << "names emptied after saving";
    EXPECT_NE(full.find("aT STR \"Move"), std::string::npos);

    // An empty queue loads over a full one; a save without moveStyle keeps
    // the segment's, which the reset leaves alone.
    const size_t style = text.find("    moveStyle INT 3\r\n");
    ASSERT_NE(style, std::string::npos);
    // Removes the whole line with its line end, so the rest of the record stays readable.
    text.erase(style, std::string("    moveStyle INT 3\r\n").size());
    planner->GetSegment().moveStyle = 2;
    // Loads into the planner that still has its steps, so an empty queue and segment show that the
    // load resets first.
    ASSERT_EQ(db::LoadRecordText(*planner, text, jrx::kMDSGroup), 0);
    EXPECT_EQ(planner->GetFootSteps().Count(), 0);
    EXPECT_EQ(planner->GetSegment().moveStyle, 2);
    EXPECT_EQ(planner->GetSegment().Count(), 0);
    EXPECT_EQ(planner->GetPlanInfo().lastPN, -1);
}

TEST_F(TactHumanoidTest, StepsLoadedBeforeTheBodyIsBoundKeepTheirAnimations)
{
    // A battle load reads the planner before the unit's body exists; the
    // steps find their animations once the body is bound.
    AddMoves(Field(0, 0), 1, 0, 4, 6, 1, 20);
    Enter(0);
    Run(0, 1200, 50);
    ASSERT_GT(planner->GetFootSteps().Count(), 0);
    std::string text;
    ASSERT_EQ(db::SaveRecordText(*planner, text, jrx::kMDSGroup), 0);
    // With neither subject nor unit there is nothing to look animations up in, so the steps keep
    // their names for later.
    TactHumanoidAnimPlanner loaded(nullptr, nullptr);
    ASSERT_EQ(db::LoadRecordText(loaded, text, jrx::kMDSGroup), 0);
    // Turns the kept names into animations of this subject and then empties them, so afterwards a
    // step holds the pointer alone.
    loaded.Rebind(subject, unit.get());
    ASSERT_EQ(loaded.GetFootSteps().Count(), planner->GetFootSteps().Count());
    for (int i = 0; i < planner->GetFootSteps().Count(); ++i) {
        // Makes sure the comparison that follows is not between two null pointers.
        ASSERT_NE(planner->GetFootSteps().At(i)->animType, nullptr) << "step " << i;
        EXPECT_EQ(loaded.GetFootSteps().At(i)->animType, planner->GetFootSteps().At(i)->animType) << "step " << i;
        EXPECT_EQ(loaded.GetFootSteps().At(i)->animTypeName.GetLength(), 0) << "step " << i;
    }
}

// A humanoid walks ten fields, kneels and fires: the feet stay beside the
// path and no step lands before the one ahead of it.
TEST_F(TactHumanoidTest, WalkKneelAndFire)
{
    ArmUnit();
    // The ground rises by 0.1 for each unit of x, so a foot planted at the height of the path's
    // start would soon be seen in the z check.
    ShapeGround([](float x, float) { return x * 0.1f; });
    // Ten fields of 800 ms end at 8000 ms, kneeling at 9000, the shot at 10000 and the wait at
    // 12000, where the loop stops.
    AddMoves(Field(0, 2), 1, 0, 10, 6, 1, 16);
    AddPlan(kActionStandToKneel, 20, Field(10, 2), Field(10, 2), 6, 1, 1);
    CAtomicPlan& fire = AddPlan(kActionItemUse, 20, Field(10, 2), Field(10, 2), 6, 1, 1);
    fire.param = std::make_unique<CAttackParam>(unit.get(), jrx::SVec3{2000.0f, 150.0f, 100.0f});
    AddPlan(kActionWait, 40, Field(10, 2), Field(10, 2), 6, 1, 1);
    Enter(0);
    int32_t lastTime = -1;
    int checked = 0;
    for (int32_t t = 0; t <= 12000; t += 50) {
        // Runs a single frame at a time, so the checks see every state of the queue and not only
        // the last.
        Run(t, t, 50);
        for (const FootStep* step : Steps()) {
            // Only steps handed to the animation are compared with the path and the ground; coming
            // ones are skipped.
            if (!step->processed) continue;
            // A "2x2" unit stands on the corner south-east of its field's centre.
            const float pathY = 2.0f * FieldMng::kCellSize;
            EXPECT_NEAR(step->plantedPosition.y, pathY, 30.0f) << RecordTime(*step);
            // A planted foot rests 5 units above the ground, so at x = 500 it is expected at z =
            // 55, give or take 3.
            EXPECT_NEAR(step->plantedPosition.z, step->plantedPosition.x * 0.1f + 5.0f, 3.0f) << RecordTime(*step);
            ++checked;
        }
        const std::vector<FootStep*> steps = Steps();
        // Order is required between standing steps only, since a change of stance may queue a step
        // with an earlier time behind a later one.
        for (size_t i = 1; i < steps.size(); ++i)
            if (steps[i]->stance == 0 && steps[i - 1]->stance == 0) {
                EXPECT_GE(RecordTime(*steps[i]), RecordTime(*steps[i - 1]));
            }
        if (!steps.empty()) {
            // Planning anew may add steps but must not shorten the queue in time: from one frame
            // to the next the last step never moves back.
            EXPECT_GE(RecordTime(*steps.back()), lastTime);
            lastTime = RecordTime(*steps.back());
        }
    }
    // Guards against a run in which no step was processed and the checks above never ran. The same
    // step counts once for each frame it stays in the queue.
    EXPECT_GT(checked, 20);
    const FootStep& last = *planner->GetFootSteps().Last();
    EXPECT_EQ(last.stance, 1) << "kneeling at the end";
    EXPECT_GT(Queue(1).GetRequestCount(), 0) << "the shot on the upper body";
}

}  // namespace
}  // namespace animtest
