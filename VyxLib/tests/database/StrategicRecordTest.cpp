// The records of the strategic tables: stations, diplomacy contracts, place
// purposes, story entities, buildings, technologies and meetings.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/database/Tables.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/tests/localization/PackFixture.h"

namespace {

using dbtest::Lines;
using dbtest::LoadRecord;
using dbtest::LoadText;

// Gives a text's wide form as a string that EXPECT_EQ can compare by content. GetText's pointer is
// tested first because a std::u16string must not be built from a null pointer; null gives the
// empty string.
std::u16string WideStrategicRecord(const tvk::CMLString& text)
{
    const char16_t* const wide = text.GetWide().GetText();
    return wide ? wide : u"";
}

// A main window, never shown, whose localisation pack holds `entries`
// ("ID \"Section/key\" LOCALE \"text\""), for the records' texts.
class CPackedTexts {
public:
    // The pack has to be on disk before the window is made, since the window gets it by path.
    // SetActiveWindow comes last, and records loaded while this object lives find their texts in
    // the pack.
    explicit CPackedTexts(const std::vector<std::u16string>& entries) : path(dbtest::FixtureName(".vfs"))
    {
        // The index names "texts.txt" as the file of the one language, so the second entry of the
        // pack must carry exactly that name.
        packtest::WritePack(path, {{"LanguageIndex.txt",
                                    "LOCALIZATION_PACK LANGUAGE \"English\" FILE \"texts.txt\" END_OF_LANGUAGE "
                                    "END_OF_LOCALIZATION_PACK"},
                                   {"texts.txt", packtest::StringFile(entries)}});
        main = std::make_unique<MainDesktopWnd>(nullptr, path.c_str(), nullptr, 0, 0, 64, 48);
        app.SetActiveWindow(main.get());
    }
    ~CPackedTexts()
    {
        // The window goes before its pack file is removed. Left to the member's own destruction,
        // it would still exist when std::remove runs, because members are destroyed after the
        // destructor's body.
        main.reset();
        std::remove(path.c_str());
    }
    // A copy would share the path, and the first of the two to be destroyed would remove the
    // other's pack file.
    CPackedTexts(const CPackedTexts&) = delete;
    CPackedTexts& operator=(const CPackedTexts&) = delete;

private:
    std::string path;
    // Declared before `main`, so the application exists when the constructor's body makes the
    // window and outlives it on the way down.
    BasicApp app{nullptr, ""};
    std::unique_ptr<MainDesktopWnd> main;
};

// Fields in the file order, as the reference for the swapped variant. The id 12 also serves the
// text test, where it becomes the "012" of the keys.
const char* const kStationInOrder =
    "SubStation RECORD\nid INT 12\ntimetobuild FLT 2.5\nname STR \"Mine\"\ntypeIndex INT 1\nsourceIndex INT 3\n"
    "upgradeofstationIndex INT 4\nListOfPrerequisity ARRAY 2\nINT 5\nINT 6\nEND_OF_ListOfPrerequisity\n"
    "END_OF_SubStation\n";

TEST(StrategicRecords, StationWithNameFirstLoadsAsInFieldOrder)
{
    SubStation inOrder;
    ASSERT_EQ(LoadRecord(inOrder, kStationInOrder), 0);
    // Swaps two neighbouring lines. The 36 is the length of the text searched for: 20 characters
    // for the timetobuild line and 16 for the name line, line ends included. When the fields in
    // kStationInOrder change, this text and its length must follow, or find gives npos and replace
    // throws.
    std::string nameFirst = kStationInOrder;
    nameFirst.replace(nameFirst.find("timetobuild FLT 2.5\nname STR \"Mine\"\n"), 36,
                      "name STR \"Mine\"\ntimetobuild FLT 2.5\n");
    SubStation swapped;
    ASSERT_EQ(LoadRecord(swapped, nameFirst), 0);
    // Comparing the saved texts covers what SaveText writes without listing each field; the checks
    // below then pin the actual values, so that two equally empty records could not pass.
    EXPECT_EQ(dbtest::SaveText(swapped), dbtest::SaveText(inOrder));
    EXPECT_STREQ(swapped.name.CStr(), "Mine");
    EXPECT_EQ(swapped.timetobuild, 2.5f);
    EXPECT_EQ(swapped.upgradeofstationIndex, 4);
    EXPECT_EQ(swapped.ListOfPrerequisity, (std::vector<int>{5, 6}));
}

TEST(StrategicRecords, TextsComeFromTheIdInTheirTablesSections)
{
    // The building entry shares the id 12 with the station. It is there to show that the section
    // decides: a station that looked in "Building" would show "Not a station".
    const CPackedTexts pack({u"ID \"Station/012::name\" LOCALE \"Deep mine\"",
                             u"ID \"Station/012::description\" LOCALE \"Digs deep\"",
                             u"ID \"PlacePurposesType/003::name\" LOCALE \"Outpost\"",
                             u"ID \"Technology/007::description_unknown\" LOCALE \"Unknown\"",
                             u"ID \"Technology/007::description_finished\" LOCALE \"Known\"",
                             u"ID \"Building/012::name\" LOCALE \"Not a station\""});
    SubStation station;
    ASSERT_EQ(LoadRecord(station, kStationInOrder), 0);
    // CStr gives the key and GetWide the text found for it. The key is the id padded to three
    // digits plus the field, 12 giving "012::name"; the section is not part of it.
    EXPECT_STREQ(station.localizedName.CStr(), "012::name");
    EXPECT_EQ(WideStrategicRecord(station.localizedName), u"Deep mine");
    EXPECT_EQ(WideStrategicRecord(station.localizedDescription), u"Digs deep");

    SubPlacepurposestype purpose;
    // The record holds nothing but its id, so the text must come from the id alone. Only the name
    // of purpose 3 is in the pack, which leaves the description to show its key.
    ASSERT_EQ(LoadRecord(purpose, "SubPlacepurposestype RECORD\nid INT 3\nEND_OF_SubPlacepurposestype\n"), 0);
    EXPECT_EQ(WideStrategicRecord(purpose.localizedName), u"Outpost");
    EXPECT_EQ(WideStrategicRecord(purpose.localizedDescription), u"003::description")
        << "a key the pack lacks is shown";

    SubTechnology technology;
    // A technology has two descriptions, each with a key suffix of its own, so both are checked
    // against different texts.
    ASSERT_EQ(LoadRecord(technology, "SubTechnology RECORD\nid INT 7\nEND_OF_SubTechnology\n"), 0);
    EXPECT_STREQ(technology.descriptionUnknown.CStr(), "007::description_unknown");
    EXPECT_EQ(WideStrategicRecord(technology.descriptionUnknown), u"Unknown");
    EXPECT_EQ(WideStrategicRecord(technology.descriptionFinished), u"Known");
}

// Wraps field lines in a contract record. Each line in `fields` must bring its own line end,
// because the closing line is appended directly.
std::string Contract(const std::string& fields)
{
    return "SubDiplomacycontract RECORD\nid INT 1\n" + fields + "END_OF_SubDiplomacycontract\n";
}

// Names compare exactly; a name that is none of the ten leaves the side.
TEST(StrategicRecords, ContractSideComesFromTheFactionName)
{
    // In the rows with a known name, `before` differs from `side`, so a pass proves that the side
    // was written. In the others `before` is not 0, so a reset to "None" would show: "zealots"
    // must leave 4, "Humans " with its trailing blank 3, and the empty name 2.
    const struct {
        const char* faction;
        int before;
        int side;
    } cases[] = {{"Zealots", 0, 9},        {"Humans", 4, 1},  {"None", 4, 0},    {"Robots", 0, 7},
                 {"VorekanRevenge", 0, 4}, {"zealots", 4, 4}, {"Humans ", 3, 3}, {"", 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faction);
        SubDiplomacycontract contract;
        contract.gameSide = c.before;
        ASSERT_EQ(LoadRecord(contract, Contract(std::string("factionid STR \"") + c.faction + "\"\n")), 0);
        EXPECT_EQ(contract.gameSide, c.side);
    }
    EXPECT_EQ(SubDiplomacycontract().gameSide, 0) << "a new contract's side is \"None\"";
}

TEST(StrategicRecords, ContractFlagsKeepMissingValuesAndSaveVeryHardBeforeHard)
{
    SubDiplomacycontract contract;
    // Set before loading and absent from the record, so it can be true afterwards only if loading
    // leaves fields without a line alone.
    contract.ishard = true;
    ASSERT_EQ(LoadRecord(contract, Contract("iseasy BOOL TRUE\nismedium BOOL FALSE\nisveryhard BOOL TRUE\n")), 0);
    EXPECT_TRUE(contract.iseasy);
    EXPECT_FALSE(contract.ismedium);
    EXPECT_TRUE(contract.isveryhard);
    EXPECT_TRUE(contract.ishard);

    const std::string saved = dbtest::SaveText(contract);
    // Testing `hard` against npos is enough. npos is the largest size_t, so each position proved
    // smaller than the next, up to a `hard` that was found, was found too. "isveryhard" does not
    // contain "ishard", so the last search cannot hit the wrong field.
    const size_t easy = saved.find("iseasy"), medium = saved.find("ismedium"), veryHard = saved.find("isveryhard"),
                 hard = saved.find("ishard");
    ASSERT_NE(hard, std::string::npos);
    EXPECT_LT(easy, medium);
    EXPECT_LT(medium, veryHard);
    EXPECT_LT(veryHard, hard);
}

// Builds the table's text from one name: "Station" gives "Station RECORD", "ListOfStation ARRAY
// 0", "END_OF_ListOfStation" and "END_OF_Station". The name must be the one in the file format,
// which need not resemble the C++ type.
template <typename Table>
void ExpectEmptyListEmptiesTheTable(const char* name)
{
    SCOPED_TRACE(name);
    Table table;
    // Three records beforehand, so that an empty list afterwards proves that loading clears the
    // table and does not merely add nothing.
    table.list.resize(3);
    const std::string list = std::string("ListOf") + name;
    // The c_str pointers belong to temporary strings. They stay valid because Lines and LoadText
    // run within the same full expression.
    EXPECT_EQ(LoadText(table, Lines({(std::string(name) + " RECORD").c_str(), (list + " ARRAY 0").c_str(),
                                     ("END_OF_" + list).c_str(), (std::string("END_OF_") + name).c_str()})),
              0);
    EXPECT_TRUE(table.list.empty());
}

TEST(StrategicRecords, EmptyListsLoadEmptyTables)
{
    ExpectEmptyListEmptiesTheTable<CStationList>("Station");
    ExpectEmptyListEmptiesTheTable<CPlacePurposeTypeList>("Placepurposestype");
    ExpectEmptyListEmptiesTheTable<CDiplomacyContractList>("Diplomacycontract");
}

// Building("") is a complete record with just the id, which the table test uses for a building
// without a sound.
std::string Building(const std::string& fields)
{
    return "SubBuilding RECORD\nid INT 4\n" + fields + "END_OF_SubBuilding\n";
}

TEST(BuildingRecords, EmptyModelBecomesTheDefaultOfTheSize)
{
    // Sizes 1, 3 and 4 show the default, whether the model's line is missing or its string is
    // empty: size 3 gives "building_3x3_built.txt". Sizes 0 and 5 have no default and leave the
    // model empty. A model that is given stays, even with size 7.
    const struct {
        const char* fields;
        const char* model;
    } cases[] = {
        {"size INT 3\n", "Game/Models/Strategic/building_3x3_built.txt"},
        {"size INT 1\n", "Game/Models/Strategic/building_1x1_built.txt"},
        {"size INT 4\ng_modelid STR \"\"\n", "Game/Models/Strategic/building_4x4_built.txt"},
        {"size INT 5\n", ""},
        {"size INT 0\n", ""},
        {"size INT 2\ng_modelid STR \"Game/Models/own.txt\"\n", "Game/Models/own.txt"},
        {"size INT 7\ng_modelid STR \"Game/Models/own.txt\"\n", "Game/Models/own.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        SubBuilding building;
        ASSERT_EQ(LoadRecord(building, Building(c.fields)), 0);
        EXPECT_STREQ(building.g_modelid.CStr(), c.model);
    }
}

TEST(BuildingRecords, NoWorkSoundWhileTheEngineIsNotStarted)
{
    CBuildingList table;
    ASSERT_EQ(LoadText(table, "Building RECORD\nListOfBuilding ARRAY 2\n" +
                                  Building("size INT 1\ns_workid STR \"Sounds/drill.wav\"\n") + Building("") +
                                  "END_OF_ListOfBuilding\nEND_OF_Building\n"),
              0);
    ASSERT_EQ(table.list.size(), 2u);
    // The sound's file name is kept as loaded while its id stays 0, the same id as for the second
    // building, which names no sound.
    EXPECT_EQ(table.list[0].workSoundId, 0);
    EXPECT_STREQ(table.list[0].s_workid.CStr(), "Sounds/drill.wav");
    EXPECT_EQ(table.list[1].workSoundId, 0);
}

// Read in member order, the record ends at ListOfPrerequisity, the last
// field of the file order: the three members after it keep their values.
TEST(BuildingRecords, EntriesInMemberOrderStopAfterTheLastFieldOfTheFileOrder)
{
    SubBuilding building;
    // The result is still 0, although three field lines stand between the end of the list and the
    // end of the record.
    ASSERT_EQ(LoadRecord(building, Lines({"SubBuilding RECORD",
                                          "id INT 9",
                                          "name STR \"Lab\"",
                                          "isinner BOOL TRUE",
                                          "maxbuilds INT 2",
                                          "humanallow INT 6",
                                          "isallowedforsoldier BOOL TRUE",
                                          "isallowedforscientist BOOL TRUE",
                                          "isallowedfortechnician BOOL TRUE",
                                          "startquantity INT 1",
                                          "displaymask INT 12",
                                          "upgradebuilding STR \"Hut\"",
                                          "g_modelid STR \"lab.txt\"",
                                          "g_modelbusyid STR \"busy.txt\"",
                                          "g_peoplemarkid STR \"mark\"",
                                          "s_workid STR \"\"",
                                          "type STR \"science\"",
                                          "isdestroyable BOOL TRUE",
                                          "ListOfPrerequisity ARRAY 2",
                                          "STR \"Power\"",
                                          "STR \"Water\"",
                                          "END_OF_ListOfPrerequisity",
                                          "buildingtime FLT 2.5",
                                          "size INT 3",
                                          "g_iconid STR \"lab_icon\"",
                                          "END_OF_SubBuilding"})),
              0);
    EXPECT_EQ(building.id, 9);
    EXPECT_STREQ(building.name.CStr(), "Lab");
    EXPECT_TRUE(building.isinner);
    EXPECT_EQ(building.maxbuilds, 2);
    EXPECT_EQ(building.humanallow, 6);
    EXPECT_TRUE(building.isallowedfortechnician);
    EXPECT_EQ(building.startquantity, 1);
    EXPECT_EQ(building.displaymask, 12);
    EXPECT_STREQ(building.upgradebuilding.CStr(), "Hut");
    EXPECT_STREQ(building.g_modelid.CStr(), "lab.txt");
    EXPECT_STREQ(building.g_peoplemarkid.CStr(), "mark");
    EXPECT_STREQ(building.type.CStr(), "science");
    EXPECT_TRUE(building.isdestroyable);
    ASSERT_EQ(building.ListOfPrerequisity.size(), 2u);
    EXPECT_STREQ(building.ListOfPrerequisity[1].CStr(), "Water");
    // The text gives 2.5, 3 and "lab_icon" for these three; the values seen here are those of a
    // new SubBuilding.
    EXPECT_EQ(building.buildingtime, 0.0f);
    EXPECT_EQ(building.size, 0);
    EXPECT_STREQ(building.g_iconid.CStr(), "");
}

TEST(BuildingRecords, TechnologyPrerequisitesAreRecordsWithTheirDefaults)
{
    SubTechnology technology;
    // Each of the two prerequisites leaves out what the other gives. The first shows the default
    // 0.5 of isvisible, the second the empty default of entityStringId, and entityIndex is -1 when
    // no line sets it.
    ASSERT_EQ(LoadRecord(technology,
                         Lines({"SubTechnology RECORD", "id INT 7", "name STR \"Lasers\"", "ListOfPrerequisity ARRAY 2",
                                "SubPrerequisity RECORD", "entityStringId STR \"Optics\"", "END_OF_SubPrerequisity",
                                "SubPrerequisity RECORD", "isvisible FLT 0.25", "END_OF_SubPrerequisity",
                                "END_OF_ListOfPrerequisity", "END_OF_SubTechnology"})),
              0);
    ASSERT_EQ(technology.ListOfPrerequisity.size(), 2u);
    EXPECT_STREQ(technology.ListOfPrerequisity[0].entityStringId.CStr(), "Optics");
    EXPECT_EQ(technology.ListOfPrerequisity[0].isvisible, 0.5f);
    EXPECT_EQ(technology.ListOfPrerequisity[0].entityIndex, -1);
    EXPECT_STREQ(technology.ListOfPrerequisity[1].entityStringId.CStr(), "");
    EXPECT_EQ(technology.ListOfPrerequisity[1].isvisible, 0.25f);
    // The list of a building's file holds strings: a technology's refuses them.
    EXPECT_EQ(LoadRecord(technology, Lines({"SubTechnology RECORD", "originIndex INT 1", "ListOfPrerequisity ARRAY 1",
                                            "STR \"Optics\"", "END_OF_ListOfPrerequisity", "END_OF_SubTechnology"})),
              -6);
}

TEST(BuildingRecords, MeetingWithoutItems)
{
    SubMeeting meeting;
    // Filled beforehand so that "ARRAY 0" has something to clear. The prerequisites of a meeting
    // are plain strings, as a building's are, and not records as a technology's.
    meeting.ListOfMeetingItem = {3, 4};
    ASSERT_EQ(LoadRecord(meeting,
                         Lines({"SubMeeting RECORD", "id INT 2", "script STR \"meet.lua\"", "name STR \"FirstContact\"",
                                "ListOfPrerequisity ARRAY 1", "STR \"Radio\"", "END_OF_ListOfPrerequisity",
                                "ListOfMeetingItem ARRAY 0", "END_OF_ListOfMeetingItem", "END_OF_SubMeeting"})),
              0);
    EXPECT_TRUE(meeting.ListOfMeetingItem.empty());
    ASSERT_EQ(meeting.ListOfPrerequisity.size(), 1u);
    EXPECT_STREQ(meeting.ListOfPrerequisity[0].CStr(), "Radio");
    EXPECT_STREQ(meeting.script.CStr(), "meet.lua");
}

}  // namespace
