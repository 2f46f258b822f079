// The manufacture window's orders: the queue of the current workshop, the
// item rows the queue and the catalogue share with their time texts, the
// order in production with the team's comment, and the order edits.
#include <algorithm>
#include <string>
#include <vector>

#include "StratGameLib/Gui/ManufactureWnd.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/Gui/StaffDrop.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/game/StratTimeUnits.h"
#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/windows/ControlCaption.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ItemKind.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolTip.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The row value decides what a row means: in the catalogue it is an item template index, in the
// queue a slot of the current workshop's group. A workshop index below 0 marks a catalogue row
// throughout, and GetRowItem turns either number into an item. FillItemRow sets the picture and
// hands on to FillOrderTimes for the texts. Adding, removing and moving orders change the group
// first and then rebuild the rows with FillWorkshopQueue, while count changes refill just the one
// row; both finish by bringing the order in production up to date.
constexpr const char* kTexts = "ManufactureWnd";
constexpr const char* kDefaultShape = "4x2";
// A catalogue row keeps its locked flag in the row's other kept integer.
constexpr int kLockedSlot = 0;

bool IsLocked(const CGUIControl& row) { return row.GetToolWindowInt(kLockedSlot) != 0; }

// The design calls this GetItemNameForShape.
const char* OrderShapeName(const SubItemTemplate* item)
{
    // The shape name doubles as the name of the row template and of the matching child of
    // inProgress. A missing item, a missing shape or an empty name falls back to the default
    // shape.
    const SubShape* shape = item ? item->GetShape() : nullptr;
    return shape && shape->name.GetLength() > 0 ? shape->name.CStr() : kDefaultShape;
}

void SetDuration(CGUIControl* label, int minutes)
{
    // Negative minutes mean "no time to show" and hide the label; zero is a real duration and is
    // shown.
    ShowIf(label, minutes >= 0);
    if (!label || minutes < 0) return;
    tvk::CMLString text;
    FormatTimeSpan(minutes * kSecondsPerMinute, text);
    label->SetCaption(text, false);
}

// "h:mm" of `minutes`.
tvk::CWString HoursAndMinutes(int minutes)
{
    // Minutes below ten get a leading zero: 125 becomes "2:05". The text holds only digits and a
    // colon, so it can be widened character by character.
    const std::string text =
        std::to_string(minutes / 60) + ":" + (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
    return tvk::CWString(std::u16string(text.begin(), text.end()).c_str());
}

tvk::CMLString Formatted(const char* key, const std::vector<db::SFormatValue>& values)
{
    tvk::CMLString text = jrx::LocalizeString(key, kTexts);
    text.SetWide(db::FormatChecked(text.GetWide(), values, key));
    return text;
}

}  // namespace

// Resolves a row value in one of its two meanings, so `catalogue` must match the list the row
// comes from: the same number names a template in one and a queue slot in the other. Gives null
// when the lookup finds nothing.
const SubItemTemplate* CManufactureWnd::GetRowItem(int index, bool catalogue) const
{
    if (catalogue) {
        const CItemTemplateList* templates = GetItemTemplateList();
        return templates ? templates->GetItem(index) : nullptr;
    }
    const CManufactureGroup* group = GetWorkshopGroup(currentWorkshop);
    const CManufacture* order = group ? group->GetOrderChecked(index) : nullptr;
    return order ? order->GetItem() : nullptr;
}

// True when a shown queue row points at a slot that no longer holds an order; without a group, any
// shown row counts. An order that has no row yet is not noticed here.
bool CManufactureWnd::HasStaleQueueRow() const
{
    if (!currentWorkshop || !listManufact) return false;
    const CManufactureGroup* group = GetWorkshopGroup(currentWorkshop);
    for (int i = 0; i < listManufact->GetItemCount(); ++i) {
        const CGUIControl* row = listManufact->GetItem(i);
        // Hidden rows may still carry a slot number from an earlier fill, so they say nothing
        // about the queue.
        if (!row || row->IsHidden()) continue;
        const int slot = GetListRowValue(*row);
        if (!group || slot < 0 || size_t(slot) >= group->queue.size() || !group->queue[size_t(slot)]) return true;
    }
    return false;
}

