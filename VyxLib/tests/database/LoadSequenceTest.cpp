// The load sequence of the game database: the 65 table files in their fixed
// order, each into its own table, over a memory file system that notes
// every file opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

// What a table's list step does with the records' positions, by the load table.
enum class EStep { kNone, kNumbers, kOther };

// Stands in for the memory file system wherever a test checks the order of loading. Each call is
// noted before the base class looks for the file, so an attempt on a missing file is noted as
// well, and a file opened twice appears twice.
class CRecordingFileSystem : public vfstest::CMemoryFileSystem {
public:
    int Open(const char* path, int mode, int useHash = 1) override
    {
        // A null path is noted as an empty string, because building a std::string from a null
        // pointer is undefined.
        opened.emplace_back(path ? path : "");
        return vfstest::CMemoryFileSystem::Open(path, mode, useHash);
    }
    std::vector<std::string> opened;
};

// Calls `visit(path, table, step)` for the 65 tables in their load order.
template <typename Visit>
void ForEachTable(CSharedData& d, Visit&& visit)
{
    using enum EStep;
    // The order of these calls is what the tests compare with the files really opened, so a new
    // table has to go in at the place where the load reads it. The tables have different types,
    // which is why visitors take them as `auto&`. The third argument says what to expect of the
    // positions: kNumbers for 0, 1 and so on, kNone for untouched, kOther for not checked here.
    visit("Game/Configs/Strategic/Maps/Territory.txt", d.territory, kNone);
    // Two files share the name TerritorySlotType.txt and differ only in their directory. This one,
    // second in the order, fills territorySlotName; the one under Maps, 39th in the order, fills
    // territoryslottype.
    visit("Game/Configs/Strategic/TerritorySlotType.txt", d.territorySlotName, kNone);
    visit("Game/Configs/Strategic/Events/Meeting.txt", d.meeting, kNone);
    visit("Game/Configs/Strategic/Events/MeetingItem.txt", d.meetingitem, kNone);
    visit("Items/Configs/Equipment.txt", d.itemTemplate, kNumbers);
    visit("Items/Configs/DmgType.txt", d.dmgtype, kNumbers);
    visit("Items/Configs/NormalSlot.txt", d.normalslot, kNumbers);
    visit("Items/Configs/Shape.txt", d.shape, kNumbers);
    visit("Items/Configs/EquipHandlingGroup.txt", d.equiphandlinggroup, kNumbers);
    visit("Items/Configs/EquipmentType.txt", d.equipmenttype, kNumbers);
    visit("Items/Configs/MovementType.txt", d.movementtype, kNumbers);
    visit("Items/Configs/WeaponOrigin.txt", d.weaponorigin, kNumbers);
    visit("Items/Configs/WeaponMode.txt", d.weaponmode, kNumbers);
    visit("Game/Configs/Constant.txt", d.constants, kNumbers);
    visit("Game/Configs/PGraphic.txt", d.pGraphic, kNumbers);
    visit("Game/Configs/Strategic/Buildings/Building.txt", d.building, kOther);
    visit("Game/Configs/Strategic/Entity/Entity.txt", d.entity, kOther);
    visit("Game/Configs/Strategic/Entity/EntityType.txt", d.entitytype, kNone);
    visit("Game/Configs/Strategic/Research/TechnologyOrigin.txt", d.technologyorigin, kNumbers);
    visit("Game/Configs/Strategic/Research/Technology.txt", d.technology, kNone);
    visit("Game/Configs/Strategic/Events/Trigger.txt", d.trigger, kNone);
    visit("Game/Configs/Strategic/Events/TriggerType.txt", d.triggertype, kNone);
    visit("Game/Configs/Strategic/Entity/SourceLevel.txt", d.sourcelevel, kNone);
    visit("Game/Configs/Strategic/Entity/Source.txt", d.source, kNone);
    visit("Game/Configs/Strategic/Entity/Station.txt", d.station, kNumbers);
    visit("Game/Configs/Strategic/Entity/StationType.txt", d.stationtype, kNumbers);
    visit("Items/Configs/EquipIfaceCategory.txt", d.equipifacecategory, kNone);
    visit("Game/Configs/Strategic/Maps/Faction.txt", d.faction, kNumbers);
    visit("Items/Configs/AddonSlot.txt", d.addonslot, kNone);
    visit("Items/Configs/Effect.txt", d.effect, kOther);
    visit("Items/Configs/EffectType.txt", d.effecttype, kNumbers);
    visit("Items/Configs/EffectGroup.txt", d.effectgroup, kNumbers);
    visit("Units/Configs/Situation.txt", d.situation, kNumbers);
    visit("Game/Configs/Strategic/Diplomacy/BusinessItem.txt", d.businessitem, kNone);
    visit("Game/Configs/Strategic/Diplomacy/DiplomacyContract.txt", d.diplomacycontract, kNone);
    visit("Game/Configs/Strategic/Diplomacy/RelationshipStatus.txt", d.relationshipstatus, kNone);
    visit("Game/Configs/Strategic/Entity/Vehicle.txt", d.vehicle, kNone);
    visit("Game/Configs/Strategic/Maps/TerritorySlot.txt", d.territoryslot, kNone);
    visit("Game/Configs/Strategic/Maps/TerritorySlotType.txt", d.territoryslottype, kNone);
    visit("Items/Configs/Material.txt", d.material, kNumbers);
    visit("Game/Configs/TutorialWindow.txt", d.tutorialWindow, kOther);
    visit("Game/Configs/MiscellaneousText.txt", d.miscellaneousText, kNone);
    visit("Game/Configs/Strategic/Maps/TerrainType.txt", d.terraintype, kNone);
    visit("Game/Configs/Strategic/Maps/ObjectiveType.txt", d.objectivetype, kOther);
    visit("Game/Configs/Strategic/Maps/Map.txt", d.map, kNone);
    visit("Game/Configs/Strategic/Maps/GroundType.txt", d.groundtype, kNone);
    visit("Game/Configs/Strategic/Maps/PlacePurposesType.txt", d.placepurposestype, kOther);
    visit("Game/Configs/Strategic/Maps/SceneTemplate.txt", d.scenetemplate, kNone);
    visit("Units/Configs/Attribute.txt", d.attribute, kNumbers);
    visit("Units/Configs/AtomicSkill.txt", d.atomicskill, kNumbers);
    visit("Units/Configs/AtomicSkillType.txt", d.atomicskilltype, kNumbers);
    visit("Units/Configs/DetectionGroup.txt", d.detectiongroup, kNumbers);
    visit("Units/Configs/EnemyUnitType.txt", d.enemyunittype, kNumbers);
    visit("Units/Configs/EnemyUnit.txt", d.enemyunit, kNumbers);
    visit("Units/Configs/ExperienceLevel.txt", d.experiencelevel, kNumbers);
    visit("Units/Configs/Family.txt", d.family, kNumbers);
    visit("Units/Configs/Character.txt", d.character, kNumbers);
    visit("Units/Configs/Race.txt", d.race, kNumbers);
    visit("Units/Configs/Skill.txt", d.skill, kNumbers);
    visit("Units/Configs/SubRace.txt", d.subrace, kNumbers);
    visit("Units/Configs/Training.txt", d.training, kOther);
    visit("Units/Configs/VisibilityType.txt", d.visibilitytype, kNumbers);
    visit("Units/Configs/SquadType.txt", d.squadtype, kNumbers);
    visit("Units/Configs/Squad.txt", d.squad, kNumbers);
    visit("Units/Configs/SniperTarget.txt", d.snipertarget, kNumbers);
}

