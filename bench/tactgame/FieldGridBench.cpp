// The field grid's hot paths. Reading a 100,000-cell FIELD_MANAGER file
// (text, and binary with keyword ids) against walking the same file's
// tokens alone; a million GetNearestFieldAtPosition lookups on a three-floor
// grid against indexing a flat vector of the same cells.
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "TactGameLib/map/FieldMng.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// The file pair and the lookup pair share one generated grid, built cell by cell in the order x,
// y, floor. For the file pair it is saved once in both formats, then either loaded into a grid or
// merely read token by token. For the lookup pair it stays in memory, and the same seeded points
// go to the grid's own search or to plain index arithmetic. That arithmetic depends on the
// building order, so BuildGrid and the flat lookup have to change together.
constexpr int kSide = 183;  // three floors on 183 x 183 columns: 100,467 cells
constexpr int kFloors = 3;
constexpr float kFloorHeight = 300.0f;
constexpr int kLookups = 1000000;

// A linked grid of three floors per column.
void BuildGrid(FieldMng& grid)
{
    grid.CreateGrid(0, 0, kSide, kSide);
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y)
            for (int floor = 0; floor < kFloors; ++floor) {
                Field cell;
                cell.x = static_cast<uint16_t>(x);
                cell.y = static_cast<uint16_t>(y);
                // The slope adds 0 to 6 to the floor's base height, far less than the 300 between
                // floors, so the floors stay in order. Column (10, 5) on floor 2 gets 600 + 15 % 7
                // = 601.
                cell.height = cell.overlayHeight = floor * kFloorHeight + static_cast<float>((x + y) % 7);
                cell.passable = 1;
                cell.normal = {0.0f, 0.0f, 1.0f};
                cell.mat = 3;
                grid.AddCell(std::move(cell));
            }
    grid.CompactColumns();
    // The links are pointers to cells, so they are set only after all cells are added and the
    // columns compacted; moving a cell later would leave them dangling.
    for (Field& cell : grid.Cells())
        for (int d = 0; d < kDirectionCount; ++d) {
            const auto column = grid.Column(cell.x + kDirectionSteps[d].dx, cell.y + kDirectionSteps[d].dy);
            // A step over the rim finds no column, and that link keeps its default value.
            if (column.empty()) continue;
            // Each column holds the same three floors, so a cell's own position in its column also
            // picks the matching floor next door.
            cell.neighb[d] = &column[cell.posInList];
            cell.pass[d] = Field::kLinkFree;
        }
}

const char* FileName(bool binary) { return binary ? "bench_grid.bin" : "bench_grid.txt"; }

void WriteFiles()
{
    static bool written = false;
    if (written) return;
    // Static because the global file system is set to this object's address, and the benchmarks
    // open files long after this function has returned.
    static tvk::CVirtualFileSystem folder;  // the working folder
    tvk::SetGlobalFileSystem(&folder);
    FieldMng grid;
    BuildGrid(grid);
    grid.SaveFieldManagerFile(FileName(false), false);
    grid.SaveFieldManagerFile(FileName(true), true);
    written = true;
}

void BM_ReadFieldFile(benchmark::State& state)
{
    const bool binary = state.range(0) != 0;
    WriteFiles();
    FieldMng grid;
    for (auto _ : state) {
        // Each pass loads into the same grid object, so the time covers replacing the previous
        // content as well. Only the first pass starts from an empty grid.
        const int result = grid.LoadFieldManagerFile(FileName(binary), binary);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * grid.CellCount());
}

