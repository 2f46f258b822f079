// Stations by slot kind and build level, territory slot templates by name,
// the mine positions of resources and the territory templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/database/Tables.h"
#include "VyxLib/database/TerritorySlots.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"

namespace {

using dbtest::LoadText;

// A table file of list record `table` whose `element` records carry only
// the names `names`, ids 1, 2 ...
std::string NamedRows(const std::string& table, const std::string& element, const std::vector<std::string>& names)
{
    // The array size is taken from the names, so it agrees with the number of records written
    // below.
    std::string text = table + " RECORD\n  ListOf" + table + " ARRAY " + std::to_string(names.size()) + "\n";
    // Ids count from 1 while rows count from 0: the first name has id 1 and row 0.
    for (size_t i = 0; i < names.size(); ++i)
        text += "    " + element + " RECORD\n      id INT " + std::to_string(i + 1) + "\n      name STR \"" + names[i] +
                "\"\n    END_OF_" + element + "\n";
    return text + "  END_OF_ListOf" + table + "\nEND_OF_" + table + "\n";
}

// Turns a missing station into a text, so that found and missing rows go through the same string
// comparison. The pointer belongs to the station and lasts no longer than its list.
const char* NameOf(const SubStation* station) { return station ? station->name.CStr() : "(none)"; }

TEST(StationTables, StationForSlotKindAndLevel)
{
    CStationList stations;
    // The names are what the lookups search for. MineCrystalMajor is absent while its Minor
    // partner is there, to show what a half-filled pair gives.
    ASSERT_EQ(LoadText(stations, NamedRows("Station", "SubStation",
                                           {"Geosonde", "Excavations", "MineFuelMinor", "MineFuelMajor",
                                            "MineCrystalMinor", "MilitaryMajor"})),
              0);
    // The index is the row counted from 0; the id of this row is 6.
    EXPECT_EQ(stations.list[5].index, 5);
    // For mines the level picks between two names: fuel at level 4 gives the Major station and
    // crystal at level 2 the Minor one. Crystal at levels 3 and 4 finds nothing and does not fall
    // back to the Minor row. Geosonde and Excavations have a single name, found here at levels 3
    // and 1. Kinds without a station in the table, and the invalid kind -1, give null.
    const struct {
        int kind;
        int level;
        const char* station;
    } cases[] = {
        {tstCrystal, 4, "(none)"},  // the table lacks "MineCrystalMajor"
        {tstCrystal, 3, "(none)"},
        {tstCrystal, 2, "MineCrystalMinor"},
        {tstGeoSonde, 3, "Geosonde"},
        {tstExcavations, 1, "Excavations"},
        {tstFuel, 4, "MineFuelMajor"},
        {tstMainBase, 2, "(none)"},
        {tstMilitary, 4, "MilitaryMajor"},
        {tstAttack, 2, "(none)"},
        {-1, 2, "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(NameOf(stations.FindStation(c.kind, c.level)), c.station) << c.kind << " " << c.level;
    // The index form reports the same miss as -1, so the result must be tested before it is used
    // as a row.
    EXPECT_EQ(stations.FindStationIndex(tstCrystal, 4), -1);

    // Positions use the ts constants, which are a separate set from the tst slot kinds above, so
    // the two lookups must not be given each other's values. Positions 9 and -3 find nothing.
    const struct {
        int position;
        int level;
        const char* station;
    } positions[] = {
        {tsCrystal, 2, "MineCrystalMinor"}, {tsMain, 2, "(none)"}, {9, 4, "(none)"}, {tsFuel, 4, "MineFuelMajor"},
        {tsExcavations, 4, "Excavations"},  {-3, 2, "(none)"}};
    for (const auto& p : positions)
        EXPECT_STREQ(NameOf(stations.FindStationForPosition(p.position, p.level)), p.station) << p.position;
}

TEST(StationTables, BuildTimeInTicks)
{
    SubStation station;
    station.timetobuild = 2.5f;
    // One unit of timetobuild is 864 ticks: 2.5 * 864 = 2160.
    EXPECT_EQ(station.GetTimeToBuildTicks(), 2160.0f);
}

TEST(StationTables, SlotTemplatesByTheirDataNames)
{
    CTerritorySlotTemplateList slots;
    ASSERT_EQ(LoadText(slots, NamedRows("Territoryslot", "SubTerritoryslot",
                                        {"Geosonde", "Excavations", "MetalSmall", "MetalLarge", "Military",
                                         "CrystalsLarge", "Terraform"})),
              0);
    // The argument true asks for the Large row and false for the Small one: metal gives rows 3 and
    // 2. Crystals have only a Large row, so false gives -1 instead of the other size. The rows
    // Excavations and Military are in the table, yet their lookups give -1: a lookup finds only
    // its own exact spelling, and a similar name does not count.
    const struct {
        int found;
        int row;
    } cases[] = {
        {slots.GetGeosondeIndex(), 0},       {slots.GetExcavationIndex(), -1}, {slots.GetMetalIndex(true), 3},
        {slots.GetMetalIndex(false), 2},     {slots.GetMilitaryIndex(), -1},   {slots.GetCrystalsIndex(true), 5},
        {slots.GetCrystalsIndex(false), -1}, {slots.GetTerraformIndex(), 6},   {slots.GetFuelIndex(true), -1}};
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].found, cases[i].row) << i;
}

TEST(StationTables, SlotTemplateStationEntries)
{
    SubTerritoryslot slot;
    // An empty station list is a plain miss.
    EXPECT_EQ(slot.FindStation("MineFuelMinor"), nullptr);
    // A single record is read here, without the list around it. The second entry has no
    // g_stationiconid line, and the load still succeeds.
    ASSERT_EQ(dbtest::LoadRecord(
                  slot, dbtest::Lines({"SubTerritoryslot RECORD", "ListOfStation ARRAY 2", "SubStation RECORD",
                                       "stationid STR \"MineFuelMinor\"", "g_stationiconid STR \"g_small\"",
                                       "END_OF_SubStation", "SubStation RECORD", "stationid STR \"MineFuelMajor\"",
                                       "END_OF_SubStation", "END_OF_ListOfStation", "END_OF_SubTerritoryslot"})),
              0);
    ASSERT_NE(slot.FindStation("MineFuelMinor"), nullptr);
    EXPECT_STREQ(slot.FindStation("MineFuelMinor")->g_stationiconid.CStr(), "g_small");
    // The result points into ListOfStation itself and is not a copy, so it must not be kept once
    // that list changes.
    EXPECT_EQ(slot.FindStation("MineFuelMajor"), &slot.ListOfStation[1]);
    // Names match by exact case.
    EXPECT_EQ(slot.FindStation("minefuelminor"), nullptr);
}

TEST(StationTables, MinePositionsOfResources)
{
    const struct {
        const char* name;
        bool valid;
        int position;
    } cases[] = {
        {"Crystals", true, tsCrystal}, {"Chemicals", true, tsChemical}, {"Noble", true, tsRare}, {"Fuel", true, tsFuel},
        {"Gold", false, tsLast},       {"crystals", false, tsLast},     {"", false, tsLast}};
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a call that left the position alone would show. A
        // name that is not known returns false and still writes tsLast: the caller's old value is
        // lost.
        int position = -7;
        EXPECT_EQ(SourcePositionFromName(c.name, position), c.valid) << c.name;
        EXPECT_EQ(position, c.position) << c.name;
    }
}

