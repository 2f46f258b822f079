// The equipment windows' grids: one grid of 32-pixel cells per inventory
// slot, the vehicle's "Vyx12x16" grid, the item controls shown in the cells,
// the cell geometry that snaps a dragged item to its place, and the held
// item that follows the cursor.
//
// Grids and item controls are made once and reused: a rebuild hides what it
// does not show, so that refreshing after a move costs no allocations.
#include <cstdio>
#include <string>

#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/BasicEquipmentWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/EquipmentParts.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// "No placeholder drawing".
constexpr int kPlainStyle = 8;

// Null for a null node and for a node that is not a CGUIControl, so results of GetChild and
// FindChild can be passed straight in and tested once.
CGUIControl* AsControl(CGUIHierarchyObject* node)
{
    auto* window = dynamic_cast<CGUIControl*>(node);
    return window;
}

// The slot grid's size in cells: the first row's width and the row count.
void GridSize(const InventorySlot& slot, int& columns, int& rows)
{
    // A slot without rows has no first row to measure, so its width is not asked for and both
    // sizes are 0.
    rows = slot.GetHeight();
    columns = rows > 0 ? slot.GetWidth() : 0;
}

std::string Percent(int value)
{
    // The longest int takes 11 characters; with the percent sign and the terminator that is 13 of
    // the 16.
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", value);
    return text;
}

}  // namespace

// ---- the unit's grids ---------------------------------------------------------------

void CBasicEquipmentWnd::CancelDrag()
{
    auto* dragged = dynamic_cast<CGUIControl*>(GetDraggedControl());
    if (!dragged) return;
    // A held item is not lost with its control: it goes where the window
    // puts items let go outside every grid.
    EndDrag(true);
}

// Shows the unit's slots from scratch: every grid is hidden first, then each slot with a template
// finds or creates its grid by name, has old items hidden and its current ones shown. Without a
// unit the whole container is hidden.
void CBasicEquipmentWnd::RefreshUnitInventory()
{
    refreshUnitInventory = false;
    // Any drag ends before the cells are refilled, since the dragged control may be one of the
    // item controls that are hidden and reused below.
    CancelDrag();
    CGUIControl* unitControls = GetControl(unitEquipContainer, "ContainerUnitControls");
    CGUIControl* robotControls = GetControl(unitEquipContainer, "ContainerRobotControls");
    if (!GetUnit()) {
        ShowControl(unitEquipContainer, false);
        return;
    }
    ShowControl(unitEquipContainer, true);
    const Inventory* inventory = GetUnitInventory();
    // A unit inventory that is the vehicle's own is not drawn here; the grids then stay as they
    // were.
    if (!inventory || inventory == GetVehicleInventory() || !normalSlotsContainer) return;
    const bool robot = IsRobotUnit();
    ShowControl(unitControls, !robot);
    ShowControl(robotControls, robot);
    pattern = robot ? robotInventoryTemplate : unitInventoryTemplate;
    for (int i = 0; i < normalSlotsContainer->GetChildCount(); ++i) {
        CGUIHierarchyObject* child = normalSlotsContainer->GetChild(i);
        // The two add-on cells are left out because ShowAddonCells decides on them at the end.
        if (child != upgradeSlot1 && child != upgradeSlot2) ShowControl(dynamic_cast<CGUIWnd*>(child), false);
    }
    // A filled double-hand slot hides the main-hand and off-hand grids; an empty or absent one
    // hides the double-hand grid instead. The two layouts are thus never shown together.
    const InventorySlot* doubleHand = inventory->GetDoubleHandSlot();
    const bool twoHanded = doubleHand && doubleHand->GetItemCount() > 0;
    int bagX = pattern ? pattern->GetPosX() : 0;
    for (int i = 0; i < inventory->GetSlotCount(); ++i) {
        const InventorySlot* slot = inventory->GetSlot(i);
        const SubNormalslot* slotTemplate = slot ? slot->GetTemplate() : nullptr;
        if (!slotTemplate) continue;
        int columns = 0, rows = 0;
        GridSize(*slot, columns, rows);
        const char* name = slotTemplate->name.CStr();
        CGUIControl* grid = AsControl(normalSlotsContainer->FindChild(name));
        // A grid the window file places keeps its place; its cells are
        // made the first time it is shown.
        if (!grid)
            grid = CreateGrid(name, columns, rows, pattern ? pattern->GetPosY() : 0);
        else if (grid->GetChildCount() == 0)
            BuildCells(*grid, columns, rows, pattern);
        else
            HideCellItems(*grid, slotTemplate->arehands);
        // Bags stand side by side with one cell between them: a bag 128 wide at x 100 puts the
        // next one at 100 + 128 + 32 = 260. Other grids keep their own x.
        if (slot->GetKind() == InventorySlot::kBag) {
            grid->SetPosX(bagX);
            bagX += grid->GetWidth() + kCellSize;
        }
        const int kind = slot->GetKind();
        const bool hidden = twoHanded ? kind == InventorySlot::kMainHand || kind == InventorySlot::kOffHand
                                      : kind == InventorySlot::kDoubleHand;
        ShowControl(grid, !hidden);
        if (!hidden) ShowSlotItems(*grid, *slot, columns);
    }
    // Robots show their mount pictures in place of the encumbrance label, which is left untouched
    // for them.
    if (robot) {
        const InventorySlot* hand = inventory->GetRobotHandSlot();
        ShowRobotMounts(hand ? hand->GetCount() : 0);
    } else {
        ShowEncumbrance(*inventory);
    }
    ShowAddonCells(*inventory);
}

