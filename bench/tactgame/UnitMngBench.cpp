// The unit manager's pair distances and the derived values' cover query
// against the same arithmetic over flat arrays, in the same run, among 120
// placed units of the test battle's database on a flat 24 x 24 grid.
// Goals: ComputeDistances within 1.5 times the flat pair distances;
// 10,000 GetExposureWithCover queries with warm view caches within twice
// the flat cover arithmetic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "bench/tactgame/BenchDatabase.h"

namespace {

constexpr int kGridSide = 24;
constexpr int kUnits = 120;
constexpr int kRowLength = 12;
constexpr int kQueries = 10000;

struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        DEFAULT_GAME_SPEED = 10.0f;
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
        game.GetShapeMng()->ComputePassWords();
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit());
            TactUnit& unit = *game.GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            unit.Place(SFieldId{1 + 2 * (i % kRowLength), 1 + 2 * (i / kRowLength), 0}, i % 8, false, false);
        }
        for (const std::unique_ptr<TactUnit>& unit : game.GetUnitMng()->GetUnits()) {
            positions.push_back(unit->GetPosition());
            sizes.push_back(unit->GetParams()->size);
            heights.push_back(unit->GetHeight());
        }
    }
    ~SBattle()
    {
        game.Suspend();
        records.clear();
        DestroySharedData();
    }

    CSharedData* data = nullptr;
    std::vector<std::unique_ptr<CVYXUnit>> records;
    TactGame game;
    std::vector<jrx::SVec3> positions;
    std::vector<float> sizes;
    std::vector<float> heights;
};

SBattle& Battle()
{
    static SBattle battle;
    return battle;
}

void BM_ComputeDistances(benchmark::State& state)
{
    UnitMng& units = *Battle().game.GetUnitMng();
    for (auto _ : state) {
        units.ComputeDistances();
        benchmark::DoNotOptimize(units.GetUnit(kUnits - 1)->distances.data());
    }
    state.SetItemsProcessed(state.iterations() * kUnits * (kUnits - 1) / 2);
}
BENCHMARK(BM_ComputeDistances);

// The floor: the same pair distances between positions in a flat vector,
// stored both ways in a flat matrix.
void BM_FlatDistances(benchmark::State& state)
{
    const std::vector<jrx::SVec3>& positions = Battle().positions;
    std::vector<float> matrix(static_cast<size_t>(kUnits * kUnits));
    for (auto _ : state) {
        for (size_t i = 0; i < kUnits; ++i)
            for (size_t j = i + 1; j < kUnits; ++j) {
                const jrx::SVec3 d = positions[j] - positions[i];
                const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                matrix[i * kUnits + j] = matrix[j * kUnits + i] = distance;
            }
        benchmark::DoNotOptimize(matrix.data());
    }
    state.SetItemsProcessed(state.iterations() * kUnits * (kUnits - 1) / 2);
}
BENCHMARK(BM_FlatDistances);

// A fire point 150 above unit `observer`.
jrx::SVec3 FirePoint(int observer)
{
    return Battle().positions[static_cast<size_t>(observer)] + jrx::SVec3{0.0f, 0.0f, 150.0f};
}

void BM_ExposureWithCover(benchmark::State& state)
{
    UnitMng& units = *Battle().game.GetUnitMng();
    for (int q = 0; q < kQueries; ++q) {  // the views' caches warm
        TactUnit& target = *units.GetUnit(q % kUnits);
        target.GetParams()->GetExposureFromPoint((q * 7 + 1) % kUnits, 0, FirePoint((q * 7 + 1) % kUnits), -1, -1);
    }
    // The battle's units have no models in a scene, so their tests saw no
    // part: the cached views show every part, as in the open.
    for (const std::unique_ptr<TactUnit>& unit : units.GetUnits())
        for (SObserverView& view : unit->GetParams()->observerViews)
            for (SPointView& point : view.pointViews) point.visibleParts = TactUnitParams::kAllParts;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int q = 0; q < kQueries; ++q) {
            const int observer = (q * 7 + 1) % kUnits;
            TactUnit& target = *units.GetUnit(q % kUnits);
            sum += target.GetParams()->GetExposureWithCover(observer, 0, FirePoint(observer), false, -1, -1);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_ExposureWithCover);

float Extent(float extent, float distance) { return 2.0f * std::fabs(std::atan(extent / distance)); }

// The floor: the same cover arithmetic over flat arrays of positions, sizes
// and heights, with the unobstructed exposure known (every part visible).
void BM_FlatCover(benchmark::State& state)
{
    const SBattle& battle = Battle();
    for (auto _ : state) {
        float sum = 0.0f;
        for (int q = 0; q < kQueries; ++q) {
            const int observer = (q * 7 + 1) % kUnits;
            const size_t owner = static_cast<size_t>(q % kUnits);
            const jrx::SVec3 point = FirePoint(observer);
            const float exposure = battle.sizes[owner];
            const jrx::SVec3 toOwner = battle.positions[owner] - point;
            const float d = std::sqrt(toOwner.x * toOwner.x + toOwner.y * toOwner.y + toOwner.z * toOwner.z);
            if (d == 0.0f) continue;
            const float elevation = std::asin(toOwner.z / d);
            const float width = Extent(battle.sizes[owner], d * 0.02f);
            const float height = Extent(battle.heights[owner], 2.0f * d);
            const float heading = std::atan2(toOwner.y, toOwner.x);
            float best = exposure;
            for (size_t b = 0; b < kUnits; ++b) {
                if (b == owner || b == static_cast<size_t>(observer)) continue;
                const jrx::SVec3 toOther = battle.positions[b] - point;
                const float distance = std::sqrt(toOther.x * toOther.x + toOther.y * toOther.y + toOther.z * toOther.z);
                if (distance == 0.0f || distance >= d) continue;
                float apart = std::fabs(std::atan2(toOther.y, toOther.x) - heading);
                if (apart > std::numbers::pi_v<float>) apart = 2.0f * std::numbers::pi_v<float> - apart;
                const float rise = 2.0f * std::fabs(elevation - std::asin(toOther.z / distance));
                const float coverWidth = width + Extent(battle.sizes[b], distance * 0.02f);
                const float coverHeight = height + Extent(battle.heights[b], 2.0f * distance);
                if (2.0f * apart >= coverWidth || rise >= coverHeight) continue;
                const float cover = std::min(
                    1.0f, ((coverWidth - 2.0f * apart) / (2.0f * width)) * ((coverHeight - rise) / (2.0f * height)));
                best = std::min(best, exposure * std::sqrt(1.0f - cover));
            }
            sum += best;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_FlatCover);

}  // namespace
