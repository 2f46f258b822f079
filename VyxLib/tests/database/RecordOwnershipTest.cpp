// Who owns what in the game database's records: pointer-held records are
// shared by the copies of their holder and freed once, with the last of
// them; copied sound sets keep their file name but not their sound. Leaks
// and double frees show in the sanitizer build.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/EveryKindRecord.h"
#include "VyxLib/tests/database/ItemFixtures.h"
#include "VyxLib/tests/sound/RecordingSoundEngine.h"

namespace {

using dbtest::LoadText;

// An item template whose weapon has one ammunition with one ranged attack
// mode; the weapon's deploytime is `id`.
std::string Template(int id, const char* deploy = "INT")
{
    const std::string weapon =
        "PTR 1\nWeapon Weapon RECORD\ndeploytime " + std::string(deploy) + " " + std::to_string(id) +
        "\nListOfWeaponAmmo ARRAY 1\nSubWeaponAmmo RECORD\nListOfWAM ARRAY 1\nSubWAM RECORD\n"
        "timetofire INT 5\ntimetoready INT 6\nrounds INT 3\nstrength INT 40\nconsumption INT 1\n"
        "detectiongroupid STR \"\"\nattackatomicskillid STR \"\"\ndefenseatomicskillid STR \"\"\n"
        "damageatomicskillid STR \"\"\nanimationtime FLT 0.5\npellets BOOL FALSE\neffectprobability FLT 0\n"
        "timeeffectIndex INT 0\nweaponmodeindex INT 0\ndmgtypeindex INT 0\nPTR 0\n" +
        dbtest::AttackRecord("Rangedweapon") +
        "PTR 0\nPTR 0\n"
        "ListOfMaterialSound ARRAY 0\nEND_OF_ListOfMaterialSound\nEND_OF_SubWAM\nEND_OF_ListOfWAM\n"
        "END_OF_SubWeaponAmmo\nEND_OF_ListOfWeaponAmmo\nEND_OF_Weapon\n";
    return dbtest::ItemTemplate(id, "item", dbtest::OnlySubRecord(0, weapon));
}

std::string Templates(const std::string& elements, int count) { return dbtest::ItemTemplateTable(elements, count); }

// The vector grows several times while it is read; every template still
// holds the one weapon read for it, held by nothing else.
TEST(RecordOwnership, GrowingTableKeepsEachNestedRecordOnce)
{
    constexpr int kTemplates = 40;
    std::string elements;
    for (int i = 0; i < kTemplates; ++i) elements += Template(i);
    CItemTemplateList table;
    ASSERT_EQ(LoadText(table, Templates(elements, kTemplates)), 0);
    ASSERT_EQ(table.list.size(), static_cast<size_t>(kTemplates));
    std::set<const Weapon*> weapons;
    for (int i = 0; i < kTemplates; ++i) {
        const SubItemTemplate& item = table.list[static_cast<size_t>(i)];
        ASSERT_NE(item.weapon, nullptr);
        EXPECT_EQ(item.weapon->deploytime, i);
        EXPECT_EQ(item.weapon.use_count(), 1);
        EXPECT_EQ(item.weapon->ListOfWeaponAmmo[0].ListOfWAM[0].ranged.use_count(), 1);
        weapons.insert(item.weapon.get());
    }
    EXPECT_EQ(weapons.size(), static_cast<size_t>(kTemplates));
}

// The second template's weapon is created, then fails: it goes with the
// discarded template.
TEST(RecordOwnership, FailedElementTakesItsNestedRecordsWithIt)
{
    CItemTemplateList table;
    EXPECT_EQ(LoadText(table, Templates(Template(1) + Template(2, "FLT") + Template(3), 3)), -6);
    ASSERT_EQ(table.list.size(), 1u);
    EXPECT_EQ(table.list[0].weapon.use_count(), 1);
}

TEST(RecordOwnership, CopyOutlivingItsDatabaseStaysWhole)
{
    CSharedData* const data = CreateSharedData(nullptr);
    ASSERT_EQ(LoadText(data->itemTemplate, Templates(Template(4) + Template(5), 2)), 0);
    const SubItemTemplate copy = data->itemTemplate.list[1];
    EXPECT_EQ(copy.weapon, data->itemTemplate.list[1].weapon);
    DestroySharedData();
    ASSERT_NE(copy.weapon, nullptr);
    EXPECT_EQ(copy.weapon->deploytime, 5);
    const SubWAM& mode = copy.weapon->ListOfWeaponAmmo[0].ListOfWAM[0];
    EXPECT_NE(mode.ranged, nullptr);
    EXPECT_EQ(mode.rounds, 3);
}

TEST(RecordOwnership, CopiedMaterialSoundKeepsItsFileNameButNoSound)
{
    const soundtest::CMainRecordingEngine sound;
    WeaponMaterialSound loaded;
    ASSERT_EQ(dbtest::LoadRecord(loaded,
                                 "SubMaterialSound RECORD\nmaterialIndex INT 2\ns_onhitid STR \"hit.wav\"\n"
                                 "END_OF_SubMaterialSound\n"),
              0);
    EXPECT_EQ(loaded.onHitSound.GetMainInstance(), 17);

    WeaponMaterialSound copy = loaded;
    WeaponMaterialSound assigned;
    assigned = loaded;
    for (const WeaponMaterialSound* entry : {&copy, &assigned}) {
        EXPECT_EQ(entry->materialIndex, 2);
        EXPECT_STREQ(entry->onHitSound.fileName.CStr(), "hit.wav");
        EXPECT_EQ(entry->onHitSound.volume, 100);
        EXPECT_EQ(entry->onHitSound.GetMainInstance(), 0);
    }
}

TEST(RecordOwnership, AssignedVehicleCopiesBothTexts)
{
    SubVehicle source;
    source.id = 12;
    source.OnLoaded(db::kDBObjectFlags);
    SubVehicle target;
    target.nameText = "old";
    target = source;
    EXPECT_STREQ(target.nameText.CStr(), "012::name");
    EXPECT_TRUE(target.nameText.GetWide().Equals(u"012::name"));
    EXPECT_STREQ(target.descriptionText.CStr(), "012::description");
    EXPECT_TRUE(target.descriptionText.GetWide().Equals(u"012::description"));
    source.nameText = "changed";
    EXPECT_STREQ(target.nameText.CStr(), "012::name");
}

// "PTR 0" and a list read again release the records they replace; a copy
// made before keeps its own share.
TEST(RecordOwnership, ReplacedSubRecordsAreReleasedOnce)
{
    const std::string first =
        "SEveryKind RECORD\nPTR 1\nHeld SPart RECORD\nEND_OF_SPart\nInner SPart RECORD\nEND_OF_SPart\nListOfElement "
        "ARRAY 1\nSElement RECORD\n"
        "PTR 1\nPart SPart RECORD\nEND_OF_SPart\nEND_OF_SElement\nEND_OF_ListOfElement\nEND_OF_SEveryKind\n";
    dbtest::SEveryKind record;
    ASSERT_EQ(dbtest::LoadRecord(record, first), 0);
    ASSERT_NE(record.elements.at(0).part, nullptr);
    const std::weak_ptr<dbtest::SPart> held = record.held;
    const std::weak_ptr<dbtest::SPart> part = record.elements[0].part;
    const dbtest::SEveryKind copy = record;
    EXPECT_EQ(copy.held, record.held);

    const std::string second =
        "SEveryKind RECORD\nPTR 0\nInner SPart RECORD\nEND_OF_SPart\nListOfElement ARRAY "
        "0\nEND_OF_ListOfElement\nEND_OF_SEveryKind\n";
    ASSERT_EQ(dbtest::LoadRecord(record, second), 0);
    EXPECT_EQ(record.held, nullptr);
    EXPECT_TRUE(record.elements.empty());
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(part.use_count(), 1);

    dbtest::SEveryKind again = copy;
    ASSERT_EQ(dbtest::LoadRecord(again, second), 0);
    EXPECT_EQ(held.use_count(), 1);  // still the copy's
}

}  // namespace
