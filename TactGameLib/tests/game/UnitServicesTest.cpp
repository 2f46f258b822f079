// The battle's unit and item services on the test battle: units made from
// database records, equipment handed out from an enemy-unit record, items
// that find no room, and the effect-kind masks.
#include <gtest/gtest.h>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "VyxLib/database/EnemyUnitRecords.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

class UnitServicesTest : public battletest::Battle {
protected:
    void SetUp() override
    {
        Battle::SetUp();
        barracks = std::make_unique<CBarracks>();
    }
    void TearDown() override
    {
        game.reset();
        barracks.reset();
        Battle::TearDown();
    }
    int32_t PlayerSquadIndex() { return PlayerSquad().id; }
    // A unit in combat armour (its own inventory with the hands, bags and belt).
    TactUnit& ArmouredUnit()
    {
        TactUnit& unit = AddUnit();
        EXPECT_TRUE(unit.GetVYXUnit()->EquipArmour(itemtest::kCombatArmour));
        return unit;
    }
    const SubNormalslot* Slot(int index) const { return &data->normalslot.list[static_cast<size_t>(index)]; }
    InventorySlot& UnitSlot(TactUnit& unit, int index) const
    {
        Inventory& inventory = *unit.GetVYXUnit()->GetActiveInventory();
        return *inventory.GetSlot(inventory.FindSlotByTemplate(Slot(index)));
    }
    int LiveItems() const
    {
        int live = 0;
        for (int i = 0; i < items->Size(); ++i) live += items->GetItem(i) ? 1 : 0;
        return live;
    }
    std::unique_ptr<CBarracks> barracks;
};

TEST_F(UnitServicesTest, CreateUnitNeedsARecordAndASquad)
{
    const int before = barracks->Size();
    const int32_t units = game->GetUnitMng()->GetUnitCount();
    // No record given, no squad, and indices that name no record.
    const struct {
        int32_t subRace, character, enemyUnit, squad;
    } refused[] = {{-1, -1, -1, PlayerSquadIndex()},
                   {0, -1, -1, 99},
                   {9999, -1, -1, PlayerSquadIndex()},
                   {-1, 9999, -1, PlayerSquadIndex()},
                   {-1, -1, 9999, PlayerSquadIndex()}};
    for (const auto& c : refused) {
        EXPECT_EQ(game->CreateUnit(c.subRace, c.character, c.enemyUnit, c.squad, "nobody"), nullptr)
            << c.subRace << " " << c.character << " " << c.enemyUnit << " " << c.squad;
        EXPECT_EQ(barracks->Size(), before) << "no record is kept for a unit not made";
        EXPECT_EQ(game->GetUnitMng()->GetUnitCount(), units);
    }
    TactUnit* unit = game->CreateUnit(0, -1, -1, PlayerSquadIndex(), "scout");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(barracks->Size(), before + 1);
    EXPECT_EQ(unit->GetSquad(), &PlayerSquad());
    EXPECT_EQ(game->GetUnitMng()->FindUnit("scout"), unit);
    // The tables know the new unit before the next step.
    const int32_t count = game->GetUnitMng()->GetUnitCount();
    EXPECT_EQ(game->GetVisibilityMng()->unitCount, count);
    for (const auto& each : game->GetUnitMng()->GetUnits()) EXPECT_EQ(each->distances.size(), size_t(count));
}

