// Fills a humanoid planner's foot-step queue and a non-humanoid planner's
// body-position queue from the input (times, lengths, legs, kinds, flags,
// positions, rotations; NaN and huge values included), as saved planner
// records would bring them, and plays them over 200 updates with the
// queue operations in between.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>

#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/NonHumanoidPlannerBase.h"
#include "VyxLib/tests/animation/StepPlanner.h"
#include "fuzz/units/AnimFuzzWorld.h"

namespace {

constexpr int kMaxRecords = 12;
constexpr int kUpdates = 200;

// The empty overrides leave a bare carrier for the body-position queue: the entry point fills and
// resets it, Operate trims and pops it, and no update logic runs on it.
class PosHolder : public NonHumanoidPlannerBase {
public:
    using NonHumanoidPlannerBase::NonHumanoidPlannerBase;
    void Notify(int32_t) override {}
    void Update(int32_t) override {}
    void OnDetach() override {}
    void OnAttach() override {}
};

// The humanoid also lies and kneels.
std::vector<animtest::SFolder> ManFolders()
{
    std::vector<animtest::SFolder> folders = animtest::HumanoidFolders();
    folders.push_back(animtest::Still("StanceProne/"));
    folders.push_back(animtest::Still("StanceKneel/"));
    return folders;
}

float Value(FuzzedDataProvider& in) { return in.ConsumeFloatingPoint<float>(); }

// Braced initialisation evaluates left to right, so the components are drawn in a fixed order and
// the same input yields the same vector.
jrx::SVec3 Vec(FuzzedDataProvider& in) { return {Value(in), Value(in), Value(in)}; }

jrx::SQuat Quat(FuzzedDataProvider& in) { return {Value(in), Value(in), Value(in), Value(in)}; }

// Both ends are inclusive, so kinds, legs and styles also arrive as -1 and -2.
int Small(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange<int>(-2, 9); }

std::unique_ptr<FootStep> Step(FuzzedDataProvider& in, const HumanoidAnimSubject& subject)
{
    // The slot index runs up to kSlotCount + 1, so GetSlot is also asked for indices past a
    // zero-based table of kSlotCount entries.
    std::unique_ptr<FootStep> step = subject.NewFootStep(
        subject.GetSlot(in.ConsumeIntegralInRange<int>(0, HumanoidAnimSubject::kSlotCount + 1)), Vec(in), Small(in),
        in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>(), Value(in), Small(in), Small(in), Small(in));
    step->heading = Value(in);
    step->plantedPosition = Vec(in);
    step->bodyRotation = Quat(in);
    step->upperBodyRotation = Quat(in);
    // One byte drives seven fields through bits 0 to 6, and bit 7 is ignored. For example 0x05
    // sets processed and changed and clears the other five.
    const uint8_t flags = in.ConsumeIntegral<uint8_t>();
    step->processed = flags & 1;
    step->heightComputed = flags & 2;
    step->changed = flags & 4;
    step->keepUpperBody = flags & 8;
    step->tiltComputed = flags & 16;
    step->playSound = flags & 32;
    step->soundPlayed = flags & 64;
    step->flags = in.ConsumeIntegral<int32_t>();
    return step;
}

std::unique_ptr<AnimPos> Pos(FuzzedDataProvider& in)
{
    auto pos = std::make_unique<AnimPos>();
    pos->time = in.ConsumeIntegral<int32_t>();
    pos->length = in.ConsumeIntegral<int32_t>();
    pos->unitPosition = Vec(in);
    pos->unitDirection = Small(in);
    pos->bodyRotation = Quat(in);
    pos->processed = in.ConsumeBool();
    return pos;
}

// Times wrap as the animation times do.
int32_t Later(int32_t time, int32_t by)
{
    // Signed overflow is undefined in C++, so the sum is formed unsigned, modulo 2^32: INT32_MAX
    // plus 1 gives INT32_MIN.
    return static_cast<int32_t>(static_cast<uint32_t>(time) + static_cast<uint32_t>(by));
}

// One queue operation between updates.
void Operate(FuzzedDataProvider& in, FootStepQueue& steps, AnimPosQueue& poses, int32_t time)
{
    FootStep* a = nullptr;
    FootStep* b = nullptr;
    FootStep* c = nullptr;
    AnimPos* p = nullptr;
    AnimPos* q = nullptr;
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    // The 16-bit offset keeps the cut within 32768 of the current time, near the records being
    // played, while the second argument covers the full 32-bit range.
    case 0: steps.TrimAfter(Later(time, in.ConsumeIntegral<int16_t>()), in.ConsumeIntegral<int32_t>()); break;
    case 1: poses.TrimAfter(Later(time, in.ConsumeIntegral<int16_t>()), in.ConsumeIntegral<int32_t>()); break;
    case 2: steps.SwapLastTwo(); break;
    case 3:
        // The pointers start as null and are dereferenced only when FirstThree reports success.
        if (steps.FirstThree(a, b, c)) c->changed = true;
        break;
    case 4:
        // The front record is popped only when a second one exists, so this operation leaves at
        // least one record queued.
        if (poses.FirstTwo(p, q)) poses.PopFront();
        break;
    case 5: steps.ClearProcessed(); break;
    case 6: steps.PopBack(); break;
    default: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first call and kept for all later inputs, so state left in its subjects would
    // carry over; the reseeding and the trimming at the end limit that.
    static SAnimFuzzWorld world(ManFolders(), {animtest::Still("Stance/"), animtest::Still("Move/")}, false);
    FuzzedDataProvider in(data, size);
    // A fixed seed makes the strides depend on the current input alone, so a single input can be
    // replayed.
    HumanoidAnimSubject::strideRandom.Seed(1);
    animtest::StepPlanner player(world.humanoid.get());
    PosHolder holder(world.beast.get());
    player.groundProbe = in.ConsumeBool();
    const int stepCount = in.ConsumeIntegralInRange<int>(0, kMaxRecords);
    for (int i = 0; i < stepCount; ++i) player.GetFootSteps().Add(Step(in, *world.humanoid));
    const int posCount = in.ConsumeIntegralInRange<int>(0, kMaxRecords);
    for (int i = 0; i < posCount; ++i) holder.GetAnimPoses().Add(Pos(in));
    int32_t time = in.ConsumeIntegral<int32_t>();
    // A negative stride plays time backwards and zero holds it still. At 100000 the 200 updates
    // cover 20,000,000 time units.
    const int32_t stride = in.ConsumeIntegralInRange<int32_t>(-1000, 100000);
    for (int update = 0; update < kUpdates; ++update) {
        player.Update(time);
        // Once the input is used up the updates go on without operations, so even an empty input
        // gets all 200.
        if (in.remaining_bytes() > 0) Operate(in, player.GetFootSteps(), holder.GetAnimPoses(), time);
        time = Later(time, stride);
    }
    world.humanoid->SetTime(time, true);
    // The humanoid outlives this call, so its queues are trimmed at the final time, before the
    // next input uses the same subject.
    world.humanoid->TrimAllQueues(0);
    player.Reset();
    holder.Reset();
    return 0;
}
