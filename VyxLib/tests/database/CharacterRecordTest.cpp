// The characters with their unit parts, the enemy unit templates and the
// sniper targets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "VyxLib/database/Tables.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/TestLocalisation.h"

namespace {

using dbtest::LoadRecord;
using dbtest::LoadText;

// Loads record texts written by hand and checks the fields, the text keys and the result codes.
// The builder functions put the text together: Character inserts a unit part such as this one,
// Characters wraps several characters into a table, and EnemyUnit writes a template. LoadRecord
// then fills a single record and LoadText a whole list, with 0 as the result of a complete load.
// References given as string ids are kept as strings, and the index that goes with them is still
// -1 after such a load.
const char kUnitPart[] =
    "PTR 1\nCharacterunit Characterunit RECORD\nid INT 3\ntemporaryeffectid STR \"Grief\"\n"
    "g_headmodelid STR \"head\"\nhascreepywalk BOOL TRUE\nfamilyIndex INT 2\ndefaultarmourStringId STR \"Suit\"\n"
    "ListOfAttribute ARRAY 1\nSubAttribute RECORD\nattributeIndex INT 4\nattributevalue INT 60\n"
    "END_OF_SubAttribute\nEND_OF_ListOfAttribute\nEND_OF_Characterunit\n";

// The seventeen fields of a character in file order; `namePart` stands
// where "name" and "nick" are due.
std::string Character(int id, const std::string& unitPart = kUnitPart,
                      const std::string& namePart = "name STR \"Mara\"\nnick STR \"Hawk\"\n",
                      const std::string& afterUnitPart = "")
{
    // The order of the lines matters: a character with "nick" before "name" is refused, as a test
    // below shows. `afterUnitPart` goes between the unit part and the end marker, the place for an
    // entry the record does not know.
    return "SubCharacter RECORD\nid INT " + std::to_string(id) + "\n" + namePart +
           "g_ifacehead2did STR \"h\"\ng_ifacehead2dawayid STR \"ha\"\nshowtriggerid STR \"Show\"\n"
           "videodir STR \"v\"\nsounddir STR \"s\"\ng_ifacehead2dbigid STR \"hb\"\ndefaulttraining1Index INT 1\n"
           "defaulttraining2Index INT 2\ndefaulttraining3Index INT 3\nstartsoldierlevelIndex INT 4\n"
           "startscientistlevelIndex INT 5\nstarttechnicianlevelIndex INT 6\nsubraceIndex INT 7\n" +
           unitPart + afterUnitPart + "END_OF_SubCharacter\n";
}

// The count is written as given and not worked out from the elements, so the caller must keep the
// two in step.
std::string Characters(const std::string& elements, int count)
{
    return "Character RECORD\nListOfCharacter ARRAY " + std::to_string(count) + "\n" + elements +
           "END_OF_ListOfCharacter\nEND_OF_Character\n";
}

TEST(Character, FourteenTextsFromTheCharacterSection)
{
    // The words stand in the order of SubCharacter's `texts` array, since the loop below pairs
    // words[i] with texts[i]. A text added there needs its word at the same place here.
    const char* const words[] = {"battery",    "biography", "building",   "grenade", "name",
                                 "nick",       "title",     "powerplant", "project", "regiondead",
                                 "regionfame", "shift",     "technology", "weapon"};
    std::vector<std::pair<std::string, std::u16string>> entries;
    for (const char* word : words) {
        const std::string text = std::string("text of ") + word;
        // The key is the section, a slash, the id padded to three digits and the word, so id 5
        // gives "Character/005::battery". The words are plain ASCII, which is why widening them
        // letter by letter gives correct UTF-16.
        entries.emplace_back(std::string("Character/005::") + word, std::u16string(text.begin(), text.end()));
    }
    // The same key in another section. If the section were ignored, this text could turn up as the
    // character's biography.
    entries.emplace_back("EnemyUnit/005::biography", u"wrong section");
    const dbtest::CTestLocalisation texts(entries);

    SubCharacter character;
    ASSERT_EQ(LoadRecord(character, Character(5)), 0);
    for (size_t i = 0; i < character.texts.size(); ++i) {
        // The stored text is the key without its section, "005::battery" for the first; the
        // section comes into play when the text is shown.
        EXPECT_EQ(std::string(character.texts[i].CStr()), std::string("005::") + words[i]);
        EXPECT_EQ(dbtest::Shown(character.texts[i]), std::string("text of ") + words[i]);
    }
    // The name shown is the localised text, not the "Mara" written in the record.
    EXPECT_EQ(dbtest::Shown(character.GetName()), "text of name");
}

TEST(Character, ReadsEveryFieldAndItsUnitPart)
{
    SubCharacter character;
    ASSERT_EQ(
        LoadRecord(character, Character(5, kUnitPart, "name STR \"Mara\"\nnick STR \"Hawk\"\n", "unexpected INT 4\n")),
        0)
        << "an entry after the unit part is skipped";
    EXPECT_STREQ(character.nick.CStr(), "Hawk");
    EXPECT_STREQ(character.g_ifacehead2dbigid.CStr(), "hb");
    EXPECT_EQ(character.defaulttraining3Index, 3);
    EXPECT_EQ(character.starttechnicianlevelIndex, 6);
    EXPECT_EQ(character.subraceIndex, 7);
    const Characterunit* unit = character.GetCharacterUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->hascreepywalk);
    EXPECT_EQ(unit->familyIndex, 2);
    EXPECT_STREQ(unit->defaultarmourStringId.CStr(), "Suit");
    // The unit names "Suit" and "Grief" by string id, and loading the record alone does not turn
    // either into an index.
    EXPECT_EQ(unit->defaultArmourIndex, -1);
    EXPECT_EQ(unit->temporaryEffectIndex, -1);
    ASSERT_EQ(unit->ListOfAttribute.size(), 1u);
    EXPECT_EQ(unit->ListOfAttribute[0].attributevalue, 60);

