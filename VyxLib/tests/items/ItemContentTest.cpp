// The item rows of the project's own content load through the real
// database from the packed archive, and their items place and fire.
#include <gtest/gtest.h>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/database/ShippedDatabase.h"

namespace {

// Templates are looked up by name here, and Find gives null for a name without a row, so a renamed
// row shows up as a null template and not as a wrong one.
class ItemContent : public dbtest::ShippedDatabase {
protected:
    void TearDown() override
    {
        // The registry goes while the shared data still stands, because its items refer to
        // templates that live in that data.
        manager.reset();
        ShippedDatabase::TearDown();
    }

    const SubItemTemplate* Template(const char* name) const { return data->itemTemplate.Find(name); }
    CItem* Make(const char* name) { return manager->CreateItem(Template(name)); }

    // Made together with the fixture object, so before SetUp and before a table is loaded;
    // templates come into play only when Make is called.
    std::unique_ptr<CItemManager> manager = std::make_unique<CItemManager>();
};

TEST_F(ItemContent, ItemTablesLoadAndTheirItemsPlaceAndFire)
{
    // The equipment table stands last, after the shape, slot, damage type and weapon mode tables
    // whose rows the checks below reach from its templates.
    LoadTables({
        {"Items/Configs/EffectType.txt", &CSharedData::LoadEffecttype},
        {"Items/Configs/Effect.txt", &CSharedData::LoadEffect},
        {"Items/Configs/Shape.txt", &CSharedData::LoadShape},
        {"Items/Configs/NormalSlot.txt", &CSharedData::LoadNormalslot},
        {"Items/Configs/DmgType.txt", &CSharedData::LoadDmgtype},
        {"Items/Configs/EquipHandlingGroup.txt", &CSharedData::LoadEquiphandlinggroup},
        {"Items/Configs/EquipmentType.txt", &CSharedData::LoadEquipmenttype},
        {"Items/Configs/WeaponOrigin.txt", &CSharedData::LoadWeaponorigin},
        {"Items/Configs/WeaponMode.txt", &CSharedData::LoadWeaponmode},
        {"Items/Configs/EquipIfaceCategory.txt", &CSharedData::LoadEquipifacecategory},
        {"Items/Configs/AddonSlot.txt", &CSharedData::LoadAddonslot},
        {"Items/Configs/Material.txt", &CSharedData::LoadMaterial},
        {"Items/Configs/Equipment.txt", &CSharedData::LoadItemTemplate},
    });

    for (const char* name : {"A2x2", "2x1", "4x2", "2x2"}) EXPECT_NE(data->shape.Find(name), nullptr) << name;
    for (const char* name : {"MainHand", "OffHand", "DoubleHand", "RobotHand", "Bag", "Vyx12x16"})
        EXPECT_NE(data->normalslot.Find(name), nullptr) << name;
    // FindIndexBy gives -1 when no row has the kind, so a gap anywhere from 1 to 10 fails and
    // names the missing kind.
    for (int kind = 1; kind <= 10; ++kind)
        EXPECT_NE(data->dmgtype.FindIndexBy<&SubDmgtype::kind>(kind), -1) << "damage kind " << kind;
    EXPECT_TRUE(data->equiphandlinggroup.Find("CommonEquipment")->iscommon);
    const SubWeaponmode* burst = data->weaponmode.Find("SnapBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->iscommon);  // needs training

    // A soldier's kit: armour, rifle and pistol in the hands, magazines in the bag.
    Inventory inventory;
    // The armour comes first because it brings the slots: the bag is searched for only afterwards,
    // and a negative index would mean that this armour has none.
    inventory.SetArmour(Template("CombatSuit"));
    ASSERT_GE(inventory.FindSlotByName("Bag"), 0);
    CItem* rifle = Make("Rifle");
    CItem* pistol = Make("Pistol");
    CItem* drum = Make("RifleDrum");
    CItem* clip = Make("RifleMagazine");
    ASSERT_TRUE(rifle && pistol && drum && clip);
    ASSERT_TRUE(rifle->IsTwoHanded());
    int displaced = -1;
    int column = 0;
    int row = 0;
    ASSERT_TRUE(inventory.CanPlaceItemByName(rifle->id, column, row, "MainHand", false, true));
    ASSERT_TRUE(inventory.PlaceItemByName(rifle->id, 0, 0, "MainHand", displaced));
    EXPECT_EQ(inventory.GetDoubleHandItem(), rifle);
    // For the bag the query itself supplies the cell. The test never sets column and row between
    // the drum and the clip, yet both are placed with them, so the query must come directly before
    // its placement.
    ASSERT_TRUE(inventory.CanPlaceItemByName(drum->id, column, row, "Bag", true, true));
    ASSERT_TRUE(inventory.PlaceItemByName(drum->id, column, row, "Bag", displaced));
    ASSERT_TRUE(inventory.CanPlaceItemByName(clip->id, column, row, "Bag", true, true));
    ASSERT_TRUE(inventory.PlaceItemByName(clip->id, column, row, "Bag", displaced));
    clip->ammo.Refill();
    drum->ammo.Refill();
    CItem* best = nullptr;
    const SubNormalslot* slot = nullptr;
    // Both magazines in the bag are full by now, so the search has loaded candidates; the one it
    // picks goes straight into the reload, and only then can the rifle fire.
    ASSERT_TRUE(inventory.FindBestAmmo(rifle, best, slot, column, row));
    int returned = -1;
    ASSERT_TRUE(CItem::ReloadWeapon(rifle, best, returned));
    EXPECT_TRUE(CItem::CanFire(rifle, -1, -1, nullptr));
    EXPECT_EQ(rifle->weapon.availableModes.size(), 1u);  // the burst mode needs training
    CItem* scope = Make("Scope");
    EXPECT_TRUE(rifle->weapon.CanFitAddon(scope->id));
    EXPECT_TRUE(rifle->weapon.CanFitAddon(Make("Silencer")->id));
    // The id that comes back is the item that was not taken: the scope's own id means that the
    // inventory refused it, whereas a weapon that accepts an add-on into a free place answers -1.
    EXPECT_EQ(inventory.FitAddon(scope->id, -1), scope->id);  // not an armour add-on
    // The scope's own effect opens the precise shot.
    const SubEffect* scopeEffect = data->effect.GetItem(Template("Scope")->addon->permanenteffectIndex);
    ASSERT_NE(scopeEffect, nullptr);
    EXPECT_EQ(data->effecttype.GetItem(scopeEffect->effecttypeIndex)->name, "WeaponModeNew-addOn");
    ASSERT_NE(scopeEffect->atomic, nullptr);
    EXPECT_EQ(scopeEffect->atomic->weaponmodeIndex, data->weaponmode.FindIndex("PreciseShot"));

    // The grenade is its own ammunition; a robot mounts its weapon on the robot hand.
    CItem* grenade = Make("Grenade");
    // Refilling acts on the grenade's own rounds, so it can fire without a reload, unlike the
    // rifle above.
    grenade->ammo.Refill();
    EXPECT_TRUE(grenade->IsSelfAmmo());
    EXPECT_TRUE(CItem::CanFire(grenade, -1, -1, nullptr));
    Inventory robot;
    robot.SetArmour(Template("RobotPlating"));
    EXPECT_NE(robot.GetRobotHandSlot(), nullptr);
    // The pistol was made with the soldier's kit but never placed in that inventory, so it is free
    // to go to the robot.
    EXPECT_TRUE(robot.PlaceItemByName(pistol->id, 0, 0, "RobotHand", displaced));
    EXPECT_NE(Template("HumanCorpse")->corpse, nullptr);
    // Pointers are compared: the corpse must refer to the very row of the shape table, not to an
    // equal copy.
    EXPECT_EQ(Template("HumanCorpse")->GetShape(), data->shape.Find("4x2"));
}

}  // namespace
