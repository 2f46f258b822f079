// Shared model lookups by file name among 3,000 listed models, against an
// unordered_map keyed by the lower-cased name (the query lower-cased the
// same way), with the names asked for in other letter case.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/ModelManager.h"

namespace {

constexpr int kModels = 3000;

std::string FileName(int i)
{
    char text[64];
    std::snprintf(text, sizeof text, "Units/Vehicles/Model_%04d.mdl", i);
    return text;
}

// The queries: every model's name in upper case, in a scattered order.
std::vector<std::string> Queries()
{
    std::vector<std::string> queries;
    for (int i = 0; i < kModels; ++i) {
        std::string name = FileName((i * 7919) % kModels);
        for (char& c : name)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        queries.push_back(name);
    }
    return queries;
}

std::string Lower(const std::string& text)
{
    std::string key(text);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return key;
}

void BM_FindShared(benchmark::State& state)
{
    jrx::ModelManager models(nullptr, nullptr, nullptr, 1.0f);
    for (int i = 0; i < kModels; ++i) {
        jrx::CBasicModel* model = models.CreateModel(256, true, 0);
        model->SetFileName(FileName(i).c_str());
    }
    const std::vector<std::string> queries = Queries();
    size_t next = 0;
    for (auto _ : state) {
        jrx::CBasicModel* found = models.FindShared(queries[next].c_str());
        found->DropRef();  // give the lookup's reference back
        benchmark::DoNotOptimize(found);
        next = next + 1 == queries.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindShared);

void BM_UnorderedMapLookup(benchmark::State& state)
{
    std::vector<std::unique_ptr<int>> objects;
    std::unordered_map<std::string, int*> map;
    for (int i = 0; i < kModels; ++i) {
        objects.push_back(std::make_unique<int>(i));
        map.emplace(Lower(FileName(i)), objects.back().get());
    }
    const std::vector<std::string> queries = Queries();
    size_t next = 0;
    for (auto _ : state) {
        int* found = map.find(Lower(queries[next]))->second;
        ++*found;
        benchmark::DoNotOptimize(found);
        next = next + 1 == queries.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnorderedMapLookup);

}  // namespace
