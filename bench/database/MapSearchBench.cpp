// The search for the maps that fit an objective type and a place purpose
// over 500 maps whose purpose has four substitutes, against a loop over the
// same maps that asks each only whether it supports the objective type.
// Each map supports three of five objective types and stands on one of 30
// scene templates, each serving one purpose.
#include <benchmark/benchmark.h>

#include <vector>

#include "VyxLib/database/SharedData.h"

namespace {

constexpr int kMaps = 500;
constexpr int kScenes = 30;
constexpr int kObjectiveTypes = 5;
constexpr int kObjectiveType = 1;
constexpr int kPurpose = 0;

// The database the search reads, made once a run.
CSharedData& Database()
{
    static CSharedData& data = []() -> CSharedData& {
        CSharedData& made = *CreateSharedData(nullptr);
        made.scenetemplate.list.resize(kScenes);
        made.placepurposestype.list.resize(kScenes);
        for (int i = 0; i < kScenes; ++i) made.scenetemplate.list[static_cast<size_t>(i)].placepurposestypeIndex = i;
        made.placepurposestype.list[kPurpose].ListOfSubstitutes = {{5, 1}, {6, 2}, {7, 3}, {8, 4}};
        for (int i = 0; i < kMaps; ++i) {
            SubMap& map = made.map.list.emplace_back();
            map.scenetemplateIndex = i % kScenes;
            for (int k = 0; k < 3; ++k) map.ListOfObjectivetype.push_back({(i + k) % kObjectiveTypes, "", 0});
        }
        return made;
    }();
    return data;
}

void BM_CollectMapsForObjective(benchmark::State& state)
{
    const CMapList& maps = Database().map;
    std::vector<int> indices;
    std::vector<float> sanctions;
    for (auto _ : state) {
        sanctions.clear();
        maps.CollectMapsForObjective(indices, sanctions, kObjectiveType, kPurpose);
        benchmark::DoNotOptimize(indices.data());
        benchmark::DoNotOptimize(sanctions.data());
    }
    state.counters["found"] = static_cast<double>(indices.size());
}
BENCHMARK(BM_CollectMapsForObjective);

void BM_HasObjectiveTypeLoop(benchmark::State& state)
{
    const CMapList& maps = Database().map;
    for (auto _ : state) {
        int supported = 0;
        for (const SubMap& map : maps.list) supported += map.HasObjectiveType(kObjectiveType) ? 1 : 0;
        benchmark::DoNotOptimize(supported);
    }
}
BENCHMARK(BM_HasObjectiveTypeLoop);

}  // namespace