void CManufactureWnd::FillWorkshopQueue()
{
    // With no workshop chosen the list is still opened and closed for filling, which leaves it
    // without rows, and the team's name, picture and comment go too.
    if (!currentWorkshop) {
        BeginListFill(listManufact);
        EndListFill(listManufact, true);
        ShowIf(teamName, false);
        ShowIf(teamPicture, false);
        RefreshCurrentOrder();
        FillTeamInfo(nullptr, nullptr);
        return;
    }
    // The item panel lets go of its row before the rows are handed out again; otherwise
    // selectedItem could point at a control that now shows another order.
    ShowItemInfo(nullptr);
    RefreshCurrentOrder();
    const CManufactureGroup* group = GetWorkshopGroup(currentWorkshop);
    const int workshop = GetCurrentWorkshopIndex();
    // Rows are made first and filled after the fill closes: a row's refill
    // may open another list's fill.
    std::vector<CGUIControl*> rows;
    BeginListFill(listManufact);
    for (size_t slot = 0; group && slot < group->queue.size(); ++slot) {
        // Slots may be empty, so row position and slot number can differ: a queue of A, empty, B
        // gives two rows with the values 0 and 2.
        if (!group->queue[slot]) continue;
        CGUIControl* row = NextListRow(listManufact, OrderShapeName(group->queue[slot]->GetItem()));
        if (!row) continue;
        SetListRowValue(*row, int(slot));
        row->SetToolWindowInt(kLockedSlot, 0);
        rows.push_back(row);
    }
    EndListFill(listManufact, true);
    for (CGUIControl* row : rows) {
        FillItemRow(row, workshop, nullptr);
        if (CGUIControl* picture = GetControl(row, "ControlManufactItemPic")) {
            // The picture is what gets dragged, so it carries the slot number itself.
            SetListRowValue(*picture, GetListRowValue(*row));
            picture->SetDragEnabled(true);
            picture->SetReturnAfterDrop(false);
            picture->Enable();
        }
    }
    // The catalogue rows need this as well, since their times depend on the speed of the current
    // workshop.
    RefreshAllItemRows();
}

// Appends one row to a list whose fill is open, so the call belongs between BeginListFill and
// EndListFill. `index` is a template index when `workshopIndex` is negative, otherwise a queue
// slot. Returns null if the list yields no row.
CGUIControl* CManufactureWnd::AddItemRow(CGUIListBox* list, int index, bool locked, int workshopIndex)
{
    const SubItemTemplate* item = GetRowItem(index, workshopIndex < 0);
    CGUIControl* row = NextListRow(list, OrderShapeName(item));
    if (!row) return nullptr;
    SetListRowValue(*row, index);
    // Value and locked flag must be set before FillItemRow, which finds the item through the value
    // and hides the times through the flag. The flag is written in both cases because a reused row
    // may hold an old one.
    row->SetToolWindowInt(kLockedSlot, locked ? 1 : 0);
    FillItemRow(row, workshopIndex, nullptr);
    if (CGUIControl* picture = GetControl(row, workshopIndex < 0 ? "ControlItemPic" : "ControlManufactItemPic")) {
        SetListRowValue(*picture, index);
        picture->SetDragEnabled(true);
        picture->SetReturnAfterDrop(false);
        if (locked)
            picture->Disable(true);
        else
            picture->Enable();
    }
    return row;
}

