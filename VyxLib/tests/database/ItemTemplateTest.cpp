// The item template table on one Equipment.txt of six templates: a weapon
// with two ammunitions and three attack modes, ammunition, armour, a robot
// part, a corpse and a template without sub-records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/ItemFixtures.h"
#include "VyxLib/tests/sound/RecordingSoundEngine.h"

namespace {

using dbtest::AttackRecord;
using dbtest::ItemTemplate;
using dbtest::ItemTemplateTable;
using dbtest::LoadText;
using dbtest::OnlySubRecord;

// Builds the text of one attack mode. Each flag goes to AttackRecord for one of the four attack
// sub-records, in the order close combat, ranged, radius, autonom, so the callers choose the mix
// from which attackKind is later derived.
std::string Mode(bool close, bool ranged, bool radius, bool autonom)
{
    // Both material sounds use materialIndex 3 on purpose: FindMaterialSound(3) then has a
    // duplicate to resolve and must return position 0, while index 4 stays unknown.
    return "SubWAM RECORD\ntimetofire INT 5\ntimetoready INT 6\nrounds INT 3\nstrength INT 40\nconsumption INT 1\n"
           "detectiongroupid STR \"\"\nattackatomicskillid STR \"\"\ndefenseatomicskillid STR \"\"\n"
           "damageatomicskillid STR \"\"\nanimationtime FLT 0.5\npellets BOOL FALSE\neffectprobability FLT 0\n"
           "timeeffectIndex INT 0\nweaponmodeindex INT 0\ndmgtypeindex INT 0\n" +
           AttackRecord("Closecombatweapon", close) + AttackRecord("Rangedweapon", ranged) +
           AttackRecord("Radiusweapon", radius) + AttackRecord("Autonomweapon", autonom) +
           "ListOfMaterialSound ARRAY 2\n"
           "SubMaterialSound RECORD\nmaterialIndex INT 3\ns_onhitid STR \"a.wav\"\nEND_OF_SubMaterialSound\n"
           "SubMaterialSound RECORD\nmaterialIndex INT 3\ns_onhitid STR \"b.wav\"\nEND_OF_SubMaterialSound\n"
           "END_OF_ListOfMaterialSound\nEND_OF_SubWAM\n";
}

// Builds a weapon with two ammunitions, preceded by the PTR 1 that marks its sub-record as
// present. The first ammunition has ammoITIndex 1 and two modes (ranged with radius, then close
// combat); the second has ammoITIndex 4 and one mode with only the autonomous part. The handling
// id decides weaponClass, and shapeIndex is a position in the shape table.
std::string WeaponRecord(const std::string& handling, int shapeIndex)
{
    return "PTR 1\nWeapon Weapon RECORD\nng_handlingid STR \"" + handling +
           "\"\ng_animationskeletid STR \"skel\"\nshapeIndex INT " + std::to_string(shapeIndex) +
           "\nmuzzleslotIndex INT 2\nListOfWeaponAmmo ARRAY 2\n"
           "SubWeaponAmmo RECORD\nammoITIndex INT 1\nListOfWAM ARRAY 2\n" +
           Mode(false, true, true, false) + Mode(true, false, false, false) +
           "END_OF_ListOfWAM\nEND_OF_SubWeaponAmmo\n"
           "SubWeaponAmmo RECORD\nammoITIndex INT 4\nListOfWAM ARRAY 1\n" +
           Mode(false, false, false, true) + "END_OF_ListOfWAM\nEND_OF_SubWeaponAmmo\n" +
           "END_OF_ListOfWeaponAmmo\nEND_OF_Weapon\n";
}

// Wraps a body as a sub-record that is present, using the name for both the field and its type:
// Record("Addon", "") gives "PTR 1", "Addon Addon RECORD" and "END_OF_Addon" on lines of their
// own. A body that isn't empty must end in a line break, or the closing marker would run on from
// its last line.
std::string Record(const std::string& name, const std::string& body)
{
    return "PTR 1\n" + name + " " + name + " RECORD\n" + body + "END_OF_" + name + "\n";
}

std::string Robot(const std::string& type) { return Record("Robotic", "type STR \"" + type + "\"\n"); }

// Builds the table that the fixture loads. The ids 10, 3, 7, 7, 1 and 2 differ from the positions
// 0 to 5, so a test that confused an id with a position would fail. The name "clip" and the id 7
// each occur twice.
std::string Equipment()
{
    // The rifle fills the first two sub-record places and closes the other five with PTR 0. The
    // other templates give OnlySubRecord the place to fill: 1 for ammunition, 2 for armour, 4 for
    // a robot part and 5 for a corpse. The closing 6 is the count of templates joined here and has
    // to change with them.
    return ItemTemplateTable(
        ItemTemplate(
            10, "rifle",
            WeaponRecord("pistol", 1) + Record("Ammo", "shapeIndex INT 0\n") + "PTR 0\nPTR 0\nPTR 0\nPTR 0\nPTR 0\n") +
            ItemTemplate(3, "clip", OnlySubRecord(1, Record("Ammo", "capacity INT 30\nshapeIndex INT 2\n"))) +
            ItemTemplate(7, "suit", OnlySubRecord(2, Record("Armour", "maxhostility INT 12\n"))) +
            ItemTemplate(7, "torso", OnlySubRecord(4, Robot("body"))) +
            ItemTemplate(1, "body", OnlySubRecord(5, Record("Corpse", "subraceid STR \"Man\"\n"))) +
            ItemTemplate(2, "clip", OnlySubRecord(0, "PTR 0\n")),
        6);
}

// Shapes by name; position 1 is the weapon's.
const char kShapes[] =
    "Shape RECORD\nListOfShape ARRAY 5\n"
    "SubShape RECORD\nname STR \"2x2\"\nEND_OF_SubShape\n"
    "SubShape RECORD\nname STR \"long\"\nEND_OF_SubShape\n"
    "SubShape RECORD\nname STR \"A2x2\"\nEND_OF_SubShape\n"
    "SubShape RECORD\nname STR \"2x1\"\nEND_OF_SubShape\n"
    "SubShape RECORD\nname STR \"4x2\"\nEND_OF_SubShape\n"
    "END_OF_ListOfShape\nEND_OF_Shape\n";

// Gives each test freshly loaded shapes and templates inside the shared data. GetShape takes no
// arguments, so the shapes have to be in the shared data and not in a table local to the test.
class EquipmentTable : public testing::Test {
protected:
    void SetUp() override
    {
        data = CreateSharedData(nullptr);
        // LoadText returns 0 on success. A failed ASSERT here makes GoogleTest skip the test body
        // but still run TearDown, so the shared data is released either way.
        ASSERT_EQ(LoadText(data->shape, kShapes), 0);
        ASSERT_EQ(LoadText(data->itemTemplate, Equipment()), 0);
    }
    // The shared data is ended through DestroySharedData and not by deleting the pointer; a test
    // must not use data, or references into its tables, after this.
    void TearDown() override { DestroySharedData(); }

