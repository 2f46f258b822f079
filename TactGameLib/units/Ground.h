#pragma once
// The items lying on the battle map, held per field: a Ground is the list of
// GroundSlots, each the stack of items lying on one field. A slot holds one
// use of each of its items (the item registry's use count) and exists only
// while it holds an item. The battle's own ground (GroundMng) is drawable:
// each of its items has a model lying on its field and a marked item an
// arrow above it. Copies are never drawable and hold clones of the items
// (same tags, new ids), so a plan or a unit's reach can change its ground
// without touching the battle's. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"

namespace jrx {
class CMDSArchive;
class SceneNode;
}  // namespace jrx
namespace tvk {
class CString;
}

class GroundSlot {
public:
    GroundSlot() = default;
    // The same field and a clone of every item, each held once by the copy.
    GroundSlot(const GroundSlot& other);
    GroundSlot& operator=(const GroundSlot&) = delete;
    // Releases every item.
    virtual ~GroundSlot();

    int IndexOf(int itemId) const;
    int IndexOfTag(int tagId) const;
    bool Contains(int itemId) const { return IndexOf(itemId) != -1; }
    bool ContainsTag(int tagId) const { return IndexOfTag(tagId) != -1; }
    // Appends the item and takes a use of it; false when it is here already
    // or names no item.
    bool Add(int itemId);
    // The item leaves the slot; its use passes to the caller. -1 when absent.
    int RemoveAt(int position);
    int Remove(int itemId) { return RemoveAt(IndexOf(itemId)); }
    int RemoveTag(int tagId) { return RemoveAt(IndexOfTag(tagId)); }
    bool IsEmpty() const { return items.empty(); }

    // Record "GroundSlot" of the save (objFlags 2): "items" (ARRAY of INT),
    // "fieldId" (record "SFieldId"). Loading takes no use: the registry
    // saves its use counts with the items.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    std::vector<int> items;  // item ids, in the order they were put down
    SFieldId fieldId;
};

class Ground {
public:
    explicit Ground(bool isDrawable = false) : drawable(isDrawable) {}
    // Not drawable, with a copy of every slot.
    Ground(const Ground& other);
    Ground& operator=(const Ground& other);
    // Forgets the models (the scene deletes its nodes), then the slots
    // release their items.
    virtual ~Ground();

    bool IsDrawable() const { return drawable; }
    int GetSlotCount() const { return static_cast<int>(slots.size()); }
    GroundSlot* GetSlotAt(int index) const;
    // The slot on the field and its index (the slot count and null when none).
    GroundSlot* GetSlot(const SFieldId& field, int& index) const;
    GroundSlot* GetSlot(const SFieldId& field) const;
    GroundSlot& GetOrCreateSlot(const SFieldId& field);
    GroundSlot* FindSlotWithItem(int itemId) const;
    GroundSlot* FindSlotWithTag(int tagId) const;

    // Puts the item on the field unless it lies there already; false when
    // it names no item. A drawable ground then makes its model.
    bool AddItem(const SFieldId& field, int itemId);
    // A field drawn uniformly from `fields` with the battle's generator, reported
    // in `chosen`; false for an empty list.
    bool AddItemAtRandom(std::span<const SFieldId> fields, int itemId, SFieldId& chosen);
    // Takes the item out of the first slot holding it (an emptied slot goes,
    // a drawable ground deletes the model and marker and clears `marked`);
    // the use passes to the caller. -1 when no slot holds it.
    int RemoveItem(int itemId);
    int RemoveItemByTag(int tagId);
    // Every slot and item goes, each item released.
    void Clear();

    // Models (drawable ground only; nothing without the battle's scene).
    void CreateModels();
    bool CreateItemModel(int itemId, const SFieldId& field);
    // The arrow follows the item's `marked`; a marked item without a model
    // gets none.
    void UpdateMark(int itemId);
    // Forgets every model and marker and clears `marked`, deleting nothing.
    void ClearItemModels();
    jrx::SceneNode* GetItemModel(int itemId) const;
    jrx::SceneNode* GetItemMarker(int itemId) const;

    void MarkPutAfterLoad() const;
    // Only the slots lying on `fields`, in the order of the list.
    void CopyForFields(const Ground& source, std::span<const SFieldId> fields);

    // After a save is read: entries naming no item, a field naming no cell or
    // an item already held elsewhere on the ground are dropped (logged, their
    // use released), and emptied slots go.
    void CheckLoadedItems();
    // Record "Ground" of the save (objFlags 2): "drawable", then "slots"
    // (PARRAY, a "PTR" entry per slot). Loading deletes the slots first,
    // each giving back its items' uses.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
    // A drawable ground makes the model of every item it can (an item or
    // field naming nothing gets none and stays listed). The ground code
    // holds no empty places: null slot entries are dropped.
    void OnAfterLoad(int objFlags);

    std::vector<std::unique_ptr<GroundSlot>> slots;

private:
    struct SItemModel {
        jrx::SceneNode* model = nullptr;
        jrx::SceneNode* marker = nullptr;
    };
    void DeleteItemModel(int itemId);
    void EraseSlotIfEmpty(int index);
    int RemoveFromSlot(int slotIndex, int position);

    bool drawable = false;
    std::map<int, SItemModel> models;  // by item id; drawable ground only
};
