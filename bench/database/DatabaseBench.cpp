// Loading a generated 10 MB set of game database tables (weapon ammunitions
// with their firing modes, and sub-races) against a tokenizer-only pass over
// the same bytes; a generated constant table of 1,000 constants, its list
// step and globals included, against the same pass; and 100,000 records of a
// 20-field order-tolerant type with the fields in declared and in reverse
// order; and a generated 10 MB table of records with nested lists, float
// lists and optional sub-records against the same pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/database/ConstantList.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/tests/database/EveryKindRecord.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

constexpr size_t kTableSetSize = 10u << 20;

using CAmmoTable = db::CDatabaseTable<SubWeaponAmmo, "WeaponAmmo">;

template <typename Table>
std::string SaveTable(Table& table)
{
    jrx::CMemSaveStream stream(false);
    jrx::CMDSArchive archive(&stream);
    table.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), db::kDBObjectFlags);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

SubWAM FiringMode(int i)
{
    SubWAM mode;
    mode.timetofire = i;
    mode.rounds = i % 30;
    mode.detectiongroupid = "loud";
    mode.attackatomicskillid = "aim";
    mode.ranged = std::make_shared<Rangedweapon>();
    WeaponMaterialSound& sound = mode.ListOfMaterialSound.emplace_back();
    sound.materialIndex = i % 5;
    sound.onHitSound.fileName = "sounds/hit.wav";
    return mode;
}

// The two tables, each about half of the set.
struct STableSet {
    std::string ammo;
    std::string subraces;
};

const STableSet& TableSet()
{
    static const STableSet set = [] {
        CAmmoTable ammo;
        CSubRaceList subraces;
        STableSet out;
        for (int i = 0; out.ammo.size() < kTableSetSize / 2; ++i) {
            ammo.list.resize(ammo.list.size() + 500);
            for (size_t j = ammo.list.size() - 500; j < ammo.list.size(); ++j) {
                ammo.list[j].ammoITIndex = static_cast<int>(j);
                ammo.list[j].ListOfWAM = {FiringMode(i), FiringMode(i + 1)};
            }
            out.ammo = SaveTable(ammo);
        }
        for (; out.subraces.size() < kTableSetSize / 2;) {
            subraces.list.resize(subraces.list.size() + 1000);
            for (size_t j = subraces.list.size() - 1000; j < subraces.list.size(); ++j) {
                subraces.list[j].name = "FeralSoldier";
                subraces.list[j].camera.camerafile = "cameras/feral.cam";
                subraces.list[j].ListOfDefaultAttribute = {{1, 40}, {2, 55}};
            }
            out.subraces = SaveTable(subraces);
        }
        return out;
    }();
    return set;
}

template <typename Table>
size_t LoadTable(const std::string& text)
{
    jrx::CTextLoadStream stream(text.data(), text.size());
    jrx::CMDSArchive archive(&stream);
    Table table;
    table.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), db::kDBObjectFlags);
    return table.list.size();
}

void BM_LoadTableSet(benchmark::State& state)
{
    const STableSet& set = TableSet();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadTable<CAmmoTable>(set.ammo));
        benchmark::DoNotOptimize(LoadTable<CSubRaceList>(set.subraces));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(set.ammo.size() + set.subraces.size()));
}
BENCHMARK(BM_LoadTableSet)->Unit(benchmark::kMillisecond);

int64_t CountTokens(const std::string& text)
{
    jrx::CTextLoadStream stream(text.data(), text.size());
    int64_t tokens = 0;
    while (stream.ReadString()) ++tokens;
    return tokens;
}

void BM_TokenizeTableSet(benchmark::State& state)
{
    const STableSet& set = TableSet();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountTokens(set.ammo));
        benchmark::DoNotOptimize(CountTokens(set.subraces));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(set.ammo.size() + set.subraces.size()));
}
BENCHMARK(BM_TokenizeTableSet)->Unit(benchmark::kMillisecond);

// 1,000 constants: the named ones, the colour pairs and further names; every
// second one with difficulty columns.
const std::string& ConstantTable()
{
    static const std::string text = [] {
        constexpr int kConstants = 1000;
        CConstantList table;
        for (int i = 0; i < kConstants; ++i) {
            Constant& constant = table.list.emplace_back();
            constant.id = i;
            if (i < db::kNamedConstants)
                constant.name = db::kNamedConstantGlobals[i].name;
            else if (i < db::kNamedConstants + 2 * CConstantList::kColourPairs)
                constant.name = (i % 2 ? "ColorBright" : "ColorDark") + std::to_string(i / 2 % 8);
            else
                constant.name = "TuningValue" + std::to_string(i);
            constant.value = static_cast<float>(i) * 1.5f;
            if (i % 2 == 0)
                constant.difficulty = std::make_shared<Difficultyconstants>(Difficultyconstants{
                    constant.value, constant.value * 2, constant.value * 3, constant.value * 4, i % 4 == 0});
        }
        return SaveTable(table);
    }();
    return text;
}