    // Does no range check, so the index must lie in 0 to 5 for this table. GetItem is the variant
    // to use for a position that may be out of range.
    const SubItemTemplate& Item(int index) const { return data->itemTemplate.GetItemUnchecked(index); }
    CSharedData* data = nullptr;
};

TEST_F(EquipmentTable, NumbersFindsAndRangeChecks)
{
    const CItemTemplateList& items = data->itemTemplate;
    ASSERT_EQ(items.list.size(), 6u);
    // index is the position in the table, not the id from the text: the rifle has id 10 but index
    // 0.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Item(i).index, i);
    // Both ends of the range are covered: -1 and 6, the size of the table, give null, while 5 is
    // the last valid position.
    EXPECT_EQ(items.GetItem(-1), nullptr);
    EXPECT_EQ(items.GetItem(6), nullptr);
    EXPECT_EQ(items.GetItem(5), &Item(5));
    EXPECT_EQ(items.FindIndex("clip"), 1);  // the first of two
    // Names are compared with letter case, so "Clip" doesn't find "clip"; -1 is the result for an
    // unknown name.
    EXPECT_EQ(items.GetIndex("Clip"), -1);
    EXPECT_EQ(items.Find("body"), &Item(4));
    // The whole name has to match; a mere beginning of "body" finds nothing.
    EXPECT_EQ(items.Find("bod"), nullptr);
    // The text key is built from the id, padded to three digits, and not from the position: the
    // first clip has id 3 and index 1.
    EXPECT_STREQ(Item(1).descriptionText.GetPlain().CStr(), "003::description");
}

TEST_F(EquipmentTable, WeaponDataAndAttackKinds)
{
    const Weapon& weapon = *Item(0).weapon;
    EXPECT_EQ(weapon.weaponClass, kWeaponClassPistol);
    // UsesAmmo looks through both ammunitions: 4 is the ammoITIndex of the second one, and 2
    // belongs to neither.
    EXPECT_TRUE(weapon.UsesAmmo(4));
    EXPECT_FALSE(weapon.UsesAmmo(2));
    EXPECT_TRUE(weapon.HasAddonSlots());
    EXPECT_TRUE(Item(0).HasWeaponSkeleton());
    EXPECT_STREQ(Item(0).GetWeaponSkeletonId().CStr(), "skel");
    // The clip has no weapon sub-record, and the getter answers with an empty string, so callers
    // need not test for a weapon first.
    EXPECT_STREQ(Item(1).GetWeaponSkeletonId().CStr(), "");

    const SubWAM& areaShot = weapon.ListOfWeaponAmmo[0].ListOfWAM[0];
    const SubWAM& close = weapon.ListOfWeaponAmmo[0].ListOfWAM[1];
    const SubWAM& mine = weapon.ListOfWeaponAmmo[1].ListOfWAM[0];
    // A mode with both a ranged and a radius part counts as a ranged area attack.
    EXPECT_EQ(areaShot.attackKind, kAttackRangedArea);
    EXPECT_EQ(close.attackKind, kAttackCloseCombat);
    EXPECT_EQ(mine.attackKind, kAttackCloseCombat);  // the autonomous part plays no part
    // A mode that was never loaded has a kind of its own. This tells it apart from a loaded mode
    // such as the mine, which has neither a ranged nor a radius part and ends up as close combat.
    EXPECT_EQ(SubWAM().attackKind, kAttackNotLoaded);
    EXPECT_EQ(areaShot.FindMaterialSound(3), 0);  // the first of two
    EXPECT_EQ(areaShot.FindMaterialSound(4), -1);

    EXPECT_EQ(areaShot.ranged->useFxKind, 100);
    EXPECT_EQ(close.closeCombat->useFxKind, 650);  // "FXENERGYBLADE", letter case ignored
    EXPECT_EQ(mine.autonom->waveFxKind, 870);
}

TEST_F(EquipmentTable, ShapeBySubRecord)
{
    // The weapon's own shape before its ammunition's; the ammunition's by index.
    const char* const expected[] = {"long", "A2x2", "A2x2", "A2x2", "4x2", "2x2"};
    // The rifle shows the precedence: its weapon has shapeIndex 1, "long", while its ammunition
    // has 0, which would give "2x2". The clip's index 2 gives "A2x2". The remaining records carry
    // no shapeIndex, so the kind of sub-record decides their shape, down to "2x2" for a template
    // with none.
    for (int i = 0; i < 6; ++i) {
        const SubShape* shape = Item(i).GetShape();
        ASSERT_NE(shape, nullptr) << i;
        EXPECT_STREQ(shape->name.CStr(), expected[i]) << i;
    }
}

TEST_F(EquipmentTable, NameFromTheEntityManager)
{
    // The name is set by hand, since it is the fallback that the entity manager's names must
    // override below.
    data->itemTemplate.list[3].nameText = "torso name";
    EXPECT_STREQ(Item(3).GetName().GetPlain().CStr(), "torso name");
    // The manager is passed to nobody: its mere existence changes what GetName returns, so it must
    // stay in scope for the checks that follow.
    CEntityManager manager;
    // The match is by template id: the torso at position 3 has id 7. Both ids are set to 7 to show
    // that the rifle is tested before the grenade.
    manager.humanEMPRifleId = 7;
    manager.humanEMPGrenadeId = 7;
    manager.humanEMPRifleName = "rifle";
    manager.humanEMPGrenadeName = "grenade";
    EXPECT_STREQ(Item(3).GetName().GetPlain().CStr(), "rifle");
    // With the rifle's id out of the way, the same template falls through to the grenade's name.
    manager.humanEMPRifleId = -1;
    EXPECT_STREQ(Item(3).GetName().GetPlain().CStr(), "grenade");
    // The rifle template has id 10, which neither id matches, and its nameText was never set, so
    // the name is empty.
    EXPECT_STREQ(Item(0).GetName().GetPlain().CStr(), "");
}

TEST(ItemTemplate, ShapeCases)
{
    struct SCase {
        std::string subRecords;
        const char* shape;  // null: no shape
    };
    // The robot part's type is compared with letter case: "body" gives "A2x2", but "Body" is
    // treated as another part and gives "2x1". The weapon's shapeIndex 9 lies beyond the five
    // shapes.
    const SCase cases[] = {
        {OnlySubRecord(4, Robot("body")), "A2x2"},
        {OnlySubRecord(4, Robot("Body")), "2x1"},
        {OnlySubRecord(3, Record("Addon", "")), "2x1"},
        {OnlySubRecord(0, WeaponRecord("rifle", 9)), nullptr},  // out of range, the ammunition not asked
        {OnlySubRecord(0, "PTR 0\n"), "2x2"},
    };
    for (const SCase& c : cases) {
        CSharedData* data = CreateSharedData(nullptr);
        ASSERT_EQ(LoadText(data->shape, kShapes), 0);
        ASSERT_EQ(LoadText(data->itemTemplate, ItemTemplateTable(ItemTemplate(1, "x", c.subRecords), 1)), 0);
        // GetShape finds its shapes through the shared data, so the call and the checks on its
        // result have to come before DestroySharedData.
        const SubShape* shape = data->itemTemplate.list[0].GetShape();
        // A null shape is turned into the text "(null)", so that a missing shape fails the
        // comparison instead of crashing the test run.
        if (c.shape)
            EXPECT_STREQ(shape ? shape->name.CStr() : "(null)", c.shape);
        else
            EXPECT_EQ(shape, nullptr);
        DestroySharedData();
    }
}

TEST(ItemTemplate, WeaponClasses)
{
    // The id must match exactly: "Pistol" with a capital and "rifle " with a trailing space both
    // fall back to kWeaponClassOther, as does an empty id.
    const std::pair<const char*, int> cases[] = {
        {"pistol", kWeaponClassPistol}, {"Pistol", kWeaponClassOther}, {"meleeWeapon", kWeaponClassMelee},
        {"throwingWeapon", 7},          {"", kWeaponClassOther},       {"rifle ", kWeaponClassOther},
    };
    for (const auto& [name, weaponClass] : cases) {
        Weapon weapon;
        // A weapon record with nothing but its handling id still loads with result 0, so this
        // record tolerates absent fields, unlike the strict ones tested further down.
        const std::string text = std::string("Weapon RECORD\nng_handlingid STR \"") + name + "\"\nEND_OF_Weapon\n";
        ASSERT_EQ(dbtest::LoadRecord(weapon, text), 0);
        EXPECT_EQ(weapon.weaponClass, weaponClass) << name;
        // A second object is used so that the class derived by the first load can't linger and
        // hide what the load with object flags 2 does.
        Weapon other;
        ASSERT_EQ(dbtest::LoadRecord(other, text, 2), 0);
        EXPECT_EQ(other.weaponClass, kWeaponClassOther) << "object flags other than 1 derive nothing";
    }
}

TEST(ItemTemplate, SwappedFieldsFailTheTemplateAndTheTable)
{
    std::string swapped = ItemTemplate(1, "x", OnlySubRecord(0, "PTR 0\n"));
    const std::string id = "id INT 1\n";
    const std::string flag = "ismanufacturable BOOL FALSE\n";
    // Overwrites the two lines with the same lines in reverse order. This relies on the flag line
    // following the id line directly in the text that ItemTemplate builds.
    swapped.replace(swapped.find(id), id.size() + flag.size(), flag + id);
    SubItemTemplate item;
    EXPECT_EQ(dbtest::LoadRecord(item, swapped), 1);

    CItemTemplateList items;
    // The same error is 1 for a single record but -6 for a table.
    EXPECT_EQ(LoadText(items, ItemTemplateTable(ItemTemplate(2, "y", OnlySubRecord(0, "PTR 0\n")) + swapped, 2)), -6);
    // The template read before the failure stays in the list, but its index is still -1: positions
    // are not handed out when the load fails. A caller that gets an error must not treat the table
    // as usable by index.
    ASSERT_EQ(items.list.size(), 1u);
    EXPECT_EQ(items.list[0].index, -1);
}

// A strict attack record that lacks a field fails its attack mode and, up
// the chain, the table.
TEST(ItemTemplate, AreaRecordWithoutVisibilityTypeFailsTheTable)
{
    std::string weapon = WeaponRecord("rifle", 0);
    // The key has to be spelt just as the fixture writes it; if find returned npos, erase would
    // throw std::out_of_range.
    const std::string field = "visiblitytypeid STR \"Seeing\"\n";
    weapon.erase(weapon.find(field), field.size());
    CItemTemplateList items;
    EXPECT_EQ(LoadText(items, ItemTemplateTable(ItemTemplate(1, "x", OnlySubRecord(0, weapon)), 1)), -6);
    // The failing template itself is not kept, so with no template before it the list stays empty.
    EXPECT_TRUE(items.list.empty());
}

TEST(ItemTemplate, ClearReleasesEverySubRecordOnce)
{
    CItemTemplateList items;
    ASSERT_EQ(LoadText(items, Equipment()), 0);
    // Weak pointers observe the sub-records without keeping them alive; a shared_ptr here would
    // make the checks after Clear fail.
    const std::weak_ptr<Weapon> weapon = items.list[0].weapon;
    const std::weak_ptr<Rangedweapon> ranged = items.list[0].weapon->ListOfWeaponAmmo[0].ListOfWAM[0].ranged;
    const std::weak_ptr<Corpse> corpse = items.list[4].corpse;
    // One owner means that the table alone holds the weapon and that loading left no second
    // reference behind.
    EXPECT_EQ(weapon.use_count(), 1);
    items.Clear();
    EXPECT_TRUE(items.list.empty());
    EXPECT_TRUE(weapon.expired());
    // The ranged part sits three levels below the template, so its expiry shows that the release
    // reaches down through the ammunition and mode lists.
    EXPECT_TRUE(ranged.expired());
    EXPECT_TRUE(corpse.expired());
}

TEST(ItemTemplate, AttackSoundsLoadUnlessEmpty)
{
    std::string rangedFields = dbtest::AttackFields("Rangedweapon");
    // The last PTR 0 of the ranged fields is the absent slow projectile. Everything from there to
    // the end is replaced by a record that is present, so this pointer must remain the last field
    // of the fixture text.
    rangedFields.replace(rangedFields.rfind("PTR 0\n"), std::string::npos,
                         Record("Slowprojectileweapon",
                                "isbalistic BOOL TRUE\nng_flyingid STR \"fxRocketFlame\"\n"
                                "s_explosionid STR \"rocket.wav\"\nng_waveid STR \"fxExploFragHuman\"\n"
                                "animationspeed FLT 2\n"));
    // The engine has to exist before the records are loaded, because the sounds are loaded while
    // the fields are read.
    const soundtest::CMainRecordingEngine sound;
    Closecombatweapon close;
    Rangedweapon ranged;
    const int closeResult = dbtest::LoadRecord(
        close, "Closecombatweapon RECORD\n" + dbtest::AttackFields("Closecombatweapon") + "END_OF_Closecombatweapon\n");
    const int rangedResult =
        dbtest::LoadRecord(ranged, "Rangedweapon RECORD\n" + rangedFields + "END_OF_Rangedweapon\n");
    ASSERT_EQ(closeResult, 0);
    ASSERT_EQ(rangedResult, 0);
    EXPECT_EQ(close.useSound.GetMainInstance(), 0) << "\"EMPTY.\" in any letter case means no sound";
    EXPECT_EQ(ranged.useSound.GetMainInstance(), 17);
    ASSERT_NE(ranged.slowProjectile, nullptr);
    EXPECT_EQ(ranged.slowProjectile->explosionSound.GetMainInstance(), 17);
    // The flying and the wave effect are looked up from separate ids, ng_flyingid and ng_waveid,
    // so the two different numbers also show that they aren't mixed up.
    EXPECT_EQ(ranged.slowProjectile->flyingFxKind, 610);
    EXPECT_EQ(ranged.slowProjectile->waveFxKind, 810);
}

TEST(ItemTemplate, CorpseWithoutArmourIndexKeepsMinusOne)
{
    Corpse corpse;
    ASSERT_EQ(dbtest::LoadRecord(corpse,
                                 "Corpse RECORD\nsubraceid STR \"Man\"\nsalvageprobability FLT 0.5\n"
                                 "END_OF_Corpse\n"),
              0);
    // An index absent from the text must stay -1, since 0 would be a valid position and point at
    // the first armour.
    EXPECT_EQ(corpse.armourIndex, -1);
    EXPECT_STREQ(corpse.subraceid.CStr(), "Man");
}

}  // namespace
