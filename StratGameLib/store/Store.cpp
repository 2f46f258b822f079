/*
 * Keeps the player's stock as entries, each an item id with a count, and holds one use of each
 * entry's item. Additions meet in AddItemById, which stacks equal items and sends ammunition to
 * AddAmmoRounds. Ammunition is reckoned in rounds: every change counts the rounds, then splits the
 * new total into full clips and one partial clip. Takings lower a count and return a separate item
 * that the caller must release or give back through PutBack. Entries may stay at count 0, so a
 * found entry does not mean stock.
 */
#include "StratGameLib/store/Store.h"

#include <algorithm>
#include <limits>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/store/StoreItemRules.h"
#include "VyxLib/database/EventRecords.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

// Pieces of each template that AddAllTemplates adds; for ammunition these are full clips.
constexpr int kAllTemplatesCount = 25;

CItem* NewItem(const SubItemTemplate* itemTemplate)
{
    using namespace store_rules;
    CItemManager* manager = GetItemManager();
    return manager && itemTemplate ? manager->CreateItem(itemTemplate) : nullptr;
}

void ReleaseRef(CItem*& item)
{
    if (item) GetItemManager()->ReleaseItemRef(item);
}

int Capacity(const SubItemTemplate* ammoTemplate)
{
    return ammoTemplate && ammoTemplate->ammo ? ammoTemplate->ammo->capacity : 0;
}

void ActivateNamed(const tvk::CString& name)
{
    using namespace store_rules;
    if (CEntityManager* entities = GEntityManager()) entities->Activate(name.CStr());
}

}  // namespace

// The listener holds `this`, so it must not outlive the store or run after the store has moved.
Store::Store()
{
    using namespace store_rules;
    if (CEntityManager* entities = GEntityManager())
        triggerRewards = entities->AddTriggerListener([this](const tvk::CString& name) { OnTrigger(name.CStr()); });
}

Store::~Store() { Clear(); }

StoreItem* Store::GetStoreItem(int index)
{
    using namespace store_rules;
    return index >= 0 && index < Size() ? &storeItems[static_cast<size_t>(index)] : nullptr;
}

const StoreItem* Store::GetStoreItem(int index) const
{
    using namespace store_rules;
    return index >= 0 && index < Size() ? &storeItems[static_cast<size_t>(index)] : nullptr;
}

CItem* Store::GetItem(int index) const
{
    using namespace store_rules;
    const StoreItem* entry = GetStoreItem(index);
    return entry ? GetGameItem(entry->itemId) : nullptr;
}

// Finds the entry that `item` would stack on, which need not hold the same item id. FindByItemId
// looks for the exact id instead.
int Store::FindItem(const CItem* item) const
{
    if (!item) return -1;
    const auto found = std::find_if(storeItems.begin(), storeItems.end(), [item](const StoreItem& entry) {
        return item->IsInterchangeable(GetGameItem(entry.itemId));
    });
    return found == storeItems.end() ? -1 : static_cast<int>(found - storeItems.begin());
}

// Compares template names, not addresses, and returns the first match even when its count is 0.
int Store::FindByTemplate(const SubItemTemplate* itemTemplate) const
{
    using namespace store_rules;
    if (!itemTemplate) return -1;
    for (int i = 0; i < Size(); ++i) {
        const CItem* item = GetItem(i);
        if (item && item->GetTemplate() && item->GetTemplate()->name.Equals(itemTemplate->name.CStr())) return i;
    }
    return -1;
}

int Store::FindByTemplateIndex(int templateIndex) const
{
    return FindByTemplate(store_rules::TemplateAt(templateIndex));
}

int Store::FindByTemplateName(const char* name) const
{
    using namespace store_rules;
    const CItemTemplateList* templates = GetItemTemplateList();
    return templates && name ? FindByTemplate(templates->Find(name)) : -1;
}

int Store::FindByItemId(int id) const
{
    for (int i = 0; i < Size(); ++i)
        if (storeItems[static_cast<size_t>(i)].itemId == id) return i;
    return -1;
}

// Matches the template by address. `full` chooses between the full-clip entry and the partial one,
// and waste entries are passed over unless asked for.
int Store::FindAmmoEntry(const SubItemTemplate* ammoTemplate, bool full, bool includeWaste) const
{
    using namespace store_rules;
    if (!ammoTemplate) return -1;
    for (int i = 0; i < Size(); ++i) {
        const CItem* item = GetItem(i);
        if (!item || !item->IsAmmo() || item->GetTemplate() != ammoTemplate) continue;
        if (storeItems[static_cast<size_t>(i)].isWaste && !includeWaste) continue;
        if (item->ammo.IsFull() == full) return i;
    }
    return -1;
}

