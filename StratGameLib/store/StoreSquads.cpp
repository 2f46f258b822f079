// The store's work with squads, weapons, captives and story evidence.
#include <algorithm>
#include <array>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/store/Store.h"
#include "StratGameLib/store/StoreItemRules.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Runs `visit` on every squad inventory: the members', then the transport's.
template <typename Visit>
void ForEachSquadInventory(CUnitSquad& squad, Visit visit)
{
    // The order here is the order of claim on the stock: earlier members are served first and the
    // transport last.
    for (int m = 0; m < squad.GetSize(); ++m)
        if (Inventory* inventory = squad.GetSquadUnit(m)->GetInventory()) visit(*inventory);
    visit(squad.GetTransport().inventory);
}

}  // namespace

// Charges the rounds loaded in a slot's weapons to the stock, waste included. Three weapons with
// 20 rounds each want 60. With too few in stock, a single weapon keeps what there is (12 in stock
// leave 12 in its magazine and none in the store). One magazine stands for the whole stack, so a
// shortage cannot be shared out: the magazine is emptied and the stock left alone. Ammunition
// without any entry in the store is neither charged nor changed.
void Store::ReserveWeaponRounds(CItem& weapon, int quantity)
{
    CItem* magazine = weapon.weapon.GetAmmoItem();
    if (!magazine || FindItem(magazine) < 0) return;
    const SubItemTemplate* ammoTemplate = magazine->GetTemplate();
    const int available = CountRounds(ammoTemplate, true);
    const int wanted = HeldRounds(int64_t{quantity} * magazine->ammo.roundCount);
    if (available >= wanted) {
        AddAmmoRounds(ammoTemplate, -wanted, true);
    } else if (quantity == 1) {
        magazine->ammo.roundCount = available;
        AddAmmoRounds(ammoTemplate, -available, true);
    } else {
        magazine->ammo.roundCount = 0;
    }
}

// Checks each item of the slot against its store entry and deducts it unless checkOnly is set. An
// item without an entry stays in the slot uncharged, except a weapon with add-ons, which is
// removed. An entry that exists but holds fewer than the slot's quantity also costs the slot its
// item, even under checkOnly.
void Store::ReserveSlot(InventorySlot& slot, bool checkOnly)
{
    using namespace store_rules;
    const int quantity = slot.GetCount();
    // Counts down because RemoveItemAt takes out position n; the positions still to visit are not
    // disturbed.
    for (int n = slot.GetItemCount() - 1; n >= 0; --n) {
        CItem* item = slot.GetPlacedItem(n);
        if (!item) continue;
        const int index = FindItem(item);
        if (index < 0 && !HasComposition(*item)) continue;
        if (index < 0 || storeItems[static_cast<size_t>(index)].count < quantity) {
            // A weapon in the hands is also tied to the unit holding it. That tie is cut while the
            // item is still placed, before its use is released.
            if (slot.AreHands() && item->IsWeapon() && item->weapon.GetHoldingUnit())
                item->weapon.DetachFromUnit(true, slot.GetTemplate());
            ReleaseGameItem(slot.RemoveItemAt(n));
            continue;
        }
        if (checkOnly) continue;
        if (UsesMagazine(*item)) ReserveWeaponRounds(*item, quantity);
        storeItems[static_cast<size_t>(index)].count -= quantity;
    }
}

void Store::ReserveInventory(Inventory& inventory, bool checkOnly)
{
    for (const std::unique_ptr<InventorySlot>& slot : inventory.ListOfInventorySlots)
        if (slot) ReserveSlot(*slot, checkOnly);
    // Add-ons follow the same rule as slots, one piece at a time: no entry leaves them on, an
    // entry at zero takes them off, otherwise one is deducted.
    for (int* addon : {&inventory.headSlotAddonId, &inventory.handSlotAddonId, &inventory.additionalSlotAddonId}) {
        const int index = *addon < 0 ? -1 : FindItem(GetGameItem(*addon));
        if (index < 0) continue;
        StoreItem& entry = storeItems[static_cast<size_t>(index)];
        if (entry.count < 1)
            ReleaseGameItem(inventory.RemoveAddon(*addon, -1));
        else if (!checkOnly)
            --entry.count;
    }
}

