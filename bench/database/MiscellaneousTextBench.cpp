// The research window's walk over the miscellaneous texts of one kind:
// GetOfType(4, n) for n from 0 to the number of texts of typeid 4, over a
// table of 2,000 rows of which every other is of that kind, against indexing
// a vector of the same rows. The selection is kept between calls, so the
// walk costs a type comparison more per text than the vector.
#include <benchmark/benchmark.h>

#include <vector>

#include "VyxLib/database/MiscellaneousTextList.h"

namespace {

constexpr int kRows = 2000;
constexpr int kWalkedType = 4;

CMiscellaneousTextList& Table()
{
    static CMiscellaneousTextList* const table = [] {
        auto* made = new CMiscellaneousTextList;
        for (int i = 0; i < kRows; ++i) {
            SubMiscellaneousText& row = made->list.emplace_back();
            row.id = i;
            row.name = "Research_text";
            row.typeid_ = i % 2 == 0 ? kWalkedType : 1;
            row.duration = i;
        }
        return made;
    }();
    return *table;
}

void BM_ResearchWalk(benchmark::State& state)
{
    CMiscellaneousTextList& table = Table();
    for (auto _ : state) {
        const int size = table.SelectType(kWalkedType);
        for (int n = 0; n < size; ++n) benchmark::DoNotOptimize(table.GetOfType(kWalkedType, n)->duration);
    }
    state.SetItemsProcessed(state.iterations() * table.SelectType(kWalkedType));
}
BENCHMARK(BM_ResearchWalk);

void BM_VectorWalk(benchmark::State& state)
{
    std::vector<SubMiscellaneousText> rows;
    for (const SubMiscellaneousText& row : Table().list)
        if (row.typeid_ == kWalkedType) rows.push_back(row);
    for (auto _ : state) {
        for (size_t n = 0; n < rows.size(); ++n) benchmark::DoNotOptimize(rows[n].duration);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
}
BENCHMARK(BM_VectorWalk);

}  // namespace
