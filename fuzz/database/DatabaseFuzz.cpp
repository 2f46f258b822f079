// Reads arbitrary bytes as table files of the game database: as a table of
// weapon ammunitions with their firing modes, as the Subrace table, and as
// one of the 65 files of a whole database load (the first byte picks which),
// the other 64 holding empty lists (but a situation, a character and a
// sub-race armour, whose sound folders hold a sound file each), followed by
// the item, unit and strategic tables' lookups and draws, the offer texts of
// the diplomacy contracts, the story, text and station lookups with a
// tutorial queue over the loaded windows, the situation sounds, a save and reload
// of the experience table that must give its thresholds back, the
// difficulty selections, a reload of the constants, named graphics and
// movement types and the database's destruction.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/options/GameOptions.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "VyxLib/state/TerritoryDirectory.h"
#include "VyxLib/state/FractionDirectory.h"
#include "VyxLib/state/GameSides.h"
#include "tvk/report/LogFacility.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

// The load logs every table that fails; thousands of inputs a minute would
// bury the fuzzer's own output, so the log drops its lines.
class SilentLog : public tvk::CLog {
public:
    int Open(const char*) override { return 0; }
    int Write(const char*) override { return 0; }
    int Printf(const char*, ...) override { return 0; }
    int PrintfLevel(int, int, const char*, ...) override { return 0; }
    int Flush() override { return 0; }
    int Close(int) override { return 0; }
    int SetChannelOption(int, int) override { return 0; }
};

template <typename Table>
void ReadTable(const uint8_t* data, size_t size)
{
    jrx::CTextLoadStream stream(reinterpret_cast<const char*>(data), size);
    jrx::CMDSArchive archive(&stream);
    Table table;
    table.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), db::kDBObjectFlags);
}

// The speakers of the situation sounds: one situation with two
// alternatives, one character and one armour with a file of each.
void AddSpeakers(CSharedData& data, vfstest::CMemoryFileSystem& files)
{
    SubSituation& situation = data.situation.list.emplace_back();
    situation.name = "Hit";
    situation.soundalternatives = 2;
    data.character.list.emplace_back().sounddir = "Sound/Character";
    data.subrace.list.emplace_back().ListOfArmour.emplace_back().sounddir = "Sound/Armour";
    files.files["Sound/Character/Hit1.wav"];
    files.files["Sound/Armour/Hit2.wav"];
}

// The 65 files of an empty database, written by the tables' writers.
vfstest::CMemoryFileSystem& EmptyTables()
{
    static vfstest::CMemoryFileSystem* const files = [] {
        auto* made = new vfstest::CMemoryFileSystem;
        CSharedData empty(nullptr);
        AddSpeakers(empty, *made);
        for (const CSharedData::STableFile& table : CSharedData::kTableFiles) {
            const std::string text =
                db::ArchiveText([&](jrx::CMDSArchive& archive) { table.serialize(empty, jrx::kMDSSaveRoot, archive); });
            made->files[table.path].assign(text.begin(), text.end());
        }
        return made;
    }();
    return *files;
}

// The game's difficulty selections, then the input's first half read again
// as the constant, named-graphics and movement tables (a load that fails
// over a loaded table), the console's selections, a named graphic's lookup
// and the movement kinds.
void ReloadCachedTables(CSharedData& database, vfstest::CMemoryFileSystem& files, const char* path)
{
    database.constants.SetStrategicDifficulty(2);
    database.constants.SetTacticalDifficulty(3);
    std::vector<uint8_t>& file = files.files[path];
    file.resize(file.size() / 2);
    database.constants.LoadFromFile(&files, tvk::CString(path), db::kDBObjectFlags);
    database.pGraphic.LoadFromFile(&files, tvk::CString(path), db::kDBObjectFlags);
    database.constants.SetTacticalDifficulty(1);
    database.constants.SetStrategicDifficulty(1);
    database.pGraphic.GetFile("ITEM");
    database.movementtype.LoadFromFile(&files, tvk::CString(path), db::kDBObjectFlags);
    for (int kind = 1; kind <= CMovementTypeList::kKinds; ++kind)
        if (const SubMovementtype* movement = database.movementtype.GetByKind(kind)) movement->name.CStr();
}

