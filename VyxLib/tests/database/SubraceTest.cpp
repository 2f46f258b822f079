/*
 * Feeds hand-built record text through the loader and checks what comes out, first for single
 * SubSubrace records, then for one SubArmour with its nested material sounds, then for a whole
 * CSubRaceList. Subrace builds the text of one element and Table wraps several of them under a
 * declared count. LoadRecord loads a single record and LoadText a table; both return a code, 0 for
 * success, which the tests check before they look at the fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "VyxLib/database/Subrace.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/sound/RecordingSoundEngine.h"

namespace {

using dbtest::LoadRecord;
using dbtest::LoadText;

// Kept apart from the other fields so that Subrace can leave it out: a record without this block
// fails to load.
const std::string kSubraceCamera =
    "SubCamera SubCamera RECORD\ncamerafile STR \"c.cam\"\nlightfile STR \"l.lit\"\nEND_OF_SubCamera\n";
// The empty armour list is written out as well, because a test relies on it to empty a vector that
// was filled beforehand.
const std::string kLists =
    "ListOfDefaultAttribute ARRAY 1\nSubDefaultAttribute RECORD\nattributeIndex INT 2\nattributevalue INT 60\n"
    "END_OF_SubDefaultAttribute\nEND_OF_ListOfDefaultAttribute\nListOfArmour ARRAY 0\nEND_OF_ListOfArmour\n";

std::string Subrace(const std::string& name, bool baseexp = true, bool camera = true)
{
    return "SubSubrace RECORD\nid INT 4\nname STR \"" + name + "\"\nsize FLT 1.5\nbasehp INT 80\n" +
           "raceid STR \"Human\"\n" + (baseexp ? "baseexp FLT 3.5\n" : "") + "snipertargetIndex INT 2\n" +
           (camera ? kSubraceCamera : "") + kLists + "END_OF_SubSubrace\n";
}

// The count is not derived from the elements, so the caller has to keep the two in step.
std::string Table(const std::string& elements, int count)
{
    return "Subrace RECORD\nListOfSubrace ARRAY " + std::to_string(count) + "\n" + elements +
           "END_OF_ListOfSubrace\nEND_OF_Subrace\n";
}

TEST(SubSubrace, ReadsItsItems)
{
    SubSubrace subrace;
    // Three stale entries: the list declared with count 0 has to remove them, which the check for
    // an empty ListOfArmour proves.
    subrace.ListOfArmour.resize(3);
    ASSERT_EQ(LoadRecord(subrace, Subrace("Woman")), 0);
    EXPECT_EQ(subrace.id, 4);
    EXPECT_EQ(subrace.basehp, 80);
    EXPECT_FLOAT_EQ(subrace.baseexp, 3.5f);
    EXPECT_STREQ(subrace.raceid.GetText(), "Human");
    EXPECT_STREQ(subrace.camera.lightfile.GetText(), "l.lit");
    ASSERT_EQ(subrace.ListOfDefaultAttribute.size(), 1u);
    EXPECT_EQ(subrace.ListOfDefaultAttribute[0].attributevalue, 60);
    EXPECT_TRUE(subrace.ListOfArmour.empty());
    // The text has no kind or raceIndex line. The kind follows from the name "Woman", while
    // raceIndex is still -1 although raceid was read.
    EXPECT_EQ(subrace.kind, 1);
    EXPECT_EQ(subrace.raceIndex, -1);
}

TEST(SubSubrace, WithoutBaseexpKeepsItsValue)
{
    SubSubrace subrace;
    // The value differs from the 3.5 that the builder writes. snipertargetIndex comes after the
    // gap in the text, so reading 2 for it shows that loading went on past the absent field.
    subrace.baseexp = 9.0f;
    ASSERT_EQ(LoadRecord(subrace, Subrace("Man", false)), 0);
    EXPECT_FLOAT_EQ(subrace.baseexp, 9.0f);
    EXPECT_EQ(subrace.snipertargetIndex, 2);
}

// Names match by exact case: "Man" gives 0, but "man" gives 20, as do "Nobody" and "None". Flags 3
// has bit zero set too and still leaves the kind alone, so a value with further bits does not
// count as 1.
TEST(SubSubrace, KindComesFromTheNameOnlyWithObjectFlagsOne)
{
    const struct {
        const char* name;
        int flags;
        int kind;
    } cases[] = {{"Man", 1, 0},   {"FireballSub", 1, 19}, {"None", 1, 20},   {"Nobody", 1, 20},
                 {"None", 3, -5}, {"man", 1, 20},         {"WormSub", 1, 13}};
    for (const auto& c : cases) {
        SubSubrace subrace;
        // No name in the cases yields -5, so finding it afterwards means that the load did not
        // assign a kind.
        subrace.kind = -5;
        ASSERT_EQ(LoadRecord(subrace, Subrace(c.name), c.flags), 0);
        EXPECT_EQ(subrace.kind, c.kind) << c.name << " " << c.flags;
    }
}

// An armour entry in file order, and one without its moving sound's file
// name: only the first loads a sound. Material sounds start unlinked.
TEST(SubSubrace, ArmourEntryReadsItsItemsAndMaterialSounds)
{
    const std::string materials =
        "ListOfMaterialSound ARRAY 2\nSubMaterialSound RECORD\nmaterialid STR \"Sand\"\ns_stepid STR \"step.wav\"\n"
        "s_bodyfallid STR \"fall.wav\"\nEND_OF_SubMaterialSound\nSubMaterialSound RECORD\nmaterialid STR \"Rock\"\n"
        "END_OF_SubMaterialSound\nEND_OF_ListOfMaterialSound\n";
    const std::string head =
        "SubArmour RECORD\narmourStringId STR \"HeavySuit\"\ng_modelid STR \"suit\"\nvideodir STR \"video\"\n"
        "sounddir STR \"Sounds/Heavy\"\nshapetype INT 2\n";
    const std::string tail = "onhitmaterialid STR \"Metal\"\ncorpseid STR \"\"\n" + materials + "END_OF_SubArmour\n";
    // Declared before the armours, so that it exists while they load and is destroyed after them.
    const soundtest::CMainRecordingEngine sound;
    SubArmour armour, silent;
    const int loaded = LoadRecord(armour, head + "s_movingid STR \"move.wav\"\n" + tail);
    const int loadedSilent = LoadRecord(silent, head + tail);
    ASSERT_EQ(loaded, 0);
    ASSERT_EQ(loadedSilent, 0);
    EXPECT_EQ(armour.movingSound.GetMainInstance(), 17);
    // The sound name is optional: the record still loads with 0, and the instance number is 0
    // instead of the 17 that the first armour gets.
    EXPECT_EQ(silent.movingSound.GetMainInstance(), 0);
    EXPECT_EQ(silent.movingSound.fileName.GetLength(), 0u);

    EXPECT_STREQ(armour.armourStringId.GetText(), "HeavySuit");
    EXPECT_STREQ(armour.g_modelid.GetText(), "suit");
    EXPECT_STREQ(armour.videodir.GetText(), "video");
    EXPECT_STREQ(armour.sounddir.GetText(), "Sounds/Heavy");
    EXPECT_EQ(armour.shapetype, 2);
    EXPECT_STREQ(armour.onhitmaterialid.GetText(), "Metal");
    EXPECT_EQ(armour.corpseid.GetLength(), 0u);
    // Loading keeps the names as text only; the indexes that belong to them are still -1 at this
    // point.
    EXPECT_EQ(armour.armourTemplateIndex, -1);
    EXPECT_EQ(armour.corpseTemplateIndex, -1);
    EXPECT_EQ(armour.onHitMaterialIndex, -1);
    ASSERT_EQ(armour.ListOfMaterialSound.size(), 2u);
    const SubArmourMaterialSound& sand = armour.ListOfMaterialSound[0];
    EXPECT_STREQ(sand.materialid.GetText(), "Sand");
    EXPECT_STREQ(sand.stepSound.fileName.GetText(), "step.wav");
    EXPECT_STREQ(sand.bodyFallSound.fileName.GetText(), "fall.wav");
    EXPECT_EQ(sand.materialIndex, -1);
    EXPECT_EQ(armour.ListOfMaterialSound[1].stepSound.fileName.GetLength(), 0u);
}

TEST(SubraceTable, StopsAtTheRecordWithoutCamera)
{
    SubSubrace lone;
    // Alone, the record reports 1; inside a table the same defect comes back as -6.
    EXPECT_EQ(LoadRecord(lone, Subrace("Man", true, false)), 1);

    CSubRaceList table;
    // The second of three elements fails. The record read before it stays, the failing one is not
    // kept, and "BossSub" is not reached, which leaves a size of 1.
    EXPECT_EQ(LoadText(table, Table(Subrace("Man") + Subrace("Woman", true, false) + Subrace("BossSub"), 3)), -6);
    ASSERT_EQ(table.list.size(), 1u);
    EXPECT_STREQ(table.list[0].name.GetText(), "Man");
}

TEST(SubraceTable, NumbersItsRecords)
{
    CSubRaceList table;
    ASSERT_EQ(LoadText(table, Table(Subrace("Man") + Subrace("Woman") + Subrace("None"), 3)), 0);
    ASSERT_EQ(table.list.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(table.list[static_cast<size_t>(i)].ownIndex, i);
    EXPECT_EQ(table.list[2].kind, kSubraceKindOther);
}

}  // namespace
