#pragma once
// InventorySlot: one body slot of an inventory (a hand, a belt, a bag, a
// transport's hold), a grid of cells holding item ids. A placed item covers
// the rectangle of its shape from its entry's position; the slot holds one
// use of every placed item.
//
// Invariant: every cell holds -1 or the id of an item listed in `items`,
// each listed item's rectangle holds exactly its id, and an id is listed at
// most once. Positions are (column, row): the column indexes a row's cells.
#include <cstdint>
#include <string>
#include <vector>

#include "VyxLib/animation/ModelAttachment.h"
#include "tvk/strings/String.h"

namespace jrx {
class CMDSArchive;
class SceneNode;
}  // namespace jrx
struct SubNormalslot;
struct SubShape;
class CItem;

// A slot shows its first item at most this many times (a robot's mounts).
constexpr int kModelAttachmentLimit = 4;

// A placed item.
struct InventoryItem {
    int posX = 0;
    int posY = 0;
    int itemId = -1;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};

class InventorySlot {
public:
    // The slot kinds with rules of their own.
    enum EKind : int { kOrdinary = 0, kMainHand = 1, kOffHand = 2, kDoubleHand = 3, kRobotHand = 4, kBag = 5 };

    InventorySlot();
    // Clones every placed item of `other` into the same positions (the
    // clones share the originals' tags).
    InventorySlot(const InventorySlot& other);
    InventorySlot& operator=(const InventorySlot& other);
    // Releases every placed item.
    virtual ~InventorySlot();

    // The body-slot template at `index`: its shape's grid and the kind of its
    // name. An index without record leaves the slot without template.
    void SetTemplateByIndex(int index);
    const SubNormalslot* GetTemplate() const { return slotTemplate; }
    int GetKind() const { return kind; }
    // height rows of width empty cells; the entries are not touched.
    void BuildGrid(int width, int height);
    void SetCount(int n);
    int GetCount() const { return count; }
    // "MainHand", "OffHand", "DoubleHand", "RobotHand" exactly, or "Bag..." ;
    // other names leave the kind as it is.
    void ResolveKind();
    bool AreHands() const;
    int GetWidth() const { return grid.empty() ? 0 : static_cast<int>(grid[0].size()); }
    int GetHeight() const { return static_cast<int>(grid.size()); }

    // -1 outside the grid or for an empty cell.
    int GetCell(int column, int row) const;
    int GetItemCount() const { return static_cast<int>(items.size()); }
    CItem* GetPlacedItem(int n) const;
    const InventoryItem* GetEntry(int n) const;
    InventoryItem* FindEntry(int itemId);
    int FindEntryIndex(int itemId) const;
    bool ContainsItem(int itemId) const { return FindEntryIndex(itemId) != -1; }
    int FindEntryIndexByTag(int tag) const;
    InventoryItem* FindEntryByTag(int tag);

    // Every cell of the rectangle is empty or holds `allowedId` (pass -1 to
    // demand empty cells); false when the rectangle leaves the grid.
    bool IsRectFree(int column, int row, int width, int height, int allowedId) const;
    // The first id found in the rectangle, scanning column by column; -1 when empty.
    int FindOccupant(int column, int row, int width, int height) const;
    // The first free position, rows first, then columns.
    bool FindFreePosition(int& column, int& row, int width, int height, int allowedId) const;
    void FillRect(int column, int row, int width, int height, int value);

    // Whether the item fits at (column, row). Not strict, it may cover one
    // other item, which placing would displace; strict, only empty cells
    // (and a hand slot must be empty). With `search`, the first free
    // position is written back when the given one does not fit.
    bool CanPlaceItem(int itemId, int& column, int& row, bool search, bool strict) const;
    // Places the item (one use added); `displaced` gets the item that had to
    // make room (its use passes to the caller), -1 for none.
    bool PutItem(int itemId, int column, int row, int& displaced);
    // Removes the n-th entry and returns its id, whose use passes to the
    // caller; -1 when n is out of range.
    int RemoveItemAt(int n);
    int RemoveItemById(int itemId);
    int RemoveItemByTag(int tag);
    // Releases every placed item.
    // The design calls this Clear.
    void RemoveAll();
    float GetWeight() const;

    // ---- models (InventoryModels.cpp) ----
    // Shows the first listed item once per model attachment record (the
    // smaller of count and kModelAttachmentLimit) under `parent`: in robot
    // mode at the robot mounts in turn, else at the weapon's right-hand
    // helper (main and double hand, when the parent has it) or
    // `defaultHelper`. Without items, the models are detached.
    void UpdateModels(jrx::SceneNode* parent, const char* defaultHelper, bool robotMode);
    void DetachModels();
    // Forgets the nodes without deleting them (their scene is gone).
    void ForgetModels();
    // The time for the animation subject of every listed item that has one.
    void UpdateItemAnimations(int32_t time) const;
    int GetAttachmentCount() const { return static_cast<int>(attachments.size()); }
    ModelAttachment& GetAttachment(int index) { return attachments[static_cast<size_t>(index)]; }

    // After the slot's record is read: the template of the saved name (none
    // for an empty one), the kind of a template's name (else as it was) and
    // the model attachments.
    void AfterLoad();
    // Once the item registry is read too: the grid and entries are made
    // consistent (short grid rebuilt in the template shape's size, or
    // without a shape in the saved size bounded to 64 x 64 with short rows
    // padded; entries that leave the grid, overlap or name no item dropped
    // with their use, stray cells emptied).
    void CheckLoadedItems();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    std::vector<std::vector<int>> grid;
    std::vector<InventoryItem> items;

private:
    void ClearEntryCells(const InventoryItem& entry);
    void ResetAttachments();
    // The shape of the template's body slot; null without either.
    const SubShape* TemplateShape() const;

    const SubNormalslot* slotTemplate = nullptr;
    int kind = kOrdinary;
    std::vector<ModelAttachment> attachments;  // each slot position's model
    int count = 1;
    std::string normalSlotStringId;  // the template's name while saving and loading
};