// Adds the slot's contents to the stock. Apart from corpses, which leave the slot, the items stay
// where they are and only the store's counts and rounds go up, so the same inventory can be
// reserved again later.
void Store::TakeBackSlot(InventorySlot& slot)
{
    using namespace store_rules;
    const int quantity = slot.GetCount();
    for (int n = slot.GetItemCount() - 1; n >= 0; --n) {
        CItem* item = slot.GetPlacedItem(n);
        if (!item) continue;
        if (item->GetTemplate() && item->GetTemplate()->corpse) {
            // The use taken out of the slot keeps the corpse alive through the calls below, which
            // still read it; it is released only after them.
            const int id = slot.RemoveItemAt(n);
            if (IsRevivable(*item)) {
                ReleaseCaptive(*item);
            } else {
                AddItemById(id, 1);
                ActivateEntity(*item);
            }
            ReleaseGameItem(id);
            continue;
        }
        const int index = FindItem(item);
        // A weapon with add-ons, or an item the store has no entry for, goes in as a clone. The
        // slot keeps its own item, so the two can change separately.
        if (index < 0 || HasComposition(*item)) {
            CItem* clone = GetItemManager()->CloneItem(item);
            ActivateEntity(*clone);
            AddItemById(clone->id, quantity);
            // AddItemById has given the store its own use, so the use that came with the clone is
            // dropped here.
            GetItemManager()->ReleaseItemRef(clone);
            continue;
        }
        storeItems[static_cast<size_t>(index)].count += quantity;
        const CItem* magazine = UsesMagazine(*item) ? item->weapon.GetAmmoItem() : nullptr;
        if (magazine)
            AddAmmoRounds(magazine->GetTemplate(), HeldRounds(int64_t{quantity} * magazine->ammo.roundCount), true);
    }
}

void Store::TakeBackInventory(Inventory& inventory)
{
    for (const std::unique_ptr<InventorySlot>& slot : inventory.ListOfInventorySlots)
        if (slot) TakeBackSlot(*slot);
    // An add-on counts only when the store already has an entry like it; none is created for it.
    for (int addon : {inventory.headSlotAddonId, inventory.handSlotAddonId, inventory.additionalSlotAddonId}) {
        const int index = addon < 0 ? -1 : FindItem(GetGameItem(addon));
        if (index >= 0) ++storeItems[static_cast<size_t>(index)].count;
    }
}

void Store::TakeBackSquad(CUnitSquad& squad)
{
    ForEachSquadInventory(squad, [this](Inventory& inventory) { TakeBackInventory(inventory); });
}

// Deducts as it goes, so later inventories see what earlier ones left. With 2 of an item in stock
// and three members carrying one each, the third loses his.
void Store::ReserveSquad(CUnitSquad& squad)
{
    ForEachSquadInventory(squad, [this](Inventory& inventory) { ReserveInventory(inventory, false); });
}

// Trims the squad to what the stock can cover, then restores the counts. Reserving first removes
// what is short; taking back then returns just what was kept. In the reverse order the squad's own
// equipment would swell the stock it is measured against.
void Store::ReequipSquad(CUnitSquad& squad)
{
    ReserveSquad(squad);
    TakeBackSquad(squad);
}

// Each squad's reservation is undone before the next one starts, so the squads are each measured
// against the whole stock and do not compete with one another.
void Store::ReequipAllSquads()
{
    CUnitSquadMng* squads = GSquads();
    const CVehicleList* vehicles = GVehicleList();
    const bool craftAway = vehicles && !vehicles->soldier.IsParkedAtHome();
    for (int s = 0; squads && s < squads->GetSize(); ++s)
        if (!(craftAway && s == squads->GetActiveSquadIndex())) ReequipSquad(*squads->GetUnitSquad(s));
}

// Fills one magazine that stands for `clips` weapons, so the stock pays `clips` times the missing
// rounds. With capacity 30, 12 rounds held and 3 clips, the magazine gets 18 and the store gives
// 54. Waste rounds are not used. With takeFromStore false the magazine is filled by the same sums
// but the stock stays as it is.
void Store::ReloadWeapon(CItem* weapon, int clips, bool takeFromStore)
{
    using namespace store_rules;
    if (!weapon || !weapon->IsWeapon() || !weapon->GetTemplate()->weapon) return;
    const CItem* current = weapon->weapon.GetAmmoItem();
    const SubItemTemplate* ammoTemplate = current ? current->GetTemplate() : nullptr;
    // An unloaded weapon takes the first accepted ammunition that can fill every clip, in the
    // order of its template's list. Failing that it takes the kind with the most rounds, where
    // equal amounts keep the earlier one; with no rounds at all the weapon is left as it was.
    if (!ammoTemplate) {
        const SubItemTemplate* most = nullptr;
        int mostRounds = 0;
        for (const SubWeaponAmmo& accepted : weapon->GetTemplate()->weapon->ListOfWeaponAmmo) {
            const SubItemTemplate* candidate = TemplateAt(accepted.ammoITIndex);
            const int rounds = CountRounds(candidate, false);
            if (candidate && candidate->ammo && rounds >= clips * candidate->ammo->capacity) {
                ammoTemplate = candidate;
                break;
            }
            if (rounds > mostRounds) {
                most = candidate;
                mostRounds = rounds;
            }
        }
        if (!ammoTemplate) ammoTemplate = most;
    }
    if (!ammoTemplate || !ammoTemplate->ammo) return;
    CItem* magazine = GetItemManager()->CreateItem(ammoTemplate);
    const int capacity = ammoTemplate->ammo->capacity;
    const int held = current ? current->ammo.roundCount : 0;
    magazine->ammo.roundCount = held;
    const int needed = capacity - held;
    if (needed > 0) {
        const int available = CountRounds(ammoTemplate, false);
        if (available < clips * needed) {
            // A shared magazine cannot be partly filled for several weapons, so only a single clip
            // accepts a shortage: 12 held and 10 in stock give 22. Otherwise the new magazine is
            // dropped and the weapon keeps its old one.
            if (clips != 1) {
                GetItemManager()->ReleaseItemRef(magazine);
                return;
            }
            magazine->ammo.roundCount += available;
            if (takeFromStore) AddAmmoRounds(ammoTemplate, -available, false);
        } else {
            magazine->ammo.roundCount += needed;
            if (takeFromStore) AddAmmoRounds(ammoTemplate, -clips * needed, false);
        }
    }
    int previous = -1;
    weapon->weapon.LoadAmmo(magazine->id, previous);
    // The weapon must hold the magazine before the creating use is released; the magazine it
    // replaced is released after it.
    GetItemManager()->ReleaseItemRef(magazine);
    ReleaseGameItem(previous);
}