    SubCharacter noUnit;
    // "PTR 0" says that no unit record follows, which is a valid character: the load succeeds and
    // the unit is null.
    ASSERT_EQ(LoadRecord(noUnit, Character(6, "PTR 0\n")), 0);
    EXPECT_EQ(noUnit.GetCharacterUnit(), nullptr);

    SubCharacter otherName;
    // The entry after "PTR 1" is called "Head" where "Characterunit" is due. The right record type
    // does not make up for the wrong name, and the load fails.
    EXPECT_EQ(LoadRecord(otherName, Character(6, "PTR 1\nHead Characterunit RECORD\nEND_OF_Characterunit\n")), 2);
}

TEST(Character, ThirdCharacterOutOfOrderStopsTheTable)
{
    CCharacterList characters;
    // Character 3 has "nick" before "name", and the load stops there. The two characters read
    // before it stay in the list, and the fourth is not read, although it is well formed.
    EXPECT_EQ(LoadText(characters,
                       Characters(Character(1) + Character(2) +
                                      Character(3, kUnitPart, "nick STR \"Hawk\"\nname STR \"Mara\"\n") + Character(4),
                                  4)),
              -6);
    ASSERT_EQ(characters.list.size(), 2u);
    EXPECT_EQ(characters.list[1].id, 2);
    // The characters that were kept have no index, so a list left by a failed load has entries but
    // no usable positions. In the complete table below, the second character gets index 1.
    EXPECT_EQ(characters.list[0].index, -1);
    EXPECT_EQ(characters.list[1].index, -1);
    EXPECT_EQ(characters.GetItem(2), nullptr);

    CCharacterList whole;
    ASSERT_EQ(LoadText(whole, Characters(Character(1) + Character(2, "PTR 0\n"), 2)), 0);
    EXPECT_EQ(whole.list[1].index, 1);
    // -1 is the value of an index that was not set, so looking it up must give null and not an
    // entry.
    EXPECT_EQ(whole.GetItem(-1), nullptr);
}

// Leaving out the subrace line tests an optional field: the fields after it must still be read
// from their own lines.
std::string EnemyUnit(int id, bool withSubrace = true)
{
    return "SubEnemyunit RECORD\nid INT " + std::to_string(id) + "\nname STR \"Raider\"\n" +
           (withSubrace ? "subraceIndex INT 3\n" : "") +
           "defaultarmourStringId STR \"Rags\"\nexperiencelevelIndex INT 2\ntypeIndex INT 1\n"
           "ListOfTraining ARRAY 2\nINT 4\nINT 6\nEND_OF_ListOfTraining\n"
           "ListOfEquipment ARRAY 1\nSubEquipment RECORD\nnormalslotid STR \"Belt\"\nweaponid STR \"Pistol\"\n"
           "ammoid STR \"Clip\"\nammocount INT 3\nequipmentid STR \"Medkit\"\nEND_OF_SubEquipment\n"
           "END_OF_ListOfEquipment\nListOfAttribute ARRAY 1\nSubAttribute RECORD\nattributeIndex INT 1\n"
           "attribaddprobability INT 30\nEND_OF_SubAttribute\nEND_OF_ListOfAttribute\nEND_OF_SubEnemyunit\n";
}

