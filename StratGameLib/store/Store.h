#pragma once
// Store: the stock of equipment of the player's base. Each entry names a
// representative item of the item manager and how many items like it the
// store holds; the store owns one use of every entry's item. Items that the
// item manager finds alike (CItem::IsInterchangeable) share one entry.
// Ammunition is counted in rounds: per ammunition template at most one
// non-waste full-clip entry (`count` full clips) and one partial entry
// (`count` 1, its item holding the rest). Entries are never reordered.
//
// Squads are equipped from the store (ReserveSquad) and give their
// equipment back (TakeBackSquad); captured bodies become people again;
// some contents are story evidence; the trigger rewards of the story add
// items. Every operation on a missing item, template or entry answers -1,
// null or false and changes nothing. The saved record "Store" holds
// "storeItems" (records "StoreItem", emptied before they are read) and
// "composedIdCounter". Main thread only.
#include <cstdint>
#include <vector>

#include <boost/signals2/connection.hpp>

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}
class CItem;
class Inventory;
class InventorySlot;
class CUnitSquad;
struct SubItemTemplate;

struct StoreItem {
    int itemId = -1;
    int count = 0;  // never below 0
    bool isWaste = false;
    bool isAvailable = true;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

class Store {
public:
    // Listens to the story triggers of the entity manager, when one exists.
    Store();
    // Releases every entry's item.
    virtual ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int Size() const { return static_cast<int>(storeItems.size()); }
    // The design calls this GetEntry.
    StoreItem* GetStoreItem(int index);
    const StoreItem* GetStoreItem(int index) const;
    CItem* GetItem(int index) const;
    // The first entry whose item is alike, -1 when none.
    // The design calls this FindEntryByKind.
    int FindItem(const CItem* item) const;
    // The first entry of the template (compared by name), -1.
    // The design calls this FindEntryByTemplate.
    int FindByTemplate(const SubItemTemplate* itemTemplate) const;
    // The design calls this FindEntryByTemplateIndex.
    int FindByTemplateIndex(int templateIndex) const;
    int FindByTemplateName(const char* name) const;
    // The design calls this FindEntryByItem.
    int FindByItemId(int id) const;
    // The first ammunition entry of the template whose fullness is `full`, -1.
    int FindAmmoEntry(const SubItemTemplate* ammoTemplate, bool full, bool includeWaste) const;
    int FindAmmoEntry(const CItem* item, bool full, bool includeWaste) const;
    // Capacity x full clips + the partial item's rounds; 0 without ammunition
    // data. Summed in 64 bits and held to the int range: counts and rounds
    // come from saves.
    int CountRounds(const SubItemTemplate* ammoTemplate, bool includeWaste) const;
    bool HasItems(const char* templateName, int n) const;

    // Adds n items like the item at `itemIndex` (the caller keeps its use);
    // the entry's itemId, or -1 when there is no such item.
    int AddItemById(int itemIndex, int n);
    // n clips like `item`, counted in rounds (held to the int range).
    int AddAmmo(CItem* item, int n);
    // Changes the template's rounds by `delta` (never below 0, never past the
    // int range) and rebuilds
    // its full-clip and partial entries; an entry's itemId, -1.
    int AddAmmoRounds(const SubItemTemplate* ammoTemplate, int delta, bool includeWaste);
    void AddItemsOfTemplate(const SubItemTemplate* itemTemplate, int n);
    // The design calls this AddItems.
    void AddItemsByName(const char* templateName, int n);
    // The taken item (one use to the caller), or null.
    CItem* TakeItem(int itemIndex, int n);
    // A clone standing for n items of the entry (a weapon loaded from the
    // store); null when the entry holds fewer.
    CItem* TakeFromEntry(int entryIndex, int n);
    CItem* TakeByTemplateIndex(int templateIndex, int n);
    // One magazine of `clips` clips' worth of `roundsPerClip` rounds (-1
    // the capacity); see the .cpp for the rules.
    CItem* TakeAmmo(int templateIndex, bool includeWaste, int clips, int roundsPerClip);
    // AddItemById, then releases the caller's use.
    // The design calls this PutItemAndRelease.
    int PutBack(int itemIndex, int n);
    void Clear();
    void DropEmptyComposed();
    void NewGame();
    // Developer shortcut: 25 of every template.
    // The design calls this FillAll.
    void AddAllTemplates();

    // The design calls this ReturnInventory.
    void TakeBackInventory(Inventory& inventory);
    // The design calls this ReturnSquadEquipment.
    void TakeBackSquad(CUnitSquad& squad);
    void ReserveInventory(Inventory& inventory, bool checkOnly);
    // The design calls this ReserveSquadEquipment.
    void ReserveSquad(CUnitSquad& squad);
    void ReequipSquad(CUnitSquad& squad);
    // Every squad, except the active one while the soldiers' craft is away.
    void ReequipAllSquads();
    // Loads `clips` clips' worth into the weapon from the store's rounds.
    void ReloadWeapon(CItem* weapon, int clips, bool takeFromStore);

    // The character the corpse names joins with one point of health; one
    // item of the corpse's replacement template comes into the store.
    void ReleaseCaptive(const CItem& item);
    // Every entry of resurrectable captives whose story entity is active.
    void ReleaseCaptives();
    // Fires the evidence triggers for what the store holds.
    void UpdateEvidence();
    // After a load: entries whose item the item manager no longer holds are
    // dropped, each with a line in the log.
    void AfterLoad();

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    std::vector<StoreItem> storeItems;
    int composedIdCounter = 0;

    // `rounds` held to the int range.
    static int HeldRounds(int64_t rounds);

private:
    // The trigger rewards: items of the trigger's deliveries.
    void OnTrigger(const char* name);
    // Adds to an entry alike, or appends one owning a use of the item.
    int Stack(CItem& item, int n);
    void RemoveEntry(int index);
    void ReserveSlot(InventorySlot& slot, bool checkOnly);
    void TakeBackSlot(InventorySlot& slot);
    // The weapon's rounds for a reserved slot of `quantity` weapons.
    void ReserveWeaponRounds(CItem& weapon, int quantity);

    boost::signals2::scoped_connection triggerRewards;
};
