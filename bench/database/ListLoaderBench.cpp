// The 23 tables whose list records read their own files, about 10 MB of
// generated records in all, loaded by their loaders from a packed archive
// (compressed files, as the game reads them), against opening, reading and
// tokenizing the same files from the same archive.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <vector>

#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/SharedData.h"
#include "bench/database/PackedTables.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

constexpr size_t kSetSize = 10u << 20;

// The positions in the load order (1 first) of the 23 tables.
const int kListLoaderPositions[] = {2,  7,  8,  9,  10, 11, 12, 15, 18, 22, 26, 33,
                                    39, 40, 43, 46, 48, 51, 52, 53, 55, 56, 63};
constexpr size_t kTableCount = std::size(kListLoaderPositions);

const CSharedData::STableFile& TableFile(int position) { return CSharedData::kTableFiles[position - 1]; }

std::string WrittenTable(CSharedData& data, const CSharedData::STableFile& file)
{
    return db::ArchiveText([&](jrx::CMDSArchive& archive) { file.serialize(data, jrx::kMDSSaveRoot, archive); });
}

// Each table gets an equal share of the set, in fresh records (every field
// written).
template <auto... Tables>
std::vector<std::string> GeneratedTables()
{
    CSharedData data(nullptr);
    std::vector<std::string> texts;
    size_t table = 0;
    const auto fill = [&](auto& list) {
        const CSharedData::STableFile& file = TableFile(kListLoaderPositions[table++]);
        list.resize(1);
        const size_t frame = WrittenTable(data, file).size();
        list.resize(2);
        const size_t record = WrittenTable(data, file).size() - frame;
        list.resize(kSetSize / kTableCount / record);
        texts.push_back(WrittenTable(data, file));
    };
    (fill((data.*Tables).list), ...);
    return texts;
}

// In the order of kListLoaderPositions.
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts =
        GeneratedTables<&CSharedData::territorySlotName, &CSharedData::normalslot, &CSharedData::shape,
                        &CSharedData::equiphandlinggroup, &CSharedData::equipmenttype, &CSharedData::movementtype,
                        &CSharedData::weaponorigin, &CSharedData::pGraphic, &CSharedData::entitytype,
                        &CSharedData::triggertype, &CSharedData::stationtype, &CSharedData::situation,
                        &CSharedData::territoryslottype, &CSharedData::material, &CSharedData::terraintype,
                        &CSharedData::groundtype, &CSharedData::scenetemplate, &CSharedData::atomicskilltype,
                        &CSharedData::detectiongroup, &CSharedData::enemyunittype, &CSharedData::experiencelevel,
                        &CSharedData::family, &CSharedData::squadtype>();
    return texts;
}

tvk::CFatVirtualFileSystem& Archive()
{
    static tvk::CFatVirtualFileSystem* const archive = [] {
        benchdb::TableTexts texts;
        for (size_t i = 0; i < kTableCount; ++i)
            texts.emplace_back(TableFile(kListLoaderPositions[i]).path, Texts()[i]);
        return benchdb::PackTables("database_list_loader_bench", texts);
    }();
    return *archive;
}

void SetBytes(benchmark::State& state)
{
    int64_t bytes = 0;
    for (const std::string& text : Texts()) bytes += static_cast<int64_t>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

void BM_ListLoaders(benchmark::State& state)
{
    tvk::SetGlobalFileSystem(&Archive());
    for (auto _ : state) {
        CSharedData data(nullptr);
        for (const int position : kListLoaderPositions)
            benchmark::DoNotOptimize((data.*TableFile(position).load)(TableFile(position).path));
    }
    tvk::SetGlobalFileSystem(nullptr);
    SetBytes(state);
}
BENCHMARK(BM_ListLoaders)->Unit(benchmark::kMillisecond);

// The reference: each file opened, read whole and split into tokens.
void BM_ReadAndTokenize(benchmark::State& state)
{
    tvk::CFatVirtualFileSystem& files = Archive();
    std::string text;
    for (auto _ : state) {
        int64_t tokens = 0;
        for (const int position : kListLoaderPositions) {
            const int handle = files.Open(TableFile(position).path, tvk::fmRead, 1);
            text.resize(static_cast<size_t>(files.GetLength(handle)));
            files.Read(handle, text.data(), static_cast<int>(text.size()));
            files.Close(handle);
            jrx::CTextLoadStream stream(text.data(), text.size());
            while (stream.ReadString()) ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    SetBytes(state);
}
BENCHMARK(BM_ReadAndTokenize)->Unit(benchmark::kMillisecond);

}  // namespace
