// The field manager's record with 50,000 recomputed cells, saved and read
// back (ids collected and resolved), against writing and reading the same
// 150,000 integers as "INT" items through the same kind of archive.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "TactGameLib/map/FieldMng.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "jrxkit/core/streams/MDSItems.h"
#include "jrxkit/core/streams/TextLoadStream.h"

namespace {

constexpr int kSide = 224;  // 50,176 cells
// Stays below the 50,176 cells of the grid, so 176 cells are left unmarked.
constexpr int kRecomputed = 50000;

void BuildGrid(FieldMng& grid)
{
    grid.CreateGrid(0, 0, kSide, kSide);
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y) {
            Field cell;
            cell.x = static_cast<uint16_t>(x);
            cell.y = static_cast<uint16_t>(y);
            grid.AddCell(std::move(cell));
        }
    // The marking loop below takes its references from Cells() after this call, not from the
    // insertion loop.
    grid.CompactColumns();
    int marked = 0;
    // The old value of marked is compared, so cells 0 to 49,999 in Cells() order are marked and
    // the rest are passed over.
    for (Field& cell : grid.Cells())
        if (marked++ < kRecomputed) grid.MarkRecomputed(cell);
}

void BM_FieldManagerRecord(benchmark::State& state)
{
    FieldMng grid;
    BuildGrid(grid);
    for (auto _ : state) {
        // Saving and loading both happen inside the timed body, so one iteration is a full round
        // trip.
        const std::string text = db::ArchiveText([&](jrx::CMDSArchive& archive) {
            grid.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), jrx::kMDSGroup);
        });
        jrx::CTextLoadStream stream(text.data(), text.size());
        jrx::CMDSArchive archive(&stream);
        // Reads back into the grid that was just saved, so the next iteration saves what this one
        // loaded. The recomputed list must therefore come back at full length for the iterations
        // to do equal work.
        benchmark::DoNotOptimize(grid.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup));
    }
    // Checks the count after the last load, not which cells came back.
    if (grid.RecomputedCells().size() != static_cast<size_t>(kRecomputed)) state.SkipWithError("cells lost");
}
BENCHMARK(BM_FieldManagerRecord)->Unit(benchmark::kMillisecond);

void BM_IntItems(benchmark::State& state)
{
    std::vector<int> values(3 * kRecomputed);
    // Values run from 0 to 223; i = 225 gives 1.
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i % kSide);
    const char* const names[] = {"x", "y", "posInList"};
    for (auto _ : state) {
        const std::string text = db::ArchiveText([&](jrx::CMDSArchive& archive) {
            for (size_t i = 0; i < values.size(); ++i)
                jrx::_MDSSave_SimpleItem(jrx::kMDSSave, archive, names[i % 3], values[i]);
        });
        jrx::CTextLoadStream stream(text.data(), text.size());
        jrx::CMDSArchive archive(&stream);
        // Must ask for the names in the order in which they were saved.
        for (size_t i = 0; i < values.size(); ++i)
            benchmark::DoNotOptimize(jrx::_MDSLoad_SimpleItem(jrx::kMDSLoad, archive, names[i % 3], values[i]));
    }
}
BENCHMARK(BM_IntItems)->Unit(benchmark::kMillisecond);

}  // namespace
