// Reads arbitrary bytes as the save entry "shared" into the fresh shared
// state of a game context over the save tests' small world, with the
// entry's after-load steps; then the registry and every inventory must keep
// their rules, and the state is saved again.
#include <cstddef>
#include <cstdint>

#include "app/save/SharedEntry.h"
#include "app/flow/GameContext.h"
#include "app/tests/save/SharedWorldTables.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

void Require(bool rule)
{
    if (!rule) __builtin_trap();
}

// Ids are positions, the free offset is the lowest free one, tags stay below the last.
void CheckRegistry(const CItemManager& registry)
{
    int lowestFree = registry.Size();
    for (int i = registry.Size() - 1; i >= 0; --i) {
        const CItem* item = registry.GetItem(i);
        if (!item) {
            lowestFree = i;
            continue;
        }
        Require(item->id == i);
        Require(item->usage >= 0);
        Require(item->tagId <= registry.GetLastTagId());
    }
    Require(registry.GetFreeOffset() == lowestFree);
}

// Every entry names an item, once, and every cell -1 or a listed entry.
void CheckInventory(const Inventory* inventory)
{
    if (!inventory) return;
    for (const std::unique_ptr<InventorySlot>& slot : inventory->ListOfInventorySlots) {
        if (!slot) continue;
        for (int n = 0; n < slot->GetItemCount(); ++n) {
            Require(slot->GetPlacedItem(n) != nullptr);
            Require(slot->FindEntryIndex(slot->GetEntry(n)->itemId) == n);
        }
        for (int y = 0; y < slot->GetHeight(); ++y)
            for (int x = 0; x < static_cast<int>(slot->grid[static_cast<size_t>(y)].size()); ++x)
                Require(slot->GetCell(x, y) == -1 || slot->ContainsItem(slot->GetCell(x, y)));
    }
}

void CheckSharedState(CVYXGame& game)
{
    CheckRegistry(game.itemManager);
    if (game.vyx) CheckInventory(&game.vyx->inventory);
    if (!game.barracks) return;
    const CBarracks& barracks = *game.barracks;
    for (int u = 0; u < barracks.Size(); ++u) {
        const CVYXUnit* unit = barracks.Get(u);
        if (!unit) continue;
        Require(unit->GetId() == u);
        Require(unit->GetHealth().GetState() >= 0 && unit->GetHealth().GetState() <= 3);
        CheckInventory(unit->GetEnemyInventory());
    }
    Require(barracks.GetActiveSquadIndex() == -1 || barracks.GetUnitSquad(barracks.GetActiveSquadIndex()));
    for (int s = 0; s < barracks.GetSize(); ++s) {
        CUnitSquad& squad = *barracks.GetUnitSquad(s);
        CheckInventory(&squad.GetTransport().inventory);
        CheckInventory(squad.GetStoredVyxInventory());
        for (int m = 0; m < squad.GetSize(); ++m) {
            const CUnitSquadUnit* member = squad.GetSquadUnit(m);
            Require(member->GetUnitId() == -1 || barracks.Get(member->GetUnitId()));
            CheckInventory(member->GetInventory());
            CheckInventory(member->GetStoredInventory());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    savetest::BuildSharedWorld(*CreateSharedData(nullptr));
    CGameContext context;
    vfstest::CMemoryFileSystem archive;
    archive.files[kSharedEntryName].assign(bytes, bytes + size);
    LoadSharedEntry(context.vyxGame, &archive);
    CheckSharedState(context.vyxGame);
    jrx::CMemSaveStream stream(false);
    SaveSharedEntry(context.vyxGame, &stream);
    return 0;
}