void BM_LoadConstantTable(benchmark::State& state)
{
    const std::string& text = ConstantTable();
    for (auto _ : state) benchmark::DoNotOptimize(LoadTable<CConstantList>(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadConstantTable)->Unit(benchmark::kMicrosecond);

void BM_TokenizeConstantTable(benchmark::State& state)
{
    const std::string& text = ConstantTable();
    for (auto _ : state) benchmark::DoNotOptimize(CountTokens(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TokenizeConstantTable)->Unit(benchmark::kMicrosecond);

// A database record of 20 integer fields, read order-tolerantly.
struct SWide {
    int f[20] = {};
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        using jrx::MDSField;
        return db::DBRecord(this, flags, archive, "SWide", fieldName, objectFlags, MDSField("f00", f[0]),
                            MDSField("f01", f[1]), MDSField("f02", f[2]), MDSField("f03", f[3]), MDSField("f04", f[4]),
                            MDSField("f05", f[5]), MDSField("f06", f[6]), MDSField("f07", f[7]), MDSField("f08", f[8]),
                            MDSField("f09", f[9]), MDSField("f10", f[10]), MDSField("f11", f[11]),
                            MDSField("f12", f[12]), MDSField("f13", f[13]), MDSField("f14", f[14]),
                            MDSField("f15", f[15]), MDSField("f16", f[16]), MDSField("f17", f[17]),
                            MDSField("f18", f[18]), MDSField("f19", f[19]));
    }
};

constexpr int kRecords = 100000;

std::string WideRecords(bool reverse)
{
    std::string text;
    for (int r = 0; r < kRecords; ++r) {
        text += "SWide RECORD\n";
        for (int i = 0; i < 20; ++i) {
            const int field = reverse ? 19 - i : i;
            text += "  f" + std::string(field < 10 ? "0" : "") + std::to_string(field) + " INT " +
                    std::to_string(r + field) + "\n";
        }
        text += "END_OF_SWide\n";
    }
    return text;
}

void ReadWide(benchmark::State& state, bool reverse)
{
    const std::string text = WideRecords(reverse);
    for (auto _ : state) {
        jrx::CTextLoadStream stream(text.data(), text.size());
        jrx::CMDSArchive archive(&stream);
        SWide record;
        for (int r = 0; r < kRecords; ++r)
            benchmark::DoNotOptimize(record.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 1));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
}

void BM_WideRecordsDeclaredOrder(benchmark::State& state) { ReadWide(state, false); }
BENCHMARK(BM_WideRecordsDeclaredOrder)->Unit(benchmark::kMillisecond);

void BM_WideRecordsReverseOrder(benchmark::State& state) { ReadWide(state, true); }
BENCHMARK(BM_WideRecordsReverseOrder)->Unit(benchmark::kMillisecond);

using CEveryKindTable = db::CDatabaseTable<dbtest::SEveryKind, "EveryKind">;

// Records of every field kind: three elements with float lists, two of
// them holding a part; every second record holds one of its own.
const std::string& EveryKindTable()
{
    static const std::string text = [] {
        CEveryKindTable table;
        std::string out;
        for (int i = 0; out.size() < kTableSetSize; ++i) {
            for (int j = 0; j < 1000; ++j) {
                dbtest::SEveryKind& record = table.list.emplace_back();
                record.number = i * 1000 + j;
                record.ratio = static_cast<float>(j) * 0.25f;
                record.label = "record";
                record.counts = {j, j + 1, j + 2};
                record.weights = {0.5f, 1.5f};
                record.names = {"alpha", "beta"};
                if (j % 2) record.held = std::make_shared<dbtest::SPart>(dbtest::SPart{"held.bmp", 2.0f});
                record.inner = {"inner.bmp", 1.0f};
                for (int k = 0; k < 3; ++k) {
                    dbtest::SElement& element = record.elements.emplace_back();
                    element.value = k;
                    element.weights = {0.1f * static_cast<float>(k), 0.2f, 0.3f};
                    if (k < 2) element.part = std::make_shared<dbtest::SPart>(dbtest::SPart{"part.bmp", 0.5f});
                }
            }
            out = SaveTable(table);
        }
        return out;
    }();
    return text;
}

void BM_LoadEveryKindTable(benchmark::State& state)
{
    const std::string& text = EveryKindTable();
    for (auto _ : state) benchmark::DoNotOptimize(LoadTable<CEveryKindTable>(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadEveryKindTable)->Unit(benchmark::kMillisecond);

void BM_TokenizeEveryKindTable(benchmark::State& state)
{
    const std::string& text = EveryKindTable();
    for (auto _ : state) benchmark::DoNotOptimize(CountTokens(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TokenizeEveryKindTable)->Unit(benchmark::kMillisecond);

}  // namespace