// Needs normalSlotsContainer to be set, which RefreshUnitInventory has checked. The x of 0 is
// final except for bags, which the caller moves.
CGUIControl* CBasicEquipmentWnd::CreateGrid(const char* name, int columns, int rows, int y)
{
    auto* grid = new CGUIControl(this);
    grid->SetName(name);
    grid->SetPos(0, y);
    grid->SetDummyStyle(kPlainStyle);
    normalSlotsContainer->AddChild(grid, false);
    BuildCells(*grid, columns, rows, pattern);
    return grid;
}

// Row by row, so that the cell of (column, row) is child column + row * columns.
// The grid is in the window already: a cell's overflow count reaches every
// ancestor only when it is counted after being added.
void CBasicEquipmentWnd::BuildCells(CGUIControl& grid, int columns, int rows, const CGUIControl* cellPattern)
{
    grid.SetWidth(columns * kCellSize, false);
    grid.SetHeight(rows * kCellSize, false);
    // An empty model name counts as none, so the cells then get no picture at all.
    const char* picture = cellPattern ? cellPattern->GetModelName(0) : nullptr;
    if (picture && !*picture) picture = nullptr;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* cell = new CGUIControl(this);
            char name[32];
            std::snprintf(name, sizeof name, "%s%d_%d", "Slot_", column, row);
            cell->SetName(name);
            cell->SetPos(column * kCellSize, row * kCellSize);
            cell->SetWidth(kCellSize, false);
            cell->SetHeight(kCellSize, false);
            cell->SetDummyStyle(kPlainStyle);
            // The cell's place packed in one number: column 3 of row 2 is 3 + 256 * 2 = 515, and
            // CellForItem gets back 515 & 255 = 3 and 515 >> 8 = 2. This holds for fewer than 256
            // columns.
            SetListRowValue(*cell, column + 256 * row);
            if (picture) cell->SetModel0(picture);
            grid.AddChild(cell, false);
            cell->ChangeOverflowCount(true);
        }
    }
}

// Goes through ShowItemInCell with -1, which also gives a cell without an item control a hidden
// one. With firstOnly just the first cell is cleared, as is done for slots whose template has
// arehands set.
void CBasicEquipmentWnd::HideCellItems(CGUIControl& grid, bool firstOnly)
{
    const int cells = firstOnly && grid.GetChildCount() > 0 ? 1 : grid.GetChildCount();
    for (int i = 0; i < cells; ++i) ShowItemInCell(-1, AsControl(grid.GetChild(i)));
}

