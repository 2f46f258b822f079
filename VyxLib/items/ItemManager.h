#pragma once
// CItemManager: the registry of every item of a game (one per game, owned by
// the shared game state). An item's id is its index here; a free entry is
// null. Items are shared by use counting: every holder of an id owns one
// use, and the registry destroys an item when its last use is released.
//
// Ids are reused lowest first. The free ids are kept in a min-heap beside the
// entries so that finding the lowest one does not scan the registry.
//
// The copies a battle's predictions make (a unit's items as they will be at
// the end of its plan) stand apart, at ids from kFirstCopyId on: they are
// made and dropped as often as the squad is predicted, a load makes them
// again from the battle's present, and the registry's own ids, which the
// save holds and later items follow, never depend on them. They are not
// saved.
#include <memory>
#include <vector>

#include "VyxLib/items/Item.h"

class CItemManager {
public:
    // The first id of the predictions' copies: far above any registry a
    // game fills.
    static constexpr int kFirstCopyId = 1 << 24;

    // While one lives, every registration (a clone and what it clones with
    // it) is a prediction's copy.
    class CPredictionCopies {
    public:
        explicit CPredictionCopies(CItemManager* registry) : registry(registry)
        {
            if (registry) ++registry->copyScopes;
        }
        ~CPredictionCopies()
        {
            if (registry) --registry->copyScopes;
        }
        CPredictionCopies(const CPredictionCopies&) = delete;
        CPredictionCopies& operator=(const CPredictionCopies&) = delete;

    private:
        CItemManager* registry;
    };

    // Becomes the game's registry (GetItemManager) ...
    CItemManager();
    // ... and stops being it; deletes every item.
    virtual ~CItemManager();
    CItemManager(const CItemManager&) = delete;
    CItemManager& operator=(const CItemManager&) = delete;

    // The item at `index`, null for an index out of range or a free entry.
    CItem* GetItem(int index) const;
    // Adds one use and returns the item; null (nothing changes) when absent.
    CItem* AcquireItem(int index);
    CItem* AcquireItem(CItem* item);
    // Removes one use; at 0 or fewer the item is destroyed. Absent ids are ignored.
    void ReleaseItem(int index);
    // As ReleaseItem; nulls the reference when the item was destroyed.
    void ReleaseItemRef(CItem*& item);
    // Deletes the item (which releases what it holds) and frees its id.
    void DestroyItem(int index);
    // A new registered item (one use, owned by the caller) with the next
    // tag; null for a null template.
    CItem* CreateItem(const SubItemTemplate* itemTemplate);
    // A registered copy of a registered item: one use, a new id, the same tag.
    CItem* CloneItem(const CItem* item);
    CItem* CloneItem(int index);
    const SubItemTemplate* GetTemplate(int index) const;
    bool HasItemOfTemplate(const char* name) const;
    // Tags 0..n-1 in id order.
    void RenumberTags();
    void ResolveHoldingUnits();
    // After the registry's record is read: checks and mends what a shared
    // save may hold (see the .cpp), re-resolves the weapons' ammunition
    // records and takes the use of every item marked to give one up (but
    // not of one saved under an id outside the registry). The ids those
    // marked items leave free are the ones the next registrations take
    // (lowest first), until ForgetSavedCopyIds: the battle's rebuild makes
    // its predictions' copies again, and they stand where the saved ones
    // stood, so every later item gets the id it gets in the game that was
    // saved.
    void AfterLoad();
    // The rebuild after a load is done: registrations take the lowest free
    // id again.
    void ForgetSavedCopyIds() { savedCopyIds.clear(); }
    // Clears every item's put-after-load mark: the marks a save sets tell
    // its load which items the predicted copies held, and the game that
    // was saved goes on without them.
    void ClearPutAfterLoadMarks();

    // The registry's own entries (the predictions' copies stand apart).
    int Size() const { return static_cast<int>(items.size()); }
    // The predictions' copies that exist.
    int CopyCount() const;
    int GetFreeOffset() const { return freeOffset; }
    int GetLastTagId() const { return lastTagId; }

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

private:
    void Register(CItem* item);
    void RegisterCopy(CItem* item);
    // The entry of `id` (the registry's or a copy's), null when out of range.
    std::unique_ptr<CItem>* Entry(int id);
    const std::unique_ptr<CItem>* Entry(int id) const;
    // freeOffset from the heap: its lowest id, or the size when it is empty.
    void UpdateFreeOffset();
    void RebuildFreeIds();
    void CheckLoadedItems();

    std::vector<std::unique_ptr<CItem>> items;
    int freeOffset = 0;
    int lastTagId = -1;
    std::vector<int> freeIds;  // min-heap of the null entries' indexes
    // The ids a load freed of the saved predictions' copies, lowest first;
    // a registration takes the first of them that is free (see AfterLoad).
    std::vector<int> savedCopyIds;
    // The predictions' copies at kFirstCopyId + index, and their free
    // indexes (a min-heap).
    std::vector<std::unique_ptr<CItem>> copies;
    std::vector<int> freeCopyIndexes;
    int copyScopes = 0;
};

// The game's registry, null while no game exists.
CItemManager* GetItemManager();

// The registry's item `itemId`; null without a registry or for an id it
// does not hold.
inline CItem* RegisteredItem(int itemId)
{
    const CItemManager* items = GetItemManager();
    return items ? items->GetItem(itemId) : nullptr;
}
// The item `id` of the game's registry; null without registry or item.
CItem* GetGameItem(int id);
// Releases one use of the item `id` in the game's registry; nothing without one.
void ReleaseGameItem(int id);