// The console's prepared unit comes in a squad of its own on the console's
// side and stands on the clicked field; with nothing prepared nothing is
// made and the switch stays for the caller.
TEST_F(UnitServicesTest, TheConsolePlacesItsPreparedUnitInASquadOfItsOwn)
{
    game->debugInfo.placeSubRace = 0;
    game->debugInfo.placeEnemyUnit = -1;
    game->debugInfo.placeUnitArmed = true;
    const int32_t squads = game->GetSquadMng()->GetSquadCount();
    TactUnit* unit = game->PlaceConsoleUnit(SFieldId{3, 4, 0});
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(game->debugInfo.placeUnitArmed);
    EXPECT_TRUE(unit->placed);
    EXPECT_EQ(unit->GetFieldId().x, 3);
    EXPECT_EQ(unit->GetFieldId().y, 4);
    ASSERT_NE(unit->GetSquad(), nullptr);
    EXPECT_EQ(unit->GetSquad()->id, squads);
    EXPECT_EQ(unit->GetSquad()->stringId, "squad " + std::to_string(squads));
    EXPECT_EQ(unit->GetSquad()->GetSide()->stringId, "spec1");
    EXPECT_EQ(game->GetVisibilityMng()->squadCount, squads + 1);

    TactUnit* second = game->PlaceConsoleUnit(SFieldId{99, 99, 0});
    ASSERT_NE(second, nullptr) << "made even where it cannot stand";
    EXPECT_FALSE(second->placed);
    EXPECT_NE(second->GetSquad(), unit->GetSquad());

    game->debugInfo.placeSubRace = -1;
    game->debugInfo.placeUnitArmed = true;
    const int before = barracks->Size();
    EXPECT_EQ(game->PlaceConsoleUnit(SFieldId{5, 5, 0}), nullptr);
    EXPECT_EQ(barracks->Size(), before);
    EXPECT_TRUE(game->debugInfo.placeUnitArmed);
}

TEST_F(UnitServicesTest, AnEnemyUnitRecordGivesItsWeaponsBeforeTheAmmunition)
{
    SubEnemyunit& record = data->enemyunit.list.emplace_back();
    SubEquipment clips;
    clips.normalSlotIndex = itemtest::kBagLarge;
    clips.ammoIndex = itemtest::kPistolClip;
    clips.ammocount = 3;
    SubEquipment pistol;
    pistol.normalSlotIndex = itemtest::kBagLarge;
    pistol.weaponIndex = itemtest::kPistol;
    pistol.ammoIndex = itemtest::kPistolClip;
    record.ListOfEquipment = {clips, pistol};
    TactUnit& unit = ArmouredUnit();
    game->EquipFromEnemyUnit(&unit, static_cast<int32_t>(data->enemyunit.list.size() - 1));
    const InventorySlot& bag = UnitSlot(unit, itemtest::kBagLarge);
    ASSERT_EQ(bag.GetItemCount(), 4);
    EXPECT_EQ(bag.GetPlacedItem(0)->GetTemplateIndex(), itemtest::kPistol);
    for (int n = 1; n < 4; ++n) {
        const CItem* clip = bag.GetPlacedItem(n);
        EXPECT_EQ(clip->GetTemplateIndex(), itemtest::kPistolClip);
        EXPECT_TRUE(clip->ammo.IsFull());
    }
    game->EquipFromEnemyUnit(&unit, 99);  // no such record: nothing
    EXPECT_EQ(bag.GetItemCount(), 4);
}

TEST_F(UnitServicesTest, AnItemWithoutRoomIsGone)
{
    TactUnit& unit = ArmouredUnit();
    const SubItemTemplate* rifle = &data->itemTemplate.list[itemtest::kRifle];
    CItem* first = game->GiveItem(&unit, rifle, Slot(itemtest::kBelt), true);
    EXPECT_EQ(first, nullptr) << "a rifle does not fit a belt";
    const int live = LiveItems();
    EXPECT_EQ(game->GiveItem(&unit, rifle, Slot(itemtest::kBelt), true), nullptr);
    EXPECT_EQ(LiveItems(), live) << "the item made was released again";
    CItem* placed = game->GiveItem(&unit, rifle, Slot(itemtest::kBag), false);
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(UnitSlot(unit, itemtest::kBag).ContainsItem(placed->id));
    EXPECT_EQ(game->GiveItem(nullptr, rifle, Slot(itemtest::kBag), false), nullptr);
    EXPECT_EQ(game->GiveItem(&AddUnit(), rifle, Slot(itemtest::kBag), false), nullptr) << "no inventory";
}

