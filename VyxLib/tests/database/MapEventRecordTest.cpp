// The map and event records of the strategic tables, and a save-then-load of
// every strategic, building, map and event record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VyxLib/database/Tables.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"

namespace {

using dbtest::Lines;
using dbtest::LoadRecord;
using dbtest::LoadText;

// One complete list block with a single entry. MapText puts it at the start or the end of the map
// record, so the same lines are read in both places.
const char* const kObjectives[] = {"ListOfObjectivetype ARRAY 1", "SubObjectivetype RECORD",
                                   "objectivetypeIndex INT 2",    "scriptfile STR \"kill.lua\"",
                                   "missiondescriptionid INT 8",  "END_OF_SubObjectivetype",
                                   "END_OF_ListOfObjectivetype"};

// Builds the same map in different field orders; the values never change, so any difference
// between two loaded maps comes from the order alone. The first flag puts the objectives before or
// after all other fields, the second exchanges the neighbours scenetemplateIndex and hasprevious.
std::string MapText(bool objectivesFirst, bool sceneTemplateFirst)
{
    std::string text = "SubMap RECORD\n";
    const auto objectives = [&] {
        for (const char* line : kObjectives) text.append(line).append("\n");
    };
    if (objectivesFirst) objectives();
    text += "id INT 5\nname STR \"canyon\"\nconfigfile STR \"Maps/canyon.cfg\"\nterraformlevel FLT 0.5\n";
    text += sceneTemplateFirst ? "scenetemplateIndex INT 3\nhasprevious BOOL TRUE\n"
                               : "hasprevious BOOL TRUE\nscenetemplateIndex INT 3\n";
    text += "previousmapIndex INT 1\n";
    if (!objectivesFirst) objectives();
    return text + "END_OF_SubMap\n";
}

// The reader is not equally tolerant of every order. A leading objective list is read and then
// nothing after it, while exchanging two plain fields loses nothing. Both loads answer 0, so the
// code alone does not tell a caller that fields were left out.
TEST(MapRecords, ObjectivesFirstEndTheMapScenetemplateFirstDoesNot)
{
    SubMap first;
    ASSERT_EQ(LoadRecord(first, MapText(true, false)), 0);
    ASSERT_EQ(first.ListOfObjectivetype.size(), 1u);
    EXPECT_EQ(first.ListOfObjectivetype[0].objectivetypeIndex, 2);
    // The text holds id 5, name "canyon", hasprevious TRUE and previousmapIndex 1, all after the
    // list. None of them arrives and the fields keep their fresh values.
    EXPECT_EQ(first.id, 0);
    EXPECT_STREQ(first.name.CStr(), "");
    EXPECT_FALSE(first.hasprevious);
    EXPECT_EQ(first.previousmapIndex, 0);

    SubMap swapped;
    ASSERT_EQ(LoadRecord(swapped, MapText(false, true)), 0);
    SubMap inOrder;
    ASSERT_EQ(LoadRecord(inOrder, MapText(false, false)), 0);
    // Comparing the saved texts covers every field the writer puts out. The single checks below
    // are still needed, because two maps that had both read nothing would save alike too.
    EXPECT_EQ(dbtest::SaveText(swapped), dbtest::SaveText(inOrder));
    EXPECT_EQ(swapped.id, 5);
    EXPECT_STREQ(swapped.configfile.CStr(), "Maps/canyon.cfg");
    // 0.5 has an exact binary form, so comparing floats for equality is sound here. The other
    // fractions in these tests, such as 1.5 and 0.25, are chosen alike.
    EXPECT_EQ(swapped.terraformlevel, 0.5f);
    EXPECT_TRUE(swapped.hasprevious);
    EXPECT_EQ(swapped.scenetemplateIndex, 3);
    EXPECT_EQ(swapped.previousmapIndex, 1);
    ASSERT_EQ(swapped.ListOfObjectivetype.size(), 1u);
    EXPECT_STREQ(swapped.ListOfObjectivetype[0].scriptfile.CStr(), "kill.lua");
    EXPECT_EQ(swapped.ListOfObjectivetype[0].missiondescriptionid, 8);
}

// An objective entry written with the objective-type table's own fields
// keeps its defaults.
TEST(MapRecords, ObjectiveEntryOfTheOtherLayoutKeepsItsDefaults)
{
    SObjective objective;
    // The class name is the one the record expects, so the load answers 0 although none of the
    // fields belongs to it. The value 4 of "id" must not end up in objectivetypeIndex.
    ASSERT_EQ(LoadRecord(objective,
                         "SubObjectivetype RECORD\nid INT 4\nname STR \"kill_all\"\n"
                         "defense FLT 0.5\nEND_OF_SubObjectivetype\n"),
              0);
    EXPECT_EQ(objective.objectivetypeIndex, 0);
    EXPECT_STREQ(objective.scriptfile.CStr(), "");
}

// The first slot ends without a station list and must get an empty one. The second goes from its
// id straight to the list, leaving out the plain fields between. The name g_modelid occurs in
// slots and in stations, and each value has to stay at its own level: "model" in the slot,
// "mine.txt" in the station.
TEST(MapRecords, SlotWithoutStationsAndSlotStations)
{
    CTerritorySlotTemplateList slots;
    ASSERT_EQ(LoadText(slots, Lines({"Territoryslot RECORD",
                                     "ListOfTerritoryslot ARRAY 2",
                                     "SubTerritoryslot RECORD",
                                     "id INT 1",
                                     "name STR \"MetalLarge\"",
                                     "g_iconid STR \"icon\"",
                                     "g_modelid STR \"model\"",
                                     "typeIndex INT 2",
                                     "END_OF_SubTerritoryslot",
                                     "SubTerritoryslot RECORD",
                                     "id INT 2",
                                     "ListOfStation ARRAY 1",
                                     "SubStation RECORD",
                                     "stationid STR \"Mine\"",
                                     "production FLT 1.5",
                                     "g_modelid STR \"mine.txt\"",
                                     "END_OF_SubStation",
                                     "END_OF_ListOfStation",
                                     "END_OF_SubTerritoryslot",
                                     "END_OF_ListOfTerritoryslot",
                                     "END_OF_Territoryslot"})),
              0);
    // Stops the test before the element accesses below if the list came out shorter.
    ASSERT_EQ(slots.list.size(), 2u);
    EXPECT_TRUE(slots.list[0].ListOfStation.empty());
    EXPECT_EQ(slots.list[0].typeIndex, 2);
    EXPECT_STREQ(slots.list[0].g_modelid.CStr(), "model");
    ASSERT_EQ(slots.list[1].ListOfStation.size(), 1u);
    EXPECT_STREQ(slots.list[1].ListOfStation[0].stationid.CStr(), "Mine");
    EXPECT_EQ(slots.list[1].ListOfStation[0].production, 1.5f);
    EXPECT_STREQ(slots.list[1].ListOfStation[0].g_modelid.CStr(), "mine.txt");
}

// The same rule as for a map with its objectives first: a trigger that opens with its list keeps
// that list and reads none of the fields behind it, yet the load answers 0.
TEST(EventRecords, TriggerWithDeliveriesFirstReadsOnlyThem)
{
    SubTrigger trigger;
    ASSERT_EQ(LoadRecord(trigger, Lines({"SubTrigger RECORD", "ListOfDelivery ARRAY 2", "SubDelivery RECORD",
                                         "equipmentStringId STR \"Medkit\"", "count INT 3", "END_OF_SubDelivery",
                                         "SubDelivery RECORD", "count INT 2", "equipmentStringId STR \"Rifle\"",
                                         "END_OF_SubDelivery", "END_OF_ListOfDelivery", "id INT 4", "timedelay FLT 1.5",
                                         "name STR \"Gate\"", "typeIndex INT 1", "END_OF_SubTrigger"})),
              0);
    ASSERT_EQ(trigger.ListOfDelivery.size(), 2u);
    EXPECT_STREQ(trigger.ListOfDelivery[0].equipmentStringId.CStr(), "Medkit");
    EXPECT_EQ(trigger.ListOfDelivery[0].count, 3);
    // "count" first ends the delivery before its name.
    EXPECT_STREQ(trigger.ListOfDelivery[1].equipmentStringId.CStr(), "");
    // The count that came too early is itself read; only the name after it is lost. The damage
    // stays within this entry, and the list still has both of its deliveries.
    EXPECT_EQ(trigger.ListOfDelivery[1].count, 2);
    // The text gives id 4, timedelay 1.5, name "Gate" and typeIndex 1, but they follow the list,
    // so the fresh values remain.
    EXPECT_EQ(trigger.id, 0);
    EXPECT_EQ(trigger.timedelay, 0.0f);
    EXPECT_STREQ(trigger.name.CStr(), "");
    EXPECT_EQ(trigger.typeIndex, 0);
}

TEST(EventRecords, TypeTablesReadTheirIdsAndNames)
{
    CEntityTypeList types;
    // Two records beforehand, so that reading "ARRAY 0" has to remove them and not merely add
    // nothing.
    types.list.resize(2);
    ASSERT_EQ(LoadText(types,
                       "Entitytype RECORD\nListOfEntitytype ARRAY 0\nEND_OF_ListOfEntitytype\n"
                       "END_OF_Entitytype\n"),
              0);
    EXPECT_TRUE(types.list.empty());

    CTriggerTypeList triggerTypes;
    // The second entry has no id line. A field that is absent does not stop the following one from
    // being read: the name arrives and the id stays 0.
    ASSERT_EQ(LoadText(triggerTypes,
                       "Triggertype RECORD\nListOfTriggertype ARRAY 2\n"
                       "SubTriggertype RECORD\nid INT 3\nname STR \"AfterStart\"\nEND_OF_SubTriggertype\n"
                       "SubTriggertype RECORD\nname STR \"OnEntity\"\nEND_OF_SubTriggertype\n"
                       "END_OF_ListOfTriggertype\nEND_OF_Triggertype\n"),
              0);
    ASSERT_EQ(triggerTypes.list.size(), 2u);
    EXPECT_EQ(triggerTypes.list[0].id, 3);
    // The result is the position in the list, not an id: "OnEntity" is the second record, so 1,
    // while its id is 0.
    EXPECT_EQ(triggerTypes.FindIndex("OnEntity"), 1);
    EXPECT_EQ(triggerTypes.list[1].id, 0);
}

// Saves a table of one record that `fill` gives a value other than its
// fresh one in every field, loads it into an empty table and saves that.
template <typename Table>
void ExpectRoundTrip(void (*fill)(typename Table::ElementType&))
{
    // Names the table in every failure message, since all tables run through this one function.
    SCOPED_TRACE(Table::kName);
    Table saved;
    // emplace_back returns the new record, which `fill` then changes in place.
    fill(saved.list.emplace_back());
    const std::string text = dbtest::SaveText(saved);
    Table loaded;
    // A failure here returns only from this function, so the caller goes on with the next table.
    // The saved text is printed to show what could not be read.
    ASSERT_EQ(LoadText(loaded, text), 0) << text;
    // Comparing texts needs no equality operator on the records. It covers what the writer puts
    // out, so a field that is written but not read back shows up as a difference.
    EXPECT_EQ(dbtest::SaveText(loaded), text);
}

// The table type is given explicitly because it cannot be deduced from the parameter's nested
// ElementType. Where a record is assigned from a braced list, the values go to its members in
// order of declaration, so a member added in the middle shifts those behind it and the list must
// be changed with it.
TEST(StrategicRoundTrip, EveryRecordLoadsBackWhatItSaved)
{
    ExpectRoundTrip<CStationList>([](SubStation& r) { r = {12, "Mine", -1, 2.5f, 1, 2, 3, {4, 5}, {}, {}}; });
    ExpectRoundTrip<CDiplomacyContractList>([](SubDiplomacycontract& r) {
        r = {3, "Truce", "Humans", 2, {1, 4}, 1, true, true, true, true};
    });
    ExpectRoundTrip<CPlacePurposeTypeList>([](SubPlacepurposestype& r) {
        r = {7, "Outpost", true, true, 2, 3, 0.5f, 0.25f, "icon", 4, true, {}, {}, {{1, 2}, {3, 4}}};
    });
    ExpectRoundTrip<CEntityList>([](SubEntity& r) {
        r.id = 2;
        r.name = "Gate";
        r.typeIndex = 1;
        r.ListOfChildEntity = {3, 4};
        r.ListOfSource.resize(1);
        r.ListOfSource[0].sourceIndex = 2;
        r.ListOfSource[0].sourcelevelIndex = 1;
    });
    // Set by name, because so many neighbouring flags and texts would be hard to match with their
    // members in a braced list.
    ExpectRoundTrip<CBuildingList>([](SubBuilding& r) {
        r.id = 4, r.name = "Lab", r.isinner = true, r.maxbuilds = 2, r.humanallow = 6;
        r.isallowedforsoldier = r.isallowedforscientist = r.isallowedfortechnician = true;
        r.startquantity = 1, r.displaymask = 12, r.upgradebuilding = "Hut", r.g_modelid = "lab.txt";
        r.g_modelbusyid = "busy.txt", r.g_peoplemarkid = "mark", r.s_workid = "work.wav", r.type = "science";
        r.isdestroyable = true, r.ListOfPrerequisity = {"Power", "Water"}, r.buildingtime = 2.5f, r.size = 3;
        r.g_iconid = "icon";
    });
    ExpectRoundTrip<CTechnologyList>([](SubTechnology& r) {
        r.id = 7, r.isonstart = true, r.name = "Lasers", r.timetodevelop = 1.5f, r.originIndex = 2;
        // Each of the two entries changes a different field, so the round trip also carries the
        // other field of each at its fresh value.
        r.ListOfPrerequisity.resize(2);
        r.ListOfPrerequisity[0].entityStringId = "Optics";
        r.ListOfPrerequisity[1].isvisible = 0.25f;
    });
    ExpectRoundTrip<CMeetingList>([](SubMeeting& r) { r = {2, "meet.lua", "FirstContact", {"Radio"}, {3, 4}}; });
    // The first map test shows that a leading objective list cuts off the fields behind it. This
    // text can come back equal only because the writer does not put the objectives first.
    ExpectRoundTrip<CMapList>([](SubMap& r) { r = {5, "canyon", "c.cfg", 0.5f, 3, true, 1, {{2, "kill.lua", 8}}}; });
    ExpectRoundTrip<CTerritorySlotTemplateList>([](SubTerritoryslot& r) {
        r = {1, "MetalLarge", "icon", "model", 2, {{"Mine", 1.5f, "mine_icon", "mine_building", "mine"}}};
    });
    ExpectRoundTrip<CSceneTemplateList>([](SubScenetemplate& r) { r = {4, "desert", 0.75f, 2, 3}; });
    ExpectRoundTrip<CTerritoryslottypeList>([](SubTerritoryslottype& r) { r = {2, "Mine"}; });
    ExpectRoundTrip<CEntityTypeList>([](SubEntitytype& r) { r = {3, "Research"}; });
    ExpectRoundTrip<CTriggerTypeList>([](SubTriggertype& r) { r = {1, "AfterStart"}; });
    // The same holds for a trigger: its deliveries must not be written first, or the id and the
    // name would be lost on loading.
    ExpectRoundTrip<CTriggerList>([](SubTrigger& r) { r = {6, "Gate", 1, {{"Medkit", 3}}, 1.5f}; });
}

}  // namespace
