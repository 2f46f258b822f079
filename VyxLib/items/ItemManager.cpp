#include "VyxLib/items/ItemManager.h"

#include <algorithm>
#include <functional>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/state/SharedRecord.h"
#include "tvk/memory/IndexRange.h"
#include "tvk/report/LogFacility.h"

namespace {

CItemManager* gItemManager = nullptr;

}  // namespace

CItemManager* GetItemManager() { return gItemManager; }

CItem* GetGameItem(int id) { return gItemManager ? gItemManager->GetItem(id) : nullptr; }

void ReleaseGameItem(int id)
{
    if (gItemManager) gItemManager->ReleaseItem(id);
}

CItemManager::CItemManager() { gItemManager = this; }

CItemManager::~CItemManager()
{
    // Items release what they hold while they go; the registry stays
    // reachable until the last one is gone.
    for (size_t i = 0; i < copies.size(); ++i) copies[i].reset();
    copies.clear();
    for (size_t i = 0; i < items.size(); ++i) items[i].reset();
    items.clear();
    if (gItemManager == this) gItemManager = nullptr;
}

std::unique_ptr<CItem>* CItemManager::Entry(int id)
{
    if (tvk::IndexInRange(id, items.size())) return &items[static_cast<size_t>(id)];
    if (id >= kFirstCopyId && tvk::IndexInRange(id - kFirstCopyId, copies.size()))
        return &copies[static_cast<size_t>(id - kFirstCopyId)];
    return nullptr;
}

const std::unique_ptr<CItem>* CItemManager::Entry(int id) const { return const_cast<CItemManager*>(this)->Entry(id); }

CItem* CItemManager::GetItem(int index) const
{
    const std::unique_ptr<CItem>* entry = Entry(index);
    return entry ? entry->get() : nullptr;
}

int CItemManager::CopyCount() const { return static_cast<int>(copies.size() - freeCopyIndexes.size()); }

CItem* CItemManager::AcquireItem(int index)
{
    CItem* item = GetItem(index);
    if (item) ++item->usage;
    return item;
}

CItem* CItemManager::AcquireItem(CItem* item)
{
    if (!item || !Entry(item->id)) return nullptr;
    ++item->usage;
    return item;
}

namespace {
// Gives up one use; true when it was the last. A count at or below zero
// (one a save got wrong) ends the item rather than stepping further down.
bool TakeUse(CItem& item)
{
    if (item.usage > 1) {
        --item.usage;
        return false;
    }
    item.usage = 0;
    return true;
}
}  // namespace

void CItemManager::ReleaseItem(int index)
{
    CItem* item = GetItem(index);
    if (item && TakeUse(*item)) DestroyItem(index);
}

void CItemManager::ReleaseItemRef(CItem*& item)
{
    if (!item || !Entry(item->id)) return;
    if (!TakeUse(*item)) return;
    DestroyItem(item->id);
    item = nullptr;
}

void CItemManager::DestroyItem(int index)
{
    if (!GetItem(index)) return;
    // The entry is freed before the item goes, so the releases it makes
    // never reach it again.
    std::unique_ptr<CItem> item = std::move(*Entry(index));
    if (index >= kFirstCopyId) {
        freeCopyIndexes.push_back(index - kFirstCopyId);
        std::push_heap(freeCopyIndexes.begin(), freeCopyIndexes.end(), std::greater<int>());
        item.reset();
        return;
    }
    freeIds.push_back(index);
    std::push_heap(freeIds.begin(), freeIds.end(), std::greater<int>());
    UpdateFreeOffset();
    item.reset();
}

void CItemManager::UpdateFreeOffset()
{
    freeOffset = freeIds.empty() ? static_cast<int>(items.size()) : freeIds.front();
}

void CItemManager::RegisterCopy(CItem* item)
{
    int index = static_cast<int>(copies.size());
    if (!freeCopyIndexes.empty()) {
        std::pop_heap(freeCopyIndexes.begin(), freeCopyIndexes.end(), std::greater<int>());
        index = freeCopyIndexes.back();
        freeCopyIndexes.pop_back();
    } else {
        copies.emplace_back();
    }
    item->id = kFirstCopyId + index;
    copies[static_cast<size_t>(index)].reset(item);
}

void CItemManager::Register(CItem* item)
{
    ++item->usage;
    if (copyScopes > 0) {
        RegisterCopy(item);
        return;
    }
    // The rebuild may make its copies in rounds, each round's giving way to
    // the next: the saved copies' ids stay the first choice throughout.
    const auto preferred =
        std::find_if(savedCopyIds.begin(), savedCopyIds.end(), [this](int id) { return !GetItem(id); });
    if (preferred != savedCopyIds.end()) {
        item->id = *preferred;
        freeIds.erase(std::find(freeIds.begin(), freeIds.end(), item->id));
        std::make_heap(freeIds.begin(), freeIds.end(), std::greater<int>());
        items[static_cast<size_t>(item->id)].reset(item);
    } else if (!freeIds.empty()) {
        std::pop_heap(freeIds.begin(), freeIds.end(), std::greater<int>());
        item->id = freeIds.back();
        freeIds.pop_back();
        items[static_cast<size_t>(item->id)].reset(item);
    } else {
        item->id = static_cast<int>(items.size());
        items.emplace_back(item);
    }
    UpdateFreeOffset();
}

CItem* CItemManager::CreateItem(const SubItemTemplate* itemTemplate)
{
    if (!itemTemplate) return nullptr;
    auto* item = new CItem(itemTemplate);
    item->tagId = ++lastTagId;
    Register(item);
    return item;
}

