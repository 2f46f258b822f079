// A battle changes a unit's effects one at a time; each change rebuilds the
// aggregate in full and the values derived from it. This compares adding and
// removing one effect on a unit that holds 50 with building the aggregate
// once from a flat array of the same 50 effects.
#include <benchmark/benchmark.h>

#include <memory>
#include <iterator>
#include <vector>

#include "VyxLib/tests/units/UnitDatabase.h"

namespace {

constexpr int kHeldEffects = 50;

// The kinds the held effects cycle through: factors, sums, arrays and flags.
constexpr int kKinds[] = {kEffectCoverMod,     kEffectAttributeMod, kEffectAtomicSkillMod, kEffectProtectionMod,
                          kEffectHackStrength, kEffectPoisoned,     kEffectParalyzed,      kEffectExperienceBoost};

// The small unit database with 51 effects cycling through the kinds.
void BuildDatabase(CSharedData& data)
{
    unittest::BuildUnitDatabase(data);
    for (int i = 0; i <= kHeldEffects; ++i) {
        const int index = unittest::AddEffect(data, kKinds[static_cast<size_t>(i) % std::size(kKinds)], 1.01f);
        Atomiceffect& atomic = *data.effect.list[static_cast<size_t>(index)].atomic;
        atomic.attributeIndex = i % 3;
        atomic.atomicSkillIndex = i % 13;
        atomic.dmgtypeIndex = i % 2;
    }
}

class UnitEffects : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override
    {
        BuildDatabase(*CreateSharedData(nullptr));
        unit = unittest::MakeBareUnit();
        for (int i = 0; i < kHeldEffects; ++i) unit->GetEffectMng().AddEffectByIndex(i, -1);
    }
    void TearDown(benchmark::State&) override
    {
        unit.reset();
        DestroySharedData();
    }

    std::unique_ptr<CVYXUnit> unit;
};

BENCHMARK_F(UnitEffects, AddAndRemoveOneOfFifty)(benchmark::State& state)
{
    for (auto _ : state) {
        unit->GetEffectMng().AddEffectByIndex(kHeldEffects, -1);
        unit->GetEffectMng().RemoveEffectByIndex(kHeldEffects, -1);
    }
}

BENCHMARK_F(UnitEffects, AggregateOnceFromFlatArray)(benchmark::State& state)
{
    std::vector<const SubEffect*> flat;
    std::vector<int> kinds;
    for (const CEffect& entry : unit->GetEffectMng().GetEffects()) {
        flat.push_back(entry.effectTemplate);
        kinds.push_back(entry.effectKind);
    }
    CUnitModifiers modifiers;
    for (auto _ : state) {
        modifiers.Reset();
        for (size_t i = 0; i < flat.size(); ++i) modifiers.Apply(*flat[i], kinds[i], 1);
        benchmark::DoNotOptimize(modifiers.cover);
    }
}

}  // namespace
