// Builds foot steps from the input (positions, times, lengths, legs, kinds,
// rotations; NaN and huge values included), as saved planner records would
// bring them, feeds them to the request operations of a humanoid and a
// non-humanoid subject and assembles the pose at times the input picks.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/NonHumanoidAnimSubject.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "fuzz/units/AnimFuzzWorld.h"

namespace {

// The steps form a pool that the operations of one input share; kOperations caps how many
// operations run on it.
constexpr int kSteps = 6;
constexpr int kOperations = 24;

float Value(FuzzedDataProvider& in) { return in.ConsumeFloatingPoint<float>(); }

jrx::SVec3 Vec(FuzzedDataProvider& in) { return {Value(in), Value(in), Value(in)}; }

jrx::SQuat Quat(FuzzedDataProvider& in) { return {Value(in), Value(in), Value(in), Value(in)}; }

int Small(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange<int>(-2, 9); }

// If the input runs out here, the provider returns the lower end of each range, so the remaining
// steps are still filled: slot 0, and -2 for the small numbers.
FootStep Step(FuzzedDataProvider& in, const HumanoidAnimSubject& subject)
{
    FootStep step;
    step.animType = subject.GetSlot(in.ConsumeIntegralInRange<int>(0, HumanoidAnimSubject::kSlotCount + 1));
    step.plantedPosition = Vec(in);
    step.basePosition = Vec(in);
    step.unitPosition = Vec(in);
    step.heading = Value(in);
    // endTime and length are drawn independently over all 32 bits, so a start time derived from
    // them can wrap.
    step.endTime = in.ConsumeIntegral<uint32_t>();
    step.length = in.ConsumeIntegral<uint32_t>();
    step.moveStyle = Small(in);
    step.stance = Small(in);
    step.moveDirKind = Small(in);
    step.unitDirection = Small(in);
    step.bodyRotation = Quat(in);
    step.upperBodyRotation = Quat(in);
    // The leg travels in the step's parameters and not in a field. It is an unrestricted int, so
    // values that name no leg occur too.
    step.params.SetInt(FindAnimParam("LEG"), in.ConsumeIntegral<int>(), 8, false);
    return step;
}

// Folder, start and duration are drawn before the operation is chosen, so every operation consumes
// the same leading values, even those that use none of them, such as PlayCrawlStep.
void Operate(FuzzedDataProvider& in, HumanoidAnimSubject& h, NonHumanoidAnimSubject& beast,
             std::vector<FootStep>& steps)
{
    // Returns a reference into the pool, so a change made by one operation is seen by later ones.
    // The pool must not be empty, since size() - 1 would wrap. Two picks may return the same
    // element, so one call can receive a step twice under different parameters.
    auto step = [&in, &steps]() -> FootStep& { return steps[in.ConsumeIntegralInRange<size_t>(0, steps.size() - 1)]; };
    CAnimType* folder = h.GetSlot(in.ConsumeIntegralInRange<int>(0, HumanoidAnimSubject::kSlotCount));
    const int32_t start = in.ConsumeIntegral<int32_t>();
    const int32_t duration = in.ConsumeIntegral<int32_t>();
    // Values 0 to 19 pick a request operation; 20 falls to the default, which moves the time and
    // reads the pose.
    switch (in.ConsumeIntegralInRange<int>(0, 20)) {
    case 0: {
        jrx::SVec3 pos = Vec(in);
        h.PlayStanceShift(pos, Small(in), Value(in), Value(in), start, duration);
        break;
    }
    case 1: h.PlayTurnSteps(folder, step(), step(), step(), step(), Value(in), start, duration); break;
    case 2: h.PlayTurnKneeling(folder, step(), step(), Value(in), Value(in), Value(in), start, duration); break;
    case 3: h.PlayTurnProne(folder, step(), step(), Value(in), start, duration); break;
    case 4:
        h.PlayFromParams(folder, Small(in), Vec(in), Vec(in), step().params, Value(in), start, duration,
                         in.ConsumeBool());
        break;
    case 5: h.PlayStandToKneel(step(), Value(in), start, duration, in.ConsumeBool()); break;
    case 6: h.PlayKneel(step(), Value(in), start, duration); break;
    case 7: h.PlayLieDown(step(), step(), start, duration); break;
    case 8: h.PlayStandUp(Small(in), step(), step(), step(), start, duration); break;
    case 9: h.PlayStandUpTurning(Small(in), Vec(in), Value(in), step(), step(), start, duration); break;
    case 10: h.PlayCrawlStep(step(), step()); break;
    case 11: h.PlayProneStep(step()); break;
    case 12: h.PlayProneToKneel(step(), step(), step(), Value(in), start, duration); break;
    case 13: h.PlayKneelToProne(step(), step(), step(), Value(in), start, duration); break;
    case 14:
        h.PlayCarryForSteps(step(), step(), step(), Small(in), in.ConsumeBool(), start, duration, in.ConsumeBool());
        break;
    case 15: h.PlayCarryForStep(step(), step(), Small(in), start, duration); break;
    case 16: h.PlaceStepByCode(step(), Small(in), Small(in), in.ConsumeBool()); break;
    case 17: {
        // PlanStride gets these as output arguments. They start at zero and null and are not read
        // afterwards; the calls are made for the computation itself.
        float length = 0.0f;
        float timeFactor = 0.0f;
        CAnimType* type = nullptr;
        h.PlanStride(Small(in), Small(in), Small(in), Small(in), Value(in), Value(in), length, timeFactor, type);
        h.StepTurnCorrection(step(), Small(in), Small(in), Small(in));
        h.StanceFootOffset(step());
        break;
    }
    case 18: {
        // Only the rotation and position come from the input; the other members of the pose, if it
        // has any, keep their defaults.
        NonHumanoidAnimSubject::SPose pose;
        pose.bodyRotation = Quat(in);
        pose.unitPosition = Vec(in);
        beast.PlayStandUp(Small(in), Vec(in), Value(in), pose, start, duration);
        break;
    }
    case 19:
        // The returned step is owned by a temporary and destroyed at once, so it joins neither the
        // pool nor a queue.
        h.NewFootStep(folder, Vec(in), Small(in), start, duration, Value(in), Small(in), Small(in), Small(in));
        break;
    default: {
        const int32_t time = in.ConsumeIntegral<int32_t>();
        // The humanoid's flag varies with the input, while the beast is always given true. Both
        // subjects get the same time.
        h.SetTime(time, in.ConsumeBool());
        beast.SetTime(time, true);
        jrx::SVec3 out;
        h.GetForwardDirection(time, out);
        h.GetGroundPosition(out);
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One world serves all inputs of the process, as building it per input would repeat the folder
    // setup each time. The trimming at the end of each run keeps queued work from reaching the
    // next input.
    static SAnimFuzzWorld world(animtest::HumanoidFolders(), {animtest::Still("StandUp/"), animtest::Still("Move/")},
                                true);
    FuzzedDataProvider in(data, size);
    // Restarting the shared random source gives the same strides for the same input, whatever ran
    // before it.
    HumanoidAnimSubject::strideRandom.Seed(1);
    std::vector<FootStep> steps;
    for (int i = 0; i < kSteps; ++i) steps.push_back(Step(in, *world.humanoid));
    // The check for remaining bytes matters: an exhausted provider returns 0 for the operation
    // number, so the rest of the rounds would only repeat case 0.
    for (int i = 0; i < kOperations && in.remaining_bytes() > 0; ++i) Operate(in, *world.humanoid, *world.beast, steps);
    // A last time from the input, or the smallest int32 when none is left, plays what the
    // operations queued before the queues are trimmed.
    world.humanoid->SetTime(in.ConsumeIntegral<int32_t>(), true);
    world.humanoid->TrimAllQueues(0);
    world.beast->TrimAllQueues(0);
    return 0;
}
