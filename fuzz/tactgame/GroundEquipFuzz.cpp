// Items on the ground and equipment transactions from arbitrary bytes: a
// ground of item slots (ids, fields, some naming nothing) checked as after a
// load, a unit's inventory and the craft storage filled with items, and a
// transaction of moves (tags, slots, cells, fields, flags, types) resolved
// and executed within the unit's reach; then the ground is copied, blasted
// and dropped. After every run each use of every item has exactly one holder.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/EquipTransaction.h"
#include "TactGameLib/units/GroundMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace {

constexpr int kGridSide = 8;
constexpr int kMaxItems = 24;
constexpr int kMaxMoves = 8;
// Ids of saved ground entries that name no item: far above the ids of the
// few items a run makes.
constexpr int kStrayIds = 1 << 20;

struct SWorld {
    SWorld()
    {
        data = battletest::NewBattleDatabase();
        DEFAULT_GAME_SPEED = 10.0f;
    }
    CSharedData* data = nullptr;
};

int Template(FuzzedDataProvider& in)
{
    static const int kTemplates[] = {itemtest::kPistol,    itemtest::kRifle,     itemtest::kPistolClip,
                                     itemtest::kRifleClip, itemtest::kRifleDrum, itemtest::kGrenade};
    return kTemplates[in.ConsumeIntegralInRange<size_t>(0, std::size(kTemplates) - 1)];
}

SFieldId FieldId(FuzzedDataProvider& in)
{
    return {in.ConsumeIntegralInRange(-1, kGridSide), in.ConsumeIntegralInRange(-1, kGridSide),
            in.ConsumeIntegralInRange(-1, 1)};
}

const SubNormalslot* Slot(FuzzedDataProvider& in, const CSharedData& data)
{
    const int index = in.ConsumeIntegralInRange<int>(-1, static_cast<int>(data.normalslot.list.size()) - 1);
    return index < 0 ? nullptr : &data.normalslot.list[static_cast<size_t>(index)];
}

// Every use of every item has one holder among the inventories, the grounds
// and the weapons; aborts otherwise.
void CheckRegistry(const std::vector<const Inventory*>& inventories, const std::vector<const Ground*>& grounds)
{
    std::map<int, int> holders = itemtest::CountHolders(inventories, {});
    for (const Ground* ground : grounds)
        for (const auto& slot : ground->slots)
            for (const int id : slot->items) ++holders[id];
    const CItemManager* registry = GetItemManager();
    for (int id = 0; id < registry->Size(); ++id) {
        const CItem* item = registry->GetItem(id);
        if (item && item->usage != holders[id]) {
            std::fprintf(stderr, "item %d: %d uses, %d holders\n", id, item->usage, holders[id]);
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static SWorld world;
    FuzzedDataProvider in(bytes, size);
    CItemManager items;
    const std::unique_ptr<CVYXUnit> record = unittest::MakeBareUnit();
    {
        TactGame game;
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
        game.GetShapeMng()->ComputePassWords();
        TactUnit& unit = *game.GetUnitMng()->CreateUnit(record.get(), "", -1);
        unit.Place(SFieldId{3, 3, 0}, 0, false, false);

        Ground& ground = game.GetGroundMng()->GetGround();
        for (int i = in.ConsumeIntegralInRange(0, kMaxItems); i > 0; --i) {
            CItem* item = items.CreateItem(&world.data->itemTemplate.list[static_cast<size_t>(Template(in))]);
            // A saved entry holds the use of its item; one naming no item
            // holds nothing, and its id stays clear of every item this run
            // makes later (the registry gives freed ids again).
            const bool named = in.ConsumeBool();
            const int stray = in.ConsumeIntegralInRange(0, 1000);
            const int id = named ? item->id : in.ConsumeBool() ? -1 - stray : kStrayIds + stray;
            ground.GetOrCreateSlot(FieldId(in)).items.push_back(id);
            if (!named) items.ReleaseItem(item->id);
        }
        ground.CheckLoadedItems();

        Inventory inventory;
        inventory.SetArmour(&world.data->itemTemplate.list[itemtest::kCombatArmour]);
        inventory.ResolveHandSlots();
        CVyx craft;
        for (Inventory* target : {&inventory, &craft.inventory})
            for (int i = in.ConsumeIntegralInRange(0, kMaxItems / 2); i > 0; --i) {
                CItem* item = items.CreateItem(&world.data->itemTemplate.list[static_cast<size_t>(Template(in))]);
                item->ammo.roundCount = in.ConsumeIntegralInRange(0, 60);
                InventorySlot* slot = target->GetSlot(in.ConsumeIntegralInRange(0, target->GetSlotCount() - 1));
                int column = in.ConsumeIntegralInRange(0, 12);
                int row = in.ConsumeIntegralInRange(0, 16);
                int displaced = -1;
                if (slot && target->CanPlaceItem(item->id, column, row, slot, false, true))
                    target->PlaceItem(item->id, column, row, slot, displaced);
                items.ReleaseItem(displaced);
                items.ReleaseItem(item->id);
            }

        CEquipTransaction transaction;
        transaction.type = in.ConsumeIntegralInRange(-1, 3);
        for (int i = in.ConsumeIntegralInRange(0, kMaxMoves); i > 0; --i) {
            SSimpleTransaction move;
            move.itemTagId = in.ConsumeIntegralInRange(-1, items.GetLastTagId() + 1);
            move.sourceSlot = Slot(in, *world.data);
            move.isSourceGround = in.ConsumeBool();
            move.isSourceVYX = in.ConsumeBool();
            move.targetSlot = Slot(in, *world.data);
            move.isTargetVYX = in.ConsumeBool();
            move.x = in.ConsumeIntegralInRange(-1, kGridSide);
            move.y = in.ConsumeIntegralInRange(-1, kGridSide);
            move.posInList = in.ConsumeIntegralInRange(-1, 1);
            move.isReload = in.ConsumeBool();
            move.reloadLength = in.ConsumeIntegralInRange(0, 100);
            transaction.Add(move);
        }
        transaction.Resolve(&unit);
        const std::vector<SFieldId> reach = GetUnitReachFields(unit, false);
        ExecuteEquipTransaction(&unit, in.ConsumeBool(), transaction, &inventory, &craft.inventory, &ground, reach);
        CheckRegistry({&inventory, &craft.inventory}, {&ground});

        std::unique_ptr<Inventory> saved;
        DropInventoryToGround(&unit, inventory, ground, saved, reach);
        CheckRegistry({&inventory, &craft.inventory, saved.get()}, {&ground});
        PickUpSavedInventory(&unit, inventory, ground, saved, reach);
        CheckRegistry({&inventory, &craft.inventory}, {&ground});
        {
            Ground copy(ground);
            items.ReleaseItem(copy.RemoveItemByTag(in.ConsumeIntegralInRange(-1, items.GetLastTagId())));
            CheckRegistry({&inventory, &craft.inventory}, {&ground, &copy});
        }
        game.GetGroundMng()->ExplosionAt(game.GetFieldMng()->GetFieldPositionById({3, 3, 0}),
                                         in.ConsumeFloatingPointInRange(-10.0f, 500.0f),
                                         in.ConsumeFloatingPointInRange(-10.0f, 1000.0f));
        CheckRegistry({&inventory, &craft.inventory}, {&ground});
        inventory.Clear();
        craft.inventory.Clear();
    }
    return 0;
}