void CManufactureWnd::FillItemRow(CGUIControl* row, int workshopIndex, const SubItemTemplate* item)
{
    if (!row) return;
    // A null item means "look it up from the row value"; callers that already have the item pass
    // it in.
    if (!item) item = GetRowItem(GetListRowValue(*row), workshopIndex < 0);
    if (!item) return;
    if (CGUIControl* picture = GetControl(row, workshopIndex < 0 ? "ControlItemPic" : "ControlManufactItemPic"))
        picture->SetModel0(item->g_ifacemodelid.CStr());
    FillOrderTimes(row, workshopIndex, item);
}

void CManufactureWnd::FillOrderTimes(CGUIControl* row, int workshopIndex, const SubItemTemplate* item)
{
    if (!row) return;
    if (!item) item = GetRowItem(GetListRowValue(*row), workshopIndex < 0);
    if (!item) return;
    SetControlCaption(GetControl(row, "LabelItemName"), item->GetName());
    SetControlCaption(GetControl(row, "LabelItemText"), jrx::LocalizeString(ItemKindKey(nullptr, *item), "Common"));
    // A locked row has no time to give, and a catalogue row needs a current workshop because its
    // speed enters the calculation.
    if (IsLocked(*row) || (!currentWorkshop && workshopIndex < 0)) {
        ShowIf(FindControl(row, "LabelManufactTime"), false);
        ShowIf(FindControl(row, "LabelChangeTime"), false);
        return;
    }
    const CManufactureManager* manager = GManufactureManager();
    if (workshopIndex < 0) {
        const CManufactureGroup* group = GetWorkshopGroup(currentWorkshop);
        if (!group) return;
        const float speed = item->manufacturable ? group->GetSpeed(item->typeIndex) : 0.0f;
        int minutes = -1;
        if (speed > 0.0f) {
            // Time for one piece, in days, converted to minutes and divided by the workshop's
            // speed: 0.5 days of assembly plus 1.5 days of manufacturing at speed 2 make one day.
            // A speed of 0 or an item that cannot be manufactured leaves -1, which hides the
            // label.
            const float days = item->manufacturable->assemblytime + item->manufacturable->manufacturingtime;
            minutes = int(days * float(kMinutesPerDay) / speed);
        }
        SetDuration(GetControl(row, "LabelManufactTime"), minutes);
        ShowIf(FindControl(row, "LabelChangeTime"), false);
        return;
    }
    // From here on the row is a queue row, and `workshopIndex` picks the group directly from the
    // manager rather than through currentWorkshop.
    if (!manager || workshopIndex >= int(manager->groups.size())) return;
    const CManufactureGroup& group = manager->groups[size_t(workshopIndex)];
    const CManufacture* order = group.GetOrderChecked(GetListRowValue(*row));
    if (!order) return;
    const int count = order->GetRemainingQuantity();
    SetControlNumber(GetControl(row, "LabelManufactNumber"), count);
    // The buttons disappear at the limits, so a shown count stays between one and kMaxPieces when
    // changed through them.
    ShowIf(GetControl(row, "ButtonPlus"), count < kMaxPieces);
    ShowIf(GetControl(row, "ButtonMinus"), count > 1);
    const float speed = group.GetSpeed(item->typeIndex);
    SetDuration(GetControl(row, "LabelTotalTime"),
                speed > 0.0f ? int(float(order->GetRemainingMinutes()) / speed) : -1);
}

void CManufactureWnd::RefreshAllItemRows()
{
    // Queue rows are refilled only while their panel is visible; the catalogue rows are refilled
    // in either case, with -1 as their mark.
    if (currentWorkshop && manufact && !manufact->IsHidden())
        for (int i = 0; listManufact && i < listManufact->GetItemCount(); ++i)
            if (!listManufact->GetItem(i)->IsHidden())
                FillItemRow(listManufact->GetItem(i), GetCurrentWorkshopIndex(), nullptr);
    for (CGUIListBox* list : {listItems, listAddons})
        for (int i = 0; list && i < list->GetItemCount(); ++i)
            if (!list->GetItem(i)->IsHidden()) FillItemRow(list->GetItem(i), -1, nullptr);
}