// What the game asks of the item tables once they are loaded.
void QueryItems(const CSharedData& database)
{
    for (const SubItemTemplate& item : database.itemTemplate.list) {
        item.GetShape();
        item.GetName();
        item.GetStatsText();
        item.GetWeaponSkeletonId();
    }
    for (int code = -1; code <= 5; ++code) database.movementtype.GetForMoveAndStance(code, code);
}

// What the unit code asks of the unit tables and the situation sounds.
void QueryUnits(CSharedData& database)
{
    for (int value : {-1, 0, 1, 5, 12, 20, 24}) {
        database.race.GetByKind(value);
        database.subrace.GetByKind(value);
        database.situation.FindIndexByKind(value);
        database.visibilitytype.FindIndexByKind(value);
        database.character.FindIndexBySubRace(value);
        database.experiencelevel.GetLevelForExperience(value * 100);
        CAtomicSkillList::GetNamedIndex(value);
        if (const SubCharacter* character = database.character.GetItem(value)) character->GetName().GetWide();
        for (const SubTraining& training : database.training.list) training.IsAllowedFor(value);
        for (const SubSubrace& subrace : database.subrace.list) {
            subrace.FindArmourIndexByItem(value);
            for (const SubArmour& armour : subrace.ListOfArmour) armour.FindMaterialSound(value);
        }
        for (int situation : {-1, 0, 1}) {
            for (int alternative : {-1, 0, 1, 2}) {
                database.situationSounds.GetCharacterSound(value, situation, alternative);
                database.situationSounds.GetArmourSound(value, 0, situation, alternative);
                database.situationSounds.GetArmourSound(0, value, situation, alternative);
            }
        }
    }
}

// What the strategic game and its windows ask of the story, text and
// station tables; every tutorial row queued with tutorials on, looked up by
// layer and cleared.
void QueryStory(CSharedData& database)
{
    static ConfigFile optionTree;
    static CGameOptions options(nullptr, &optionTree);
    options.game->tutorial = true;
    tvk::CMLString name;
    for (int value : {-1, 0, 1, 2, 4, 7, 9, 11, 92, 93}) {
        database.sourcelevel.GetLevelKind(value);
        database.sourcelevel.GetLevelForAmount(static_cast<float>(value) * 7.5f);
        database.source.GetSourceKind(value);
        database.source.FindByKind(value);
        database.vehicle.GetByVehicleKind(value);
        database.entity.At(value);
        database.tutorialWindow.IsProcessedById(value);
        for (int level : {1, 2, 4}) database.station.FindStationForPosition(value, level);
        for (int n : {-1, 0, 1, 50}) database.miscellaneousText.GetOfType(value, n);
    }
    for (const SubTrigger& trigger : database.trigger.list) trigger.GetDelaySeconds();
    for (const SubTechnology& technology : database.technology.list) {
        database.entity.CopyNameText(name, technology.name.CStr());
        technology.GetName();
    }
    for (const SubTerritoryslot& slot : database.territoryslot.list)
        for (const SubStation& station : database.station.list) slot.FindStation(station.name.CStr());
    TutorialManager manager;
    for (int row = -1; row <= static_cast<int>(database.tutorialWindow.list.size()); ++row)
        manager.ShowRow(row, false, 0, 0, false, -1, jrx::SVec3{0.0f, 0.0f, 0.0f}, 0);
    for (int layer = 0; layer <= 3; ++layer)
        if (TutorialInfo* info = manager.FindQueued(layer)) manager.Remove(info->templateId);
    manager.Clear(true);
}

// A planet of one territory, "Dunmoor".
class OneTerritory : public ITerritoryDirectory {
public:
    bool GetDisplayedName(const char* id, tvk::CMLString& name) const override
    {
        if (std::string_view(id) != "Dunmoor") return false;
        name = tvk::CMLString("Dunmoor");
        return true;
    }
};

