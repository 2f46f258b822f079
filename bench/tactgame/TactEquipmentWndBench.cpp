// The battle equipment window's deferred rebuild after one move (the unit's
// grids, ground lists of 40 items and the craft sheet) against the first
// build of the same contents in a window just loaded, in the same run on
// the same headless desktop. The rebuild reuses its controls: it should
// take at most half the first build's time.
#include <benchmark/benchmark.h>

#include "TactGameLib/Gui/TactEquipmentWnd.h"
#include "TactGameLib/tests/support/EquipmentBattle.h"
#include "TactGameLib/units/TactEquipSlots.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "VyxLib/shell/VyxBasicWndManager.h"

namespace {

constexpr const char* kWindowFile = "Interface/Configs/Tactical/TactEquipmentWnd_opt.txt";
constexpr int kGroundItems = 40;

struct SBench {
    SBench()
    {
        soldier = &battle.AddOutfittedSoldier(0, true);
        battle.PutItem(*soldier, itemtest::kPistol, "Bag", 0, 0);
        battle.PutItem(*soldier, itemtest::kPistolClip, "Bag", 3, 1);
        battle.PutItem(*soldier, itemtest::kGrenade, "Belt", 0, 0);
        const int kinds[] = {itemtest::kPistol, itemtest::kRifleClip, itemtest::kGrenade, itemtest::kPistolClip};
        for (int i = 0; i < kGroundItems; ++i) battle.PutOnGround(*soldier, kinds[i % 4], 5);
        TactGame::GetEquipSlots()->SelectSlot(soldier->slot);
        warm = Open();
    }
    // A new window, shown on the squad.
    CTactEquipmentWnd* Open()
    {
        auto* window = new CTactEquipmentWnd(kWindowFile, &harness.GetDesktop());
        harness.GetManager().RegisterWindow(window);
        TactGame::GetEquipSlots()->SelectSlot(soldier->slot);
        window->Show();
        return window;
    }
    void Close(CTactEquipmentWnd* window)
    {
        window->Hide();
        delete harness.GetManager().UnregisterWindow(window);
    }
    static void Rebuild(CTactEquipmentWnd& window)
    {
        window.RefreshUnitInventory();
        window.RefreshItemLists();
        window.RefreshVehiclePanel2();
    }

    wndtest::CWindowHarness harness;
    paneltest::CEquipmentBattle battle;
    TactUnit* soldier = nullptr;
    CTactEquipmentWnd* warm = nullptr;
};

SBench& Bench()
{
    static SBench bench;
    return bench;
}

void BM_FirstBuild(benchmark::State& state)
{
    SBench& bench = Bench();
    for (auto _ : state) {
        state.PauseTiming();
        // A window just loaded builds everything here.
        auto* fresh = new CTactEquipmentWnd(kWindowFile, &bench.harness.GetDesktop());
        bench.harness.GetManager().RegisterWindow(fresh);
        state.ResumeTiming();
        SBench::Rebuild(*fresh);
        state.PauseTiming();
        bench.Close(fresh);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstBuild)->Unit(benchmark::kMillisecond);

// One item moved in the working inventory, then the rebuild the move asks for.
void BM_RebuildAfterOneMove(benchmark::State& state)
{
    SBench& bench = Bench();
    Inventory* work = TactGame::GetEquipSlots()->GetWorkInventory();
    InventorySlot* bag = work ? work->GetSlot(work->FindSlotByName("Bag")) : nullptr;
    int column = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const InventoryItem* entry = bag && bag->GetItemCount() > 0 ? bag->GetEntry(0) : nullptr;
        if (entry) {
            const int item = entry->itemId;
            int displaced = -1;
            bag->RemoveItemById(item);
            column = column == 0 ? 2 : 0;
            bag->PutItem(item, column, 0, displaced);
            GetItemManager()->ReleaseItem(item);
        }
        state.ResumeTiming();
        SBench::Rebuild(*bench.warm);
    }
}
BENCHMARK(BM_RebuildAfterOneMove)->Unit(benchmark::kMillisecond);

}  // namespace