// Turns each entry's place into a child index, which relies on the row-by-row order of BuildCells:
// with 4 columns, an item at column 2 of row 1 goes to child 2 + 1 * 4 = 6. An item covering
// several cells is shown once, in the cell of its stored position, and reaches over the others.
void CBasicEquipmentWnd::ShowSlotItems(CGUIControl& grid, const InventorySlot& slot, int columns)
{
    for (int n = 0; n < slot.GetItemCount(); ++n) {
        const InventoryItem* entry = slot.GetEntry(n);
        if (entry) ShowItemInCell(entry->itemId, AsControl(grid.GetChild(entry->posX + entry->posY * columns)));
    }
}

// The pictures are told apart by the exact count: 4 shows one pair, 2 the other, and any other
// number, 0 included, hides both pairs.
void CBasicEquipmentWnd::ShowRobotMounts(int mounts)
{
    const char* fours[] = {"ControlAnotherWeapons4x", "ControlAnotherInventory4x"};
    const char* twos[] = {"ControlAnotherWeapons2x", "ControlAnotherInventory2x"};
    for (const char* name : fours) ShowControl(GetControl(unitEquipContainer, name), mounts == 4);
    for (const char* name : twos) ShowControl(GetControl(unitEquipContainer, name), mounts == 2);
}

// With a carrying capacity of 0 the label keeps what it showed.
void CBasicEquipmentWnd::ShowEncumbrance(const Inventory& inventory)
{
    const CVYXUnit* unit = GetUnit();
    const float capacity = unit ? unit->GetCombatValues().GetCarryCapacity() : 0.0f;
    if (capacity == 0.0f) return;
    // Adding 0.5 before the cut rounds to the nearest percent: 30 carried of 80 is 37.5 and shows
    // 38%. Nothing caps the number, so 100 of 80 shows 125%.
    const int percent = int(inventory.GetTotalWeight() / capacity * 100.0f + 0.5f);
    SetControlPlainText(GetControl(this, "LabelEncumberanceNumber"), Percent(percent).c_str());
}

// A third add-on position has no cell.
void CBasicEquipmentWnd::ShowAddonCells(const Inventory& inventory)
{
    // Without an armour template there are no add-on positions, and both cells are hidden. A
    // negative item id leaves a shown cell empty, as ShowItemInCell hides its item control.
    const int positions = inventory.GetArmourTemplate() ? inventory.GetAddonSlotCount() : 0;
    ShowControl(upgradeSlot1, positions > 0);
    ShowControl(upgradeSlot2, positions >= 2);
    if (positions > 0) ShowItemInCell(inventory.GetAddonSlotItem(0), upgradeSlot1);
    if (positions > 1) ShowItemInCell(inventory.GetAddonSlotItem(1), upgradeSlot2);
}

// ---- the vehicle panels ---------------------------------------------------------------

void CBasicEquipmentWnd::RefreshVehiclePanel(CGUIControl* panel, bool loadOnly)
{
    CancelDrag();
    if (!panel) return;
    // Looked up with FindControl so that a panel without this label gets no placeholder for it.
    if (auto* load = AsControl(FindControl(panel, "LabelVyxEncumberanceNumber")))
        SetControlPlainText(load, Percent(int(GetVehicleLoad() * 100.0f + 0.5f)).c_str());
    if (loadOnly) return;
    CGUIControl* grid = GetControl(panel, kVehicleGrid);
    CGUIControl* picture = GetControl(panel, "ControlVyxInfoPic");
    GetControl(panel, "LabelVyxInfoText");
    const Inventory* inventory = GetVehicleInventory();
    const InventorySlot* slot = inventory && inventory->GetSlotCount() > 0 ? inventory->GetSlot(0) : nullptr;
    if (!grid) return;
    if (!slot) {
        grid->Hide();
        return;
    }
    grid->Show();
    if (picture) picture->SetTypeLabel();
    int columns = 0, rows = 0;
    GridSize(*slot, columns, rows);
    // The cells are made once, at the first refresh that finds the grid empty; later refreshes
    // only change what the cells show.
    if (grid->GetChildCount() == 0) {
        grid->SetDummyStyle(kPlainStyle);
        BuildCells(*grid, columns, rows, unitInventoryTemplate);
    }
    HideCellItems(*grid, false);
    ShowSlotItems(*grid, *slot, columns);
}