int Store::FindAmmoEntry(const CItem* item, bool full, bool includeWaste) const
{
    return item ? FindAmmoEntry(item->GetTemplate(), full, includeWaste) : -1;
}

// Brings a 64-bit sum into the range of int, so huge counts end at the limit instead of wrapping
// round.
int Store::HeldRounds(int64_t rounds)
{
    return static_cast<int>(std::clamp<int64_t>(rounds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Store::CountRounds(const SubItemTemplate* ammoTemplate, bool includeWaste) const
{
    if (!ammoTemplate || !ammoTemplate->ammo) return 0;
    // One pass: under the ammunition rule the template's entries are the
    // full-clip entry and the partial one, whose items hold their rounds.
    int64_t rounds = 0;
    for (const StoreItem& entry : storeItems) {
        const CItem* item = GetGameItem(entry.itemId);
        if (item && item->GetTemplate() == ammoTemplate && item->IsAmmo() && (includeWaste || !entry.isWaste))
            rounds += int64_t{item->ammo.roundCount} * entry.count;
    }
    return HeldRounds(rounds);
}

// Looks at the first entry of the template alone: entries of 2 and 3 pieces do not satisfy n = 4.
// For ammunition the count is clips, not rounds.
bool Store::HasItems(const char* templateName, int n) const
{
    const int index = FindByTemplateName(templateName);
    return index >= 0 && storeItems[static_cast<size_t>(index)].count >= n;
}

// Returns the id of the item that now stands for the pieces, which is the entry's own when `item`
// was merged. The caller keeps its use of `item` either way.
int Store::Stack(CItem& item, int n)
{
    const int index = FindItem(&item);
    if (index >= 0) {
        StoreItem& entry = storeItems[static_cast<size_t>(index)];
        entry.count += n;
        entry.isAvailable = true;
        return entry.itemId;
    }
    // A new entry needs a use of its own, because callers such as AddItemsOfTemplate release
    // theirs right afterwards.
    GetItemManager()->AcquireItem(&item);
    storeItems.push_back({item.id, std::max(0, n), false, true});
    return item.id;
}

// `index` must be valid. The item is fetched before the erase, since afterwards the index names
// the next entry or none, and its use is released last.
void Store::RemoveEntry(int index)
{
    using namespace store_rules;
    CItem* item = GetItem(index);
    storeItems.erase(storeItems.begin() + index);
    ReleaseRef(item);
}

// Adds n pieces and returns the id of the entry's item, or -1 when the item does not exist.
int Store::AddItemById(int itemIndex, int n)
{
    using namespace store_rules;
    CItem* item = GetGameItem(itemIndex);
    if (!item) return -1;
    if (item->IsAmmo()) return AddAmmo(item, n);
    // A loaded magazine is taken out and stored as ammunition, n times because the item stands for
    // n weapons. This comes before Stack, so the weapon is compared and kept unloaded.
    if (UsesMagazine(*item)) {
        const int magazine = item->weapon.UnloadAmmo();
        if (magazine >= 0) {
            AddItemById(magazine, n);
            ReleaseGameItem(magazine);
        }
    }
    return Stack(*item, n);
}

// Turns clips into rounds: 3 clips of 12 rounds add 36. A rechargeable clip is filled first, so it
// counts as full whatever was left in it. The product is formed in 64 bits and then limited.
int Store::AddAmmo(CItem* item, int n)
{
    if (!item) return -1;
    if (!item->IsAmmo()) return AddItemById(item->id, n);
    if (item->ammo.IsRechargeable()) item->ammo.Refill();
    if (n != 0) ActivateNamed(item->GetTemplate()->name);
    return AddAmmoRounds(item->GetTemplate(), HeldRounds(int64_t{n} * item->ammo.roundCount), true);
}

// Sets the template's entries anew from the changed total. With capacity 30, 100 rounds and delta
// -45, the total of 55 becomes one full clip and a partial clip of 25. A delta below the stock
// stops at 0. The result is the partial entry's item id when there is one, else the full entry's.
int Store::AddAmmoRounds(const SubItemTemplate* ammoTemplate, int delta, bool includeWaste)
{
    using namespace store_rules;
    if (!ammoTemplate || !ammoTemplate->ammo) return -1;
    const int capacity = Capacity(ammoTemplate);
    const int total = std::max(0, HeldRounds(int64_t{CountRounds(ammoTemplate, includeWaste)} + delta));
    const int fullClips = capacity > 0 ? total / capacity : 0;
    const int rest = capacity > 0 ? total % capacity : 0;
    int result = -1;
    bool fullIsWaste = false;
    const int full = FindAmmoEntry(ammoTemplate, true, includeWaste);
    // An existing full-clip entry stays even when its count becomes 0.
    if (full >= 0) {
        StoreItem& entry = storeItems[static_cast<size_t>(full)];
        entry.count = fullClips;
        entry.isAvailable = true;
        fullIsWaste = entry.isWaste;
        result = entry.itemId;
    } else if (fullClips > 0 || total == 0) {
        CItem* item = NewItem(ammoTemplate);
        item->ammo.Refill();
        storeItems.push_back({item->id, fullClips, false, true});
        result = item->id;
    }
    const int partial = FindAmmoEntry(ammoTemplate, false, includeWaste);
    if (partial >= 0) {
        // Here the total is 0 or a whole number of clips, so `result` was already set by the
        // full-clip step.
        if (rest == 0) {
            RemoveEntry(partial);
            return result;
        }
        storeItems[static_cast<size_t>(partial)].count = 1;
        CItem* item = GetItem(partial);
        item->ammo.roundCount = rest;
        return item->id;
    }
    if (rest > 0) {
        CItem* item = NewItem(ammoTemplate);
        item->ammo.roundCount = rest;
        // A new partial clip takes over the waste mark of the full entry, so both halves of the
        // stock are counted alike.
        storeItems.push_back({item->id, 1, fullIsWaste, true});
        result = item->id;
    }
    return result;
}

// The new item is just a pattern: AddItemById takes a use for the store if it keeps it, and the
// one made here is released. Ammunition is filled first, so n means full clips.
void Store::AddItemsOfTemplate(const SubItemTemplate* itemTemplate, int n)
{
    using namespace store_rules;
    CItem* item = NewItem(itemTemplate);
    if (!item) return;
    if (item->IsAmmo()) item->ammo.Refill();
    AddItemById(item->id, n);
    ReleaseRef(item);
}

void Store::AddItemsByName(const char* templateName, int n)
{
    using namespace store_rules;
    const CItemTemplateList* templates = GetItemTemplateList();
    if (templates && templateName) AddItemsOfTemplate(templates->Find(templateName), n);
}

// Ammunition is taken in clips of the item's own round count and never from waste entries; other
// items come from the entry they stack on.
CItem* Store::TakeItem(int itemIndex, int n)
{
    using namespace store_rules;
    const CItem* item = GetGameItem(itemIndex);
    if (!item) return nullptr;
    if (item->IsAmmo()) return TakeAmmo(item->GetTemplateIndex(), false, n, item->ammo.roundCount);
    return TakeFromEntry(FindItem(item), n);
}

// Returns one clone that stands for all n pieces, or null when the entry holds fewer. The entry
// stays at count 0, so its item can still be found and stacked on.
CItem* Store::TakeFromEntry(int entryIndex, int n)
{
    using namespace store_rules;
    StoreItem* entry = GetStoreItem(entryIndex);
    if (!entry || n < 0 || entry->count < n) return nullptr;
    entry->count -= n;
    CItem* clone = GetItemManager()->CloneItem(entry->itemId);
    if (clone && clone->IsWeapon()) ReloadWeapon(clone, n, true);
    return clone;
}

CItem* Store::TakeByTemplateIndex(int templateIndex, int n)
{
    using namespace store_rules;
    const SubItemTemplate* itemTemplate = TemplateAt(templateIndex);
    if (!itemTemplate) return nullptr;
    // Unlike TakeItem, this includes waste and asks for full clips, which -1 stands for.
    if (itemTemplate->ammo) return TakeAmmo(templateIndex, true, n, -1);
    return TakeFromEntry(FindByTemplate(itemTemplate), n);
}

// Takes rounds and lets AddAmmoRounds split the remainder again. Of 100 rounds at capacity 30, two
// clips leave 40, one full clip and 10 rounds. The returned item holds the rounds of a single
// clip; the caller keeps the number of clips.
CItem* Store::TakeAmmo(int templateIndex, bool includeWaste, int clips, int roundsPerClip)
{
    using namespace store_rules;
    const SubItemTemplate* ammoTemplate = TemplateAt(templateIndex);
    if (!ammoTemplate) return nullptr;
    if (!ammoTemplate->ammo) return TakeByTemplateIndex(templateIndex, clips);
    const int capacity = Capacity(ammoTemplate);
    const int size = roundsPerClip < 0 ? capacity : roundsPerClip;
    const int rounds = CountRounds(ammoTemplate, includeWaste);
    // Two or more clips must be full ones; an odd size is allowed for a single clip.
    if ((clips >= 2 && size != capacity) || rounds <= 0 || clips < 1) return nullptr;
    // A single clip may come out short: with 10 rounds left, a request for 30 returns a clip of
    // 10. Four clips of 30 from 100 rounds fail and take nothing.
    const bool short_ = rounds < clips * size;
    if (short_ && clips != 1) return nullptr;
    CItem* item = NewItem(ammoTemplate);
    item->ammo.roundCount = short_ ? rounds : size;
    AddAmmoRounds(ammoTemplate, -(short_ ? rounds : clips * size), includeWaste);
    return item;
}

// Adds the item and gives up the caller's use of it, so use the returned id from then on. When
// adding fails with -1, the caller still holds its use.
int Store::PutBack(int itemIndex, int n)
{
    const int result = AddItemById(itemIndex, n);
    if (result != -1) ReleaseGameItem(itemIndex);
    return result;
}

// The list is emptied before the first release, so it never shows an entry whose item is already
// released.
void Store::Clear()
{
    std::vector<StoreItem> entries;
    entries.swap(storeItems);
    for (const StoreItem& entry : entries) ReleaseGameItem(entry.itemId);
}

// Runs from the end, so an erase does not shift entries still to be visited. Plain entries with
// count 0 stay.
void Store::DropEmptyComposed()
{
    using namespace store_rules;
    for (int i = Size() - 1; i >= 0; --i) {
        const CItem* item = GetItem(i);
        if (storeItems[static_cast<size_t>(i)].count == 0 && item && HasComposition(*item)) RemoveEntry(i);
    }
}

// Stocks the store from the templates' start quantities, after emptying it. The name is activated
// before the pieces are added, for items of any kind.
void Store::NewGame()
{
    using namespace store_rules;
    Clear();
    const CItemTemplateList* templates = GetItemTemplateList();
    for (size_t i = 0; templates && i < templates->list.size(); ++i) {
        const SubItemTemplate& itemTemplate = templates->list[i];
        if (itemTemplate.startquantity <= 0) continue;
        ActivateNamed(itemTemplate.name);
        AddItemsOfTemplate(&itemTemplate, itemTemplate.startquantity);
    }
}

void Store::AddAllTemplates()
{
    using namespace store_rules;
    const CItemTemplateList* templates = GetItemTemplateList();
    for (size_t i = 0; templates && i < templates->list.size(); ++i)
        AddItemsOfTemplate(&templates->list[i], kAllTemplatesCount);
}

// Repairs the entries after loading. It needs the items restored first, because an entry whose id
// finds no item is dropped. There is nothing to release for such an entry.
void Store::AfterLoad()
{
    const auto missing = [](const StoreItem& entry) {
        if (GetGameItem(entry.itemId)) return false;
        tvk::LogPrintf("store: entry of item %d, which does not exist; dropped\n", entry.itemId);
        return true;
    };
    storeItems.erase(std::remove_if(storeItems.begin(), storeItems.end(), missing), storeItems.end());
    // A damaged save can hold a negative count: takings compare against it
    // and the store's sums multiply by it.
    for (StoreItem& entry : storeItems) {
        if (entry.count >= 0) continue;
        tvk::LogPrintf("store: entry of item %d holds %d pieces; read as 0\n", entry.itemId, entry.count);
        entry.count = 0;
    }
}

// Adds the deliveries listed for the trigger; a name without a trigger record does nothing.
void Store::OnTrigger(const char* name)
{
    using namespace store_rules;
    const CTriggerList* triggers = GetTriggerList();
    const SubTrigger* trigger = triggers ? triggers->Find(name) : nullptr;
    if (!trigger) return;
    for (const SubDelivery& delivery : trigger->ListOfDelivery)
        AddItemsByName(delivery.equipmentStringId.CStr(), delivery.count);
}

// Saves the item's id, not the item, which is why AfterLoad checks that the ids still lead to
// items.
int StoreItem::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "StoreItem", fieldName, objFlags, jrx::MDSField("itemId", itemId),
                            jrx::MDSField("count", count), jrx::MDSField("isWaste", isWaste),
                            jrx::MDSField("isAvailable", isAvailable));
}

// The counter is saved with the entries, so weapons composed after loading do not repeat numbers
// already given.
int Store::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "Store", fieldName, objFlags,
                            jrx::MDSField("storeItems", storeItems, true),
                            jrx::MDSField("composedIdCounter", composedIdCounter));
}