void CManufactureWnd::RefreshCurrentOrder()
{
    // Hidden and cleared first, so that an empty queue or an order without a matching shape leaves
    // no trace of the previous order.
    ShowIf(inProgress, false);
    if (currentWorkshop) FillWorkshopRow(currentWorkshop);
    FillTeamInfo(nullptr, nullptr);
    const CManufactureGroup* group = GetWorkshopGroup(currentWorkshop);
    const CManufacture* order = group ? group->GetFirstOrder() : nullptr;
    if (!order || !inProgress) return;
    const SubItemTemplate* item = order->GetItem();
    const char* shape = OrderShapeName(item);
    for (int i = 0; i < inProgress->GetChildCount(); ++i) {
        auto* child = dynamic_cast<CGUIControl*>(inProgress->GetChild(i));
        if (!child) continue;
        // The panel holds children named after shapes; those that do not match the order's shape
        // are hidden.
        if (!IsControlNamed(child, shape)) {
            child->Hide();
            continue;
        }
        // FillOrderTimes reads the slot from the row value, so it has to be in place before the
        // refill.
        SetListRowValue(*child, group->GetFirstIndex());
        child->SetTypeLabel();
        FillItemRow(child, GetCurrentWorkshopIndex(), item);
        FillTeamInfo(group, order);
        child->Show();
        inProgress->Show();
    }
}

// Chooses the team's comment from what is passed: group and order describe the work, a group alone
// reports idle, and two nulls clear the text. An order without a group is ignored and leaves the
// old text.
void CManufactureWnd::FillTeamInfo(const CManufactureGroup* group, const CManufacture* order)
{
    if (order && !group) return;
    tvk::CMLString text;
    if (group && order) {
        const SubItemTemplate* item = order->GetItem();
        const float speed = item ? group->GetSpeed(item->typeIndex) : 0.0f;
        // Speed 0 also stands for an order without an item, and catching it here keeps the
        // divisions below from dividing by zero.
        if (speed == 0.0f) {
            text = jrx::LocalizeString("MANINFO_EMPTY", kTexts);
        } else if (order->IsAssemblyPending()) {
            // What remains beyond the time of the outstanding pieces is assembly: 700 minutes left
            // with 3 pieces of 200 leave 100, which at speed 2 is shown as "0:50".
            const int64_t left = order->GetRemainingMinutes() - order->GetUnitMinutes() * order->GetRemainingQuantity();
            text = Formatted("MANINFO_ASS", {HoursAndMinutes(int(float(left) / speed))});
        } else {
            const int left = int(float(order->GetRemainingMinutes()) / speed);
            text =
                Formatted("MANINFO_PRD", {order->GetRemainingQuantity(), order->GetQuantity(), HoursAndMinutes(left)});
        }
    } else if (group) {
        text = jrx::LocalizeString("MANINFO_IDLE", kTexts);
    }
    SetSingleRowText(listTeamInfo, kTeamInfoRow, text);
}

// Returns the slot of a newly made order. -1 means that no new order was made, which covers a
// missing group or template but also a piece added to the existing last order.
int CManufactureWnd::AddOrder(int itemIndex)
{
    CManufactureGroup* group = GetWorkshopGroup(currentWorkshop);
    const CItemTemplateList* templates = GetItemTemplateList();
    if (!group || !templates || !templates->GetItem(itemIndex)) return -1;
    // Looks for the last filled slot, skipping empty ones at the end: A, empty, B, empty gives 2;
    // a queue without orders gives -1.
    const int last = [&] {
        for (int slot = int(group->queue.size()) - 1; slot >= 0; --slot)
            if (group->queue[size_t(slot)]) return slot;
        return -1;
    }();
    // Only the last order is extended. The same item further up the queue gets a new order at the
    // end, so the sequence of work is kept. If the last order is already at kMaxPieces, nothing
    // changes.
    if (last >= 0 && group->queue[size_t(last)]->itemOffs == itemIndex) {
        CManufacture& order = *group->queue[size_t(last)];
        if (order.GetRemainingQuantity() < kMaxPieces) {
            order.AddUnit();
            FillWorkshopQueue();
        }
        return -1;
    }
    CManufacture order;
    order.Init(itemIndex);
    order.AddUnit();
    const int slot = group->AddOrder(order);
    FillWorkshopQueue();
    return slot;
}

