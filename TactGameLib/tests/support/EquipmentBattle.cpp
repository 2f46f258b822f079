/*
 * Gives soldiers a live inventory and a cargo, and creates items straight into a slot or onto the
 * ground. A unit needs its inventory before PutItem, which uses the current one without a check.
 * This object owns the inventories, while the planner is handed plain pointers.
 */
#include "TactGameLib/tests/support/EquipmentBattle.h"

#include <gtest/gtest.h>

#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace paneltest {

namespace {

constexpr char kCraftArea[] = "craft";

}  // namespace

TactUnit& CEquipmentBattle::AddOutfittedSoldier(int32_t slot, bool atCraft)
{
    for (SubSubrace& subRace : Data().subrace.list) subRace.canmanipulate = true;
    TactUnit& unit = AddSoldier(slot);
    Inventory* inventory = outfits.emplace_back(std::make_unique<Inventory>()).get();
    inventory->SetArmourByIndex(itemtest::kCombatArmour);
    Inventory* cargo = outfits.emplace_back(std::make_unique<Inventory>()).get();
    cargo->AddSlotByName("Vyx12x16");
    Ground* ground = &TactGame::GetGroundMng()->GetGround();
    unit.planner->current.SetLiveObjects(inventory, cargo, ground);
    // The current and the planned state are given the same three objects, so both start from the
    // same equipment.
    unit.planner->planned.SetLiveObjects(inventory, cargo, ground);
    if (!atCraft) return unit;
    auto area = std::make_unique<CArea>();
    area->SetId(kCraftArea);
    // The area consists of the single field the soldier was just placed on; it doesn't follow him
    // if he moves later.
    area->SetFieldIds({unit.planner->current.field});
    TactGame::GetAreasMng()->AddArea(std::move(area));
    Game().vyxAreaStringId = kCraftArea;
    return unit;
}

int CEquipmentBattle::PutItem(TactUnit& unit, int itemTemplate, const char* slot, int column, int row)
{
    CItem* item = Items().CreateItem(&Data().itemTemplate.list[size_t(itemTemplate)]);
    int displaced = -1;
    EXPECT_TRUE(unit.planner->current.GetInventory()->PlaceItemByName(item->id, column, row, slot, displaced));
    // The id is read before ReleaseItem, so the item is not touched once this function has given
    // up its hold.
    const int id = item->id;
    Items().ReleaseItem(id);
    return id;
}

int CEquipmentBattle::PutOnGround(TactUnit& unit, int itemTemplate, int rounds)
{
    CItem* item = Items().CreateItem(&Data().itemTemplate.list[size_t(itemTemplate)]);
    item->ammo.roundCount = rounds;
    TactGame::GetGroundMng()->GetGround().AddItem(unit.planner->current.field, item->id);
    const int id = item->id;
    Items().ReleaseItem(id);
    return id;
}

}  // namespace paneltest
