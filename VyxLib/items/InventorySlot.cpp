/*
 * Keeps a slot's grid of item ids and its list of entries in step, and holds one use of each
 * listed item. Placing tests the rectangle with FindOccupant and IsRectFree, fills it, then adds
 * the entry and acquires the use; removal clears the rectangle and passes the use to the caller or
 * releases it. Rectangles are not stored but derived from the item's shape, so an item has to be
 * registered while its cells change. Loading takes two steps: AfterLoad restores template, kind
 * and attachments, and CheckLoadedItems, run once items can be looked up, rebuilds grid and list.
 */
#include "VyxLib/items/InventorySlot.h"

#include <algorithm>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/state/SharedRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

// A slot without a template keeps its saved size up to this many rows and
// columns, so a save cannot make the load allocate far beyond its own size.
constexpr size_t kMaxUntemplatedGridSide = 64;

// A row holds `width` cells from `column` that are empty or `allowedId`.
bool RowFree(const std::vector<int>& cells, int column, int width, int allowedId)
{
    // The sums are made in 64 bits so that a huge column or width cannot overflow int. In a row of
    // 4 cells, column 2 with width 3 ends at 5 and is refused, while width 2 ends at 4 and is
    // checked cell by cell.
    const long long length = static_cast<long long>(cells.size());
    const long long end = static_cast<long long>(column) + width;
    if (column < 0 || length == 0 || column >= length || end < 0 || end > length) return false;
    for (long long x = column; x < end; ++x) {
        const int cell = cells[static_cast<size_t>(x)];
        if (cell != -1 && cell != allowedId) return false;
    }
    return true;
}

// One cell of a slot's grid as the save holds it: the covering item's id.
struct SSquare {
    int itemId = -1;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
    {
        return jrx::MDSRecord(flags, archive, "square", name, groupMask, jrx::MDSField("itemId", itemId));
    }
};

// One row of a slot's grid as the save holds it.
struct SGridRow {
    std::vector<SSquare> squares;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
    {
        return jrx::MDSRecord(flags, archive, "row", name, groupMask, jrx::MDSField("ListOfSquares", squares, true));
    }
};

// The slot while its record is read: the grid arrives as rows of squares.
struct SLoadingSlot {
    InventorySlot* slot;
    std::vector<SGridRow>* rows;

    void AfterLoad()
    {
        // Uneven rows are copied as they were saved; CheckLoadedItems evens them out later. The
        // slot's own AfterLoad, called last, does not touch the grid.
        slot->grid.clear();
        for (const SGridRow& row : *rows) {
            std::vector<int>& cells = slot->grid.emplace_back();
            for (const SSquare& square : row.squares) cells.push_back(square.itemId);
        }
        slot->AfterLoad();
    }
};

}  // namespace

int InventoryItem::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "InventoryItem", name, groupMask, jrx::MDSField("posX", posX),
                          jrx::MDSField("posY", posY), jrx::MDSField("itemId", itemId));
}

InventorySlot::InventorySlot() { ResetAttachments(); }

InventorySlot::InventorySlot(const InventorySlot& other) { *this = other; }

InventorySlot& InventorySlot::operator=(const InventorySlot& other)
{
    // Assigning a slot to itself must stop here, since RemoveAll would empty the source before it
    // is cloned.
    if (this == &other) return *this;
    slotTemplate = other.slotTemplate;
    kind = other.kind;
    count = other.count;
    // The count is taken over before this call because the records are sized from it. The scene
    // object and option stay those of this slot, not of `other`.
    ResetAttachments();
    RemoveAll();
    BuildGrid(other.GetWidth(), other.GetHeight());
    CItemManager* manager = GetItemManager();
    // Without a manager the result is an empty grid of the other slot's size.
    if (!manager) return *this;
    for (const InventoryItem& entry : other.items) {
        CItem* clone = manager->CloneItem(entry.itemId);
        if (!clone) continue;
        int displaced = -1;
        PutItem(clone->id, entry.posX, entry.posY, displaced);
        // The slot becomes the clone's only holder.
        manager->ReleaseItemRef(clone);
    }
    return *this;
}

InventorySlot::~InventorySlot()
{
    // Only the uses are given back; the cells need no clearing, as the grid goes with the slot.
    for (const InventoryItem& entry : items) ReleaseGameItem(entry.itemId);
}

void InventorySlot::ResetAttachments()
{
    // The new records keep the scene object and option the slot's records
    // were given; the models shown go.
    ModelAttachment fresh;
    if (!attachments.empty()) {
        fresh.SetVisionClass(attachments.front().GetVisionClass());
        fresh.SetSceneObject(attachments.front().GetSceneObject());
    }
    // This must run before assign, which overwrites the records and with them the way to reach
    // their nodes. A count of -1 then gives no record, 3 gives three and 9 gives four.
    DetachModels();
    attachments.assign(static_cast<size_t>(std::clamp(count, 0, kModelAttachmentLimit)), fresh);
}