void Store::ReleaseCaptive(const CItem& item)
{
    using namespace store_rules;
    CStratBarracks* barracks = GStratBarracks();
    CStratUnit* person = barracks ? barracks->AddNewCharacterFromItem(item) : nullptr;
    // Leaves one point: a maximum of 40 takes 39 permanent damage.
    if (CUnitHealth* health = person ? person->GetHealth() : nullptr)
        health->SetDamage(CUnitHealth::kPermanent, health->GetMaximum() - 1);
    const SubItemTemplate* itemTemplate = item.GetTemplate();
    if (itemTemplate && itemTemplate->corpse) AddItemsOfTemplate(TemplateAt(itemTemplate->corpse->armourIndex), 1);
}

void Store::ReleaseCaptives()
{
    using namespace store_rules;
    // ReleaseCaptive can append an entry for the replacement item. Going down from the last index
    // keeps such entries out of the walk, and count is copied because the vector may move its
    // elements.
    for (int i = Size() - 1; i >= 0; --i) {
        const CItem* item = GetItem(i);
        const int count = storeItems[static_cast<size_t>(i)].count;
        if (!item || count <= 0 || !IsRevivable(*item)) continue;
        for (int n = 0; n < count; ++n) ReleaseCaptive(*item);
        // The entry is looked up again by item id, and removed last because its use keeps `item`
        // valid during the loop above.
        RemoveEntry(FindByItemId(item->id));
    }
}

namespace {

// The evidence tests of one store entry's item.
bool IsCorpseOfRaces(const CItem& item, std::initializer_list<int> races)
{
    using namespace store_rules;
    const SubSubrace* subRace = CorpseSubRace(item);
    return subRace && std::find(races.begin(), races.end(), subRace->raceIndex) != races.end();
}

// Tests by exclusion, so a sub-race of race 4 counts here as well as for FirstFeralCorpse. Without
// corpse data the answer is false.
bool IsAlienCorpse(const CItem& item)
{
    using namespace store_rules;
    const SubSubrace* subRace = CorpseSubRace(item);
    return subRace && !IsCorpseOfRaces(item, {0, 1, 7, 8, 9, 10, 11});
}

bool IsFeralWeapon(const CItem& item)
{
    using namespace store_rules;
    constexpr int kFeralOrigin = 5;
    const SubItemTemplate* itemTemplate = item.GetTemplate();
    return itemTemplate && itemTemplate->weapon && itemTemplate->weapon->originIndex == kFeralOrigin;
}

// Pairs a story trigger with the test that one stocked item must pass; the tests capture nothing,
// so plain function pointers hold them.
struct SEvidence {
    const char* trigger;
    bool (*holds)(const CItem& item);
};

const SEvidence kItemEvidence[] = {
    {"AnyVorekanCorpse",
     [](const CItem& item) {
         return IsCorpseOfRaces(item, {2, 3});
     }},
    {"FirstFeralCorpse",
     [](const CItem& item) {
         return IsCorpseOfRaces(item, {4, 5, 6});
     }},
    {"FeralWeaponStocked", IsFeralWeapon},
    {"FirstAlienCorpse", IsAlienCorpse},
};

const char* const kSquadArtifacts[] = {"VeskaranArtifact1", "VeskaranArtifact2", "VeskaranArtifact3"};

}  // namespace

void Store::UpdateEvidence()
{
    using namespace store_rules;
    CEntityManager* entities = GEntityManager();
    if (!entities) return;
    for (const SEvidence& evidence : kItemEvidence) {
        for (int i = 0; i < Size(); ++i) {
            const CItem* item = GetItem(i);
            if (item && storeItems[static_cast<size_t>(i)].count > 0 && evidence.holds(*item)) {
                entities->ActivateTrigger(evidence.trigger);
                // One match is enough, so a trigger fires at most once per call however many
                // entries pass.
                break;
            }
        }
    }
    // Counts different artifacts, not copies: three of the first give 1. Two or more fire both
    // triggers below.
    const auto artifacts = std::count_if(std::begin(kSquadArtifacts), std::end(kSquadArtifacts),
                                         [this](const char* name) { return HasItems(name, 1); });
    if (artifacts >= 1) entities->ActivateTrigger("OneVeskaranArtifact");
    if (artifacts >= 2) entities->ActivateTrigger("TwoVeskaranArtifacts");
}
