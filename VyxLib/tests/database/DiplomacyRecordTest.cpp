// The records of the globe, the objectives and the factions with their
// diplomacy: their schemas and the kinds and texts their after-read steps
// derive.
#include <gtest/gtest.h>

#include <string>

#include "VyxLib/database/Tables.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/TestLocalisation.h"

namespace {

using dbtest::LoadRecord;
using dbtest::LoadText;
using dbtest::Shown;

// Fields that the serializer writes before "terraintypeIndex" are behind the
// cursor once it has been read, so they are passed over with the rest.
TEST(DiplomacyRecords, TerritoryWithTerrainRightAfterTheNameReadsNoMore)
{
    SubTerritory territory;
    // Only id, name and terraintypeIndex stand where the read expects them. The three later fields
    // carry values other than the defaults (1.5, TRUE, 1), so a read that went back for them would
    // show up below, while the load as a whole still returns 0.
    ASSERT_EQ(LoadRecord(territory,
                         "SubTerritory RECORD\nid INT 4\nname STR \"Dunmoor\"\nterraintypeIndex INT 2\n"
                         "altitude FLT 1.5\ngate BOOL TRUE\nbeastspreading INT 1\nEND_OF_SubTerritory\n"),
              0);
    EXPECT_EQ(territory.id, 4);
    EXPECT_STREQ(territory.name.CStr(), "Dunmoor");
    EXPECT_EQ(territory.terraintypeIndex, 2);
    // The text says 1.5, but the cursor has already passed this field, so the constructor's 0
    // remains. The same holds for the flag and the count after it.
    EXPECT_EQ(territory.altitude, 0.0f);
    EXPECT_FALSE(territory.gate);
    EXPECT_EQ(territory.beastspreading, 0);
}

// A missing field does not fail the load. The faction gets 1 for it, while the two rates the text
// does give come through unchanged.
TEST(DiplomacyRecords, FactionWithoutCommunicativenessOffersAtTheBaseRate)
{
    SubFaction faction;
    ASSERT_EQ(LoadRecord(faction,
                         "SubFaction RECORD\nid INT 2\nname STR \"Feral\"\naggresiveness FLT 0.5\n"
                         "confidence FLT 3\nEND_OF_SubFaction\n"),
              0);
    EXPECT_EQ(faction.communicativeness, 1.0f);
    EXPECT_EQ(faction.aggresiveness, 0.5f);
    EXPECT_EQ(faction.confidence, 3.0f);
    // The text has no side field: 5 is derived from the name "Feral" during the load.
    EXPECT_EQ(faction.side, 5);
    // LoadRecord reads a lone record with no list around it, so nothing assigns a position and the
    // index stays at -1.
    EXPECT_EQ(faction.index, -1) << "numbered by its table";
}

// A field in its place but with another type tag fails the record (-7) and
// the table's list (-6); the rows read before it stay.
TEST(DiplomacyRecords, WronglyTaggedFieldFailsTheRecordAndTheTable)
{
    SubObjectivetype objective;
    // The id is read normally first. The name then has the right field name but the tag FLT in
    // place of STR, which is an error and not a field to skip.
    EXPECT_EQ(LoadRecord(objective, "SubObjectivetype RECORD\nid INT 1\nname FLT 2\nEND_OF_SubObjectivetype\n"), -7);

    CFactionList factions;
    // The header announces two rows and the first is complete. The second also lacks its name, but
    // absent fields load with 0 elsewhere in these tests, so it is the BOOL tag on confidence that
    // stops the list. The table returns its own code, -6, and not the record's -7.
    EXPECT_EQ(LoadText(factions, dbtest::Lines({"Faction RECORD", "ListOfFaction ARRAY 2", "SubFaction RECORD",
                                                "id INT 0", "name STR \"Humans\"", "END_OF_SubFaction",
                                                "SubFaction RECORD", "id INT 1", "confidence BOOL TRUE",
                                                "END_OF_SubFaction", "END_OF_ListOfFaction", "END_OF_Faction"})),
              -6);
    // The row that failed is not kept, so one of the two announced rows remains. The size is
    // asserted first because the next line indexes the list.
    ASSERT_EQ(factions.list.size(), 1u);
    EXPECT_STREQ(factions.list[0].name.CStr(), "Humans");
}

// Names compare exactly; a faction whose name is none of the ten gets side
// -1, which no side lookup finds.
TEST(DiplomacyRecords, FactionSideComesFromTheExactName)
{
    // "None" is a known name with side 0, which is different from the -1 of an unknown one. A
    // trailing space, another letter case or an empty name is enough to miss the match.
    const struct {
        const char* name;
        int side;
    } cases[] = {{"Zealots", 9}, {"None", 0}, {"Humans", 1}, {"Humans ", -1}, {"humans", -1}, {"", -1}};
    for (const auto& c : cases) {
        SubFaction faction;
        // The side is worked out while loading, so each case goes through a record text instead of
        // assigning the name. A fresh faction per case keeps one side from carrying over to the
        // next.
        ASSERT_EQ(
            LoadRecord(faction, std::string("SubFaction RECORD\nname STR \"") + c.name + "\"\nEND_OF_SubFaction\n"), 0);
        EXPECT_EQ(faction.side, c.side) << '"' << c.name << '"';
    }
}

TEST(DiplomacyRecords, KindsComeFromTheExactTexts)
{
    // "Equipment" differs from "equipment" only in its first letter and already falls to ckOther,
    // the same result as for an empty text.
    const struct {
        const char* commodity;
        int kind;
    } commodities[] = {{"status", ckStatus}, {"equipment", ckEquipment}, {"Equipment", ckOther},
                       {"source", ckSource}, {"territory", ckTerritory}, {"", ckOther}};
    for (const auto& c : commodities) {
        SubBusinessitem item;
        ASSERT_EQ(LoadRecord(item, std::string("SubBusinessitem RECORD\ncommoditytype STR \"") + c.commodity +
                                       "\"\nEND_OF_SubBusinessitem\n"),
                  0);
        EXPECT_EQ(item.GetCommodityKind(), c.kind) << c.commodity;
    }

    const struct {
        const char* type;
        ERelationshipKind kind;
    } relationships[] = {{"war", rkWar}, {"War", rkOther}, {"peace", rkPeace}, {"alliance", rkAlliance}, {"", rkOther}};
    // Here the type is assigned directly and no record is loaded, so GetKind has to work from the
    // text itself and cannot rely on a step done after reading.
    for (const auto& c : relationships) {
        SubRelationshipstatus status;
        status.type = c.type;
        EXPECT_EQ(status.GetKind(), c.kind) << c.type;
    }

    // Types 11 and 12 are folded onto 6 and 7, while 6 and 13 pass through as they are. Both 11
    // and 6 end as kind 6, so the original windowtype cannot be recovered from windowKind.
    const struct {
        int windowtype;
        int windowKind;
    } windows[] = {{11, 6}, {12, 7}, {6, 6}, {13, 13}};
    for (const auto& c : windows) {
        SubMeetingitem item;
        ASSERT_EQ(LoadRecord(item, "SubMeetingitem RECORD\nwindowtype INT " + std::to_string(c.windowtype) +
                                       "\nEND_OF_SubMeetingitem\n"),
                  0);
        EXPECT_EQ(item.windowKind, c.windowKind) << c.windowtype;
    }
}

// Texts come from the record's id in the table's section; a business item the
// pack lacks shows its name, every other record its key.
TEST(DiplomacyRecords, TextsComeFromTheIdAndAMissingBusinessItemShowsItsName)
{
    // Keys are made of the section, the id padded to three digits and the field, so faction 3 is
    // found under "Faction/003::name". The pack is created before the first load and stays in
    // scope to the end of the test. Entries are left out on purpose for the fallbacks checked
    // below.
    const dbtest::CTestLocalisation pack({{"Faction/003::name", u"Ferals"},
                                          {"BusinessItem/004::name", u"Peace"},
                                          {"MeetingItem/012::text", u"Hello"},
                                          {"RelationshipStatus/001::name", u"War"},
                                          {"ObjectiveType/005::name", u"Kill them all"},
                                          {"Attribute/002::description", u"Strong"}});
    SubFaction faction;
    // The record has no name at all, so the text can only come from the id.
    ASSERT_EQ(LoadRecord(faction, "SubFaction RECORD\nid INT 3\nEND_OF_SubFaction\n"), 0);
    EXPECT_EQ(Shown(faction.GetNameText()), "Ferals");

    // The record says "peace" and the pack "Peace"; the capital letter proves that the pack wins
    // when it has an entry.
    SubBusinessitem found;
    ASSERT_EQ(LoadRecord(found, "SubBusinessitem RECORD\nid INT 4\nname STR \"peace\"\nEND_OF_SubBusinessitem\n"), 0);
    EXPECT_EQ(Shown(found.GetNameText()), "Peace");
    // The pack has no entry for business item 9, so the record's own name is shown instead of the
    // key "009::name".
    SubBusinessitem missing;
    ASSERT_EQ(LoadRecord(missing, "SubBusinessitem RECORD\nid INT 9\nname STR \"rifles\"\nEND_OF_SubBusinessitem\n"),
              0);
    EXPECT_EQ(Shown(missing.GetNameText()), "rifles");
    EXPECT_STREQ(missing.GetNameText().CStr(), "rifles");

    SubMeetingitem line;
    ASSERT_EQ(LoadRecord(line, "SubMeetingitem RECORD\nid INT 12\nEND_OF_SubMeetingitem\n"), 0);
    EXPECT_EQ(Shown(line.GetText()), "Hello");

    SubRelationshipstatus status;
    ASSERT_EQ(LoadRecord(status, "SubRelationshipstatus RECORD\nid INT 1\nEND_OF_SubRelationshipstatus\n"), 0);
    EXPECT_EQ(Shown(status.nameText), "War");

    SubObjectivetype objective;
    ASSERT_EQ(LoadRecord(objective, "SubObjectivetype RECORD\nid INT 5\nEND_OF_SubObjectivetype\n"), 0);
    EXPECT_EQ(Shown(objective.nameText), "Kill them all");
    // The pack names objective 5 but does not describe it. The key shown as a fallback carries the
    // padded id and the field, without the section in front.
    EXPECT_EQ(Shown(objective.descriptionText), "005::description");

    // The reverse of the objective: the description is in the pack and the name is not. Together
    // the two cases show that each text is looked up, and falls back, independently of the other.
    SubAttribute attribute;
    ASSERT_EQ(LoadRecord(attribute, "SubAttribute RECORD\nid INT 2\nEND_OF_SubAttribute\n"), 0);
    EXPECT_EQ(Shown(attribute.nameText), "002::name");
    EXPECT_EQ(Shown(attribute.descriptionText), "Strong");
}

}  // namespace