// Covers the record types that have an `index` member. Two types keep their position under another
// name and get overloads of their own below. For a record type with none of these the call does
// not compile, which the order test detects with a requires expression.
template <typename Record>
requires requires(const Record& record) { record.index; }
int PositionOf(const Record& record) { return record.index; }
// As a plain function this is preferred over the template when both fit equally well, so the
// choice would hold even if the record also had an `index`.
int PositionOf(const SubSubrace& record) { return record.ownIndex; }
// Here the id doubles as the position: after a load the test expects 0 and 1 in it, as in the
// other kNumbers tables.
int PositionOf(const SubSituation& record) { return record.id; }

// Two records are the fewest that show real numbering. With one, a step that wrote 0 into every
// record would pass as well.
constexpr size_t kRecordsPerTable = 2;

// The 65 files, each of a table of `records` fresh records written by the
// table's own writer.
std::vector<std::string> WriteTables(vfstest::CMemoryFileSystem& files, size_t records = kRecordsPerTable)
{
    // Filled in visiting order, so the result can be compared directly with the paths a
    // CRecordingFileSystem noted.
    std::vector<std::string> paths;
    CSharedData written(nullptr);
    ForEachTable(written, [&](const char* path, auto& table, EStep) {
        // The new records hold only their fresh values. In a kNone table whose records have a
        // position, that position is therefore still expected to be -1 after the load.
        table.list.resize(records);
        const std::string text = dbtest::SaveText(table);
        // The path is the key under which the load later looks for the file, and assigning
        // replaces any earlier content.
        files.files[path].assign(text.begin(), text.end());
        paths.emplace_back(path);
    });
    return paths;
}

