// The effect, effect-type and effect-group tables and an effect's sub-records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VyxLib/database/Tables.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"

namespace {

using dbtest::LoadRecord;
using dbtest::LoadText;

// Builds the text of one effect. The sub-records come in the order temporary, permanent, atomic,
// each led by PTR 0 for absent or PTR 1 for present, so the default text has none. A caller's own
// subRecords must cover all three and end with a newline, because the end line is appended
// straight after it.
std::string Effect(const std::string& name, const std::string& subRecords = "PTR 0\nPTR 0\nPTR 0\n")
{
    return "SubEffect RECORD\nid INT 1\nname STR \"" + name +
           "\"\nstrength FLT 2\neffecttypeIndex INT 0\neffectgroupIndex INT 0\n"
           "ListOfChildEffect ARRAY 0\nEND_OF_ListOfChildEffect\n" +
           subRecords + "END_OF_SubEffect\n";
}

// Wraps the element texts in the table's header and end lines. The count is written as given and
// not compared with the elements, so a caller has to keep the two in step.
std::string Effects(const std::string& elements, int count)
{
    return "Effect RECORD\nListOfEffect ARRAY " + std::to_string(count) + "\n" + elements +
           "END_OF_ListOfEffect\nEND_OF_Effect\n";
}

// No temporary effect, then a permanent one whose own PTR 1 introduces its aura, then an atomic
// effect without a single field.
const char kPermanentWithAura[] =
    "PTR 0\nPTR 1\nPermanenteffect Permanenteffect RECORD\nPTR 1\nAura Aura RECORD\n"
    "radius FLT 4\natomicskillmodid STR \"calm\"\nEND_OF_Aura\nEND_OF_Permanenteffect\n"
    "PTR 1\nAtomiceffect Atomiceffect RECORD\nEND_OF_Atomiceffect\n";

TEST(EffectTable, NumbersAndCachesNamedEffects)
{
    CEffectList effects;
    ASSERT_EQ(LoadText(effects, Effects(Effect("Burn") + Effect("DamagedSuit") + Effect("") + Effect("None"), 4)), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(effects.list[static_cast<size_t>(i)].index, i);
    EXPECT_EQ(effects.damagedSuitIndex, 1);
    EXPECT_EQ(effects.noneIndex, 3);
    // An empty name is searched for like any other and finds the third row, at 2; it is not
    // treated as "no name".
    EXPECT_EQ(effects.FindIndex(""), 2);
    // Four rows occupy positions 0 to 3, so 4 is the first position past the end and yields null.
    EXPECT_EQ(effects.GetItem(4), nullptr);

    // The cached position needs the exact spelling "None". With only "none" in the table it keeps
    // -1.
    CEffectList withoutNone;
    ASSERT_EQ(LoadText(withoutNone, Effects(Effect("none"), 1)), 0);
    EXPECT_EQ(withoutNone.noneIndex, -1);
}

TEST(EffectTable, StrictEffectFailsTheTable)
{
    std::string swapped = Effect("Late");
    const std::string name = "name STR \"Late\"\n";
    const std::string strength = "strength FLT 2\n";
    // Effect writes the strength line directly after the name line, so replacing the combined
    // length of both with the two in reverse order swaps them and leaves the rest of the text
    // alone.
    swapped.replace(swapped.find(name), name.size() + strength.size(), strength + name);
    CEffectList effects;
    EXPECT_EQ(LoadText(effects, Effects(Effect("First") + swapped, 2)), -6);
    ASSERT_EQ(effects.list.size(), 1u);
    // The first effect was read completely and stays in the list, yet it has no number: numbering
    // does not happen row by row, and a table that fails never gets to it.
    EXPECT_EQ(effects.list[0].index, -1);
    EXPECT_EQ(effects.damagedSuitIndex, -1);
}

TEST(EffectTable, SubRecordsAndTheirRelease)
{
    CEffectList effects;
    ASSERT_EQ(LoadText(effects, Effects(Effect("Calm", kPermanentWithAura) + Effect("Bare"), 2)), 0);
    // This reference points into the list, so it may be used only until Clear below empties it.
    const SubEffect& calm = effects.list[0];
    EXPECT_EQ(calm.temporary, nullptr);
    ASSERT_NE(calm.permanent, nullptr);
    ASSERT_NE(calm.permanent->aura, nullptr);
    // The aura ends after its skill: its flags keep their fresh values.
    EXPECT_FLOAT_EQ(calm.permanent->aura->radius, 4.0f);
    EXPECT_STREQ(calm.permanent->aura->atomicskillmodid.CStr(), "calm");
    EXPECT_FALSE(calm.permanent->aura->isbearereffected);
    // The atomic record was present but empty, so the index shows its unset value, -1, and not 0,
    // which would be a valid position.
    EXPECT_EQ(calm.atomic->raceIndex, -1);
    EXPECT_EQ(effects.list[1].permanent, nullptr);

    // Weak pointers hold no share of the objects. Once the list is cleared they report whether its
    // records were the last owners; shared pointers here would keep both objects alive and defeat
    // the check.
    const std::weak_ptr<Aura> aura = calm.permanent->aura;
    const std::weak_ptr<Atomiceffect> atomic = calm.atomic;
    effects.Clear();
    EXPECT_TRUE(effects.list.empty());
    EXPECT_TRUE(aura.expired());
    EXPECT_TRUE(atomic.expired());
}

// Declaration order puts "countereffectsIndex" before "movementtypeIndex";
// the order-tolerant read still takes every field.
TEST(EffectTable, AtomicEffectInDeclarationOrder)
{
    // Unlike SubEffect, which fails when two fields change places, this record accepts them in
    // another order. The indices 1 to 7 are all different, so a value that landed in the wrong
    // field would be noticed, such as the 6 that comes before the 1.
    Atomiceffect atomic;
    ASSERT_EQ(LoadRecord(atomic,
                         dbtest::Lines({"Atomiceffect RECORD", "raceid STR \"Man\"", "visiblitytypeid STR \"Seeing\"",
                                        "attributeid STR \"a\"", "atomicskillid STR \"s\"",
                                        "technologyoriginid STR \"t\"", "stationtypeid STR \"st\"",
                                        "g_graphicid STR \"g\"", "countereffectsIndex INT 6", "movementtypeIndex INT 1",
                                        "dmgtypeIndex INT 2", "weaponmodeIndex INT 3", "equiphandlinggroupIndex INT 4",
                                        "weaponoriginIndex INT 5", "equipmenttypeIndex INT 7", "END_OF_Atomiceffect"})),
              0);
    EXPECT_EQ(atomic.countereffectsIndex, 6);
    EXPECT_EQ(atomic.movementtypeIndex, 1);
    EXPECT_EQ(atomic.weaponoriginIndex, 5);
    EXPECT_EQ(atomic.equipmenttypeIndex, 7);
    EXPECT_STREQ(atomic.g_graphicid.CStr(), "g");
}

TEST(EffectTable, GroupsAndTypes)
{
    CEffectGroupList groups;
    ASSERT_EQ(LoadText(groups,
                       "Effectgroup RECORD\nListOfEffectgroup ARRAY 3\n"
                       "SubEffectgroup RECORD\nid INT 2\nname STR \"None\"\nEND_OF_SubEffectgroup\n"
                       "SubEffectgroup RECORD\nid INT 5\nname STR \"none\"\nEND_OF_SubEffectgroup\n"
                       "SubEffectgroup RECORD\nid INT 7\nname STR \"Fire\"\nEND_OF_SubEffectgroup\n"
                       "END_OF_ListOfEffectgroup\nEND_OF_Effectgroup\n"),
              0);
    // Only the exact name "None" marks a group as not real; "none" in the next row counts as a
    // real group.
    EXPECT_FALSE(groups.list[0].isRealGroup);
    EXPECT_TRUE(groups.list[1].isRealGroup);
    EXPECT_TRUE(groups.list[2].isRealGroup);
    // The index is the position in the list, here 2, and is independent of the id, which is 7.
    EXPECT_EQ(groups.list[2].index, 2);
    // This test sets up no text pack, so the plain text is the key built from the record's id, 5
    // padded to 005.
    EXPECT_STREQ(groups.list[1].nameText.GetPlain().CStr(), "005::name");

    CEffectTypeList types;
    ASSERT_EQ(LoadText(types,
                       "Effecttype RECORD\nListOfEffecttype ARRAY 1\n"
                       "SubEffecttype RECORD\nid INT 1\nname STR \"DamagedSuit\"\nEND_OF_SubEffecttype\n"
                       "END_OF_ListOfEffecttype\nEND_OF_Effecttype\n"),
              0);
    // The record holds just an id and a name, so the kind 14 is derived from "DamagedSuit" during
    // the load.
    EXPECT_EQ(types.list[0].kind, 14);
    EXPECT_EQ(types.list[0].index, 0);
}

}  // namespace
