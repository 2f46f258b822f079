// Loading generated game database tables against a tokenizer-only pass over
// the same bytes: a 10 MB set of weapon ammunitions with their firing modes
// and sub-races; a constant table of 1,000 constants, its list step and
// globals included; an Equipment.txt of 600 weapon templates (three
// ammunitions each, two attack modes per ammunition with ranged, area and
// slow-projectile records); a 10 MB table of records with nested lists,
// float lists and optional sub-records; a 10 MB Equipment.txt and
// Effect.txt in which every template and effect holds every optional part.
// And 100,000 records of a 20-field order-tolerant type with the fields in
// declared and in reverse order.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/database/ConstantList.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/tests/database/EveryKindRecord.h"
#include "VyxLib/tests/database/FullRecords.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

// 10,485,760 bytes; the sets made of two tables aim at half of it, 5,242,880 bytes, for each.
constexpr size_t kTableSetSize = 10u << 20;

using CAmmoTable = db::CDatabaseTable<SubWeaponAmmo, "WeaponAmmo">;

// The text made here is what LoadTable reads back, so the generated input follows the record
// writer and needs no hand-written syntax.
template <typename Table>
std::string SaveTable(Table& table)
{
    std::string text;
    db::SaveRecordText(table, text);
    return text;
}

// Only three values depend on `i`: the time to fire, the rounds (0 to 29) and the material index
// (0 to 4). For i = 37 they are 37, 7 and 2.
SubWAM FiringMode(int i)
{
    SubWAM mode;
    mode.timetofire = i;
    mode.rounds = i % 30;
    mode.detectiongroupid = "loud";
    mode.attackatomicskillid = "aim";
    // Set in every mode, because AreaShot below dereferences it without a check.
    mode.ranged = std::make_shared<Rangedweapon>();
    WeaponMaterialSound& sound = mode.ListOfMaterialSound.emplace_back();
    sound.materialIndex = i % 5;
    sound.onHitSound.fileName = "sounds/hit.wav";
    return mode;
}

// Two tables, each about half of the set.
struct STableSet {
    // The positions carry the types: `first` must be loaded with the table type it was saved from,
    // and `second` likewise. Nothing in the struct records which type that is.
    std::string first;
    std::string second;
};

const STableSet& TableSet()
{
    // A function-local static, so the slow generation runs once, even when the benchmark library
    // calls a benchmark function several times to settle its iteration count.
    static const STableSet set = [] {
        CAmmoTable ammo;
        CSubRaceList subraces;
        STableSet out;
        // The size is known only after saving, so the table grows by 500 records and is saved
        // again as a whole until the text reaches half of the set. The last batch may carry it
        // past that mark.
        for (int i = 0; out.first.size() < kTableSetSize / 2; ++i) {
            ammo.list.resize(ammo.list.size() + 500);
            // Fills just the batch added by this pass; the records of earlier passes keep their
            // values.
            for (size_t j = ammo.list.size() - 500; j < ammo.list.size(); ++j) {
                ammo.list[j].ammoITIndex = static_cast<int>(j);
                // `i` counts batches, not records, so all 500 records of a batch hold the same two
                // modes: batch 3 gets FiringMode(3) and FiringMode(4).
                ammo.list[j].ListOfWAM = {FiringMode(i), FiringMode(i + 1)};
            }
            out.first = SaveTable(ammo);
        }
        // Grows like the first table, in steps of 1,000, with identical sub-races throughout.
        for (; out.second.size() < kTableSetSize / 2;) {
            subraces.list.resize(subraces.list.size() + 1000);
            for (size_t j = subraces.list.size() - 1000; j < subraces.list.size(); ++j) {
                subraces.list[j].name = "FeralSoldier";
                subraces.list[j].camera.camerafile = "cameras/feral.cam";
                subraces.list[j].ListOfDefaultAttribute = {{1, 40}, {2, 55}};
            }
            out.second = SaveTable(subraces);
        }
        return out;
    }();
    return set;
}

// Starts from an empty table on each call, so the time covers allocating the records and
// destroying them again as well as parsing. The returned count gives the caller a result to keep
// alive.
template <typename Table>
size_t LoadTable(const std::string& text)
{
    Table table;
    db::LoadRecordText(table, text);
    return table.list.size();
}

// Loads the set's first table as `First` and its second as `Second` once an iteration.
template <typename First, typename Second>
void LoadTableSet(benchmark::State& state, const STableSet& set)
{
    // One iteration loads both tables, which is why the byte count below adds their two sizes.
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadTable<First>(set.first));
        benchmark::DoNotOptimize(LoadTable<Second>(set.second));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(set.first.size() + set.second.size()));
}

