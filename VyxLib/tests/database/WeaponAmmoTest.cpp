/*
 * Builds ammunition table text in memory, loads it through the real record classes and checks the
 * resulting fields, return codes and object ownership. The small builders nest the way the format
 * does: the items of a mode go into a SubWAM record, those into a ListOfWAM, that into a
 * SubWeaponAmmo, and those into a table or a weapon's own list. The tests then break or vary one
 * level and watch what each enclosing level reports. Strict order inside a mode, looser order
 * inside an ammunition, and sharing of the attack parts between copies are the main rules held
 * here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/ItemFixtures.h"
#include "VyxLib/tests/sound/RecordingSoundEngine.h"

namespace {

using dbtest::LoadRecord;
using dbtest::LoadText;

// The items of a SubWAM in declaration order, with the four pointer items.
std::string WamItems(int closeCombat, int ranged, int radius, int autonom)
{
    // Turns the 0 or 1 of the case tables into the presence flag. An absent part still needs its
    // pointer item in the text, because a mode without one fails to load.
    const auto pointer = [](const char* name, int present) { return dbtest::AttackRecord(name, present != 0); };
    return std::string(
               "timetofire INT 5\ntimetoready INT 6\nrounds INT 3\nstrength INT 40\nconsumption INT 1\n"
               "detectiongroupid STR \"loud\"\nattackatomicskillid STR \"aim\"\n"
               "defenseatomicskillid STR \"dodge\"\ndamageatomicskillid STR \"hurt\"\n"
               "animationtime FLT 0.5\npellets BOOL TRUE\neffectprobability FLT 0.25\n"
               "timeeffectIndex INT 2\nweaponmodeindex INT 1\ndmgtypeindex INT 4\n") +
           pointer("Closecombatweapon", closeCombat) + pointer("Rangedweapon", ranged) +
           pointer("Radiusweapon", radius) + pointer("Autonomweapon", autonom) +
           "ListOfMaterialSound ARRAY 1\nSubMaterialSound RECORD\nmaterialIndex INT 2\ns_onhitid STR \"hit.wav\"\n"
           "END_OF_SubMaterialSound\nEND_OF_ListOfMaterialSound\n";
}

// The items are inserted unchecked, so tests can pass reordered or truncated text as easily as
// valid text.
std::string Wam(const std::string& items) { return "SubWAM RECORD\n" + items + "END_OF_SubWAM\n"; }

std::string AmmoRecord(const std::string& body) { return "SubWeaponAmmo RECORD\n" + body + "END_OF_SubWeaponAmmo\n"; }

std::string WamList(const std::string& elements, int count)
{
    // The count is written as given and is not derived from `elements`, so a caller that adds or
    // removes a record must change both.
    return "ListOfWAM ARRAY " + std::to_string(count) + "\n" + elements + "END_OF_ListOfWAM\n";
}

// An ammunition with every item in declaration order.
std::string FullAmmo(int index, const std::string& elements, int count)
{
    return AmmoRecord("ammoITIndex INT " + std::to_string(index) + "\nreloadtime INT 20\ns_reloadid STR \"r.wav\"\n" +
                      WamList(elements, count));
}

using CAmmoTable = db::CDatabaseTable<SubWeaponAmmo, "WeaponAmmo">;

std::string AmmoTable(const std::string& elements, int count)
{
    return "WeaponAmmo RECORD\nListOfWeaponAmmo ARRAY " + std::to_string(count) + "\n" + elements +
           "END_OF_ListOfWeaponAmmo\nEND_OF_WeaponAmmo\n";
}

TEST(SubWAM, ReadsEveryItemInOrder)
{
    // The four arguments leave only the ranged part present. The group name "loud" is in the text,
    // yet detectionGroupIndex is still -1 afterwards: loading a mode does not resolve that name to
    // an index.
    SubWAM mode;
    ASSERT_EQ(LoadRecord(mode, Wam(WamItems(0, 1, 0, 0))), 0);
    EXPECT_EQ(mode.timetofire, 5);
    EXPECT_EQ(mode.rounds, 3);
    EXPECT_TRUE(mode.pellets);
    EXPECT_STREQ(mode.damageatomicskillid.GetText(), "hurt");
    EXPECT_FLOAT_EQ(mode.effectprobability, 0.25f);
    EXPECT_EQ(mode.dmgtypeindex, 4);
    ASSERT_EQ(mode.ListOfMaterialSound.size(), 1u);
    EXPECT_STREQ(mode.ListOfMaterialSound[0].onHitSound.fileName.GetText(), "hit.wav");
    EXPECT_EQ(mode.detectionGroupIndex, -1);
}

TEST(SubWAM, AttackKindFollowsTheRangedAndAreaParts)
{
    // The ranged and radius flags pick the kind: both give ranged area, one alone gives ranged or
    // area. With neither, the result is close combat, even when the close combat part itself is
    // absent, as in the third case.
    const struct {
        int closeCombat, ranged, radius, autonom, kind;
    } cases[] = {
        {0, 1, 0, 0, kAttackRanged},      {0, 1, 1, 0, kAttackRangedArea}, {0, 0, 0, 0, kAttackCloseCombat},
        {1, 0, 0, 1, kAttackCloseCombat}, {0, 0, 1, 0, kAttackArea},
    };
    for (const auto& c : cases) {
        SubWAM mode;
        ASSERT_EQ(LoadRecord(mode, Wam(WamItems(c.closeCombat, c.ranged, c.radius, c.autonom))), 0);
        EXPECT_EQ(mode.attackKind, c.kind);
        EXPECT_EQ(mode.closeCombat != nullptr, c.closeCombat == 1);
        EXPECT_EQ(mode.autonom != nullptr, c.autonom == 1);
    }
    // A mode that has not been read has its own kind, so it can be told from a close combat mode
    // without parts.
    EXPECT_EQ(SubWAM().attackKind, kAttackNotLoaded);
}

TEST(SubWAM, ItemsOutOfOrderFailUpTheChain)
{
    // Swaps the first two items and keeps the rest from "rounds" on, so the order is the only
    // difference from the valid text.
    const std::string swapped = "timetoready INT 6\ntimetofire INT 5\n";
    const std::string items = WamItems(0, 0, 0, 0);
    const std::string reordered = swapped + items.substr(items.find("rounds"));

    // The return value tells the failures apart: 1 for swapped items, -7 for a FLT tag where INT
    // is expected, -2 when the list follows where a pointer item is due. After the swap the attack
    // kind has not been set.
    SubWAM mode;
    EXPECT_EQ(LoadRecord(mode, Wam(reordered)), 1);
    EXPECT_EQ(mode.attackKind, kAttackNotLoaded);
    SubWAM wrongTag;
    EXPECT_EQ(LoadRecord(wrongTag, Wam("timetofire FLT 5\n")), -7);
    SubWAM noPointer;
    const std::string cut = items.substr(0, items.find("PTR"));
    EXPECT_EQ(LoadRecord(noPointer, Wam(cut + "ListOfMaterialSound ARRAY 0\nEND_OF_ListOfMaterialSound\n")), -2);

    // The enclosing list turns the mode's 1 into -6. The good mode read before the bad one stays
    // in the list.
    SubWeaponAmmo ammo;
    EXPECT_EQ(LoadRecord(ammo, FullAmmo(1, Wam(items) + Wam(reordered), 2)), -6);
    EXPECT_EQ(ammo.ListOfWAM.size(), 1u);

    // The valid third record shows that reading stops at the first failure: only the entry with
    // index 9 is kept, not the one after the bad record.
    CAmmoTable table;
    const std::string good = FullAmmo(9, Wam(items), 1);
    EXPECT_EQ(LoadText(table, AmmoTable(good + FullAmmo(10, Wam(reordered), 1) + good, 3)), -6);
    ASSERT_EQ(table.list.size(), 1u);
    EXPECT_EQ(table.list[0].ammoITIndex, 9);
}

TEST(SubWAM, RangedPartOutOfOrderFailsUpToTheEquipmentTable)
{
    const std::string inOrder = "accuracy FLT 0.75\nrange FLT 30\n";
    const std::string swapped = "range FLT 30\naccuracy FLT 0.75\n";
    std::string items = WamItems(0, 1, 0, 0);
    // Both replacements need the exact text of `inOrder` in the fixture. If its values change
    // there, find returns npos and replace throws std::out_of_range, so the test cannot pass on
    // unswapped text.
    items.replace(items.find(inOrder), inOrder.size(), swapped);
    std::string fields = dbtest::AttackFields("Rangedweapon");
    fields.replace(fields.find(inOrder), inOrder.size(), swapped);

    // The code changes on its way up: 1 from the ranged part, 2 from the mode holding it, -6 from
    // the item table. The failing item is the table's first, so the list ends up empty.
    Rangedweapon ranged;
    EXPECT_EQ(LoadRecord(ranged, "Rangedweapon RECORD\n" + fields + "END_OF_Rangedweapon\n"), 1);
    SubWAM mode;
    EXPECT_EQ(LoadRecord(mode, Wam(items)), 2);
    const std::string weapon = "PTR 1\nWeapon Weapon RECORD\nListOfWeaponAmmo ARRAY 1\n" +
                               AmmoRecord("ammoITIndex INT 7\n" + WamList(Wam(items), 1)) +
                               "END_OF_ListOfWeaponAmmo\nEND_OF_Weapon\n";
    CItemTemplateList table;
    EXPECT_EQ(
        LoadText(table, dbtest::ItemTemplateTable(dbtest::ItemTemplate(1, "gun", dbtest::OnlySubRecord(0, weapon)), 1)),
        -6);
    EXPECT_TRUE(table.list.empty());
}

TEST(SubWAM, PtrZeroReleasesTheRangedPartItHad)
{
    SubWAM mode;
    ASSERT_EQ(LoadRecord(mode, Wam(WamItems(0, 1, 0, 0))), 0);
    // A weak pointer watches the part without owning it. A shared one would keep it alive and hide
    // whether the second load into the same mode released it.
    const std::weak_ptr<Rangedweapon> ranged = mode.ranged;
    ASSERT_FALSE(ranged.expired());
    ASSERT_EQ(LoadRecord(mode, Wam(WamItems(0, 0, 0, 0))), 0);
    EXPECT_EQ(mode.ranged, nullptr);
    EXPECT_TRUE(ranged.expired());
    EXPECT_EQ(mode.attackKind, kAttackCloseCombat);
}

TEST(SubWeaponAmmo, LoadsOrderTolerantly)
{
    // A missing item keeps the value the object already had, here the 4 set before loading, and a
    // missing list leaves no modes.
    SubWeaponAmmo noList;
    noList.ammoITIndex = 4;
    ASSERT_EQ(LoadRecord(noList, AmmoRecord("reloadtime INT 30\ns_reloadid STR \"empty.wav\"\n")), 0);
    EXPECT_EQ(noList.ammoITIndex, 4);
    EXPECT_EQ(noList.reloadtime, 30);
    EXPECT_TRUE(noList.ListOfWAM.empty());
    EXPECT_EQ(noList.reloadSound.GetMainInstance(), 0);
    EXPECT_EQ(noList.reloadSound.volume, 100);

    // Items after the list do not fail the load, but the index placed there is not taken over: it
    // stays 0 instead of 12, while the mode in the list is read in full.
    SubWeaponAmmo late;
    ASSERT_EQ(LoadRecord(late, AmmoRecord(WamList(Wam(WamItems(0, 1, 0, 0)), 1) + "ammoITIndex INT 12\n")), 0);
    EXPECT_EQ(late.ammoITIndex, 0);
    ASSERT_EQ(late.ListOfWAM.size(), 1u);
    EXPECT_EQ(late.ListOfWAM[0].attackKind, kAttackRanged);
}

TEST(SubWeaponAmmo, ReloadSoundLoadsFromItsFileName)
{
    // Must stay in scope across the loop, since the loads below get their answers from this
    // engine.
    const soundtest::CMainRecordingEngine sound;
    const struct {
        const char* name;
        int sound;
    } cases[] = {{"reload.wav", 17}, {"", 0}, {"sounds/empty.wav", 0}};
    for (const auto& c : cases) {
        SubWeaponAmmo ammo;
        ASSERT_EQ(LoadRecord(ammo, AmmoRecord("s_reloadid STR \"" + std::string(c.name) + "\"\n")), 0);
        EXPECT_EQ(ammo.reloadSound.GetMainInstance(), c.sound) << c.name;
    }
}

// Copies share the attack sub-records; dropping or destroying any copy never
// frees them twice, and the last one frees them (checked by the sanitizer
// build).
TEST(SubWAM, CopiesShareSubRecordsAndFreeThemOnce)
{
    // Three owners exist after the copy and the assignment. Resetting `copy` leaves two and
    // resetting `original` leaves one, so the parts must still be reachable through `assigned`.
    SubWAM original;
    ASSERT_EQ(LoadRecord(original, Wam(WamItems(1, 1, 1, 1))), 0);
    SubWAM copy(original);
    EXPECT_EQ(copy.ranged, original.ranged);
    EXPECT_EQ(copy.ListOfMaterialSound.size(), 1u);
    SubWAM assigned;
    assigned = copy;
    EXPECT_EQ(original.ranged.use_count(), 3);
    copy = SubWAM();
    EXPECT_EQ(copy.ranged, nullptr);
    EXPECT_NE(assigned.radius, nullptr);
    original = SubWAM();
    EXPECT_EQ(assigned.radius.use_count(), 1);

    // The same sharing one level up: clearing the first table destroys its modes, and the copied
    // table still reaches the autonom part of its second ammunition.
    CAmmoTable table;
    const std::string ammo = AmmoRecord(WamList(Wam(WamItems(1, 1, 1, 1)) + Wam(WamItems(0, 1, 1, 0)), 2));
    ASSERT_EQ(LoadText(table, AmmoTable(ammo + ammo, 2)), 0);
    CAmmoTable copied = table;
    table.list.clear();
    EXPECT_NE(copied.list[1].ListOfWAM[0].autonom, nullptr);
}

TEST(ItemTemplate, WeaponAcceptsItsAmmunitions)
{
    // The second ammunition has no mode list, which is allowed, and it must still be found by its
    // index.
    const std::string weapon = "PTR 1\nWeapon Weapon RECORD\ndeploytime INT 3\nListOfWeaponAmmo ARRAY 2\n" +
                               AmmoRecord("ammoITIndex INT 7\n" + WamList(Wam(WamItems(0, 1, 0, 0)), 1)) +
                               AmmoRecord("ammoITIndex INT 8\n") + "END_OF_ListOfWeaponAmmo\nEND_OF_Weapon\n";
    const std::string file =
        dbtest::ItemTemplateTable(dbtest::ItemTemplate(1, "gun", dbtest::OnlySubRecord(0, weapon)) +
                                      dbtest::ItemTemplate(2, "plain", dbtest::OnlySubRecord(0, "PTR 0\n")),
                                  2);
    CItemTemplateList table;
    ASSERT_EQ(LoadText(table, file), 0);
    ASSERT_EQ(table.list.size(), 2u);
    ASSERT_NE(table.list[0].weapon, nullptr);
    EXPECT_EQ(table.list[1].weapon, nullptr);
    const Weapon& loaded = *table.list[0].weapon;
    EXPECT_EQ(loaded.deploytime, 3);
    EXPECT_TRUE(loaded.UsesAmmo(7));
    EXPECT_TRUE(loaded.UsesAmmo(8));
    EXPECT_FALSE(loaded.UsesAmmo(9));
    // The index is the record's position counted from 0, not the 2 given as its id.
    EXPECT_EQ(table.list[1].index, 1);
}

}  // namespace
