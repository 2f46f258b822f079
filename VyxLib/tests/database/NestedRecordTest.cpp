// The small nested records of the game database: their fresh values, their
// pointer-held and array fields, and the vehicle table's records and writer.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/database/NestedRecords.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"

namespace {

using dbtest::LoadRecord;

// A record holding the nested records the way their holders do.
struct SNestedHolder {
    // In the text a pointer field starts with "PTR 1" and the record, or with "PTR 0" alone when
    // the pointer is null.
    std::shared_ptr<Ammo> ammo;
    std::shared_ptr<Temporaryeffect> temporary;
    std::vector<SubSubstitute> substitutes;
    std::vector<EntitySource> sources;

    // Loading and saving both run through this one function, told apart by the flags, so the field
    // order here is also the order in which SaveText writes them.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        using jrx::MDSField;
        // The class name must be the one that Holder puts around the fields, otherwise the texts
        // below would not be accepted.
        return db::DBRecord(this, flags, archive, "SHolder", fieldName, objectFlags, MDSField("Ammo", ammo),
                            MDSField("Temporaryeffect", temporary), MDSField("ListOfSubstitutes", substitutes, true),
                            MDSField("ListOfSource", sources, true));
    }
};

// The closing line follows directly, so `fields` has to end with a line break unless it is empty.
std::string Holder(const std::string& fields) { return "SHolder RECORD\n" + fields + "END_OF_SHolder\n"; }

TEST(NestedRecords, PointerHeldRecordsReadWhatTheirBlockHolds)
{
    SNestedHolder holder;
    // After "PTR 1" the first word is the field name and the second the class name. The block
    // leaves out isrechargable, which stays false while shapeIndex behind it is still read. The
    // two lists are missing altogether, and the load answers 0 all the same.
    ASSERT_EQ(LoadRecord(holder, Holder("PTR 1\nAmmo Ammo RECORD\ncapacity INT 30\nshapeIndex INT 4\nEND_OF_Ammo\n"
                                        "PTR 1\nTemporaryeffect Temporaryeffect RECORD\nduration INT 12\n"
                                        "END_OF_Temporaryeffect\n")),
              0);
    ASSERT_NE(holder.ammo, nullptr);
    EXPECT_EQ(holder.ammo->capacity, 30);
    EXPECT_FALSE(holder.ammo->isrechargable);
    EXPECT_EQ(holder.ammo->shapeIndex, 4);
    ASSERT_NE(holder.temporary, nullptr);
    EXPECT_EQ(holder.temporary->duration, 12);
    // Absent from the block, so the fresh value -1 remains.
    EXPECT_EQ(holder.temporary->drawbackeffectIndex, -1);
}

TEST(NestedRecords, SubstitutesRoundTripInOrder)
{
    SNestedHolder saved;
    saved.ammo = std::make_shared<Ammo>(Ammo{6, true, 2});
    // The entries are in no sorted order and include a negative and a zero, so sorting, reversing
    // or dropping a sign would show in the comparison.
    saved.substitutes = {{5, 2}, {-3, 0}, {7, 11}};
    saved.sources = {{1, 0, 2, 0}};
    const std::string text = dbtest::SaveText(saved);

    SNestedHolder loaded;
    ASSERT_EQ(LoadRecord(loaded, text), 0) << text;
    ASSERT_EQ(loaded.substitutes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded.substitutes[i].sanction, saved.substitutes[i].sanction);
        EXPECT_EQ(loaded.substitutes[i].placepurposestype2Index, saved.substitutes[i].placepurposestype2Index);
    }
    ASSERT_NE(loaded.ammo, nullptr);
    EXPECT_TRUE(loaded.ammo->isrechargable);
    // `saved` never set this pointer; null was written as "PTR 0" and must come back as null, not
    // as an empty record.
    EXPECT_EQ(loaded.temporary, nullptr);
    EXPECT_EQ(dbtest::SaveText(loaded), text);

    // Loads into the holder that still has three substitutes. "ARRAY 0" has to clear them, so a
    // load replaces the list and does not append to it.
    ASSERT_EQ(LoadRecord(loaded, Holder("PTR 0\nPTR 0\nListOfSubstitutes ARRAY 0\nEND_OF_ListOfSubstitutes\n")), 0);
    EXPECT_TRUE(loaded.substitutes.empty());
}

// The two derived kinds are not in the file: they wait for the link pass.
TEST(NestedRecords, EntitySourceKindsWaitForTheirLink)
{
    SNestedHolder holder;
    ASSERT_EQ(LoadRecord(holder, Holder("PTR 0\nPTR 0\nListOfSource ARRAY 1\nSubSource RECORD\nsourceIndex INT 40\n"
                                        "sourcelevelIndex INT 3\nEND_OF_SubSource\nEND_OF_ListOfSource\n")),
              0);
    ASSERT_EQ(holder.sources.size(), 1u);
    EXPECT_EQ(holder.sources[0].sourceIndex, 40);
    EXPECT_EQ(holder.sources[0].sourcelevelIndex, 3);
    // 8 is what a source holds before its link is made. The indices 40 and 3 from the text do not
    // influence it.
    EXPECT_EQ(holder.sources[0].sourceKind, 8);
    EXPECT_EQ(holder.sources[0].levelKind, 8);
}