void InventorySlot::SetTemplateByIndex(int index)
{
    const CNormalSlotList* slots = GetNormalSlotList();
    slotTemplate = slots ? slots->GetItem(index) : nullptr;
    const SubShape* shape = TemplateShape();
    // Without a shape the grid and the kind stay as they were, although the template has already
    // changed. BuildGrid blanks the cells but not the entries, so the slot must be empty when a
    // template is set.
    if (!shape) return;
    BuildGrid(shape->width, shape->height);
    ResolveKind();
}

const SubShape* InventorySlot::TemplateShape() const
{
    const CShapeList* shapes = slotTemplate ? GetShapeList() : nullptr;
    return shapes ? shapes->GetItem(slotTemplate->shapeIndex) : nullptr;
}

void InventorySlot::BuildGrid(int width, int height)
{
    // Negative sizes become 0, since a cast to size_t would turn them into enormous ones.
    grid.assign(static_cast<size_t>(std::max(height, 0)),
                std::vector<int>(static_cast<size_t>(std::max(width, 0)), -1));
}

void InventorySlot::SetCount(int n)
{
    count = n;
    ResetAttachments();
}

void InventorySlot::ResolveKind()
{
    if (!slotTemplate) return;
    const tvk::CString& name = slotTemplate->name;
    if (name.Equals("MainHand"))
        kind = kMainHand;
    else if (name.Equals("OffHand"))
        kind = kOffHand;
    else if (name.Equals("DoubleHand"))
        kind = kDoubleHand;
    else if (name.Equals("RobotHand"))
        kind = kRobotHand;
    else if (std::string(name.CStr()).starts_with("Bag"))
        kind = kBag;
}

bool InventorySlot::AreHands() const { return slotTemplate && slotTemplate->arehands; }

int InventorySlot::GetCell(int column, int row) const
{
    if (row < 0 || row >= GetHeight()) return -1;
    const std::vector<int>& cells = grid[static_cast<size_t>(row)];
    // Each row's own length is checked, because rows read from a save can differ in length until
    // CheckLoadedItems has run.
    return column >= 0 && column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : -1;
}

CItem* InventorySlot::GetPlacedItem(int n) const
{
    const InventoryItem* entry = GetEntry(n);
    return entry ? GetGameItem(entry->itemId) : nullptr;
}

const InventoryItem* InventorySlot::GetEntry(int n) const
{
    // The pointer goes into `items` and is valid only until an entry is added or removed.
    return n >= 0 && n < GetItemCount() ? &items[static_cast<size_t>(n)] : nullptr;
}

InventoryItem* InventorySlot::FindEntry(int itemId)
{
    const int n = FindEntryIndex(itemId);
    return n == -1 ? nullptr : &items[static_cast<size_t>(n)];
}

int InventorySlot::FindEntryIndex(int itemId) const
{
    for (size_t n = 0; n < items.size(); ++n)
        if (items[n].itemId == itemId) return static_cast<int>(n);
    return -1;
}

int InventorySlot::FindEntryIndexByTag(int tag) const
{
    // Clones share the tag of their original, so several entries can match; the one listed first
    // wins.
    for (size_t n = 0; n < items.size(); ++n) {
        const CItem* item = GetGameItem(items[n].itemId);
        if (item && item->tagId == tag) return static_cast<int>(n);
    }
    return -1;
}

InventoryItem* InventorySlot::FindEntryByTag(int tag)
{
    const int n = FindEntryIndexByTag(tag);
    return n == -1 ? nullptr : &items[static_cast<size_t>(n)];
}

bool InventorySlot::IsRectFree(int column, int row, int width, int height, int allowedId) const
{
    const long long rows = GetHeight();
    const long long end = static_cast<long long>(row) + height;
    // The range test comes first so that the loop can index the grid. With 3 rows, row 1 and
    // height 2 end at 3 and fit, while row 2 and height 2 end at 4 and fail.
    if (row < 0 || rows == 0 || row >= rows || end < 0 || end > rows) return false;
    for (long long y = row; y < end; ++y)
        if (!RowFree(grid[static_cast<size_t>(y)], column, width, allowedId)) return false;
    return true;
}