void CManufactureWnd::RemoveOrder(int slot)
{
    CManufactureGroup* group = GetWorkshopGroup(currentWorkshop);
    if (!group) return;
    group->RemoveOrder(slot);
    FillWorkshopQueue();
    RefreshCurrentOrder();
}

// Both numbers go to the group unchanged. The whole list is rebuilt afterwards, because a move can
// change which order a row's slot number refers to.
void CManufactureWnd::MoveOrder(int slot, int position)
{
    CManufactureGroup* group = GetWorkshopGroup(currentWorkshop);
    if (!group) return;
    group->MoveOrder(slot, position);
    FillWorkshopQueue();
    RefreshCurrentOrder();
}

void CManufactureWnd::IncreaseOrder(CGUIControl* row, int pieces)
{
    CManufactureGroup* group = GetWorkshopGroup(currentWorkshop);
    CManufacture* order = group && row ? group->GetOrderChecked(GetListRowValue(*row)) : nullptr;
    if (!order) return;
    // The sum starts from the pieces still to be made, not from the ordered total, and is capped:
    // two below kMaxPieces plus 5 gives kMaxPieces.
    order->SetQuantity(std::min(order->GetRemainingQuantity() + pieces, kMaxPieces));
    // Refilling just this row keeps the selection and an open item panel, which FillWorkshopQueue
    // would close.
    FillItemRow(row, GetCurrentWorkshopIndex(), nullptr);
    RefreshCurrentOrder();
}

void CManufactureWnd::DecreaseOrder(CGUIControl* row, int pieces)
{
    CManufactureGroup* group = GetWorkshopGroup(currentWorkshop);
    CManufacture* order = group && row ? group->GetOrderChecked(GetListRowValue(*row)) : nullptr;
    if (!order) return;
    const int count = order->GetRemainingQuantity() - pieces;
    // Never goes below one piece: 3 remaining less 5 would be -2 and becomes 1. Taking an order
    // out of the queue is left to RemoveOrder.
    order->SetQuantity(count > 0 ? count : 1);
    FillItemRow(row, GetCurrentWorkshopIndex(), nullptr);
    RefreshCurrentOrder();
}

void CManufactureWnd::ChangeRowCount(CGUIControl* row, int pieces)
{
    if (pieces > 0)
        IncreaseOrder(row, pieces);
    else
        DecreaseOrder(row, -pieces);
}

void CManufactureWnd::ChangeCount(CGUICmdTarget* button, int pieces)
{
    // The button sits in its queue row.
    CGUIHierarchyObject* node = button;
    // Climbs from the button until the parent is the list's item panel; the node reached is then
    // the row itself. The check after the loop turns away a button that sits outside the queue
    // list.
    while (node && node->GetParent() && OwningList(node->GetParent()) == listManufact &&
           node->GetParent() != listManufact->GetItemPanel())
        node = node->GetParent();
    auto* row = dynamic_cast<CGUIControl*>(node);
    if (!row || OwningList(row) != listManufact) return;
    ChangeRowCount(row, pieces);
    // The count under the mouse changed: a tooltip on it waits again.
    CGUIWndManager* gui = GetManager();
    if (CGUIToolTip* tip = gui ? gui->GetToolTip() : nullptr) {
        tip->StartTimer();
        if (!tip->IsHidden()) tip->Hide();
    }
}