// Comparing the two lists of paths as a whole checks the order and the number of opens together: a
// skipped, repeated or additional file makes them differ.
TEST(LoadSequence, ReadsEveryTableInOrderIntoItsOwnTable)
{
    CRecordingFileSystem files;
    const std::vector<std::string> paths = WriteTables(files);
    // Declared after `files` and so destroyed before it; the file system outlives the object built
    // on it. The other tests keep the same order.
    const dbtest::CGlobalFiles global(files);
    CSharedData data(nullptr);
    // The result counts the tables that failed, so 0 means that every one loaded. The damaged
    // cases further down get 1 and 2.
    EXPECT_EQ(data.LoadAll(), 0);
    EXPECT_EQ(files.opened, paths);
    ForEachTable(data, [](const char* path, auto& table, EStep step) {
        SCOPED_TRACE(path);
        // A failed ASSERT here returns only from the lambda, so the remaining tables are still
        // visited. It also guards the element accesses below.
        ASSERT_EQ(table.list.size(), kRecordsPerTable);
        // Decided at compile time for each table type, since the lambda is generic. Records
        // without a position skip the loop, and the else branch makes sure that such a table is
        // not listed as kNumbers.
        if constexpr (requires { PositionOf(table.list[0]); }) {
            // A kOther table never enters the loop, so only its size is checked. For kNumbers the
            // two records must hold 0 and 1, for kNone both must hold -1.
            for (size_t i = 0; step != EStep::kOther && i < kRecordsPerTable; ++i) {
                EXPECT_EQ(PositionOf(table.list[i]), step == EStep::kNumbers ? static_cast<int>(i) : -1);
            }
        } else {
            EXPECT_NE(step, EStep::kNumbers);
        }
    });
}

// Files of empty lists load with code 0 and empty every table, also one
// that held records before.
TEST(LoadSequence, EmptyListsEmptyEveryTable)
{
    CRecordingFileSystem files;
    const std::vector<std::string> paths = WriteTables(files, 0);
    const dbtest::CGlobalFiles global(files);
    CSharedData data(nullptr);
    // One record in each table beforehand makes the check at the end meaningful: a table that
    // started out empty would pass even if its load did nothing to it.
    ForEachTable(data, [](const char*, auto& table, EStep) { table.list.resize(1); });
    EXPECT_EQ(data.LoadAll(), 0);
    EXPECT_EQ(files.opened, paths);
    ForEachTable(data, [](const char* path, auto& table, EStep) { EXPECT_TRUE(table.list.empty()) << path; });
}

// These paths serve as keys of the file map and are compared with the paths in ForEachTable, so
// they must match them character for character. Erasing a key that is not there would silently
// damage nothing.
const char* const kLoadSequenceMap = "Game/Configs/Strategic/Maps/Map.txt";
const char* const kExperienceLevels = "Units/Configs/ExperienceLevel.txt";
const char* const kSlotNames = "Game/Configs/Strategic/TerritorySlotType.txt";
const char* const kSlotTypes = "Game/Configs/Strategic/Maps/TerritorySlotType.txt";

// Only the contents change places. Both paths still open, but each leads to the table text of the
// other. Both files must have been written before, since the index operator would create an empty
// entry for an absent key.
void SwapSlotFiles(vfstest::CMemoryFileSystem& files) { std::swap(files.files[kSlotNames], files.files[kSlotTypes]); }