int InventorySlot::FindOccupant(int column, int row, int width, int height) const
{
    if (grid.empty() || row < 0 || row >= GetHeight() || column < 0 ||
        column >= static_cast<int>(grid[static_cast<size_t>(row)].size()))
        return -1;
    // The first cell must lie in the grid, but the rest of the rectangle is clipped at the right
    // and bottom edges. An item that sticks out is refused by the IsRectFree test the callers make
    // next.
    for (long long x = column; x < static_cast<long long>(column) + width; ++x)
        for (long long y = row; y < static_cast<long long>(row) + height && y < GetHeight(); ++y) {
            const std::vector<int>& cells = grid[static_cast<size_t>(y)];
            if (x < static_cast<long long>(cells.size()) && cells[static_cast<size_t>(x)] != -1)
                return cells[static_cast<size_t>(x)];
        }
    return -1;
}

// Row by row, a run of columns whose cells in the item's rows are all free
// grows until it is as wide as the item: the first such run is the first
// position in reading order where IsRectFree holds, found without testing
// every rectangle cell by cell. Sizes below 1 count as 1.
bool InventorySlot::FindFreePosition(int& column, int& row, int width, int height, int allowedId) const
{
    const int itemWidth = std::max(width, 1);
    const int itemHeight = std::max(height, 1);
    for (int y = 0; y + itemHeight <= GetHeight(); ++y) {
        const auto rows = grid.begin() + y;
        size_t length = rows->size();
        for (int dy = 1; dy < itemHeight; ++dy) length = std::min(length, rows[dy].size());
        int run = 0;
        for (size_t x = 0; x < length; ++x) {
            bool free = true;
            for (int dy = 0; dy < itemHeight && free; ++dy) free = rows[dy][x] == -1 || rows[dy][x] == allowedId;
            // For the row 7, -1, -1, -1 and a width of 2 the run goes 0, 1, 2 and ends at x = 2,
            // which gives column 2 - 2 + 1 = 1. A blocked column sets it back to 0, as no free
            // rectangle can span it.
            run = free ? run + 1 : 0;
            if (run == itemWidth) {
                column = static_cast<int>(x) - itemWidth + 1;
                row = y;
                return true;
            }
        }
    }
    return false;
}

void InventorySlot::FillRect(int column, int row, int width, int height, int value)
{
    const long long rows = GetHeight();
    // With too many rows nothing is written, while a row too short for the columns is skipped on
    // its own.
    if (row < 0 || rows == 0 || row >= rows || height <= 0 || static_cast<long long>(row) + height > rows) return;
    for (int y = row; y < row + height; ++y) {
        std::vector<int>& cells = grid[static_cast<size_t>(y)];
        const long long length = static_cast<long long>(cells.size());
        if (column < 0 || column >= length || static_cast<long long>(column) + width > length) continue;
        std::fill_n(cells.begin() + column, std::max(width, 0), value);
    }
}

bool InventorySlot::CanPlaceItem(int itemId, int& column, int& row, bool search, bool strict) const
{
    const CItem* item = GetGameItem(itemId);
    if (!item) return false;
    if (strict && AreHands() && !IsRectFree(0, 0, 1, 1, -1)) return false;
    const int width = item->GetShapeWidth();
    const int height = item->GetShapeHeight();
    // Without `strict`, the first occupant found is the one id that may be covered. If the
    // rectangle holds items 5 and 8 and 5 is found first, the cells of 8 still make the test fail,
    // so at most one item would be displaced.
    const int allowedId = strict ? -1 : FindOccupant(column, row, width, height);
    if (IsRectFree(column, row, width, height, allowedId)) return true;
    // The search accepts only empty cells even when `strict` is off, so a position it writes back
    // displaces nothing. When it fails, column and row keep their values.
    return search && FindFreePosition(column, row, width, height, -1);
}

bool InventorySlot::PutItem(int itemId, int column, int row, int& displaced)
{
    CItem* item = GetGameItem(itemId);
    if (!item) return false;
    displaced = -1;
    const int width = item->GetShapeWidth();
    const int height = item->GetShapeHeight();
    const int occupant = FindOccupant(column, row, width, height);
    // The fit is tested before anything in the slot changes, so a refused item leaves grid, list
    // and uses as they were.
    if (!IsRectFree(column, row, width, height, occupant)) return false;
    if (occupant != -1) {
        const int n = FindEntryIndex(occupant);
        // The occupant goes out before the new rectangle is filled. Its cells may reach beyond the
        // new item's, and clearing them afterwards would wipe the cells both share.
        if (n != -1) displaced = RemoveItemAt(n);
    }
    FillRect(column, row, width, height, itemId);
    items.push_back({column, row, itemId});
    GetItemManager()->AcquireItem(itemId);
    return true;
}

