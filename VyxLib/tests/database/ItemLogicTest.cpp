// The logic of the item-side tables: kinds from names, particle codes,
// movement selectors, protection texts, lookups and the texts of records.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "VyxLib/database/EffectRecords.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/ItemTables.h"
#include "VyxLib/database/MovementTypeList.h"
#include "VyxLib/database/ParticleEffectKind.h"
#include "VyxLib/database/TextFormat.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/texts/StyleMarks.h"

namespace {

using dbtest::LoadRecord;
using dbtest::LoadText;

// Casts each 16-bit unit to char and keeps just its low byte, so the result is faithful for ASCII
// texts alone: U+0141 would come out as "A". The first zero unit ends the loop, which is why the
// text has to be null-terminated.
std::string NarrowItemLogic(const tvk::CWString& wide)
{
    std::string text;
    for (const char16_t* unit = wide.CStr(); *unit; ++unit) text += static_cast<char>(*unit);
    return text;
}

// Calls OnLoaded directly, without reading any text, to show how a name becomes a kind. Names
// match exactly: "psi" differs in case and "Psi " in a trailing space, and both give 0.
TEST(ItemLogic, KindsFromNames)
{
    // Naming std::pair on the first entry fixes the element type of the list; the plain braced
    // entries convert to it.
    for (const auto& [name, kind] : {std::pair{"Psi", 5}, {"psi", 0}, {"ArmourRepair", 10}, {"Psi ", 0}}) {
        SubDmgtype type;
        type.name = name;
        type.OnLoaded(1);
        EXPECT_EQ(type.kind, kind) << name;
    }
    // In this table an unlisted name does not share a kind with "None": "None" gives 0, while
    // "Lava" and the empty name give 15.
    for (const auto& [name, kind] : {std::pair{"Ice", 8}, {"None", 0}, {"ForceShield", 14}, {"Lava", 15}, {"", 15}}) {
        SubMaterial material;
        // No case expects 3, so a name that left the old kind in place would fail.
        material.kind = 3;
        material.name = name;
        material.OnLoaded(1);
        EXPECT_EQ(material.kind, kind) << name;
    }
    for (const auto& [name, kind] : {std::pair{"Group", 1}, {"group", 0}, {"Group ", 0}, {"ExperienceBoost", 42}}) {
        SubEffecttype type;
        type.name = name;
        type.OnLoaded(1);
        EXPECT_EQ(type.kind, kind) << name;
    }
}

// Unlike the kinds above, effect names match in either letter case, but still as whole names:
// "fxShot_Pistol2" gives 0 although "fxShot_Pistol" gives 100. Two names may share a code, as both
// energy blades do, and null gives 0 like an unknown name.
TEST(ItemLogic, ParticleCodes)
{
    const std::pair<const char*, int> cases[] = {
        {"FXSHOT_PISTOL", 100},
        {"fxshot_pistol", 100},
        {"fxEnergyBlade", 650},
        {"fxEnergyBlade1", 650},
        {"fxShot_GrenadeLauncherHuman", 530},
        {"fxVapour", 910},
        {"fxEmptyRanged", 0},
        {"none", 0},
        {"", 0},
        {nullptr, 0},
        {"fxShot_Pistol2", 0},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(GetEffectKindByName(name), code) << (name ? name : "null");
}

// Writes a table text whose records hold nothing but a name, so a record's position in `names` is
// its position in the loaded list. The array count comes from the same list and therefore agrees
// with the records that follow.
std::string MovementTypes(std::initializer_list<const char*> names)
{
    std::string text = "Movementtype RECORD\nListOfMovementtype ARRAY " + std::to_string(names.size()) + "\n";
    for (const char* name : names)
        text += std::string("SubMovementtype RECORD\nname STR \"") + name + "\"\nEND_OF_SubMovementtype\n";
    return text + "END_OF_ListOfMovementtype\nEND_OF_Movementtype\n";
}

TEST(ItemLogic, MovementSelectors)
{
    CMovementTypeList all;
    // "walking" stands at positions 0 and 6, so the lookups below can show which duplicate wins.
    ASSERT_EQ(
        LoadText(all, MovementTypes({"walking", "standing", "running", "kneeling", "laying", "crowling", "walking"})),
        0);
    struct SCase {
        int move, stance;
        const char* expected;
    };
    // Move 0 lets the stance choose, and an unknown stance such as 7 gives standing. Moves 1 to 4
    // choose by themselves: {2, 2} is running although stance 2 alone means laying. An unknown
    // move gives standing whatever the stance, as {5, 1} shows.
    const SCase cases[] = {
        {0, 0, "standing"}, {0, 1, "kneeling"}, {0, 2, "laying"},   {0, 7, "standing"}, {1, 2, "walking"},
        {2, 2, "running"},  {3, 0, "walking"},  {4, 1, "crowling"}, {5, 1, "standing"}, {-1, 0, "standing"},
    };
    for (const SCase& c : cases) {
        const SubMovementtype* type = all.GetForMoveAndStance(c.move, c.stance);
        ASSERT_NE(type, nullptr);
        EXPECT_STREQ(type->name.CStr(), c.expected) << c.move << "," << c.stance;
    }
    EXPECT_EQ(all.GetForMove(1), &all.list[0]) << "the first walking record";
    EXPECT_EQ(all.FindIndexByKind(3), 2);

    // Without a walking record, move 1 falls back to the standing one, here at position 1. When
    // standing is missing too, the result is null, so callers must check it.
    CMovementTypeList noWalking;
    ASSERT_EQ(LoadText(noWalking, MovementTypes({"running", "standing"})), 0);
    EXPECT_EQ(noWalking.GetForMove(1), &noWalking.list[1]);
    CMovementTypeList none;
    ASSERT_EQ(LoadText(none, MovementTypes({"running"})), 0);
    EXPECT_EQ(none.GetForStance(2), nullptr);
}

// A reload that fails after the records were replaced never hands out a
// record the table no longer holds.
TEST(ItemLogic, FailedReloadKeepsSelectorsInsideTheTable)
{
    CMovementTypeList types;
    ASSERT_EQ(LoadText(types, MovementTypes({"walking", "running", "standing"})), 0);
    std::string broken = MovementTypes({"standing"});
    // The count now promises two records where the text holds one, so the load fails after reading
    // that record. It stays in the list, which is why the size is 1 below.
    broken.replace(broken.find("ARRAY 1"), 7, "ARRAY 2");
    EXPECT_NE(LoadText(types, broken), 0);
    ASSERT_EQ(types.list.size(), 1u);
    // The first load had standing at position 2; a selector still using that position would reach
    // past the single record left. The pointers are compared and not read, so null is an accepted
    // answer.
    for (int move = 0; move <= 4; ++move) {
        const SubMovementtype* type = types.GetForMove(move);
        EXPECT_TRUE(type == nullptr || type == &types.list[0]) << move;
    }
}

// The first type is called "Fire" and the later ones "Cut". `hidden` is the position of the one
// type that is not visible; -1 matches no position and leaves them all visible.
std::vector<SubDmgtype> DamageTypes(int count, int hidden)
{
    std::vector<SubDmgtype> types(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        types[static_cast<size_t>(i)].isvisiblecharacteristic = i != hidden;
        types[static_cast<size_t>(i)].nameText.SetWide(tvk::CWString(i == 0 ? u"Fire" : u"Cut"));
    }
    return types;
}

TEST(ItemLogic, ProtectionTexts)
{
    struct SCase {
        int maxhostility;
        std::vector<float> protections;
        int damageTypes, hidden;
        const char* expected;  // the keys stand for their texts: the tests load no pack
    };
    // Protections pair with damage types by position. A hidden type drops its line without
    // shifting the others, so Cut keeps its 20%, and the third protection has no type and gives no
    // line. Hostility 9 adds the ARMOUR_HR part, which 10 and 12 do not. 3e9 as a percentage
    // exceeds the int range and shows as the largest int.
    const SCase cases[] = {
        {10, {0.5f, 0.25f}, 2, -1, "ARMOUR_PROT<BR>Fire 50%<BR>Cut 25%<BR>"},
        {9, {0.255f}, 2, -1, "ARMOUR_HR<BR><BR>ARMOUR_PROT<BR>Fire 25%<BR>"},
        {12, {0.1f, 0.2f, 0.3f}, 2, 0, "ARMOUR_PROT<BR>Cut 20%<BR>"},
        {12, {-0.5f, 3e9f}, 2, -1, "ARMOUR_PROT<BR>Fire -50%<BR>Cut 2147483647%<BR>"},
    };
    for (const SCase& c : cases) {
        Armour armour;
        armour.maxhostility = c.maxhostility;
        armour.ListOfProtection = c.protections;
        armour.BuildProtectionText(DamageTypes(c.damageTypes, c.hidden));
        // The style marks are removed here so that the cases compare wording alone; the armour
        // after the loop is compared with its marks.
        EXPECT_EQ(texttest::WithoutStyleMarks(NarrowItemLogic(armour.protectionText.GetWide())), c.expected);
    }
    // The protection's heading wears the style set's heading.
    Armour armour;
    armour.maxhostility = 10;
    armour.ListOfProtection = {0.5f};
    armour.BuildProtectionText(DamageTypes(1, -1));
    EXPECT_EQ(NarrowItemLogic(armour.protectionText.GetWide()),
              "<COLOR #FF9933><B>ARMOUR_PROT</B></COLOR><BR>Fire 50%<BR>");
}

TEST(ItemLogic, LocalisedFormatFillsOnlyTheFirstInteger)
{
    // The value is 7 throughout. In "%d%% %%d %%%d" the first %d becomes 7 and each %% becomes one
    // percent sign, but the last %d stays, giving "7% %d %%d". Specifiers for other types and
    // incomplete ones are copied unchanged, and an enormous width is capped.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"Hostility %d", "Hostility 7"},
        {u"%s and %n", "%s and %n"},
        {u"%d %d", "7 %d"},
        {u"[%03d] [%-3d]", "[007] [%-3d]"},
        {u"[%-3d]", "[7  ]"},
        {u"[%4d]", "[   7]"},
        {u"100%% %d", "100% 7"},
        {u"%d%% %%d %%%d", "7% %d %%d"},
        {u"%d, %%", "7, %"},
        {u"no number", "no number"},
        {u"%999999999999d", "                                                               7"},
        {u"%", "%"},
        {u"%l", "%l"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(NarrowItemLogic(db::FormatFirstInt(tvk::CWString(format), 7)), expected) << expected;
    // The width is a minimum: the smallest int needs 11 characters and is written whole despite
    // the 5. For -3 the sign counts towards the width and the zeros follow it.
    EXPECT_EQ(NarrowItemLogic(db::FormatFirstInt(tvk::CWString(u"%05d"), std::numeric_limits<int>::min())),
              "-2147483648");
    EXPECT_EQ(NarrowItemLogic(db::FormatFirstInt(tvk::CWString(u"%05d"), -3)), "-0003");
}

TEST(ItemLogic, LookupsAndSlotCounts)
{
    CEquipIfaceCategoryList categories;
    ASSERT_EQ(LoadText(categories,
                       "Equipifacecategory RECORD\nListOfEquipifacecategory ARRAY 3\n"
                       "SubEquipifacecategory RECORD\nid INT 4\nname STR \"a\"\nEND_OF_SubEquipifacecategory\n"
                       "SubEquipifacecategory RECORD\nid INT 9\nname STR \"b\"\nEND_OF_SubEquipifacecategory\n"
                       "SubEquipifacecategory RECORD\nid INT 9\nname STR \"c\"\nEND_OF_SubEquipifacecategory\n"
                       "END_OF_ListOfEquipifacecategory\nEND_OF_Equipifacecategory\n"),
              0);
    // Two records have id 9 and the first in the list is found. An id that no record has gives
    // null.
    ASSERT_NE(categories.FindById(9), nullptr);
    EXPECT_STREQ(categories.FindById(9)->name.CStr(), "b");
    EXPECT_EQ(categories.FindById(5), nullptr);
    // The text keys come from the id padded to three digits, not from the position: the record at
    // position 1 has id 9 and gets "009".
    EXPECT_STREQ(categories.list[1].nameText.GetPlain().CStr(), "009::name");
    EXPECT_STREQ(categories.list[1].descriptionText.GetPlain().CStr(), "009::description");

    // Each row is head, hand and additional index, then the expected count. An index counts when
    // it is above zero, so {2, 0, 5} gives 2, and equal indices count separately, so {1, 1, 1}
    // gives 3.
    const int slots[][4] = {{2, 0, 5, 2}, {-1, 0, 0, 0}, {1, 1, 1, 3}};
    for (const auto& slot : slots) {
        Armour armour;
        armour.headslotIndex = slot[0];
        armour.handslotIndex = slot[1];
        armour.additionalslotIndex = slot[2];
        EXPECT_EQ(armour.GetAddonSlotCount(), slot[3]);
    }
}

TEST(ItemLogic, DamageTypeTextsWhateverTheObjectFlags)
{
    const char text[] =
        "SubDmgtype RECORD\nid INT 12\nname STR \"Psi\"\ndmgstun FLT 0\ndmgperm FLT 0\n"
        "stoppingpower FLT 0\nstrengthdispersion FLT 0\ndmgtemp FLT 0\narmourdamaging FLT 0\n"
        "isvisiblecharacteristic BOOL TRUE\nobjectdamaging FLT 0\nspotting FLT 0\nEND_OF_SubDmgtype\n";
    SubDmgtype type;
    // With object flags 3 the kind stays 0 although "Psi" is a listed name; the texts are still
    // built from the id. The load below leaves the flags at their default and gets kind 5.
    ASSERT_EQ(LoadRecord(type, text, 3), 0);
    EXPECT_EQ(type.kind, 0);
    EXPECT_STREQ(type.nameText.GetPlain().CStr(), "012::name");
    EXPECT_EQ(NarrowItemLogic(type.descriptionText.GetWide()), "012::description");
    SubDmgtype loaded;
    ASSERT_EQ(LoadRecord(loaded, text), 0);
    EXPECT_EQ(loaded.kind, 5);

    SubAddonslot slot;
    ASSERT_EQ(LoadRecord(slot, "SubAddonslot RECORD\nid INT 3\nEND_OF_SubAddonslot\n"), 0);
    EXPECT_STREQ(slot.nameText.GetPlain().CStr(), "003::name");
}

}  // namespace
