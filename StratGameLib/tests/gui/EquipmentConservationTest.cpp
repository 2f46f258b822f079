// Items moved at random between the store, squad 0's members and craft
// cargo and the ground of the mission site, in all three modes of the
// equipment window, are never lost or doubled, and every item's uses are
// exactly the places holding it. Squad 0 stays the shown squad, so at the
// base exactly its equipment is missing from the store counts: the pieces
// of each template in the store, in squad 0's inventories and on the ground
// add up to the same number after every step. VYX_SOAK_STEPS sets the
// number of steps (the sanitizer run takes 100,000).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/store/Store.h"
#include "StratGameLib/tests/gui/EquipmentWndFixture.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "tvk/object/RandomLcg.h"

namespace equipment_test {
namespace {

constexpr const char* kCounted[] = {"Rifle", "Pistol", "Scope", "Silencer"};
constexpr int kDefaultSteps = 3000;

class EquipmentConservationTest : public EquipmentWndTest {
protected:
    using Pieces = std::map<std::string, int>;

    // A weapon counts with the add-ons fitted to it.
    void AddPieces(Pieces& pieces, const CItem* item, int n)
    {
        if (!item || !item->GetTemplate()) return;
        pieces[item->GetTemplate()->name.CStr()] += n;
        if (!item->IsWeapon()) return;
        for (const int addon : {item->weapon.visorAddonId, item->weapon.muzzleAddonId, item->weapon.additionalAddonId})
            AddPieces(pieces, items->GetItem(addon), n);
    }
    std::vector<Inventory*> Inventories()
    {
        std::vector<Inventory*> all{&Squad(0).GetTransport().inventory};
        for (int m = 0; m < Squad(0).GetSize(); ++m) all.push_back(Squad(0).GetSquadUnit(m)->GetInventory());
        return all;
    }
    // Every direct holder of an item: cells, ground entries, store entries.
    std::map<int, int> Holders()
    {
        std::map<int, int> holders;
        for (Inventory* inventory : Inventories())
            for (int s = 0; s < inventory->GetSlotCount(); ++s)
                for (int n = 0; n < inventory->GetSlot(s)->GetItemCount(); ++n)
                    ++holders[inventory->GetSlot(s)->GetPlacedItem(n)->id];
        if (const std::vector<int>* ground = CEquipmentWnd::GetGroundItems())
            for (const int id : *ground) ++holders[id];
        for (int i = 0; i < Stock().Size(); ++i) ++holders[Stock().GetStoreItem(i)->itemId];
        return holders;
    }
    Pieces Count()
    {
        Pieces pieces;
        for (int i = 0; i < Stock().Size(); ++i) AddPieces(pieces, Stock().GetItem(i), Stock().GetStoreItem(i)->count);
        for (const auto& [id, n] : Holders()) {
            const bool stored = Stock().FindByItemId(id) >= 0;
            // A store entry's item stands for its count, counted above.
            AddPieces(pieces, items->GetItem(id), n - (stored ? 1 : 0));
        }
        Pieces counted;
        for (const char* name : kCounted) counted[name] = pieces[name];
        return counted;
    }
    void CheckUses(int step)
    {
        for (const auto& [id, n] : Holders()) {
            const CItem* item = items->GetItem(id);
            ASSERT_NE(item, nullptr) << "step " << step << ": item " << id << " is gone while held";
            ASSERT_EQ(item->usage, n) << "step " << step << ": item " << id;
        }
    }
    void SetMode(int mode)
    {
        game->GetVehicleList().soldier.SetVisibility(mode == CEquipmentWnd::emAway);
        game->GetMissionList().battleResultPending = mode == CEquipmentWnd::emAfterBattle;
        Enter(0);
    }
    // A random item directly in a cell of squad 0, or -1.
    int AnyPlacedItem(tvk::CRandomLcg& random)
    {
        std::vector<int> placed;
        for (Inventory* inventory : Inventories())
            for (int s = 0; s < inventory->GetSlotCount(); ++s)
                for (int n = 0; n < inventory->GetSlot(s)->GetItemCount(); ++n)
                    placed.push_back(inventory->GetSlot(s)->GetPlacedItem(n)->id);
        return placed.empty() ? -1 : placed[random.Next() % placed.size()];
    }
    // A store piece of a counted template into a member or the cargo.
    void TakeFromStore(tvk::CRandomLcg& random)
    {
        std::vector<int> entries;
        for (int i = 0; i < Stock().Size(); ++i) {
            const CItem* item = Stock().GetItem(i);
            for (const char* name : kCounted)
                if (item && Stock().GetStoreItem(i)->count > 0 && item->GetTemplate()->name == name)
                    entries.push_back(Stock().GetStoreItem(i)->itemId);
        }
        if (entries.empty()) return;
        CItem* taken = window->TakeFromStore(entries[random.Next() % entries.size()], 1);
        if (!taken) return;
        Inventory* target = Inventories()[random.Next() % Inventories().size()];
        for (int s = 0; s < target->GetSlotCount(); ++s) {
            int column = 0, row = 0, displaced = -1;
            if (!target->CanPlaceItem(taken->id, column, row, target->GetSlot(s), true, true)) continue;
            target->PlaceItem(taken->id, column, row, target->GetSlot(s), displaced);
            items->ReleaseItem(taken->id);
            if (displaced >= 0) window->ReturnToStore(displaced, 1);
            return;
        }
        window->ReturnToStore(taken->id, 1);
    }
    // Shows a random member, or the craft.
    void ShowSomeone(tvk::CRandomLcg& random)
    {
        const int member = int(random.Next() % unsigned(Squad(0).GetSize() + 1));
        if (member == Squad(0).GetSize()) {
            window->SelectCraft(nullptr);
            return;
        }
        CGUIControl* strip = GetControl(window, "ContainerUnits");
        window->SelectMember(
            dynamic_cast<CGUICmdTarget*>(strip->GetChild(Squad(0).GetSquadUnit(member)->GetSlotIndex())));
    }
    int Steps() const
    {
        const char* steps = std::getenv("VYX_SOAK_STEPS");
        return steps ? std::atoi(steps) : kDefaultSteps;
    }
};

TEST_F(EquipmentConservationTest, RandomTransfersNeitherLoseNorDoubleAnItem)
{
    Stock().AddItemsByName("Scope", 3);
    Stock().AddItemsByName("Silencer", 3);
    // A composed weapon and a loose add-on in the cargo, as the ground gives them.
    const int composed = Give(0, -1, "Rifle");
    const int scope = NewItem("Scope");
    ASSERT_GE(composed, 0);
    items->GetItem(composed)->weapon.FitAddon(scope);
    items->ReleaseItem(scope);
    Give(0, -1, "Silencer");
    ReturnFromBattle();
    game->GetMissionList().battleResultPending = false;
    Enter(0);
    Pieces expected = Count();
    tvk::CRandomLcg random(156);
    const int steps = Steps();
    for (int step = 0; step < steps; ++step) {
        const int mode = window->GetMode();
        switch (random.Next() % 8) {
        case 0: SetMode(int(random.Next() % 3)); break;
        case 1: ShowSomeone(random); break;
        case 2:
            if (mode == CEquipmentWnd::emAtBase) TakeFromStore(random);
            break;
        case 3:
        case 4: window->MoveOutOfInventory(AnyPlacedItem(random)); break;
        case 5:
            if (mode == CEquipmentWnd::emAfterBattle) window->GetAll();
            break;
        case 6: window->UnloadAll(); break;
        case 7:
            // The mission entry goes while its ground is shown: its items go with it.
            if (random.Next() % 8 == 0) {
                CMissionListItem* active = game->GetMissionList().GetActiveItem();
                if (active) {
                    Pieces gone;
                    for (const int id : active->GetItems()) AddPieces(gone, items->GetItem(id), 1);
                    for (const auto& [name, n] : gone) expected[name] -= n;
                    active->ReleaseItems();
                    game->GetMissionList().SetActiveIndex(game->GetMissionList().Size() + 1);
                } else {
                    ReturnFromBattle();
                    game->GetMissionList().battleResultPending = mode == CEquipmentWnd::emAfterBattle;
                }
            }
            break;
        }
        harness.StepFrames(1);
        ASSERT_EQ(Count(), expected) << "step " << step;
        CheckUses(step);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace equipment_test