// Every side trades "Dunmoor".
class TradingDunmoor : public IFractionDirectory {
public:
    bool GetTradedTerritory(int, std::string& territoryId) const override
    {
        territoryId = "Dunmoor";
        return true;
    }
};

// What the strategic game asks of its tables: every side, slot type and
// objective, with a game whose fractions trade a territory it has.
void QueryStrategic(CSharedData& database)
{
    TradingDunmoor fractions;
    OneTerritory territories;
    SetFractionDirectory(&fractions);
    SetTerritoryDirectory(&territories);
    for (const SubDiplomacycontract& contract : database.diplomacycontract.list) contract.ComposeOfferText();
    SetFractionDirectory(nullptr);
    SetTerritoryDirectory(nullptr);

    const std::vector<int> slotTypes = {0, 1, 4};
    std::vector<int> indices;
    std::vector<float> sanctions;
    for (int value : {-1, 0, 1, 2, 3, 4, 5, 7, 9, 10}) {
        database.faction.GetItemOrThrow(value);
        database.faction.FindBySide(value);
        database.objectivetype.GetRandObjective(value);
        database.placepurposestype.GetRandomType(value, slotTypes, {});
        database.placepurposestype.GetFactionBaseIndex(value);
        database.diplomacycontract.FindIndices(indices, value, "Feral");
        for (int purpose : {-1, 0, 1, 2}) {
            database.map.CollectMapsForObjective(indices, sanctions, value, purpose);
            if (indices.size() != sanctions.size()) __builtin_trap();
            sanctions.clear();
        }
    }
    for (const SubMap& map : database.map.list)
        if (const SubScenetemplate* scene = map.GetSceneTemplate()) scene->GetGroundType();
    for (const std::vector<int>* positions : {&database.building.innerBuildings, &database.building.outerBuildings})
        for (const int position : *positions)
            if (!database.building.GetItem(position)) __builtin_trap();
    for (const SubBuilding& building : database.building.list) building.GetName();
}

// A saved experience table loads back to the same thresholds, whatever the
// loaded levels held.
void RoundTripExperienceLevels(const CSharedData& database)
{
    CExperienceLevelList saved = database.experiencelevel;
    jrx::CMemSaveStream out(false);
    jrx::CMDSArchive saving(&out);
    saved.Serialize(jrx::kMDSSaveRoot, saving, tvk::CString(), db::kDBObjectFlags);
    jrx::CTextLoadStream in(out.GetBuffer(), static_cast<size_t>(out.GetSize()));
    jrx::CMDSArchive loading(&in);
    CExperienceLevelList loaded;
    if (loaded.Serialize(jrx::kMDSLoadRoot, loading, tvk::CString(), db::kDBObjectFlags) != 0 ||
        loaded.list.size() != saved.list.size())
        __builtin_trap();
    for (size_t i = 0; i < saved.list.size(); ++i)
        if (loaded.list[i].experiencetreshold != saved.list[i].experiencetreshold) __builtin_trap();
}

void LoadDatabase(const uint8_t* data, size_t size)
{
    if (size == 0) return;
    static SilentLog log;
    static tvk::LogFacility facility(&log, nullptr, nullptr, nullptr);
    vfstest::CMemoryFileSystem& files = EmptyTables();
    const char* const path = CSharedData::kTableFiles[data[0] % CSharedData::kTables].path;
    std::vector<uint8_t>& file = files.files[path];
    const std::vector<uint8_t> empty = file;
    file.assign(data + 1, data + size);
    tvk::SetGlobalFileSystem(&files);
    CSharedData* const database = CreateSharedData(nullptr);
    database->LoadAll();
    QueryItems(*database);
    QueryUnits(*database);
    QueryStory(*database);
    QueryStrategic(*database);
    RoundTripExperienceLevels(*database);
    ReloadCachedTables(*database, files, path);
    DestroySharedData();
    tvk::SetGlobalFileSystem(nullptr);
    file = empty;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadTable<db::CDatabaseTable<SubWeaponAmmo, "WeaponAmmo">>(data, size);
    ReadTable<CSubRaceList>(data, size);
    LoadDatabase(data, size);
    return 0;
}
