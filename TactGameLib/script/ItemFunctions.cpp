// Items and mines: the functions with which a mission hands items to the
// battle (created, loaded, dropped on the ground in an area, taken away,
// marked, watched on their way into an area) and lays mines. Items are
// named by their registry number and counted by their holds: creation
// gives the first, and whatever keeps an item (the ground, an inventory, a
// weapon, a mine) takes one of its own.
#include <algorithm>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/script/ScriptInterface.h"
#include "TactGameLib/script/ScriptLookups.h"
#include "TactGameLib/units/Ground.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/units/VYXUnit.h"

namespace tactscript {

namespace {

int CreateItem(const CArgs& args)
{
    const SubItemTemplate* itemTemplate = FindItemTemplate(args.Text(1));
    CItemManager* items = GetItemManager();
    CItem* item = itemTemplate && items ? items->CreateItem(itemTemplate) : nullptr;
    return item ? args.Answer(int32_t{item->id}) : args.Fail();
}

// The weapon keeps its creation hold for the script; the magazine's passes
// to the weapon.
int CreateItemWeapon(const CArgs& args)
{
    const SubItemTemplate* weaponTemplate = FindItemTemplate(args.Text(1));
    const SubItemTemplate* ammoTemplate = FindItemTemplate(args.Text(2));
    CItemManager* items = GetItemManager();
    if (!items || !weaponTemplate || !ammoTemplate || !weaponTemplate->weapon || !ammoTemplate->ammo)
        return args.Fail();
    CItem* weapon = items->CreateItem(weaponTemplate);
    if (!weapon) return args.Fail();
    CItem* ammo = items->CreateItem(ammoTemplate);
    if (!ammo) return args.Fail();
    ammo->ammo.Refill();
    int returned = -1;
    CItem::ReloadWeapon(weapon, ammo, returned);
    if (returned != -1) items->ReleaseItem(returned);
    items->ReleaseItemRef(ammo);
    return args.Answer(int32_t{weapon->id});
}

// Some unit of the battle carries the item.
bool CarriedByAUnit(int32_t itemId)
{
    for (const auto& unit : TactGame::GetUnitMng()->GetUnits()) {
        if (!unit) continue;
        const Inventory* live = unit->GetInventory(0);
        const Inventory* own = unit->GetVYXUnit() ? unit->GetVYXUnit()->GetActiveInventory() : nullptr;
        if ((live && live->ContainsItem(itemId)) || (own && own->ContainsItem(itemId))) return true;
    }
    return false;
}

// Some item holds it as its magazine or an add-on.
bool HeldByAnItem(const CItemManager& items, int32_t itemId)
{
    for (int i = 0; i < items.Size(); ++i) {
        const CItem* holder = items.GetItem(i);
        if (!holder || holder->id == itemId) continue;
        const CItemWeapon& w = holder->weapon;
        if (w.ammoItemId == itemId || w.visorAddonId == itemId || w.muzzleAddonId == itemId ||
            w.additionalAddonId == itemId)
            return true;
    }
    return false;
}

// Only an item that nothing but its creation holds may go onto the ground:
// the creation hold it then gives back would otherwise be another owner's,
// who would be left holding a destroyed item.
bool HeldOnlyByCreation(const CItem& item)
{
    const CItemManager& items = *GetItemManager();
    const CMission* mission = Game()->mission;
    const bool kept = TactGame::GetGroundMng()->GetGround().FindSlotWithItem(item.id) ||
                      TactGame::GetAutonomWeaponMng()->HoldsItem(item.id) || CarriedByAUnit(item.id) ||
                      HeldByAnItem(items, item.id) ||
                      (mission && std::count(mission->GetItems().begin(), mission->GetItems().end(), item.id) > 0);
    return item.usage == 1 && !kept;
}

// The item named by the first argument with the battle's ground, or fails.
template <typename Act>
int WithItemOnBattle(const CArgs& args, Act act)
{
    CItem* item = FindItem(args.Integer(1));
    GroundMng* ground = Game() ? TactGame::GetGroundMng() : nullptr;
    return item && ground ? act(*item, *ground) : args.Fail();
}

int PlaceItem(const CArgs& args)
{
    const CArea* area = FindArea(args.Text(2));
    return WithItemOnBattle(args, [&](CItem& item, GroundMng& ground) {
        const Field* field = area ? area->GetRandomField() : nullptr;
        if (!field || !HeldOnlyByCreation(item)) return args.Fail();
        const int32_t id = item.id;
        if (!ground.GetGround().AddItem(TactGame::GetFieldMng()->GetId(*field), id)) return args.Fail();
        GetItemManager()->ReleaseItem(id);
        if (UnitMng* units = TactGame::GetUnitMng()) units->ReplanAll();
        return args.Answer(true);
    });
}

int UnplaceItem(const CArgs& args)
{
    return WithItemOnBattle(args, [&](CItem& item, GroundMng& ground) {
        return args.Answer(ground.GetGround().RemoveItem(item.id) != -1);
    });
}

// Only an item on the ground: one carried or loaded stays with its owner.
int DestroyItem(const CArgs& args)
{
    return WithItemOnBattle(args, [&](CItem& item, GroundMng& ground) {
        const int32_t id = item.id;
        if (ground.GetGround().RemoveItem(id) == -1) return args.Fail();
        GetItemManager()->ReleaseItem(id);
        return args.Answer(true);
    });
}

int IsItemPlaced(const CArgs& args)
{
    return WithItemOnBattle(args, [&](CItem& item, GroundMng& ground) {
        return args.Answer(ground.GetGround().FindSlotWithItem(item.id) != nullptr);
    });
}

int ItemExists(const CArgs& args) { return args.Answer(FindItem(args.Integer(1)) != nullptr); }

int IsItemInArea(const CArgs& args)
{
    const CArea* area = FindArea(args.Text(2));
    return WithItemOnBattle(args, [&](CItem& item, GroundMng& ground) {
        if (!area) return args.Fail();
        if (const GroundSlot* slot = ground.GetGround().FindSlotWithItem(item.id))
            return args.Answer(area->ContainsField(slot->fieldId));
        const TactSquad* player = TactGame::GetSquadMng()->GetPlayerSquad();
        const UnitMng& units = *TactGame::GetUnitMng();
        const bool carried = player && std::any_of(player->unitIds.begin(), player->unitIds.end(), [&](int32_t id) {
                                 const TactUnit* unit = units.GetUnit(id);
                                 const Inventory* inventory = unit ? unit->GetInventory(0) : nullptr;
                                 return unit && unit->placed && inventory && inventory->ContainsItem(item.id) &&
                                        StandsInArea(*unit, *area);
                             });
        return args.Answer(carried);
    });
}

template <bool Flag>
int MarkItem(const CArgs& args)
{
    return WithItemOnBattle(args, [&](CItem& item, GroundMng& ground) {
        item.marked = Flag;
        if (ground.GetGround().FindSlotWithItem(item.id)) ground.GetGround().UpdateMark(item.id);
        return args.Answer(true);
    });
}

// The mine keeps a hold of its own when it was laid; the creation hold goes
// back either way, so a mine that was not laid leaves no item behind.
int PlaceMine(const CArgs& args)
{
    const SubItemTemplate* itemTemplate = FindItemTemplate(args.Text(1));
    const CArea* area = FindArea(args.Text(2));
    const TactUnit* owner = FindUnit(args.Text(3));
    const Field* field = area ? area->GetRandomField() : nullptr;
    CItemManager* items = GetItemManager();
    if (!itemTemplate || !field || !owner || !items || !TactGame::GetAutonomWeaponMng()) return args.Fail();
    CItem* item = items->CreateItem(itemTemplate);
    if (!item) return args.Fail();
    const bool laid =
        TactGame::GetAutonomWeaponMng()->Place(owner->id, item->id, TactGame::GetFieldMng()->GetId(*field));
    items->ReleaseItemRef(item);
    return args.Answer(laid);
}

constexpr SFunction kItemFunctions[] = {
    {"create_item", "s", kN, CreateItem},   {"create_item_weapon", "ss", kN, CreateItemWeapon},
    {"place_item", "ns", kF, PlaceItem},    {"unplace_item", "n", kF, UnplaceItem},
    {"destroy_item", "n", kF, DestroyItem}, {"is_item_placed", "n", kF, IsItemPlaced},
    {"item_exists", "n", kF, ItemExists},   {"is_item_in_area", "ns", kF, IsItemInArea},
    {"mark_item", "n", kF, MarkItem<true>}, {"unmark_item", "n", kF, MarkItem<false>},
    {"place_mine", "sss", kF, PlaceMine},
};

}  // namespace

std::span<const SFunction> ItemFunctions() { return kItemFunctions; }

}  // namespace tactscript