// TableSet() is evaluated as an argument, before the timed loop starts, so generation is not
// measured. The template arguments follow the order in which the set was saved.
void BM_LoadTableSet(benchmark::State& state) { LoadTableSet<CAmmoTable, CSubRaceList>(state, TableSet()); }
BENCHMARK(BM_LoadTableSet)->Unit(benchmark::kMillisecond);

// The baseline for the loads: it walks the text until ReadString yields nothing and builds no
// records.
int64_t CountTokens(const std::string& text)
{
    jrx::CTextLoadStream stream(text.data(), text.size());
    int64_t tokens = 0;
    while (stream.ReadString()) ++tokens;
    return tokens;
}

// Counts the tokens of both tables of the set once an iteration.
void TokenizeTableSet(benchmark::State& state, const STableSet& set)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountTokens(set.first));
        benchmark::DoNotOptimize(CountTokens(set.second));
    }
    // Computed like the figure of LoadTableSet, so the bytes per second of the two can be compared
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(set.first.size() + set.second.size()));
}

void BM_TokenizeTableSet(benchmark::State& state) { TokenizeTableSet(state, TableSet()); }
BENCHMARK(BM_TokenizeTableSet)->Unit(benchmark::kMillisecond);

// 1,000 constants: the named ones, the colour pairs and further names; every
// second one with difficulty columns.
const std::string& ConstantTable()
{
    static const std::string text = [] {
        constexpr int kConstants = 1000;
        CConstantList table;
        // The number decides the name: first the named constants, then 2 * kColourPairs colour
        // names, then "TuningValue" with the number. In the colour range, neighbours share an
        // index and differ in shade: 34 would give "ColorDark1" and 35 "ColorBright1".
        for (int i = 0; i < kConstants; ++i) {
            Constant& constant = table.list.emplace_back();
            constant.id = i;
            if (i < db::kNamedConstants)
                constant.name = db::kNamedConstantGlobals[i].name;
            else if (i < db::kNamedConstants + 2 * CConstantList::kColourPairs)
                constant.name = (i % 2 ? "ColorBright" : "ColorDark") + std::to_string(i / 2 % 8);
            else
                constant.name = "TuningValue" + std::to_string(i);
            // The columns below are multiples of this value: constant 10 has 15 and the columns
            // 15, 30, 45 and 60. Its flag is false, since 10 is not divisible by 4; constant 12
            // has it true.
            constant.value = static_cast<float>(i) * 1.5f;
            // Odd constants keep a null pointer, so the table mixes records with and without the
            // optional part.
            if (i % 2 == 0)
                constant.difficulty = std::make_shared<Difficultyconstants>(Difficultyconstants{
                    constant.value, constant.value * 2, constant.value * 3, constant.value * 4, i % 4 == 0});
        }
        return SaveTable(table);
    }();
    return text;
}