TEST(EnemyUnit, NameTextKeysAndOmittedSubrace)
{
    const dbtest::CTestLocalisation texts({{"EnemyUnit/042::name", u"Raider"}, {"EnemyUnit/1234::name", u"Warlord"}});
    // Ids are padded to at least three digits and never cut: 42 becomes "042" and 1234 stays as it
    // is. Id 7 has no entry in the localisation, so its key "007::name" is shown instead.
    const std::pair<int, const char*> cases[] = {{42, "Raider"}, {1234, "Warlord"}, {7, "007::name"}};
    for (const auto& [id, shown] : cases) {
        SubEnemyunit unit;
        ASSERT_EQ(LoadRecord(unit, EnemyUnit(id)), 0);
        EXPECT_EQ(dbtest::Shown(unit.localizedName), shown);
    }

    SubEnemyunit unit;
    ASSERT_EQ(LoadRecord(unit, EnemyUnit(42, false)), 0);
    // The omitted field reads as -1, which keeps it apart from a real index 0. The training list
    // that comes later in the record is still complete.
    EXPECT_EQ(unit.subraceIndex, -1);
    EXPECT_EQ(unit.ListOfTraining, (std::vector<int>{4, 6}));
    ASSERT_EQ(unit.ListOfEquipment.size(), 1u);
    const SubEquipment& equipment = unit.ListOfEquipment[0];
    EXPECT_STREQ(equipment.equipmentid.CStr(), "Medkit");
    EXPECT_EQ(equipment.ammocount, 3);
    // "Pistol" and "Belt" were read as strings, but their indexes stay unset after loading a
    // single record.
    EXPECT_EQ(equipment.weaponIndex, -1);
    EXPECT_EQ(equipment.normalSlotIndex, -1);
    ASSERT_EQ(unit.ListOfAttribute.size(), 1u);
    EXPECT_EQ(unit.ListOfAttribute[0].attribaddprobability, 30);
    EXPECT_EQ(unit.defaultArmourIndex, -1);
}

TEST(SniperTarget, ItemsWithTheirHitKinds)
{
    SubSnipertarget target;
    // The first item fills in every field used here, while the second leaves most of them out to
    // show the defaults.
    ASSERT_EQ(LoadRecord(target,
                         "SubSnipertarget RECORD\nid INT 2\nname STR \"Humanoid\"\nifacecontainer STR \"Body\"\n"
                         "ListOfItem ARRAY 2\nSubItem RECORD\nid INT 1\nname STR \"Head\"\n"
                         "ifacebutton STR \"HeadButton\"\nrelativesize FLT 0.2\n"
                         "temporaryeffectid STR \"Stunned\"\nishelperhead BOOL TRUE\n"
                         "hiteffecttype STR \"autoCriticalHit\"\nEND_OF_SubItem\n"
                         "SubItem RECORD\nid INT 2\nname STR \"Leg\"\nishelperleg BOOL TRUE\nEND_OF_SubItem\n"
                         "END_OF_ListOfItem\nEND_OF_SubSnipertarget\n"),
              0);
    EXPECT_STREQ(target.ifacecontainer.CStr(), "Body");
    ASSERT_EQ(target.ListOfItem.size(), 2u);
    const SubItem& head = target.ListOfItem[0];
    // "autoCriticalHit" is turned into kind 2 while loading. The second item has no hit effect
    // line and gets kind 0.
    EXPECT_EQ(head.kind, 2);
    EXPECT_TRUE(head.ishelperhead);
    EXPECT_FALSE(head.ishelperleg);
    // 0.2 has no exact binary form, so the comparison allows for rounding in the last places.
    EXPECT_FLOAT_EQ(head.relativesize, 0.2f);
    // "Stunned" is another reference by string id, with its index still unset.
    EXPECT_EQ(head.temporaryEffectIndex, -1);
    EXPECT_EQ(target.ListOfItem[1].kind, 0);
    EXPECT_TRUE(target.ListOfItem[1].ishelperleg);
}

}  // namespace
