// Stations by slot kind and build level, territory slot templates by name,
// and the mine positions of resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/database/Tables.h"
#include "VyxLib/database/TerritorySlots.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"

namespace {

using dbtest::LoadText;

// A table file of list record `table` whose `element` records carry only
// the names `names`, ids 1, 2 ...
std::string NamedRows(const std::string& table, const std::string& element, const std::vector<std::string>& names)
{
    std::string text = table + " RECORD\n  ListOf" + table + " ARRAY " + std::to_string(names.size()) + "\n";
    for (size_t i = 0; i < names.size(); ++i)
        text += "    " + element + " RECORD\n      id INT " + std::to_string(i + 1) + "\n      name STR \"" + names[i] +
                "\"\n    END_OF_" + element + "\n";
    return text + "  END_OF_ListOf" + table + "\nEND_OF_" + table + "\n";
}

const char* NameOf(const SubStation* station) { return station ? station->name.CStr() : "(none)"; }

TEST(StationTables, StationForSlotKindAndLevel)
{
    CStationList stations;
    ASSERT_EQ(LoadText(stations, NamedRows("Station", "SubStation",
                                           {"Geosonde", "Excavations", "MineFuelMinor", "MineFuelMajor",
                                            "MineCrystalMinor", "MilitaryMajor"})),
              0);
    EXPECT_EQ(stations.list[5].index, 5);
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
    EXPECT_EQ(stations.FindStationIndex(tstCrystal, 4), -1);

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
    EXPECT_EQ(station.GetTimeToBuildTicks(), 2160.0f);
}

TEST(StationTables, SlotTemplatesByTheirDataNames)
{
    CTerritorySlotTemplateList slots;
    ASSERT_EQ(LoadText(slots, NamedRows("Territoryslot", "SubTerritoryslot",
                                        {"Geosonde", "Excavations", "MetalSmall", "MetalLarge", "Military",
                                         "CrystalsLarge", "Terraform"})),
              0);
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
    EXPECT_EQ(slot.FindStation("MineFuelMinor"), nullptr);
    ASSERT_EQ(dbtest::LoadRecord(
                  slot, dbtest::Lines({"SubTerritoryslot RECORD", "ListOfStation ARRAY 2", "SubStation RECORD",
                                       "stationid STR \"MineFuelMinor\"", "g_stationiconid STR \"g_small\"",
                                       "END_OF_SubStation", "SubStation RECORD", "stationid STR \"MineFuelMajor\"",
                                       "END_OF_SubStation", "END_OF_ListOfStation", "END_OF_SubTerritoryslot"})),
              0);
    ASSERT_NE(slot.FindStation("MineFuelMinor"), nullptr);
    EXPECT_STREQ(slot.FindStation("MineFuelMinor")->g_stationiconid.CStr(), "g_small");
    EXPECT_EQ(slot.FindStation("MineFuelMajor"), &slot.ListOfStation[1]);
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
        int position = -7;
        EXPECT_EQ(SourcePositionFromName(c.name, position), c.valid) << c.name;
        EXPECT_EQ(position, c.position) << c.name;
    }
}

}  // namespace