CItem* CItemManager::CloneItem(const CItem* item)
{
    if (!item || GetItem(item->id) != item) return nullptr;
    auto* clone = new CItem(*item);
    Register(clone);
    return clone;
}

CItem* CItemManager::CloneItem(int index) { return CloneItem(GetItem(index)); }

const SubItemTemplate* CItemManager::GetTemplate(int index) const
{
    const CItem* item = GetItem(index);
    return item ? item->GetTemplate() : nullptr;
}

bool CItemManager::HasItemOfTemplate(const char* name) const
{
    return std::any_of(items.begin(), items.end(), [name](const std::unique_ptr<CItem>& item) {
        return item && item->itemTemplateStringId == name;
    });
}

void CItemManager::RenumberTags()
{
    lastTagId = -1;
    for (const std::unique_ptr<CItem>& item : items)
        if (item) item->tagId = ++lastTagId;
}

void CItemManager::ResolveHoldingUnits()
{
    for (const std::unique_ptr<CItem>& item : items)
        if (item) item->ResolveHoldingUnit();
}

void CItemManager::RebuildFreeIds()
{
    freeIds.clear();
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i]) freeIds.push_back(static_cast<int>(i));
    std::make_heap(freeIds.begin(), freeIds.end(), std::greater<int>());
    UpdateFreeOffset();
}

// A shared save may hold anything: each item moves to the id of its index,
// the tags stay below lastTagId, and every weapon drops what it cannot hold.
namespace {
// Far above the holders an item can have (inventories, weapons, squads).
constexpr int kMaxSavedUsage = 1 << 20;
}  // namespace

void CItemManager::CheckLoadedItems()
{
    for (size_t i = 0; i < items.size(); ++i) {
        CItem* item = items[i].get();
        if (!item) continue;
        if (item->id != static_cast<int>(i)) {
            tvk::LogPrintf("Item registry: item %d saved at index %d takes that id\n", item->id, static_cast<int>(i));
            item->id = static_cast<int>(i);
        }
        // Use counts only ever step by one, so one from a save that lies
        // outside any count of holders would overflow on its next step.
        if (item->usage < 0 || item->usage > kMaxSavedUsage) {
            const int usage = std::clamp(item->usage, 0, kMaxSavedUsage);
            tvk::LogPrintf("Item registry: item %d's use count %d set to %d\n", item->id, item->usage, usage);
            item->usage = usage;
        }
        // Reloading does its arithmetic within 0..capacity.
        const int capacity = std::max(item->ammo.GetCapacity(), 0);
        if (item->ammo.roundCount < 0 || item->ammo.roundCount > capacity) {
            const int rounds = std::clamp(item->ammo.roundCount, 0, capacity);
            tvk::LogPrintf("Item registry: item %d's round count %d set to %d\n", item->id, item->ammo.roundCount,
                           rounds);
            item->ammo.roundCount = rounds;
        }
        if (item->tagId > lastTagId) {
            tvk::LogPrintf("Item registry: lastTagId %d raised to tag %d\n", lastTagId, item->tagId);
            lastTagId = item->tagId;
        }
    }
    const int savedOffset = freeOffset;
    RebuildFreeIds();
    if (savedOffset != freeOffset)
        tvk::LogPrintf("Item registry: freeOffset %d set to the lowest free id %d\n", savedOffset, freeOffset);
    for (const std::unique_ptr<CItem>& item : items)
        if (item) item->weapon.CheckLoaded(item->id);
}

void CItemManager::AfterLoad()
{
    // An item saved under an id outside the registry keeps the use its flag
    // stands for: which entry the flag was meant for is unknown.
    std::vector<bool> savedInRange(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        savedInRange[i] = items[i] && tvk::IndexInRange(items[i]->id, items.size());
    CheckLoadedItems();
    for (const std::unique_ptr<CItem>& item : items)
        if (item) item->weapon.UpdateAmmoRecord();
    // The flag is cleared with the use it stands for, so an item still in
    // play loses it once, not at every later load. A marked item held by a
    // marked weapon (the copy's magazine, its add-ons) gives up no use of
    // its own: it goes with the weapon that holds it.
    std::vector<bool> heldByMarked(items.size());
    for (const std::unique_ptr<CItem>& item : items) {
        if (!item || !item->putAfterLoad) continue;
        for (const int held : {item->weapon.ammoItemId, item->weapon.visorAddonId, item->weapon.muzzleAddonId,
                               item->weapon.additionalAddonId})
            if (tvk::IndexInRange(held, items.size()) && held != item->id) heldByMarked[size_t(held)] = true;
    }
    std::vector<bool> present(items.size());
    for (size_t i = 0; i < items.size(); ++i) present[i] = items[i] != nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        CItem* item = items[i].get();
        if (!item || !item->putAfterLoad) continue;
        item->putAfterLoad = false;
        if (savedInRange[i] && !heldByMarked[i]) ReleaseItem(static_cast<int>(i));
    }
    savedCopyIds.clear();
    for (size_t i = 0; i < items.size(); ++i)
        if (present[i] && !items[i]) savedCopyIds.push_back(static_cast<int>(i));
}

void CItemManager::ClearPutAfterLoadMarks()
{
    for (const std::unique_ptr<CItem>& item : items)
        if (item) item->putAfterLoad = false;
}

int CItemManager::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return vyx::SharedRecord(*this, flags, archive, "CItemManager", name, groupMask,
                             jrx::MDSField("items", items, true), jrx::MDSField("freeOffset", freeOffset),
                             jrx::MDSField("lastTagId", lastTagId));
}