void InventorySlot::ClearEntryCells(const InventoryItem& entry)
{
    // An entry stores only a position, so the size is looked up from the item; RemoveAll therefore
    // clears the cells before it releases the item.
    const CItem* item = GetGameItem(entry.itemId);
    if (item) FillRect(entry.posX, entry.posY, item->GetShapeWidth(), item->GetShapeHeight(), -1);
}

int InventorySlot::RemoveItemAt(int n)
{
    if (n < 0 || n >= GetItemCount()) return -1;
    const InventoryItem entry = items[static_cast<size_t>(n)];
    ClearEntryCells(entry);
    items.erase(items.begin() + n);
    return entry.itemId;
}

// An id that is not listed gives index -1, which RemoveItemAt answers with -1.
int InventorySlot::RemoveItemById(int itemId) { return RemoveItemAt(FindEntryIndex(itemId)); }

int InventorySlot::RemoveItemByTag(int tag) { return RemoveItemAt(FindEntryIndexByTag(tag)); }

void InventorySlot::RemoveAll()
{
    std::vector<InventoryItem> removed;
    // The list is emptied before the first release, so anything that reads the slot meanwhile
    // finds no entries.
    removed.swap(items);
    for (const InventoryItem& entry : removed) {
        ClearEntryCells(entry);
        ReleaseGameItem(entry.itemId);
    }
}

float InventorySlot::GetWeight() const
{
    float weight = 0.0f;
    for (const InventoryItem& entry : items)
        if (const CItem* item = GetGameItem(entry.itemId)) weight += item->GetWeight();
    return weight;
}

// The saved grid and entries are trusted only as far as they agree: the grid
// takes the template's shape (the saved size, bounded, without one) and is
// refilled from the entries that fit, so cells naming an unlisted id empty.
void InventorySlot::CheckLoadedItems()
{
    if (const SubShape* shape = TemplateShape()) {
        BuildGrid(shape->width, shape->height);
    } else {
        size_t width = 0;
        // The longest saved row sets the width: rows of 3 and 5 cells give 5 columns, and a width
        // of 100 is cut to 64.
        for (const std::vector<int>& cells : grid) width = std::max(width, cells.size());
        BuildGrid(static_cast<int>(std::min(width, kMaxUntemplatedGridSide)),
                  static_cast<int>(std::min(grid.size(), kMaxUntemplatedGridSide)));
    }
    std::vector<InventoryItem> saved;
    saved.swap(items);
    for (const InventoryItem& entry : saved) {
        // Entries are taken in saved order, so of two that overlap or share an id the first stays.
        // A kept one goes in without AcquireItem, because the slot already counts as holding its
        // use; a dropped one gives that use back below.
        const CItem* item = GetGameItem(entry.itemId);
        if (item && !ContainsItem(entry.itemId) &&
            IsRectFree(entry.posX, entry.posY, item->GetShapeWidth(), item->GetShapeHeight(), -1)) {
            FillRect(entry.posX, entry.posY, item->GetShapeWidth(), item->GetShapeHeight(), entry.itemId);
            items.push_back(entry);
            continue;
        }
        tvk::LogPrintf("Inventory slot \"%s\": entry of item %d at (%d, %d) dropped\n", normalSlotStringId.c_str(),
                       entry.itemId, entry.posX, entry.posY);
        ReleaseGameItem(entry.itemId);
    }
}

void InventorySlot::AfterLoad()
{
    const CNormalSlotList* slots = GetNormalSlotList();
    slotTemplate = slots && !normalSlotStringId.empty() ? slots->Find(normalSlotStringId.c_str()) : nullptr;
    ResolveKind();
    // The count may just have been read from the record, so the attachments are sized anew.
    ResetAttachments();
}

int InventorySlot::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    std::vector<SGridRow> rows;
    if ((flags & jrx::kMDSSave) && !(flags & jrx::kMDSLoad)) {
        normalSlotStringId = slotTemplate ? slotTemplate->name.CStr() : "";
        for (const std::vector<int>& cells : grid) {
            std::vector<SSquare>& squares = rows.emplace_back().squares;
            for (int cell : cells) squares.push_back({cell});
        }
    }
    // Cleared first, so that a record without the name cannot leave the slot with an earlier one.
    if (flags & jrx::kMDSLoad) normalSlotStringId.clear();
    // `rows` is both the field that is read and the source SLoadingSlot copies from, so it must
    // live until SharedRecord returns.
    SLoadingSlot loading{this, &rows};
    return vyx::SharedRecord(loading, flags, archive, "InventorySlot", name, groupMask,
                             jrx::MDSField("normalSlotStringId", normalSlotStringId), jrx::MDSField("count", count),
                             jrx::MDSField("grid", rows, true), jrx::MDSField("items", items, true));
}