// The console's "equip", "load_ammo" and "addon": a rifle goes into both
// hands loaded with its first magazine kind, a drum replaces the clip
// (which is released), a scope fits the held rifle; unknown names, a
// silencer on an empty hand and a pistol clip in the rifle change nothing.
TEST_F(UnitServicesTest, TheConsoleEquipsLoadsAndFitsByTemplateName)
{
    TactUnit& unit = ArmouredUnit();
    EXPECT_FALSE(game->AttachAddonByName(&unit, "Silencer")) << "nothing in the hands yet";
    EXPECT_EQ(game->EquipByName(&unit, "NoSuchItem"), nullptr);
    CItem* rifle = game->EquipByName(&unit, "Rifle");
    ASSERT_NE(rifle, nullptr);
    EXPECT_TRUE(UnitSlot(unit, itemtest::kDoubleHand).ContainsItem(rifle->id)) << "two-handed";
    ASSERT_NE(rifle->weapon.GetAmmoItem(), nullptr);
    EXPECT_EQ(rifle->weapon.GetAmmoItem()->GetTemplateIndex(), itemtest::kRifleClip);
    EXPECT_TRUE(rifle->weapon.GetAmmoItem()->ammo.IsFull());

    const int live = LiveItems();
    EXPECT_TRUE(game->LoadAmmoByName(&unit, "RifleDrum"));
    EXPECT_EQ(rifle->weapon.GetAmmoItem()->GetTemplateIndex(), itemtest::kRifleDrum);
    EXPECT_EQ(LiveItems(), live) << "the clip taken out is released";
    EXPECT_FALSE(game->LoadAmmoByName(&unit, "PistolClip"));
    EXPECT_FALSE(game->LoadAmmoByName(&unit, "Rifle")) << "not ammunition";
    EXPECT_EQ(LiveItems(), live);

    EXPECT_TRUE(game->AttachAddonByName(&unit, "Scope"));
    EXPECT_NE(rifle->weapon.visorAddonId, -1);
    EXPECT_FALSE(game->AttachAddonByName(&unit, "HelmetLamp")) << "no slot of the rifle takes it";
    EXPECT_EQ(game->EquipByName(nullptr, "Rifle"), nullptr);
}

TEST_F(UnitServicesTest, EffectKindMasks)
{
    for (const int kind : {3, 1, 12, 0, 13, 3}) data->material.list.emplace_back().kind = kind;
    const size_t first = data->material.list.size() - 6;
    struct SCase {
        int32_t index;
        int32_t mask;
    };
    const SCase cases[] = {{int32_t(first), 128},   {int32_t(first + 1), 32}, {int32_t(first + 2), 65536},
                           {int32_t(first + 3), 0}, {int32_t(first + 4), 0},  {-1, 0},
                           {int32_t(first + 6), 0}};
    for (const SCase& c : cases) EXPECT_EQ(TactGame::EffectKindMask(c.index), c.mask) << c.index;
    EXPECT_EQ(TactGame::EffectKindForMask(128), int32_t(first)) << "the first record of the mask's kind";
    EXPECT_EQ(TactGame::EffectKindForMask(0), -1);
    EXPECT_EQ(TactGame::EffectKindForMask(100), -1);
}

// A surface flag word answers the first material of the kind of its first
// material flag (from 0x20 upwards), the stairs flag beside it or not; a
// word without one, the first material of kind 0.
TEST_F(UnitServicesTest, SurfaceFlagsNameTheMaterialOfTheirKind)
{
    for (const int kind : {0, 1, 7, 12}) data->material.list.emplace_back().kind = kind;
    struct SCase {
        int32_t flags;
        int kind;
    };
    const SCase cases[] = {{0x20, 1}, {0x800, 7}, {0x10000, 12}, {0x20 | 0x800, 1}, {0x800 | 0x10000, 7},
                           {0, 0},    {8, 0},     {0x10, 0},     {0x20000, 0},      {0x28, 1},
                           {0x808, 7}};
    for (const SCase& c : cases) {
        const int32_t index = TactGame::GetMaterialIndexOfFlags(c.flags);
        ASSERT_GE(index, 0) << c.flags;
        EXPECT_EQ(data->material.list[static_cast<size_t>(index)].kind, c.kind) << c.flags;
        for (int32_t i = 0; i < index; ++i)
            EXPECT_NE(data->material.list[static_cast<size_t>(i)].kind, c.kind) << "the first of its kind, " << c.flags;
    }
}

}  // namespace
