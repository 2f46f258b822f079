// The database's own costs around its table files: creating a database,
// loading the 65 tables as empty lists and destroying it, against opening
// and reading the same 65 files alone, from memory and from a packed
// archive; and 100,000 records holding a nested record after "PTR 1",
// against the same records with it embedded.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/SharedData.h"
#include "bench/database/PackedTables.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

// The 65 table files of an empty database, written by the tables' writers,
// held in memory (argument 0: the database's own costs against bare copies)
// or as compressed files of a packed archive, as the game reads them
// (argument 1).
tvk::CVirtualFileSystem& EmptyTables(int64_t storage)
{
    static const benchdb::TableTexts texts = [] {
        benchdb::TableTexts made;
        CSharedData empty(nullptr);
        for (const CSharedData::STableFile& table : CSharedData::kTableFiles)
            made.emplace_back(table.path, db::ArchiveText([&](jrx::CMDSArchive& archive) {
                                  table.serialize(empty, jrx::kMDSSaveRoot, archive);
                              }));
        return made;
    }();
    static vfstest::CMemoryFileSystem* const memory = [] {
        auto* files = new vfstest::CMemoryFileSystem;
        for (const auto& [path, text] : texts) files->files[path].assign(text.begin(), text.end());
        return files;
    }();
    static tvk::CFatVirtualFileSystem* const archive = benchdb::PackTables("database_load_bench", texts);
    return storage == 0 ? static_cast<tvk::CVirtualFileSystem&>(*memory) : *archive;
}

void BM_CreateLoadAllDestroy(benchmark::State& state)
{
    tvk::SetGlobalFileSystem(&EmptyTables(state.range(0)));
    for (auto _ : state) {
        CSharedData* const data = CreateSharedData(nullptr);
        benchmark::DoNotOptimize(data->LoadAll());
        DestroySharedData();
    }
    tvk::SetGlobalFileSystem(nullptr);
}
BENCHMARK(BM_CreateLoadAllDestroy)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The reference: the same files opened and read whole, in the same order.
void BM_ReadTheTableFiles(benchmark::State& state)
{
    tvk::CVirtualFileSystem& files = EmptyTables(state.range(0));
    char buffer[4096];
    for (auto _ : state) {
        int64_t bytes = 0;
        for (const CSharedData::STableFile& table : CSharedData::kTableFiles) {
            const int handle = files.Open(table.path, tvk::fmRead, 1);
            for (int read; (read = files.Read(handle, buffer, sizeof buffer)) > 0;) bytes += read;
            files.Close(handle);
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadTheTableFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A nested record of a few fields, held by pointer or embedded.
struct SInner {
    int count = 0;
    float weight = 0.0f;
    tvk::CString name;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        return db::DBRecord(this, flags, archive, "SInner", fieldName, objectFlags, jrx::MDSField("count", count),
                            jrx::MDSField("weight", weight), jrx::MDSField("name", name));
    }
};

struct SPointerHolder {
    int id = 0;
    std::shared_ptr<SInner> inner;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        return db::DBRecord(this, flags, archive, "SHolder", fieldName, objectFlags, jrx::MDSField("id", id),
                            jrx::MDSField("SInner", inner));
    }
};

struct SEmbeddingHolder {
    int id = 0;
    SInner inner;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        return db::DBRecord(this, flags, archive, "SHolder", fieldName, objectFlags, jrx::MDSField("id", id),
                            db::MDSNestedField("SInner", inner));
    }
};

constexpr int kHolders = 100000;

template <typename Table>
std::string HolderTable(SInner& (*inner)(typename Table::ElementType&))
{
    Table table;
    table.list.resize(kHolders);
    for (int i = 0; i < kHolders; ++i) {
        auto& holder = table.list[static_cast<size_t>(i)];
        holder.id = i;
        SInner& nested = inner(holder);
        nested.count = i % 97;
        nested.weight = 0.25f * static_cast<float>(i % 13);
        nested.name = "nested";
    }
    std::string text;
    db::SaveRecordText(table, text);
    return text;
}

using CPointerTable = db::CDatabaseTable<SPointerHolder, "Holder">;
using CEmbeddingTable = db::CDatabaseTable<SEmbeddingHolder, "Holder">;

template <typename Table>
void ReadHolders(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        Table table;
        benchmark::DoNotOptimize(db::LoadRecordText(table, text));
        benchmark::DoNotOptimize(table.list.size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kHolders);
}

void BM_ReadPointerHeldRecords(benchmark::State& state)
{
    static const std::string text = HolderTable<CPointerTable>([](SPointerHolder& holder) -> SInner& {
        holder.inner = std::make_shared<SInner>();
        return *holder.inner;
    });
    ReadHolders<CPointerTable>(state, text);
}
BENCHMARK(BM_ReadPointerHeldRecords)->Unit(benchmark::kMillisecond);

void BM_ReadEmbeddedRecords(benchmark::State& state)
{
    static const std::string text =
        HolderTable<CEmbeddingTable>([](SEmbeddingHolder& holder) -> SInner& { return holder.inner; });
    ReadHolders<CEmbeddingTable>(state, text);
}
BENCHMARK(BM_ReadEmbeddedRecords)->Unit(benchmark::kMillisecond);

}  // namespace