// Loads `text` as one `Table` an iteration.
template <typename Table>
void LoadEachIteration(benchmark::State& state, const std::string& text)
{
    // `text` is already built when this runs, since the callers pass it in as an argument; only
    // the loads are timed.
    for (auto _ : state) benchmark::DoNotOptimize(LoadTable<Table>(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Counts the tokens of `text` once an iteration.
void TokenizeEachIteration(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) benchmark::DoNotOptimize(CountTokens(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_LoadConstantTable(benchmark::State& state) { LoadEachIteration<CConstantList>(state, ConstantTable()); }
BENCHMARK(BM_LoadConstantTable)->Unit(benchmark::kMicrosecond);

void BM_TokenizeConstantTable(benchmark::State& state) { TokenizeEachIteration(state, ConstantTable()); }
BENCHMARK(BM_TokenizeConstantTable)->Unit(benchmark::kMicrosecond);

// A database record of 20 integer fields, read order-tolerantly.
struct SWide {
    // The array index is the number in the field name, so f[7] is read from "f07".
    int f[20] = {};
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        using jrx::MDSField;
        // The names have to match those WideRecords writes, two digits included, and their
        // sequence here is the declared order that the two benchmarks compare against.
        return db::DBRecord(this, flags, archive, "SWide", fieldName, objectFlags, MDSField("f00", f[0]),
                            MDSField("f01", f[1]), MDSField("f02", f[2]), MDSField("f03", f[3]), MDSField("f04", f[4]),
                            MDSField("f05", f[5]), MDSField("f06", f[6]), MDSField("f07", f[7]), MDSField("f08", f[8]),
                            MDSField("f09", f[9]), MDSField("f10", f[10]), MDSField("f11", f[11]),
                            MDSField("f12", f[12]), MDSField("f13", f[13]), MDSField("f14", f[14]),
                            MDSField("f15", f[15]), MDSField("f16", f[16]), MDSField("f17", f[17]),
                            MDSField("f18", f[18]), MDSField("f19", f[19]));
    }
};

// With 20 fields each, one iteration reads 2,000,000 fields.
constexpr int kRecords = 100000;

// Writes the text by hand, because a saved record would have its fields in just one order. Type
// name, field names and the end marker must agree with SWide::Serialize.
std::string WideRecords(bool reverse)
{
    std::string text;
    for (int r = 0; r < kRecords; ++r) {
        text += "SWide RECORD\n";
        for (int i = 0; i < 20; ++i) {
            // Reversed, the first line written is field 19 and the last is field 0.
            const int field = reverse ? 19 - i : i;
            // The value follows the field and not its position, so record 5 holds 12 in f07 in
            // either order. Both texts therefore have the same lines and the same length, and
            // differ in sequence alone.
            text += "  f" + std::string(field < 10 ? "0" : "") + std::to_string(field) + " INT " +
                    std::to_string(r + field) + "\n";
        }
        text += "END_OF_SWide\n";
    }
    return text;
}

void ReadWide(benchmark::State& state, bool reverse)
{
    // Rebuilt on each call of the benchmark, unlike the static tables, but still ahead of the
    // timed loop.
    const std::string text = WideRecords(reverse);
    for (auto _ : state) {
        // The previous iteration has read its stream to the end, so each one needs a new stream
        // and archive over the same text.
        jrx::CTextLoadStream stream(text.data(), text.size());
        jrx::CMDSArchive archive(&stream);
        // One record takes all the reads in turn, each overwriting the last, so no list growth
        // enters the figure.
        SWide record;
        for (int r = 0; r < kRecords; ++r)
            benchmark::DoNotOptimize(record.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 1));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
}

void BM_WideRecordsDeclaredOrder(benchmark::State& state) { ReadWide(state, false); }
BENCHMARK(BM_WideRecordsDeclaredOrder)->Unit(benchmark::kMillisecond);

// Set against the declared order, the difference shows what finding fields out of sequence costs,
// as the content is otherwise equal.
void BM_WideRecordsReverseOrder(benchmark::State& state) { ReadWide(state, true); }
BENCHMARK(BM_WideRecordsReverseOrder)->Unit(benchmark::kMillisecond);

// An attack mode with ranged, area and slow-projectile records.
SubWAM AreaShot(int i)
{
    // Builds on FiringMode, which has already created the ranged record that the next lines fill
    // in.
    SubWAM mode = FiringMode(i);
    mode.ranged->ng_useid = "fxShot_Rifle";
    mode.ranged->aimingspeedatomicskillid = "aim";
    // Created anew for every mode, so no two modes share a projectile record.
    mode.ranged->slowProjectile = std::make_shared<Slowprojectileweapon>();
    mode.ranged->slowProjectile->ng_flyingid = "fxRocketFlame";
    mode.radius = std::make_shared<Radiusweapon>();
    mode.radius->visiblitytypeid = "Seeing";
    return mode;
}

// 600 templates: weapons with three ammunitions of two such attack modes each.
const std::string& EquipmentTable()
{
    // 600 templates with three ammunitions of two modes each make 3,600 attack modes.
    static const std::string text = [] {
        constexpr int kTemplates = 600;
        CItemTemplateList table;
        for (int i = 0; i < kTemplates; ++i) {
            SubItemTemplate& item = table.list.emplace_back();
            // The id equals the position in the list.
            item.id = i;
            item.name = ("item" + std::to_string(i)).c_str();
            item.weapon = std::make_shared<Weapon>();
            item.weapon->ng_handlingid = "rifle";
            for (int ammo = 0; ammo < 3; ++ammo) {
                SubWeaponAmmo& entry = item.weapon->ListOfWeaponAmmo.emplace_back();
                entry.ammoITIndex = ammo;
                // The modes depend on the template and not on the ammunition: all three entries of
                // template 10 hold AreaShot(10) and AreaShot(11), and differ only in ammoITIndex.
                entry.ListOfWAM = {AreaShot(i), AreaShot(i + 1)};
            }
        }
        return SaveTable(table);
    }();
    return text;
}

using CEveryKindTable = db::CDatabaseTable<dbtest::SEveryKind, "EveryKind">;

// Records of every field kind: three elements with float lists, two of
// them holding a part; every second record holds one of its own.
const std::string& EveryKindTable()
{
    static const std::string text = [] {
        CEveryKindTable table;
        std::string out;
        // Adds 1,000 records a pass and saves the whole table again, until the text reaches the
        // full set size rather than half of it, as this table stands alone.
        for (int i = 0; out.size() < kTableSetSize; ++i) {
            for (int j = 0; j < 1000; ++j) {
                dbtest::SEveryKind& record = table.list.emplace_back();
                // Unique across passes: record 5 of pass 2 gets 2005.
                record.number = i * 1000 + j;
                record.ratio = static_cast<float>(j) * 0.25f;
                record.label = "record";
                record.counts = {j, j + 1, j + 2};
                record.weights = {0.5f, 1.5f};
                record.names = {"alpha", "beta"};
                // Odd records hold the part; even ones leave the pointer null, so the reader meets
                // both cases.
                if (j % 2) record.held = std::make_shared<dbtest::SPart>(dbtest::SPart{"held.bmp", 2.0f});
                record.inner = {"inner.bmp", 1.0f};
                for (int k = 0; k < 3; ++k) {
                    dbtest::SElement& element = record.elements.emplace_back();
                    element.value = k;
                    element.weights = {0.1f * static_cast<float>(k), 0.2f, 0.3f};
                    // The third element goes without a part, which puts both cases inside every
                    // nested list too.
                    if (k < 2) element.part = std::make_shared<dbtest::SPart>(dbtest::SPart{"part.bmp", 0.5f});
                }
            }
            out = SaveTable(table);
        }
        return out;
    }();
    return text;
}

void BM_LoadEquipment(benchmark::State& state) { LoadEachIteration<CItemTemplateList>(state, EquipmentTable()); }
BENCHMARK(BM_LoadEquipment)->Unit(benchmark::kMillisecond);

void BM_TokenizeEquipment(benchmark::State& state) { TokenizeEachIteration(state, EquipmentTable()); }
BENCHMARK(BM_TokenizeEquipment)->Unit(benchmark::kMillisecond);

void BM_LoadEveryKindTable(benchmark::State& state) { LoadEachIteration<CEveryKindTable>(state, EveryKindTable()); }
BENCHMARK(BM_LoadEveryKindTable)->Unit(benchmark::kMillisecond);

void BM_TokenizeEveryKindTable(benchmark::State& state) { TokenizeEachIteration(state, EveryKindTable()); }
BENCHMARK(BM_TokenizeEveryKindTable)->Unit(benchmark::kMillisecond);

// A table of `Table` of at least `size` bytes, of records made by `make`.
template <typename Table, typename Make>
std::string GeneratedTable(size_t size, Make make)
{
    Table one;
    one.list.push_back(make(0));
    // A sample of 2,000 bytes and a size of 5,242,880 give 2621 + 1 = 2,622 records. The added one
    // also guarantees a record when the sample is larger than `size`.
    const size_t records = size / SaveTable(one).size() + 1;
    Table table;
    for (size_t i = 0; i < records; ++i) table.list.push_back(make(static_cast<int>(i)));
    return SaveTable(table);
}

// Equipment.txt and Effect.txt, about half of the set each.
const STableSet& FullItemAndEffectTables()
{
    // Items first, effects second; the load benchmark below names its table types in the same
    // order, and swapping one side alone would read each text as the wrong table.
    static const STableSet set = {GeneratedTable<CItemTemplateList>(kTableSetSize / 2, dbtest::FullItemTemplate),
                                  GeneratedTable<CEffectList>(kTableSetSize / 2, dbtest::FullEffect)};
    return set;
}

void BM_LoadFullEquipmentAndEffects(benchmark::State& state)
{
    LoadTableSet<CItemTemplateList, CEffectList>(state, FullItemAndEffectTables());
}
BENCHMARK(BM_LoadFullEquipmentAndEffects)->Unit(benchmark::kMillisecond);

// Runs over the same static set as the load above, so whichever benchmark comes first pays for
// generating it, outside its timing.
void BM_TokenizeFullEquipmentAndEffects(benchmark::State& state) { TokenizeTableSet(state, FullItemAndEffectTables()); }
BENCHMARK(BM_TokenizeFullEquipmentAndEffects)->Unit(benchmark::kMillisecond);

}  // namespace