// ---- item controls ---------------------------------------------------------------------

// Dragged by a press and a move; a press alone leaves it in place, so that
// double-clicks reach it. It is not returned after a drop by the engine:
// the drop handler decides where it goes. Its place counts it as
// overflowing (ShowItemInCell).
CGUIControl* CBasicEquipmentWnd::CreateItemControl()
{
    auto* control = new CGUIControl(this);
    control->SetName(kItemControl);
    control->SetMovable(true);
    control->SetReturnAfterDrop(false);
    return control;
}

// An id that is not registered leaves the control exactly as it was, including the picture and
// value of the item it showed before.
void CBasicEquipmentWnd::FillItemControl(int itemId, CGUIControl& control)
{
    const CItem* item = RegisteredItem(itemId);
    if (!item) return;
    const SubItemTemplate* itemTemplate = item->GetTemplate();
    // The item id kept here is what CellForItem reads back from a dragged control to learn the
    // item's shape.
    SetListRowValue(control, itemId);
    // The model is cleared when the template names none, because a reused control would otherwise
    // go on showing the previous item's picture.
    if (itemTemplate && itemTemplate->g_ifacemodelid.GetLength() > 0)
        control.SetModel0(itemTemplate->g_ifacemodelid.CStr());
    else
        control.SetModel(nullptr, false);
    // The control covers the item's whole shape: 2 by 3 cells make it 64 by 96 pixels.
    control.SetWidth(item->GetShapeWidth() * kCellSize, false);
    control.SetHeight(item->GetShapeHeight() * kCellSize, false);
    control.SetMovable(item->IsAddon() ? CanEquipAddons() : CanEquip());
    tvk::CMLString tooltip;
    control.SetTooltip(item->GetNameWithRounds(tooltip));
}

// The item control is the cell's first child, made on first use and kept from then on. A negative
// id hides it without touching its content; a null cell is skipped, which lets callers pass a
// failed lookup.
void CBasicEquipmentWnd::ShowItemInCell(int itemId, CGUIControl* cell)
{
    if (!cell) return;
    CGUIControl* control = AsControl(cell->GetChild(0));
    if (!control) {
        control = CreateItemControl();
        cell->AddChild(control, false);
        control->ChangeOverflowCount(true);
    }
    if (itemId < 0) {
        control->Hide();
        return;
    }
    // A reused control may have been moved by a drag, so it is put back to the cell's corner
    // before it is shown.
    control->SetPos(0, 0);
    FillItemControl(itemId, *control);
    control->Show();
}

// Makes a new control on each call and adds it to the window itself instead of a cell, so that it
// can follow the cursor anywhere over the window.
CGUIControl* CBasicEquipmentWnd::AttachHeldItem(int itemId)
{
    CGUIControl* control = CreateItemControl();
    AddChild(control, false);
    FillItemControl(itemId, *control);
    // Has to come after FillItemControl, which sets the movable flag from the equip rights.
    control->SetMovable(false);
    control->SetDragEnabled(true);
    control->Show();
    control->BeginDragAt(GetMouseX(), GetMouseY(), false);
    control->CenterOnMouse();
    return control;
}

// ---- cell geometry ---------------------------------------------------------------------

CGUIControl* CBasicEquipmentWnd::FindCell(const CGUIWnd* grid, int column, int row)
{
    const int value = column + 256 * row;
    for (int i = 0; grid && i < grid->GetChildCount(); ++i) {
        CGUIControl* cell = AsControl(grid->GetChild(i));
        if (cell && GetListRowValue(*cell) == value) return cell;
    }
    return nullptr;
}

