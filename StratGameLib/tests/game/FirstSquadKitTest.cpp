// The first squad of a new campaign leaves the base armed for a long fight:
// once the store has drawn the squad's kit (as when the craft takes off),
// every soldier still holds a loaded weapon and carries spare magazines for
// it, so that he reloads from his own pack in battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/store/Store.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/UnitSquad.h"

namespace strat_test {
namespace {

// A soldier's kit: the gun in hand, its loaded rounds and the full magazines the
// weapon takes, anywhere outside the hands.
struct SKit {
    std::string weapon;
    int loadedRounds = 0;
    int spareMagazines = 0;
};

SKit KitOf(const Inventory& inventory)
{
    SKit kit;
    // The gun in hand: a grenade held beside it carries its own charge.
    const CItem* weapon = nullptr;
    for (int s = 0; s < inventory.GetSlotCount() && !weapon; ++s) {
        const InventorySlot* slot = inventory.GetSlot(s);
        for (int n = 0; slot && slot->AreHands() && n < slot->GetItemCount() && !weapon; ++n) {
            const CItem* item = slot->GetPlacedItem(n);
            if (item && item->IsWeapon() && !item->IsSelfAmmo()) weapon = item;
        }
    }
    if (!weapon) return kit;
    kit.weapon = weapon->GetTemplate()->name.CStr();
    const CItem* loaded = weapon->weapon.GetAmmoItem();
    kit.loadedRounds = loaded ? loaded->ammo.roundCount : 0;
    for (int s = 0; s < inventory.GetSlotCount(); ++s) {
        const InventorySlot* slot = inventory.GetSlot(s);
        if (!slot || slot->AreHands()) continue;
        for (int n = 0; n < slot->GetItemCount(); ++n) {
            const CItem* item = slot->GetPlacedItem(n);
            if (item && item->IsAmmo() && !item->IsWeapon() && weapon->weapon.AcceptsAmmo(item->id) &&
                item->ammo.IsFull())
                ++kit.spareMagazines;
        }
    }
    return kit;
}

class FirstSquadKit : public StratContent {
protected:
    void SetUp() override
    {
        StratContent::SetUp();
        items = std::make_unique<CItemManager>();
    }

    std::unique_ptr<CItemManager> items;  // the kit's items; outlives the game
};

TEST_F(FirstSquadKit, BoardsWithLoadedWeaponsAndSpareMagazines)
{
    BuildGame();
    game->NewGame();
    CUnitSquad* squad = barracks->GetActiveSquad();
    ASSERT_NE(squad, nullptr);
    ASSERT_EQ(squad->GetSize(), 3);
    game->GetStore().ReequipSquad(*squad);
    for (int m = 0; m < squad->GetSize(); ++m) {
        const Inventory* inventory = squad->GetSquadUnit(m)->GetInventory();
        ASSERT_NE(inventory, nullptr);
        const SKit kit = KitOf(*inventory);
        SCOPED_TRACE("member " + std::to_string(m) + " with " + kit.weapon);
        EXPECT_FALSE(kit.weapon.empty()) << "a weapon in hand";
        EXPECT_GT(kit.loadedRounds, 0) << "the weapon is loaded";
        EXPECT_GE(kit.spareMagazines, 2) << "spare magazines in the pack";
    }
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

}  // namespace
}  // namespace strat_test