// Both records are written "SubAttribute"; the holding field decides which
// is read, and each takes only its own fields.
TEST(NestedRecords, TheTwoSubAttributeRecordsKeepTheirOwnFields)
{
    const std::string text =
        "SubAttribute RECORD\nattributeIndex INT 2\nattribaddprobability INT 5\nattributevalue INT 9\n"
        "END_OF_SubAttribute\n";
    EnemyUnitAttribute enemy;
    // The values before the load are checked first, so that the 2 and 5 seen afterwards must come
    // from the text.
    EXPECT_EQ(enemy.attributeIndex, -1);
    EXPECT_EQ(enemy.attribaddprobability, 0);
    ASSERT_EQ(LoadRecord(enemy, text), 0);
    EXPECT_EQ(enemy.attributeIndex, 2);
    EXPECT_EQ(enemy.attribaddprobability, 5);

    // For this record the foreign line stands between its own two, so reading has to get past it
    // to reach the value 9.
    CharacterAttribute character;
    ASSERT_EQ(LoadRecord(character, text), 0);
    EXPECT_EQ(character.attributeIndex, 2);
    EXPECT_EQ(character.attributevalue, 9);
}

// Positions in the tables count from 0, so a fresh 0 would already point at the first record. The
// value -1 marks an index that has not been set.
TEST(NestedRecords, ArrayElementsStartWithTheirFreshValues)
{
    EXPECT_EQ(SubAtomicSkillSkill().skillIndex, -1);
    EXPECT_EQ(SubSkillAttribute().attributeIndex, -1);
    EXPECT_EQ(SubDefaultAttribute().attributeIndex, -1);
    EXPECT_EQ(SubEnemyUnit().enemyunitIndex, -1);
    EXPECT_EQ(SubExperiencelevel().idlevel, -1);
    EXPECT_EQ(SubExperiencelevel().index, -1);
}

TEST(Vehicle, TextsComeFromTheIdInTheVehicleSection)
{
    SubVehicle vehicle;
    ASSERT_EQ(LoadRecord(vehicle, "SubVehicle RECORD\nid INT 3\nname STR \"Rover\"\nEND_OF_SubVehicle\n"), 0);
    // The key is the id padded with zeros to three digits, so 3 gives "003", followed by the kind
    // of text. The name "Rover" plays no part in it.
    EXPECT_STREQ(vehicle.nameText.CStr(), "003::name");
    EXPECT_STREQ(vehicle.descriptionText.CStr(), "003::description");
    // No localisation pack: the key is shown.
    EXPECT_TRUE(vehicle.nameText.GetWide().Equals(u"003::name"));
}

// Fixes the exact bytes of the output: the order of the fields, two spaces for each level, an
// unset text as empty quotes, and 2.0 written as "2" without a decimal part. Any change to the
// writer that alters the files shows up here.
TEST(Vehicle, ListIsWrittenAsItsGoldenText)
{
    CVehicleTemplateList table;
    table.list.resize(1);
    SubVehicle& vehicle = table.list[0];
    vehicle.id = 3;
    vehicle.name = "Rover";
    vehicle.speed = 1.5f;
    vehicle.g_modelid = "rover.txt";
    vehicle.boosterspeedmod = 2.0f;
    vehicle.entityboosterIndex = 7;
    // This text is derived from the id on loading. It is given a value here to prove that the
    // writer leaves it out.
    vehicle.nameText = "not written";
    // The writer ends its lines with CR LF.
    const auto lines = [](std::initializer_list<const char*> list) {
        std::string text;
        for (const char* line : list) text.append(line).append("\r\n");
        return text;
    };
    EXPECT_EQ(dbtest::SaveText(table), lines({
                                           "Vehicle RECORD",
                                           "  ListOfVehicle ARRAY 1",
                                           "    SubVehicle RECORD",
                                           "      id INT 3",
                                           "      name STR \"Rover\"",
                                           "      speed FLT 1.5",
                                           "      g_iconid STR \"\"",
                                           "      g_modelid STR \"rover.txt\"",
                                           "      boosterspeedmod FLT 2",
                                           "      entityboosterIndex INT 7",
                                           "    END_OF_SubVehicle",
                                           "  END_OF_ListOfVehicle",
                                           "END_OF_Vehicle",
                                       }));
    // A table without records still gets its list block, with a count of 0 and its closing line.
    CVehicleTemplateList empty;
    EXPECT_EQ(dbtest::SaveText(empty),
              lines({"Vehicle RECORD", "  ListOfVehicle ARRAY 0", "  END_OF_ListOfVehicle", "END_OF_Vehicle"}));
}

}  // namespace
