// Building and enqueueing 10,000 humanoid step and carry requests (crawl
// steps, stance shifts, carry blends) against enqueueing the same folders
// directly on the skeletal subject, and the battle start-up cost of binding
// a humanoid subject to its unit (skeleton type, folders, gait measurement).
#include <benchmark/benchmark.h>

#include <memory>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/SubRaceKinds.h"
#include "VyxLib/tests/animation/AnimTypeFiles.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/UnitAnimRecords.h"

namespace {

// The loops step by 3 and make three requests a pass, which rounds up to 3,334 passes and 10,002
// requests.
constexpr int kRequests = 10000;
// The last pass has i = 9999, so its times end at 4,000,000, well inside int32_t.
constexpr int32_t kSpan = 400;

// The order matters: the animation type is written to the scratch folder before the sub-race names
// it, and the unit comes last because it is made from the index of that sub-race.
struct SWorld {
    SWorld()
    {
        animtest::EnterScratchAnimFolder();
        animtest::WriteType("BenchMan", animtest::HumanoidFolders());
        CSharedData& data = *CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(data);
        SubSubrace& man = unittest::AddSubRace(data, "BenchMan", kKindMan, unittest::kHuman);
        man.g_animationsid.Assign("units/anims/BenchMan.txt");
        CBasicAnimSystem::Create(false);
        unit = unittest::MakeBareUnit(man.ownIndex);
    }
    std::unique_ptr<CVYXUnit> unit;
};

SWorld& World()
{
    static SWorld world;
    return world;
}

// Called inside the timed loops, so requests do not pile up from one iteration to the next. Both
// request benchmarks pay for the clearing alike.
void ClearQueues(HumanoidAnimSubject& subject)
{
    for (int q = 0; q < 2; ++q) subject.GetHumanoid()->GetQueue(q)->Clear(true);
}

void BM_HumanoidStepAndCarryRequests(benchmark::State& state)
{
    HumanoidAnimSubject subject(World().unit.get(), nullptr, nullptr);
    FootStep s1;
    FootStep s2;
    // The step covers 30 units along x, the same length the direct benchmark sets as kStepLength.
    s2.plantedPosition.Set(30.0f, 0.0f, 0.0f);
    s2.length = kSpan;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; i += 3) {
            // For i = 3 the crawl step and the carry blend run from 1200 to 1600 and the stance
            // shift from 1600 to 2000. The next pass starts at 2400.
            const int32_t start = i * kSpan;
            s2.endTime = static_cast<uint32_t>(start + kSpan);
            subject.PlayCrawlStep(s1, s2);
            jrx::SVec3 pos{0.0f, 0.0f, 0.0f};
            // i grows by 3, so its lowest bit alternates between 0 and 1 from pass to pass.
            subject.PlayStanceShift(pos, i & 1, 0.0f, 2.0f, start + kSpan, kSpan);
            subject.PlayCarryBlend(0, 1, 0.0f, 1.0f, 2, 0, 0, 0, start, kSpan, false);
        }
        ClearQueues(subject);
    }
}
BENCHMARK(BM_HumanoidStepAndCarryRequests)->Unit(benchmark::kMillisecond);

// The same folders, parameters and spans through CSubject::AddRequest:
// no placement, no blend.
void BM_DirectAddRequest(benchmark::State& state)
{
    HumanoidAnimSubject subject(World().unit.get(), nullptr, nullptr);
    CHumanoidSubject& skeletal = *subject.GetHumanoid();
    SAnimRequestDesc crawl;
    crawl.animType = subject.GetSlot(HumanoidAnimSubject::kCrawl);
    SetParamInt(crawl.params, kStepLeg, 0);
    SetParamFloat(crawl.params, kStepLength, 30.0f);
    // Copied after the parameters are set, so the shift and the carry hold the same leg and step
    // length as the crawl. Parameters set on crawl below this line would not reach them.
    SAnimRequestDesc shift = crawl;
    shift.animType = subject.GetSlot(HumanoidAnimSubject::kStandCiv);
    SAnimRequestDesc carry = crawl;
    carry.animType = subject.GetSlot(HumanoidAnimSubject::kCarryMil);
    carry.mask = subject.upperBodyMask;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; i += 3) {
            const uint32_t start = static_cast<uint32_t>(i * kSpan);
            crawl.startTime = carry.startTime = start;
            // The shift starts where the crawl ends, as in the benchmark above. Both go to queue
            // 0, while the carry, masked to the upper body, goes to queue 1.
            shift.startTime = start + kSpan;
            crawl.length = shift.length = carry.length = kSpan;
            skeletal.AddRequest(0, crawl, false, true);
            skeletal.AddRequest(0, shift, false, true);
            skeletal.AddRequest(1, carry, false, true);
        }
        ClearQueues(subject);
    }
}
BENCHMARK(BM_DirectAddRequest)->Unit(benchmark::kMillisecond);

// The subject is built inside the loop, so the time covers its construction and its destruction.
// The unit is fetched beforehand, which keeps the set-up of the world out of the measurement.
void BM_InitFromUnit(benchmark::State& state)
{
    CVYXUnit* unit = World().unit.get();
    for (auto _ : state) {
        HumanoidAnimSubject subject(unit, nullptr, nullptr);
        benchmark::DoNotOptimize(subject.strideTable);
    }
}
BENCHMARK(BM_InitFromUnit)->Unit(benchmark::kMicrosecond);

}  // namespace
