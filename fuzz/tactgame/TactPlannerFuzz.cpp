// Tactical planners loaded from damaged saved records: a humanoid and a
// non-humanoid planner get their saved fields and queues from the input
// (times, lengths, legs, kinds, flags, positions, segment parts; NaN and
// huge values included), go through the save writer and reader, run the
// after-load lookups, and then follow a plan of 50 steps drawn from the
// input with Notify and Update.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "TactGameLib/animation/PlanTime.h"
#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"
#include "TactGameLib/animation/TactNonHumanoidAnimPlanner.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/animation/UnitModel.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/EquipParam.h"
#include "TactGameLib/units/FallParam.h"
#include "fuzz/units/AnimFuzzWorld.h"

namespace {

constexpr int kMaxRecords = 12;
constexpr int kMaxParts = 8;
constexpr int kGridSide = 20;
constexpr TTick kLongestStep = 60;
constexpr int kPlanSteps = 50;
constexpr int kUpdatesPerStep = 4;
constexpr int32_t kActions[] = {kActionWait,         kActionDying,
                                kActionMove,         kActionMove,
                                kActionMove,         kActionRotate,
                                kActionEquip,        kActionMoveEnd,
                                kActionReserved10,   kActionUseDoor,
                                kActionFall,         kActionStandUp,
                                kActionStandToKneel, kActionKneelToStand,
                                kActionKneelToProne, kActionProneToKneel,
                                kActionDeploy,       kActionUndeploy,
                                kActionAim,          kActionItemUse,
                                kPlanRecentre,       1};

float Value(FuzzedDataProvider& in) { return in.ConsumeFloatingPoint<float>(); }
jrx::SVec3 Vec(FuzzedDataProvider& in) { return {Value(in), Value(in), Value(in)}; }
int Small(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange<int>(-2, 9); }

// A parameter of the class `action` carries, or none.
std::unique_ptr<CActionParam> FuzzedParam(FuzzedDataProvider& in, int action)
{
    if (!in.ConsumeBool()) return nullptr;
    if (action == kActionEquip) {
        auto equip = std::make_unique<CEquipParam>();
        equip->transaction.transactions.resize(static_cast<size_t>(in.ConsumeIntegralInRange<int>(0, 3)));
        equip->transaction.animType = Small(in);
        return equip;
    }
    if (action == kActionFall) {
        auto fall = std::make_unique<CFallParam>();
        fall->hitBoneId = Small(in);
        fall->sourceOfImpulse = Vec(in);
        fall->strengthOfImpulse = Value(in);
        return fall;
    }
    if (in.ConsumeBool()) return std::make_unique<CAttackParam>(nullptr, Vec(in));
    return std::make_unique<CAttackParam>(nullptr);
}
SFieldId FieldOf(FuzzedDataProvider& in)
{
    return {in.ConsumeIntegralInRange<int>(-1, 20), in.ConsumeIntegralInRange<int>(-1, 20),
            in.ConsumeIntegralInRange<int>(-1, 1)};
}

void FillStep(FuzzedDataProvider& in, const HumanoidAnimSubject& subject, FootStepQueue& queue)
{
    std::unique_ptr<FootStep> step = subject.NewFootStep(
        subject.GetSlot(in.ConsumeIntegralInRange<int>(0, HumanoidAnimSubject::kSlotCount + 1)), Vec(in), Small(in),
        in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>(), Value(in), Small(in), Small(in), Small(in));
    step->plantedPosition = Vec(in);
    step->relativePosition = Value(in);
    step->timeFactor = Value(in);
    step->field = FieldOf(in);
    step->materialIndex = Small(in);
    const uint8_t flags = in.ConsumeIntegral<uint8_t>();
    step->processed = flags & 1;
    step->heightComputed = flags & 2;
    step->changed = flags & 4;
    step->tiltComputed = flags & 8;
    step->playSound = flags & 16;
    queue.Add(std::move(step));
}

void FillPos(FuzzedDataProvider& in, AnimPosQueue& queue, const NonHumanoidAnimSubject& subject)
{
    auto pos = std::make_unique<AnimPos>();
    pos->animType =
        subject.GetFolder(static_cast<NonHumanoidAnimSubject::EFolder>(in.ConsumeIntegralInRange<int>(0, 11)));
    pos->time = in.ConsumeIntegral<int32_t>();
    pos->length = in.ConsumeIntegral<int32_t>();
    pos->unitPosition = Vec(in);
    pos->unitDirection = Small(in);
    pos->field = FieldOf(in);
    pos->processed = in.ConsumeBool();
    pos->playSound = in.ConsumeBool();
    queue.Add(std::move(pos));
}

void FillSegment(FuzzedDataProvider& in, MoveSegment& segment)
{
    const int parts = in.ConsumeIntegralInRange<int>(0, kMaxParts);
    for (int i = 0; i < parts; ++i) {
        SegPart part;
        part.field = FieldOf(in);
        part.pos = Vec(in);
        part.time = in.ConsumeIntegral<int32_t>();
        part.mS = Small(in);
        part.pN = in.ConsumeIntegralInRange<int>(-2, 60);
        segment.Append(part);
    }
    segment.startPlan = in.ConsumeIntegralInRange<int>(-2, 60);
    segment.endPlan = in.ConsumeIntegralInRange<int>(-2, 60);
    segment.direction = Small(in);
}

void FillInfo(FuzzedDataProvider& in, AnimPlanInfo& info)
{
    info.lastPA = in.PickValueInArray(kActions);
    info.movePTP = in.ConsumeIntegralInRange<int>(-2, 60);
    info.lastPN = in.ConsumeIntegralInRange<int>(-2, 60);
    info.movePTS = in.ConsumeBool();
    info.movePFS = in.ConsumeBool();
    info.lastDir = Small(in);
    info.lastFT = Vec(in);
    info.lastFTE = in.ConsumeBool();
}

void FillPlan(FuzzedDataProvider& in, TactUnit& unit)
{
    UnitPlan& plans = unit.planner->plan;
    plans.Clear();
    TTick tick = 0;
    SFieldId at = FieldOf(in);
    for (int i = 0; i < kPlanSteps; ++i) {
        CAtomicPlan plan;
        plan.headAction = false;
        plan.shapeId = plan.prevShapeId = 0;
        plan.action = in.PickValueInArray(kActions);
        plan.timeStart = tick;
        plan.timeLength = in.ConsumeBool() ? in.ConsumeIntegralInRange<TTick>(0, kLongestStep) : kTickNever;
        if (plan.timeLength == kTickNever && i + 1 < kPlanSteps) plan.timeLength = 1;
        plan.field = at;
        if (plan.action == kActionMove)
            at = {at.x + in.ConsumeIntegralInRange<int>(-1, 1), at.y + in.ConsumeIntegralInRange<int>(-1, 1),
                  at.posInList};
        plan.targetField = at;
        plan.stance.dir = Small(in);
        plan.stance.move = in.PickValueInArray({1, 2, 4, 0});
        plan.stance.stand = in.ConsumeIntegralInRange<int>(0, 2);
        plan.stance.moveStyle = in.PickValueInArray({0, 2, 4, 6, 1});
        plan.stance.attack = in.ConsumeBool();
        plan.prevStance = plans.IsEmpty() ? plan.stance : plans.Last()->stance;
        plan.param = FuzzedParam(in, plan.action);
        tick = plan.GetTimeEnd();
        plans.Append(std::move(plan));
    }
    unit.planner->current = {};
}

// Through the save writer and reader into `loaded`, as a shared battle brings it.
template <typename Planner>
void SaveAndLoad(Planner& planner, Planner& loaded)
{
    std::string text;
    db::SaveRecordText(planner, text, jrx::kMDSGroup);
    db::LoadRecordText(loaded, text, jrx::kMDSGroup);
}

void Follow(FuzzedDataProvider& in, TactUnit& unit, AnimSubject& subject)
{
    const TactGame& game = *TactGame::GetTactGame();
    for (int i = 0; i < kPlanSteps; ++i) {
        const CAtomicPlan& plan = *unit.planner->GetPlan(i);
        unit.planner->NotifyStepBegin(i);
        const int32_t start = PlanTicksToMs(plan.timeStart, game.baseTickLength);
        const TTick ticks = std::min(plan.timeLength, kLongestStep);
        const int32_t length = PlanTicksToMs(ticks, game.baseTickLength);
        for (int u = 0; u < kUpdatesPerStep; ++u) {
            unit.planner->current.tick = plan.timeStart + ticks * static_cast<TTick>(u) / kUpdatesPerStep;
            subject.SetTime(start + length * u / kUpdatesPerStep, in.ConsumeBool());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SAnimFuzzWorld world(animtest::TactHumanoidFolders(),
                                {animtest::Still("Stance/"), animtest::Still("Move/"), animtest::Still("Turn/"),
                                 animtest::Still("FireAim/"), animtest::Still("Idle/"), animtest::Still("StandUp/")},
                                false);
    FuzzedDataProvider in(data, size);
    HumanoidAnimSubject::strideRandom.Seed(1);
    TactGame game;
    game.CreateManagers(0);
    // A ramp of 20 x 20 fields, each column with a second floor above.
    FieldMng& grid = *game.GetFieldMng();
    maptest::BuildFlat(grid, kGridSide, kGridSide, [](int x, int) { return static_cast<float>(x) * 10.0f; });
    for (int x = 0; x < kGridSide; ++x)
        for (int y = 0; y < kGridSide; ++y) grid.AddCell(maptest::MakeCell(x, y, 300.0f));
    grid.CompactColumns();
    maptest::LinkLowestCells(grid);
    game.baseTickLength = in.PickValueInArray({50.0f, 33.333f, 100.0f, 1.0f});
    game.debugInfo.noPhysicsFalls = in.ConsumeBool();
    // Each unit's model takes a fresh subject of the world's records.
    TactUnit man(0, world.manUnit.get(), "man", -1);
    man.placed = true;
    man.GetModel()->SetSubject(std::make_unique<HumanoidAnimSubject>(world.manUnit.get(), nullptr, nullptr));
    auto* humanoid = static_cast<HumanoidAnimSubject*>(man.GetSubject());
    TactUnit beast(1, world.beastUnit.get(), "beast", -1);
    beast.placed = true;
    beast.GetModel()->SetSubject(std::make_unique<NonHumanoidAnimSubject>(world.beastUnit.get(), nullptr, nullptr));
    auto* beastBody = static_cast<NonHumanoidAnimSubject*>(beast.GetSubject());
    {
        TactHumanoidAnimPlanner planner(humanoid, &man);
        TactHumanoidAnimPlanner loaded(humanoid, &man);
        const int steps = in.ConsumeIntegralInRange<int>(0, kMaxRecords);
        for (int i = 0; i < steps; ++i) FillStep(in, *humanoid, planner.GetFootSteps());
        FillInfo(in, planner.GetPlanInfo());
        FillSegment(in, planner.GetSegment());
        planner.currentLeg = Small(in);
        planner.falling = in.ConsumeBool();
        SaveAndLoad(planner, loaded);
        FillPlan(in, man);
        humanoid->SetDriver(&loaded, true);
        Follow(in, man, *humanoid);
        humanoid->SetDriver(nullptr, true);
    }
    {
        TactNonHumanoidAnimPlanner planner(beastBody, &beast);
        TactNonHumanoidAnimPlanner loaded(beastBody, &beast);
        const int poses = in.ConsumeIntegralInRange<int>(0, kMaxRecords);
        for (int i = 0; i < poses; ++i) FillPos(in, planner.GetAnimPoses(), *beastBody);
        FillInfo(in, planner.GetPlanInfo());
        FillSegment(in, planner.GetSegment());
        planner.currentLeg = Small(in);
        SaveAndLoad(planner, loaded);
        FillPlan(in, beast);
        beastBody->SetDriver(&loaded, true);
        Follow(in, beast, *beastBody);
        beastBody->SetDriver(nullptr, true);
    }
    humanoid->TrimAllQueues(0);
    beastBody->TrimAllQueues(0);
    game.Suspend();
    return 0;
}
