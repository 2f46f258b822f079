/*
 * Keeps a fixed planet as constant tables and turns it into the text files a game would load. The
 * rows are copied into the game's own record types, which the regular archive code writes as text,
 * so the file format is not repeated here. WriteSmallPlanet stores the results in a memory file
 * system, and LoadSmallPlanetTables reads the database part back through the table loaders.
 * WriteSmallPlanetStaticTables comes after both, because it derives its texts from a game built on
 * those files. Territories are tied together by name and by position in the tables, so the order
 * of rows matters.
 */
#include "StratGameLib/tests/geography/SmallPlanet.h"

#include <cstring>
#include <vector>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/missions/Aquaduct.h"
#include "StratGameLib/script/StratScripts.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/SharedData.h"

namespace planet_test {

// The order must match kSmallPlanetTemplates, whose row positions become the territory ids. Marsh,
// for instance, is fifth in both lists and so has index 4.
const char* const kTerritories[15] = {"Landing",     "Dunmoor",    "Kessel",   "Ashfield",         "Marsh",
                                      "Ridge",       "Highland",   "Isle",     "Ashvale Lowlands", "Brevia",
                                      "Frost Reach", "North Pole", "The Base", "Zarrow",           "Solmere Peak"};

namespace {

// Used for both writing and loading, so the two cover the same tables. Each path must match an
// entry of CSharedData::kTableFiles exactly, because the result of TableFile is used directly.
const char* const kTables[] = {
    "Game/Configs/Strategic/Maps/Territory.txt",
    "Game/Configs/Strategic/TerritorySlotType.txt",
    "Game/Configs/Strategic/Entity/Station.txt",
    "Game/Configs/Strategic/Maps/TerritorySlot.txt",
    "Game/Configs/Strategic/Entity/Entity.txt",
    "Game/Configs/Strategic/Events/Trigger.txt",
    "Game/Configs/PGraphic.txt",
};

const char* const kSmallPlanetScriptFunctions[] = {"Include", "BaseInit", "NewGame", "Tick", "SaveStratGameState",
                                                   "Autorun", "Shutdown"};

// Fills both the station table and the entity table, so that a station has an entity of the same
// name to activate.
const char* const kStations[] = {"Geosonde",       "Excavations",    "MineFuelMinor",  "MineFuelMajor",
                                 "MineMetalMinor", "MineMetalMajor", "TerraformMinor", "TerraformMajor",
                                 "MilitaryMinor",  "MilitaryMajor"};
// Position decides the type index, counted from 100: Geosonde is 100, FuelLarge 102, Millitary
// 107. Tests compare these numbers and the names as spelled here, so a new entry belongs at the
// end.
const char* const kSlotTemplates[] = {"Geosonde",   "Excavation", "FuelLarge", "FuelSmall",
                                      "MetalLarge", "MetalSmall", "Terraform", "Millitary"};
const char* const kSmallPlanetTriggers[] = {"TwoExcavations",           "TerraformAdvMine",     "TerraformFinalMission",
                                            "TerraformForWaterCondens", "TerraformWarDeclared", "VeskaranTerraform",
                                            "OpenArmorTerraformation"};

// Named graphics of the slot marks: each file is its name with ".txt".
const char* const kSmallPlanetGraphics[] = {"flag_neutral", "Flag_veskarans", "Flag_beast", "base_veskaran",
                                            "base_gate"};

// One row of the territory table without its id, which comes from the row's position. An empty
// major or minor means that the territory lacks that source.
struct STemplate {
    const char* name;
    float altitude;
    const char* major;
    const char* minor;
    bool gate;
};
const STemplate kSmallPlanetTemplates[] = {
    {"Landing", 2.5f, "Fuel", "Metal", false},
    {"Dunmoor", 2.0f, "", "Fuel", false},
    {"Kessel", 1.0f, "", "", true},
    {"Ashfield", 1.5f, "", "", true},
    {"Marsh", 0.5f, "", "", false},
    {"Ridge", 3.0f, "Metal", "", false},
    {"Highland", 5.0f, "", "", false},
    {"Isle", 4.0f, "", "", false},
    {"Ashvale Lowlands", 0.0f, "", "", false},
    {"Brevia", 0.0f, "", "", false},
    {"Frost Reach", 0.0f, "", "", false},
    {"North Pole", 0.0f, "", "", false},
    {"The Base", 3.5f, "", "", false},
    {"Zarrow", 4.5f, "", "", false},
    {"Solmere Peak", 6.0f, "", "", true},
};

// The slot number goes with a territory name, not an index. Longitude comes before lattitude, the
// order in which the list records are filled.
struct SLocation {
    const char* territory;
    int slot;
    float longitude;
    float lattitude;
};
// Every territory has its main slot at its centre; Landing names slot 1
// twice (the first wins) and slot 9, which never holds a slot; Dunmoor's
// attack slots stand at lattitude 180 (placed) and 180.001 (not placed).
const SLocation kLocations[] = {
    {"Landing", 0, -5.0f, 5.0f},        {"Landing", 1, -6.0f, 6.0f},    {"Landing", 1, -60.0f, 60.0f},
    {"Landing", 2, -4.0f, 4.0f},        {"Landing", 3, -3.0f, 3.0f},    {"Landing", 4, -2.0f, 2.0f},
    {"Landing", 7, -7.0f, 7.0f},        {"Landing", 8, -8.0f, 8.0f},    {"Landing", 9, -9.0f, 9.0f},
    {"Landing", 10, -5.5f, 5.5f},       {"Landing", 12, -4.5f, 4.5f},   {"Dunmoor", 0, 5.0f, 5.0f},
    {"Dunmoor", 1, 6.0f, 6.0f},         {"Dunmoor", 2, 4.0f, 4.0f},     {"Dunmoor", 3, 3.0f, 3.0f},
    {"Dunmoor", 7, 7.0f, 7.0f},         {"Dunmoor", 10, 10.0f, 180.0f}, {"Dunmoor", 11, 10.0f, 180.001f},
    {"Kessel", 0, 5.0f, 25.0f},         {"Kessel", 12, 6.0f, 26.0f},    {"Ashfield", 0, 15.0f, 25.0f},
    {"Ashfield", 1, 16.0f, 26.0f},      {"Ashfield", 12, 17.0f, 27.0f}, {"Marsh", 0, -5.0f, 25.0f},
    {"Marsh", 1, -6.0f, 26.0f},         {"Marsh", 7, -7.0f, 27.0f},     {"Ridge", 0, -15.0f, 25.0f},
    {"Ridge", 3, -16.0f, 26.0f},        {"Highland", 0, -25.0f, 25.0f}, {"Isle", 0, 90.0f, -40.0f},
    {"The Base", 0, -15.0f, 5.0f},      {"Zarrow", 0, -35.0f, 25.0f},   {"Solmere Peak", 0, -45.0f, 25.0f},
    {"Solmere Peak", 1, -46.0f, 26.0f},
};
// The aqueduct's segments, from the base northwards: the main slot and the
// two special slots the attacks use.
const SLocation kAquaductLocations[] = {
    {"Ashvale Lowlands", 0, 20.0f, 40.0f},  {"Ashvale Lowlands", 12, 21.0f, 41.0f},
    {"Ashvale Lowlands", 13, 22.0f, 42.0f}, {"Brevia", 0, 20.0f, 50.0f},
    {"Brevia", 12, 21.0f, 51.0f},           {"Brevia", 13, 22.0f, 52.0f},
    {"Frost Reach", 0, 20.0f, 60.0f},       {"Frost Reach", 12, 21.0f, 61.0f},
    {"Frost Reach", 13, 22.0f, 62.0f},      {"North Pole", 0, 20.0f, 85.0f},
    {"North Pole", 12, 21.0f, 86.0f},       {"North Pole", 13, 22.0f, 87.0f},
};

// The indices are written out as given, even where they disagree with the names; "Nowhere" carries
// 9, although that index belongs to Brevia. Borders meet in different ways: Landing-Marsh starts
// at (0.3, 10.2), close to but not at the (0, 10) where Landing-Dunmoor ends, and Kessel-Ashfield
// starts at the middle point of Dunmoor-Kessel. The vector member makes kBorders a table filled at
// start-up, so other files' static initialisers must not depend on it.
struct SBorder {
    const char* first;
    const char* second;
    std::vector<CGeoPoint> points;
    int index0;
    int index1;
};
// Landing-Dunmoor carries indices that disagree with its ids; the ids win.
const SBorder kBorders[] = {
    {"Landing", "Dunmoor", {{0.0f, 0.0f}, {0.0f, 10.0f}}, 5, 6},
    {"Landing", "Marsh", {{0.3f, 10.2f}, {-10.0f, 15.0f}}, 0, 4},
    {"Dunmoor", "Kessel", {{0.0f, 10.0f}, {10.0f, 15.0f}, {20.0f, 15.0f}}, 1, 2},
    {"Kessel", "Ashfield", {{10.0f, 15.0f}, {10.0f, 35.0f}}, 2, 3},
    {"Marsh", "Ridge", {{-10.0f, 15.0f}, {-10.0f, 35.0f}}, 4, 5},
    {"Ridge", "Highland", {{-20.0f, 15.0f}, {-20.0f, 35.0f}}, 5, 6},
    {"Landing", "Nowhere", {{-30.0f, 0.0f}, {-30.0f, 10.0f}}, 0, 9},
    {"Landing", "The Base", {{-10.0f, 0.0f}, {-10.0f, 10.0f}}, 0, 12},
    {"Highland", "Zarrow", {{-30.0f, 15.0f}, {-30.0f, 35.0f}}, 6, 13},
    {"Zarrow", "Solmere Peak", {{-40.0f, 15.0f}, {-40.0f, 35.0f}}, 13, 14},
};

// The flags choose which group of fields is written. The default suits the slot list; the border,
// setup and aqueduct records pass their own kFileGroup instead.
template <typename Record>
std::string RecordText(Record& record, int objFlags = jrx::kMDSGroup)
{
    std::string text;
    db::SaveRecordText(record, text, objFlags);
    return text;
}

void Put(vfstest::CMemoryFileSystem& files, const char* path, const std::string& text)
{
    files.files[path] = std::vector<uint8_t>(text.begin(), text.end());
}

// Compares the whole path, case included, and returns a pointer into the static table, or null if
// the path is not listed.
const CSharedData::STableFile* TableFile(const char* path)
{
    for (const CSharedData::STableFile& file : CSharedData::kTableFiles)
        if (std::strcmp(file.path, path) == 0) return &file;
    return nullptr;
}

// Appends to the lists, so data should start out empty; filling it twice would duplicate every row
// and its ids.
void FillTables(CSharedData& data)
{
    int id = 0;
    for (const STemplate& t : kSmallPlanetTemplates) {
        SubTerritory& record = data.territory.list.emplace_back();
        record.id = id++;
        record.name = t.name;
        record.altitude = t.altitude;
        record.majorsource = t.major;
        record.minorsource = t.minor;
        record.gate = t.gate;
    }
    // One row for each slot number from 0 to 15, with names derived from it: row 10 gets SLOT_10,
    // pos_10.txt, sel1_10.txt and sel2_10.txt. The tests expect these file names for position
    // models.
    for (int i = 0; i < 16; ++i) {
        SubTerritorySlotName& row = data.territorySlotName.list.emplace_back();
        const std::string n = std::to_string(i);
        row.id = i;
        row.text_id = ("SLOT_" + n).c_str();
        row.model = ("pos_" + n + ".txt").c_str();
        row.model_selected_1 = ("sel1_" + n + ".txt").c_str();
        row.model_selected_2 = ("sel2_" + n + ".txt").c_str();
    }
    for (const char* name : kStations) data.station.list.emplace_back().name = name;
    int typeIndex = 100;
    for (const char* name : kSlotTemplates) {
        SubTerritoryslot& row = data.territoryslot.list.emplace_back();
        row.name = name;
        row.typeIndex = typeIndex++;
    }
    for (const char* name : kStations) data.entity.list.emplace_back().name = name;
    for (const char* name : kSmallPlanetGraphics) data.pGraphic.list.push_back({-1, name, std::string(name) + ".txt"});
    for (const char* name : kSmallPlanetTriggers) {
        // Each trigger needs an entity of the same name, so the two tables get their rows
        // together.
        data.entity.list.emplace_back().name = name;
        data.trigger.list.emplace_back().name = name;
    }
}

std::string IncludeScriptSmallPlanet()
{
    std::string text;
    for (const char* name : kSmallPlanetScriptFunctions) text += std::string("function ") + name + "() end\n";
    return text;
}

}  // namespace

std::string SlotLocationText()
{
    // Rows keep their order, which the doubled slot 1 of Landing relies on: the entry at (-6, 6)
    // has to come before the one at (-60, 60).
    TerritorySlotList list;
    for (const SLocation& l : kLocations)
        list.ListOfTerritorySlot.push_back({l.territory, l.slot, l.longitude, l.lattitude});
    for (const SLocation& l : kAquaductLocations)
        list.ListOfTerritorySlot.push_back({l.territory, l.slot, l.longitude, l.lattitude});
    return RecordText(list);
}

std::string BorderLocationText()
{
    CTerritoryBorderList list;
    for (const SBorder& b : kBorders) {
        CTerritoryBorder& border = list.borders.emplace_back();
        border.territoryId[0] = b.first;
        border.territoryId[1] = b.second;
        border.territoryIndex[0] = b.index0;
        border.territoryIndex[1] = b.index1;
        for (const CGeoPoint& p : b.points) border.points.push_back({p, false});
    }
    return RecordText(list, CTerritoryBorderList::kFileGroup);
}

std::string SetupText()
{
    CTerritorySetup setup;
    setup.playerBeginTerritory = "Landing";
    return RecordText(setup, CTerritorySetup::kFileGroup);
}

std::string AquaductText()
{
    CAquaduct aquaduct;
    // Lattitude falls from 88 to 5 along the route. The second and third points are the main slots
    // of Frost Reach and Ashvale Lowlands, and the last is Landing's main slot at (-5, 5), so
    // moving those slots means moving these points too.
    aquaduct.points = {
        {{20.0f, 88.0f}, false}, {{20.0f, 60.0f}, false}, {{20.0f, 40.0f}, true}, {{-5.0f, 5.0f}, false}};
    return RecordText(aquaduct, CAquaduct::kFileGroup);
}

void WriteSmallPlanet(vfstest::CMemoryFileSystem& files)
{
    // A scratch database that exists only to be written out; the caller gets its contents back
    // through LoadSmallPlanetTables.
    CSharedData data(nullptr);
    FillTables(data);
    for (const char* path : kTables) {
        const CSharedData::STableFile* file = TableFile(path);
        // The table's own serialize function writes it from the save root, so each file holds what
        // its matching loader expects.
        Put(files, path,
            db::ArchiveText([&](jrx::CMDSArchive& archive) { file->serialize(data, jrx::kMDSSaveRoot, archive); }));
    }
    Put(files, TerritorySlotList::kFile, SlotLocationText());
    Put(files, CTerritoryBorderList::kFile, BorderLocationText());
    Put(files, CTerritorySetup::kFile, SetupText());
    Put(files, CAquaduct::kFile, AquaductText());
    Put(files, kStratIncludeScript, IncludeScriptSmallPlanet());
}

void WriteSmallPlanetStaticTables(vfstest::CMemoryFileSystem& files)
{
    // A function-local static, so the lambda runs once, on the first call, and the texts reflect
    // the global file system at that moment. Changing the planet files later in the same process
    // does not change them. The game is destroyed when the lambda returns; the texts outlive it.
    static const std::vector<std::pair<const char*, std::string>> texts = [] {
        CStratGame game;
        CTerritoryList& list = game.GetTerritoryList();
        // Entries are filled by index, so another table needs a larger size here as well as its
        // own pair of lines.
        std::vector<std::pair<const char*, std::string>> made(5);
        made[0].first = CTerritoryDistances::kFile;
        db::SaveRecordText(list.distances, made[0].second, jrx::kMDSGroup);
        made[1].first = CTerritoryBoundBoxTable::kFile;
        db::SaveRecordText(list.boundBoxes, made[1].second, jrx::kMDSGroup);
        made[2].first = CTerritoryOwnershipTable::kFile;
        db::SaveRecordText(list.ownership, made[2].second, jrx::kMDSGroup);
        made[3].first = CGeoReCoGon::kFile;
        db::SaveRecordText(list.reCoGon, made[3].second, jrx::kMDSGroup);
        made[4].first = CTerritoryOTToReCoGonTable::kFile;
        db::SaveRecordText(list.otToReCoGon, made[4].second, jrx::kMDSGroup);
        return made;
    }();
    for (const auto& [path, text] : texts) Put(files, path, text);
}

int LoadSmallPlanetTables(CSharedData& data)
{
    for (const char* path : kTables) {
        const CSharedData::STableFile* file = TableFile(path);
        // load is a pointer to a member function of CSharedData, called on data. The first nonzero
        // result ends the loop, leaving the earlier tables loaded and the later ones untouched.
        const int result = (data.*(file->load))(path);
        if (result != 0) return result;
    }
    return 0;
}

}  // namespace planet_test