// Takes the cursor as the middle of the item, which is how AttachHeldItem centres it: a control of
// 64 by 96 with the cursor at (200, 300) has its corner at (168, 252).
void CBasicEquipmentWnd::DraggedTopLeft(const CGUIControl& dragged, int& x, int& y) const
{
    x = GetMouseX() - dragged.GetWidth() / 2;
    y = GetMouseY() - dragged.GetHeight() / 2;
}

// Finds the cell where the item's top left corner should land, moved inward so that the whole
// shape fits in the grid. Whether the cells are free is not looked at.
CGUIControl* CBasicEquipmentWnd::CellForItem(const CGUIControl* dragged, const CGUIWnd* grid)
{
    if (!grid || grid->GetChildCount() == 0) return nullptr;
    // A grid of one cell takes the item whatever its shape; the size check below would turn larger
    // ones away.
    if (grid->GetChildCount() == 1) return AsControl(grid->GetChild(0));
    const CItem* item = dragged ? RegisteredItem(GetListRowValue(*dragged)) : nullptr;
    const CGUIControl* last = AsControl(grid->GetChild(grid->GetChildCount() - 1));
    if (!item || !last) return nullptr;
    // The last cell carries the highest column and row, so its value gives the grid's size without
    // asking the inventory slot.
    const int lastValue = GetListRowValue(*last);
    int x = 0, y = 0;
    DraggedTopLeft(*dragged, x, y);
    // Half a cell is added to snap to the nearest one, then the index is held inside the grid. For
    // size 2 and lastIndex 3, offset 50 gives 82 / 32 = 2, which fits; offset 90 gives 122 / 32 =
    // 3, and since 3 + 2 is more than 4 it drops to 2.
    const auto place = [](int offset, int size, int lastIndex) {
        int index = offset + kCellSize / 2 < 0 ? 0 : (offset + kCellSize / 2) / kCellSize;
        if (index + size > lastIndex + 1) index = lastIndex + 1 - size;
        return index;
    };
    const int column = place(x - grid->GetAbsoluteX(), item->GetShapeWidth(), lastValue & 255);
    const int row = place(y - grid->GetAbsoluteY(), item->GetShapeHeight(), lastValue >> 8);
    // A negative index is left when the shape is larger than the grid: size 3 with lastIndex 1
    // gives -1.
    if (column < 0 || row < 0) return nullptr;
    return FindCell(grid, column, row);
}

// Looks for the first shown grid, in child order, that holds a corner of the dragged item, and
// lets CellForItem choose the cell. Once a grid matches, the search ends even when that choice is
// null.
CGUIControl* CBasicEquipmentWnd::CellUnderItem(const CGUIControl* dragged, const CGUIWnd* container)
{
    if (!dragged || !container) return nullptr;
    int left = 0, top = 0;
    DraggedTopLeft(*dragged, left, top);
    const int right = left + dragged->GetWidth(), bottom = top + dragged->GetHeight();
    // Both bounds are excluded, so an item that merely touches a grid's border is not over it.
    const auto within = [](int value, int low, int high) { return value > low && value < high; };
    for (int i = 0; i < container->GetChildCount(); ++i) {
        const auto* grid = dynamic_cast<const CGUIWnd*>(container->GetChild(i));
        if (!grid || grid->IsHidden() || grid->GetChildCount() == 0) continue;
        const int gx = grid->GetAbsoluteX(), gy = grid->GetAbsoluteY();
        const int gr = gx + grid->GetWidth(), gb = gy + grid->GetHeight();
        if ((within(left, gx, gr) || within(right, gx, gr)) && (within(top, gy, gb) || within(bottom, gy, gb)))
            return CellForItem(dragged, grid);
    }
    return nullptr;
}

// Told by the name of the cell's parent alone; a null cell or one without a window as parent
// counts as the unit's.
Inventory* CBasicEquipmentWnd::InventoryOfCell(const CGUIWnd* cell)
{
    const auto* grid = cell ? dynamic_cast<const CGUIWnd*>(cell->GetParent()) : nullptr;
    return grid && grid->GetName().Equals(kVehicleGrid) ? GetVehicleInventory() : GetUnitInventory();
}
