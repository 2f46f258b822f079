// The small item tables' records and the name tables behind their kinds:
// field orders, fresh values, after-read steps, numbering and the text the
// writer produces, over small texts written for each case.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "VyxLib/database/EnumerationNames.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"

namespace {

using db::ENameTable;
using dbtest::LoadRecord;

TEST(EnumerationNames, NamesGiveTheirKindAndOthersTheTablesDefault)
{
    // The names must match in letter case and in the table's own spelling: "Hearthbeat" is listed,
    // and "Heartbeat" gives 0. An unlisted name gives 0 in the movement, equipment type and
    // visibility tables, but the weapon mode table leaves the old value, so "Burst" stays at 99.
    // The hit effect table takes null and the empty name as 0.
    const struct {
        ENameTable table;
        const char* name;
        int kind;  // from 99
    } cases[] = {
        {ENameTable::kMovement, "walking", 2},
        {ENameTable::kMovement, "Walking", 0},
        {ENameTable::kMovement, "crowling", 6},
        {ENameTable::kEquipHandlingGroup, "RoboticEquipment", 5},
        {ENameTable::kEquipHandlingGroup, "CloakingEquipment", 6},
        {ENameTable::kEquipmentType, "Robotic", 7},
        {ENameTable::kEquipmentType, "Robot", 0},
        {ENameTable::kWeaponOrigin, "FeralPistol", 12},
        {ENameTable::kWeaponOrigin, "None", 0},
        {ENameTable::kStationType, "Geosonde", 5},
        {ENameTable::kEnemyUnitType, "CloseDistSoldier", 0},
        {ENameTable::kEnemyUnitType, "Commander", 4},
        {ENameTable::kEnemyUnitType, "Sniper", 5},
        {ENameTable::kVisibility, "Hearthbeat", 7},
        {ENameTable::kVisibility, "Heartbeat", 0},
        {ENameTable::kVisibility, "Metal", 10},
        {ENameTable::kHitEffect, "fallResistenceBroken", 3},
        {ENameTable::kHitEffect, "", 0},
        {ENameTable::kHitEffect, nullptr, 0},
        {ENameTable::kWeaponMode, "AimedSingle", 1},
        {ENameTable::kWeaponMode, "VorekanPowerShot", 31},
        {ENameTable::kWeaponMode, "Burst", 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        // 99 is not the kind of any listed name above, so it tells a kind that was left alone from
        // one that was set to 0.
        int kind = 99;
        db::SetKindFromName(c.table, c.name, kind);
        EXPECT_EQ(kind, c.kind);
    }
}

// Writes a record with just its id and name; the other fields may be missing and keep their fresh
// values.
std::string WeaponMode(const char* name, int id)
{
    return "SubWeaponmode RECORD\n  id INT " + std::to_string(id) + "\n  name STR \"" + name +
           "\"\nEND_OF_SubWeaponmode\n";
}

// The kind only in the database's own loads (object flags 1); the name text
// whatever the flags.
TEST(SubWeaponmode, KindComesFromListedNamesAndTheNameTextFromTheId)
{
    // "SnapBurst" with flags 1 gets its kind 2. The other two rows keep the preset 4 for different
    // reasons: "Burst" is not a listed name, and flags 3 skip the step although the name is
    // listed.
    const struct {
        const char* name;
        int id, objectFlags, kind;
        const char* key;
    } cases[] = {
        {"SnapBurst", 7, 1, 2, "007::name"},
        {"Burst", 12, 1, 4, "012::name"},
        {"SnapBurst", 3, 3, 4, "003::name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SubWeaponmode mode;
        mode.kind = 4;
        ASSERT_EQ(LoadRecord(mode, WeaponMode(c.name, c.id), c.objectFlags), 0);
        EXPECT_EQ(mode.kind, c.kind);
        EXPECT_STREQ(mode.nameText.CStr(), c.key);
        // The key is nine characters long: three digits, two colons and "name". Copying them one
        // by one into char16_t gives the wide text, which is right because they are ASCII.
        EXPECT_TRUE(mode.nameText.GetWide().Equals(std::u16string(c.key, c.key + 9).c_str()));
    }
}

TEST(SubShape, NameReadsAfterTheSizeOrStopsTheRecordBeforeIt)
{
    // In file order the name is the record's last field. When it comes earlier, the width and
    // height lines after it are passed over without an error: the load returns 0 and both sizes
    // keep their old 9.
    const struct {
        const char* what;
        const char* fields;
        int width, height;
    } cases[] = {
        {"file order", "id INT 2\nwidth INT 3\nheight INT 4\nname STR \"Rifle\"\n", 3, 4},
        {"declaration order", "id INT 2\nname STR \"Rifle\"\nwidth INT 3\nheight INT 4\n", 9, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SubShape shape;
        // 9 differs from both sizes in the text, so a value that was read can be told from one
        // that was not.
        shape.width = shape.height = 9;
        ASSERT_EQ(LoadRecord(shape, std::string("SubShape RECORD\n") + c.fields + "END_OF_SubShape\n"), 0);
        EXPECT_EQ(shape.id, 2);
        EXPECT_STREQ(shape.name.CStr(), "Rifle");
        EXPECT_EQ(shape.width, c.width);
        EXPECT_EQ(shape.height, c.height);
    }
}

TEST(SubNormalslot, OnlyTheExactNameOffHandIsTheOffHand)
{
    const struct {
        const char* name;
        bool offHand;
    } cases[] = {{"OffHand", true}, {"offhand", false}, {"OffHandX", false}, {"Off", false}, {"MainHand", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SubNormalslot slot;
        // Starts from the opposite of the expected answer, so the load has to write the flag in
        // both directions, false as well as true.
        slot.isOffHand = !c.offHand;
        ASSERT_EQ(
            LoadRecord(slot, std::string("SubNormalslot RECORD\nname STR \"") + c.name + "\"\nEND_OF_SubNormalslot\n"),
            0);
        EXPECT_EQ(slot.isOffHand, c.offHand);
    }
}

TEST(ItemTables, RecordsAreNumberedByPositionOnlyWhenTheListIsRead)
{
    // The ids passed here are 7, -1 and 5; none equals its position in the list, so an index taken
    // from the id would be noticed.
    const auto shape = [](int id) {
        return "    SubShape RECORD\n      id INT " + std::to_string(id) + "\n    END_OF_SubShape\n";
    };
    // Numbering comes after the whole list has been read. When the third record has the wrong
    // class the load ends with -6, and the records that remain keep index -1 even though they were
    // read correctly.
    const struct {
        const char* what;
        std::string third;
        int code;
        int firstIndex;
    } cases[] = {
        {"whole list", shape(5), 0, 0},
        {"third record of another class", "    SubNormalslot RECORD\n    END_OF_SubNormalslot\n", -6, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CShapeList table;
        const std::string text = "Shape RECORD\n  ListOfShape ARRAY 3\n" + shape(7) + shape(-1) + c.third +
                                 "  END_OF_ListOfShape\nEND_OF_Shape\n";
        EXPECT_EQ(dbtest::LoadText(table, text), c.code);
        // A negative `firstIndex` means that no record was numbered; otherwise the index must
        // equal the position.
        for (size_t i = 0; i < table.list.size(); ++i)
            EXPECT_EQ(table.list[i].index, c.firstIndex < 0 ? -1 : static_cast<int>(i));
    }
}

TEST(ItemTables, FieldsMissingFromTheFileKeepTheirFreshValues)
{
    SubAddonslot slot;
    ASSERT_EQ(LoadRecord(slot, "SubAddonslot RECORD\nid INT 3\nname STR \"Scope\"\nEND_OF_SubAddonslot\n"), 0);
    EXPECT_EQ(slot.typeId, -1);
    SubEquipifacecategory category;
    // The text has a level and no id. The missing field does not stop the one that follows it from
    // being read, and the id stays at its fresh 0.
    ASSERT_EQ(LoadRecord(category, "SubEquipifacecategory RECORD\nlevel INT 2\nEND_OF_SubEquipifacecategory\n"), 0);
    EXPECT_EQ(category.id, 0);
    EXPECT_EQ(category.level, 2);
    SubMaterial material;
    ASSERT_EQ(LoadRecord(material, "SubMaterial RECORD\nname STR \"Metal\"\nEND_OF_SubMaterial\n"), 0);
    EXPECT_EQ(material.kind, 1);  // from the name, by the after-read step
    // The index is given by a table when it numbers its list. A record loaded on its own keeps -1.
    EXPECT_EQ(material.index, -1);
}

// This record is strict, unlike the shape above, which accepts its name early: swapping two
// adjacent fields makes the whole table fail with -6, and the faulty record does not stay in the
// list.
TEST(SubDmgtype, FieldsOutOfFileOrderFailTheTable)
{
    const std::string fields =
        "dmgstun FLT 0.5\ndmgperm FLT 0.25\nstoppingpower FLT 1\nstrengthdispersion FLT 0.1\ndmgtemp FLT 0.25\n"
        "armourdamaging FLT 1\nisvisiblecharacteristic BOOL TRUE\nobjectdamaging FLT 2\nspotting FLT 3\n";
    const struct {
        const char* what;
        std::string head;
        int code;
        size_t size;
    } cases[] = {
        {"file order", "id INT 1\nname STR \"Fire\"\n", 0, 1},
        {"id and name swapped", "name STR \"Fire\"\nid INT 1\n", -6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDmgTypeList table;
        const std::string text = "Dmgtype RECORD\nListOfDmgtype ARRAY 1\nSubDmgtype RECORD\n" + c.head + fields +
                                 "END_OF_SubDmgtype\nEND_OF_ListOfDmgtype\nEND_OF_Dmgtype\n";
        EXPECT_EQ(dbtest::LoadText(table, text), c.code);
        ASSERT_EQ(table.list.size(), c.size);
        // 0.25 has an exact float value, so plain equality is enough here. In the failing case the
        // list is empty and the size check above carries the test.
        for (const SubDmgtype& damage : table.list) EXPECT_EQ(damage.dmgtemp, 0.25f);
    }
}

// The writer's lines end with CR LF.
std::string CrlfLines(std::initializer_list<const char*> lines)
{
    std::string text;
    // The last line gets its CR LF too, as the writer ends the closing line of a record the same
    // way.
    for (const char* line : lines) text.append(line).append("\r\n");
    return text;
}

// Saves `record`, loads the text into a fresh record and saves that again:
// the two texts must be equal.
template <typename Record>
std::string SavedText(Record& record)
{
    const std::string text = dbtest::SaveText(record);
    // A fresh record starts from default values, so a field lost in reading would normally change
    // the second text. Members that are not written cannot differ here; the expected lines in the
    // test below show their absence.
    Record reloaded;
    EXPECT_EQ(LoadRecord(reloaded, text), 0);
    EXPECT_EQ(dbtest::SaveText(reloaded), text);
    return text;
}

// The records with the members that are not in the file set, and with fields
// written in another order than declared.
TEST(ItemTables, SavedRecordsHoldTheirFieldsInFileOrderAndNoDerivedMember)
{
    // The index, kind and name text are set but must not appear in the lines. `dmgtemp` is
    // assigned before `dmgperm` here, yet it is written after `strengthdispersion`, where the
    // strict reader expects it.
    SubDmgtype damage;
    damage.id = 4;
    damage.index = 9;
    damage.name = "Laser";
    damage.dmgstun = 0.25f;
    damage.dmgtemp = 0.5f;
    damage.dmgperm = 0.75f;
    damage.stoppingpower = 1;
    damage.strengthdispersion = 2;
    damage.armourdamaging = 3;
    damage.isvisiblecharacteristic = true;
    damage.objectdamaging = 4;
    damage.spotting = 5;
    damage.kind = 8;
    damage.nameText = "derived";
    EXPECT_EQ(SavedText(damage), CrlfLines({
                                     "SubDmgtype RECORD",
                                     "  id INT 4",
                                     "  name STR \"Laser\"",
                                     "  dmgstun FLT 0.25",
                                     "  dmgperm FLT 0.75",
                                     "  stoppingpower FLT 1",
                                     "  strengthdispersion FLT 2",
                                     "  dmgtemp FLT 0.5",
                                     "  armourdamaging FLT 3",
                                     "  isvisiblecharacteristic BOOL TRUE",
                                     "  objectdamaging FLT 4",
                                     "  spotting FLT 5",
                                     "END_OF_SubDmgtype",
                                 }));

    // The four fields left unset are written as 0 or FALSE: a saved record holds every field,
    // including those that still have their fresh values.
    SubMovementtype movement;
    movement.id = 2;
    movement.name = "walking";
    movement.index = 5;
    movement.speedmod = 1;
    movement.accuracymod = 2;
    movement.sizemod = 3;
    movement.workwithoutspecequip = true;
    movement.kind = 2;
    EXPECT_EQ(SavedText(movement), CrlfLines({
                                       "SubMovementtype RECORD",
                                       "  id INT 2",
                                       "  name STR \"walking\"",
                                       "  speedmod FLT 1",
                                       "  shiningmod FLT 0",
                                       "  detrangemod FLT 0",
                                       "  detanglemod FLT 0",
                                       "  iscommon BOOL FALSE",
                                       "  workwithoutspecequip BOOL TRUE",
                                       "  accuracymod FLT 2",
                                       "  sizemod FLT 3",
                                       "END_OF_SubMovementtype",
                                   }));

    // The name is written after the sizes. This order matters for the reload in SavedText: with
    // the name first, the reader would pass over width and height, and the second text would
    // differ.
    SubShape shape;
    shape.id = 1;
    shape.index = 3;
    shape.name = "Pistol";
    shape.width = 2;
    shape.height = 1;
    EXPECT_EQ(SavedText(shape), CrlfLines({"SubShape RECORD", "  id INT 1", "  width INT 2", "  height INT 1",
                                           "  name STR \"Pistol\"", "END_OF_SubShape"}));

    // The kind is 2, which "SnapBurst" gives on loading anyway, so leaving it out of the text
    // loses nothing.
    SubWeaponmode mode;
    mode.id = 7;
    mode.index = 1;
    mode.name = "SnapBurst";
    mode.g_modeiconid = "snap.tga";
    mode.kind = 2;
    mode.isburst = true;
    mode.nameText = "derived";
    EXPECT_EQ(SavedText(mode),
              CrlfLines({"SubWeaponmode RECORD", "  id INT 7", "  name STR \"SnapBurst\"", "  iscommon BOOL FALSE",
                         "  workwithoutaddon BOOL FALSE", "  g_modeiconid STR \"snap.tga\"", "  isburst BOOL TRUE",
                         "END_OF_SubWeaponmode"}));

    // `isOffHand` has no line of its own because a load derives it from the name.
    SubNormalslot slot;
    slot.id = 2;
    slot.name = "OffHand";
    slot.isOffHand = true;
    slot.shapeIndex = 4;
    EXPECT_EQ(SavedText(slot),
              CrlfLines({"SubNormalslot RECORD", "  id INT 2", "  name STR \"OffHand\"", "  tacticalremove BOOL FALSE",
                         "  arehands BOOL FALSE", "  shapeIndex INT 4", "END_OF_SubNormalslot"}));

    // The member `typeId` is written as "typeid". That word is reserved in C++, so the member and
    // its field in the file cannot share one spelling.
    SubAddonslot addon;
    addon.id = 3;
    addon.name = "Scope";
    addon.typeId = 6;
    addon.nameText = "derived";
    EXPECT_EQ(SavedText(addon), CrlfLines({"SubAddonslot RECORD", "  id INT 3", "  name STR \"Scope\"",
                                           "  isarmouraddonslot BOOL FALSE", "  typeid INT 6", "END_OF_SubAddonslot"}));

    // This record has no id line; the index 4 is its position in a list and is not saved.
    SubPGraphic graphic;
    graphic.index = 4;
    graphic.name = "ITEM";
    graphic.file = "x.txt";
    EXPECT_EQ(SavedText(graphic),
              CrlfLines({"SubPGraphic RECORD", "  name STR \"ITEM\"", "  file STR \"x.txt\"", "END_OF_SubPGraphic"}));

    Constant constant;
    constant.id = 12;
    constant.index = 3;
    constant.name = "AverageSkill";
    constant.value = 20;
    // The braces fill the members in declaration order: easy, medium, hard, veryhard, then the
    // tactical flag. A present part is written as "PTR 1" followed by its class name twice, with
    // its fields indented one level deeper than those of the constant.
    constant.difficulty = std::make_shared<Difficultyconstants>(Difficultyconstants{10, 20, 30, 40, true});
    EXPECT_EQ(SavedText(constant), CrlfLines({
                                       "Constant RECORD",
                                       "  id INT 12",
                                       "  name STR \"AverageSkill\"",
                                       "  value FLT 20",
                                       "  PTR 1",
                                       "  Difficultyconstants Difficultyconstants RECORD",
                                       "    easy FLT 10",
                                       "    medium FLT 20",
                                       "    hard FLT 30",
                                       "    veryhard FLT 40",
                                       "    istactical BOOL TRUE",
                                       "  END_OF_Difficultyconstants",
                                       "END_OF_Constant",
                                   }));
}

}  // namespace