// A missing file leaves its table empty; two files swapped each fail with
// the other table's class name. The tables around them load.
TEST(LoadSequence, ATableThatFailsLeavesTheOthersLoaded)
{
    // `failed` is the expected result of LoadAll and `empty` names the tables expected to hold
    // nothing. The damage is a plain function pointer, so the lambdas cannot capture and work on
    // the file system they are given.
    const struct {
        const char* what;
        void (*damage)(vfstest::CMemoryFileSystem& files);
        int failed;
        std::vector<std::string> empty;
    } cases[] = {
        {"without Map.txt",
         [](vfstest::CMemoryFileSystem& files) { files.files.erase(kLoadSequenceMap); },
         1,
         {kLoadSequenceMap}},
        {"without ExperienceLevel.txt",
         [](vfstest::CMemoryFileSystem& files) { files.files.erase(kExperienceLevels); },
         1,
         {kExperienceLevels}},
        {"the two TerritorySlotType.txt swapped", SwapSlotFiles, 2, {kSlotNames, kSlotTypes}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file system for each case keeps the damage of one case out of the next.
        vfstest::CMemoryFileSystem files;
        WriteTables(files);
        // Must come after WriteTables, which would otherwise write the damaged files anew, and
        // before LoadAll.
        c.damage(files);
        const dbtest::CGlobalFiles global(files);
        CSharedData data(nullptr);
        EXPECT_EQ(data.LoadAll(), c.failed);
        ForEachTable(data, [&](const char* path, auto& table, EStep) {
            // The elements are strings, so the search compares the text of the paths and not the
            // pointers. In the swapped case it finds two tables that must be empty, and the other
            // 63 must hold two records each.
            const bool empty = std::find(c.empty.begin(), c.empty.end(), path) != c.empty.end();
            EXPECT_EQ(table.list.size(), empty ? 0u : kRecordsPerTable) << path;
        });
    }
}

// LoadAll gives only a count of failures, so the two loaders are called directly here to see the
// code of each. A class name other than the expected one is answered with -2.
TEST(LoadSequence, SwappedSlotFilesFailWithTheOtherClassName)
{
    vfstest::CMemoryFileSystem files;
    WriteTables(files);
    SwapSlotFiles(files);
    const dbtest::CGlobalFiles global(files);
    CSharedData data(nullptr);
    EXPECT_EQ(data.LoadTerritorySlotName(kSlotNames), -2);
    EXPECT_EQ(data.LoadTerritoryslottype(kSlotTypes), -2);
}

// The positions in the load order (1 first) of the 23 tables whose list
// records read their own files.
const int kListLoaderPositions[] = {2,  7,  8,  9,  10, 11, 12, 15, 18, 22, 26, 33,
                                    39, 40, 43, 46, 48, 51, 52, 53, 55, 56, 63};

// Saves the table from a CSharedData without records, through the table's own entry. The caller
// needs no knowledge of the table's type, so one function serves every entry of kTableFiles. The
// text is copied into bytes because that is how the memory file system holds its files.
std::vector<uint8_t> EmptyTableFile(const CSharedData::STableFile& file)
{
    CSharedData empty(nullptr);
    const std::string text =
        db::ArchiveText([&](jrx::CMDSArchive& archive) { file.serialize(empty, jrx::kMDSSaveRoot, archive); });
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Runs each of the 23 loaders through five cases, with new files and new data every time, and
// checks both the returned code and the number of records left in the table.
TEST(LoadSequence, ListLoadersAnswerTheirLoadsCode)
{
    using Files = vfstest::CMemoryFileSystem;
    const struct {
        const char* what;
        bool loadedBefore;  // the intact file was loaded first
        // Receives the table's entry along with the files, because one case needs its path to
        // erase or edit the file and another needs its serialize function.
        void (*change)(Files& files, const CSharedData::STableFile& file);
        int code;
        size_t size;
    } cases[] = {
        {"intact", false, [](Files&, const CSharedData::STableFile&) {}, 0, kRecordsPerTable},
        {"loaded again", true, [](Files&, const CSharedData::STableFile&) {}, 0, kRecordsPerTable},
        {"missing", false, [](Files& files, const CSharedData::STableFile& file) { files.files.erase(file.path); }, -1,
         0},
        {"a field name before the class name", false,
         [](Files& files, const CSharedData::STableFile& file) {
             std::vector<uint8_t>& text = files.files[file.path];
             // Put in front of the text, this makes the file begin with a field name: "PGraphic
             // RECORD" becomes "ListOfRoot PGraphic RECORD". The file opens, but the class name is
             // not where the loader expects it, hence -2 and no records.
             const std::string name = "ListOfRoot ";
             text.insert(text.begin(), name.begin(), name.end());
         },
         -2, 0},
        {"an empty list", true,
         [](Files& files, const CSharedData::STableFile& file) { files.files[file.path] = EmptyTableFile(file); }, 0,
         0},
    };
    for (const int position : kListLoaderPositions) {
        // The listed positions count from 1 and the array from 0: position 2 is entry 1, the first
        // of the two TerritorySlotType.txt files.
        const CSharedData::STableFile& file = CSharedData::kTableFiles[position - 1];
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(file.path) + ", " + c.what);
            Files files;
            WriteTables(files);
            const dbtest::CGlobalFiles global(files);
            CSharedData data(nullptr);
            // The first load has to happen before the file is changed. It leaves two records in
            // the table, so that "loaded again" would show four if a load appended, and "an empty
            // list" has something to remove.
            if (c.loadedBefore) {
                ASSERT_EQ((data.*file.load)(file.path), 0);
            }
            c.change(files, file);
            EXPECT_EQ((data.*file.load)(file.path), c.code);
            // The entry gives only a path, so the matching table is found by visiting all of them
            // and comparing the text of the paths.
            ForEachTable(data, [&](const char* path, auto& table, EStep) {
                if (std::string(path) == file.path) {
                    EXPECT_EQ(table.list.size(), c.size);
                }
            });
        }
    }
}

}  // namespace