TEST(StationTables, TerritoryTemplatesKnowTheirMinesAndStoryNames)
{
    const auto territory = [](int id, const char* name, const char* major, const char* minor) {
        // The c_str() pointers belong to temporaries that die at the end of this statement, so
        // Lines has to copy the text before it returns. The five spreading values differ from each
        // other so that a swapped pair would be noticed below.
        return dbtest::Lines({"    SubTerritory RECORD", ("      id INT " + std::to_string(id)).c_str(),
                              ("      name STR \"" + std::string(name) + "\"").c_str(),
                              ("      majorsource STR \"" + std::string(major) + "\"").c_str(),
                              ("      minorsource STR \"" + std::string(minor) + "\"").c_str(),
                              "      humanspreading INT 1", "      veskaranspreading INT 2",
                              "      vorekanrebelspreading INT 3", "      vorekanrevengespreading INT 4",
                              "      beastspreading INT 5", "    END_OF_SubTerritory"});
    };
    CTerritoryTemplateList territories;
    ASSERT_EQ(LoadText(territories,
                       "Territory RECORD\n  ListOfTerritory ARRAY 3\n" + territory(4, "Dunmoor", "Crystals", "Gold") +
                           territory(5, "dunmoor", "Fuel", "Chemicals") + territory(6, "Solmere Peak", "", "Noble") +
                           "  END_OF_ListOfTerritory\nEND_OF_Territory\n"),
              0);
    // An unknown name such as Gold and an empty name both give false and tsLast. The second row,
    // dunmoor in lower case, does not get the Dunmoor flag.
    const struct {
        bool majorValid;
        int majorPosition;
        bool minorValid;
        int minorPosition;
        bool dunmoor;
        bool solmere;
    } cases[] = {{true, tsCrystal, false, tsLast, true, false},
                 {true, tsFuel, true, tsChemical, false, false},
                 {false, tsLast, true, tsRare, false, true}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The access has no range check; the three cases match the three rows just loaded.
        const SubTerritory& t = territories.GetItemUnchecked(static_cast<int>(i));
        EXPECT_EQ(t.majorSourceValid, cases[i].majorValid) << i;
        EXPECT_EQ(t.majorSourcePosition, cases[i].majorPosition) << i;
        EXPECT_EQ(t.minorSourceValid, cases[i].minorValid) << i;
        EXPECT_EQ(t.minorSourcePosition, cases[i].minorPosition) << i;
        EXPECT_EQ(t.isDunmoor, cases[i].dunmoor) << i;
        EXPECT_EQ(t.isSolmerePeak, cases[i].solmere) << i;
    }
    // The case decides here too: row 1 is found although Dunmoor stands before it in row 0.
    EXPECT_EQ(territories.Find("dunmoor"), &territories.list[1]);
    EXPECT_EQ(territories.Find("Nowhere"), nullptr);

    const SubTerritory& dunmoor = territories.list[0];
    // Sides 1 to 5 take the five spreading fields in the order they are written above; side 0 and
    // sides 6 to 10 have none and give 0.
    const int spreading[] = {0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0};  // by game side 0 .. 10
    for (int side = 0; side <= 10; ++side) EXPECT_EQ(dunmoor.GetSpreading(side), spreading[side]) << side;
    EXPECT_EQ(dunmoor.GetSpreading(-1), 0);

    EXPECT_STREQ(dunmoor.GetName().CStr(), "004::name") << "no entity manager";
    // The manager is not handed to the territories: its mere existence changes what GetName
    // returns from here on.
    CEntityManager manager;
    // A renamed territory is recognised by its id, so 4 renames Dunmoor and 6 Solmere Peak. The
    // name is worked out at each call, so the loaded rows need no new load.
    manager.regionDeadTerritoryId = 4;
    manager.regionDeadTerritoryName = tvk::CMLString("Dead Land");
    manager.regionFameTerritoryId = 6;
    manager.regionFameTerritoryName = tvk::CMLString("Famous Peak");
    EXPECT_STREQ(dunmoor.GetName().CStr(), "Dead Land");
    EXPECT_STREQ(territories.list[2].GetName().CStr(), "Famous Peak");
    // Id 5 matches neither of the two, so the territory keeps its key: the id padded to three
    // digits, then ::name.
    EXPECT_STREQ(territories.list[1].GetName().CStr(), "005::name");
}

}  // namespace