// The same file's items read through the same stream calls, building nothing.
void BM_TokeniseFieldFile(benchmark::State& state)
{
    const bool binary = state.range(0) != 0;
    WriteFiles();
    // Keyword numbers are positions in this list counted from 1: "STARTX" is 2, "POS" is 8 and
    // "END_OF_FIELD_MANAGER" is 18. Reordering the names would break the switch and the loop's end
    // test below.
    static const char* const kNames[] = {
        "FIELD_MANAGER", "STARTX", "STARTY", "WIDTH",  "HEIGHT",       "NUM_NOTNULL_FIELDS",
        "FIELD",         "POS",    "NORM",   "NEIGHB", "PASS",         "PASSABLE",
        "CEIL",          "LVL",    "NODEID", "MAT",    "END_OF_FIELD", "END_OF_FIELD_MANAGER"};
    static jrx::SKeywordTable<18> keywords(kNames);
    int64_t cells = 0;
    for (auto _ : state) {
        // The stream is opened inside the timed loop because the grid loader is also given just a
        // file name and has to open it each time.
        const std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, FileName(binary)));
        if (binary)
            keywords.InstallEx(*stream);
        else
            keywords.Install(*stream);
        cells = 0;
        int ints[8];
        float floats[3];
        // Reading ends at the closing keyword 18, or at any result of 0 or less. Each case has to
        // consume exactly the values that follow its keyword, or the next ReadKeyword would start
        // in the middle of the data.
        for (int keyword = stream->ReadKeyword(); keyword != 18 && keyword > 0; keyword = stream->ReadKeyword()) {
            switch (keyword) {
            case 2:
            case 3:
            case 4:
            case 5:
            case 6:
            case 15: stream->ReadInt(); break;
            case 7: ++cells; break;
            case 8:
                stream->ReadShort();
                stream->ReadShort();
                stream->ReadFloats(floats, 2);
                break;
            case 9: stream->ReadFloats(floats, 3); break;
            case 10: stream->ReadInts(ints, 8); break;
            case 11:
                for (int d = 0; d < 8; ++d) stream->ReadChar();
                break;
            case 12:
            case 14: stream->ReadChar(); break;
            case 13:
            case 16: stream->ReadShort(); break;
            default: break;
            }
        }
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * cells);
}

std::vector<jrx::SVec3> LookupPoints()
{
    // The fixed seed gives both lookup benchmarks the same points. Braces evaluate their items
    // left to right, so x, y and z are drawn in a defined order.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(0.0f, kSide * FieldMng::kCellSize);
    std::uniform_real_distribution<float> up(-50.0f, kFloors * kFloorHeight);
    std::vector<jrx::SVec3> points(kLookups);
    for (jrx::SVec3& p : points) p = {across(random), across(random), up(random)};
    return points;
}

void BM_NearestFieldLookups(benchmark::State& state)
{
    FieldMng grid;
    BuildGrid(grid);
    const std::vector<jrx::SVec3> points = LookupPoints();
    for (auto _ : state)
        for (const jrx::SVec3& p : points) benchmark::DoNotOptimize(grid.GetNearestFieldAtPosition(p));
    state.SetItemsProcessed(state.iterations() * kLookups);
}

// The same points mapped to a cell of a flat vector by column and floor.
void BM_FlatVectorLookups(benchmark::State& state)
{
    FieldMng grid;
    BuildGrid(grid);
    // Holds pointers into the grid, which must stay alive and unchanged while they are used.
    const std::vector<Field*> flat = [&] {
        std::vector<Field*> cells;
        for (Field& cell : grid.Cells()) cells.push_back(&cell);
        return cells;
    }();
    const std::vector<jrx::SVec3> points = LookupPoints();
    for (auto _ : state)
        for (const jrx::SVec3& p : points) {
            const int x = static_cast<int>(p.x / FieldMng::kCellSize);
            const int y = static_cast<int>(p.y / FieldMng::kCellSize);
            // Rounds to the nearest floor: z = 449 gives 1.99 and so floor 1. From z = 750 up the
            // result is 3, which the clamp brings back to the top floor, 2.
            const int floor = std::clamp(static_cast<int>(p.z / kFloorHeight + 0.5f), 0, kFloors - 1);
            // With x = 2, y = 5 and floor 1 the index is (2 * 183 + 5) * 3 + 1 = 1114.
            benchmark::DoNotOptimize(flat[static_cast<size_t>((x * kSide + y) * kFloors + floor)]);
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

}  // namespace

BENCHMARK(BM_ReadFieldFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokeniseFieldFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearestFieldLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatVectorLookups)->Unit(benchmark::kMillisecond);
