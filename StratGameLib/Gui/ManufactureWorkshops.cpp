// The manufacture window's workshops with their technicians, the free
// technicians, the choice of the current workshop, and the drops: people
// between the workshops and the free list (StaffDrop.h), items into, within
// and out of the order queue.
#include <vector>

#include "StratGameLib/Gui/ControlDrag.h"
#include "StratGameLib/Gui/DefaultReports.h"
#include "StratGameLib/Gui/ManufactureWnd.h"
#include "StratGameLib/Gui/PersonRow.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/Gui/StaffDrop.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kWorkshopRow = "ControlFactory";
constexpr const char* kWorkshopPerson = "ControlFactoryPeople";

// Names the rows and lists DropPerson works with. They have to match the names used when the lists
// are filled, or a dragged technician is not recognised.
constexpr SStaffLists kWorkshopStaffLists = {kWorkshopRow, "ListboxFactoryPeople", kWorkshopPerson,
                                             "ListboxAvailablePeople", kFreePerson};

}  // namespace

// The result points into the manager's own groups. Fetch it again for each use instead of keeping
// it; the row's index is what lasts.
CManufactureGroup* CManufactureWnd::GetWorkshopGroup(const CGUIControl* row) const
{
    CManufactureManager* manager = GManufactureManager();
    const int index = row ? GetListRowValue(*row) : -1;
    if (!manager || index < 0 || index >= int(manager->groups.size())) return nullptr;
    return &manager->groups[size_t(index)];
}

int CManufactureWnd::GetCurrentWorkshopIndex() const
{
    return currentWorkshop ? GetListRowValue(*currentWorkshop) : -1;
}

// Rebuilds the rows and always ends on the first workshop, whichever was current before. Callers
// that want another one must select it afterwards.
void CManufactureWnd::FillWorkshops()
{
    // FillWorkshopRow only ever sets this flag, so it has to be cleared here before the rows are
    // filled.
    parallelProduction = false;
    if (currentWorkshop) {
        if (OwningList(selectedItem) == listManufact && selectedItem) ShowItemInfo(nullptr);
        if (listFactories) listFactories->SelectItem(-1, true);
        // Rows are reused, so the first row may be the very control that was current. Without this
        // reset, SelectWorkshop below would take it for no change and skip the queue.
        currentWorkshop = nullptr;
        FillWorkshopQueue();
    }
    if (IsControlNamed(selectedPerson, kWorkshopPerson)) ShowPersonInfo(nullptr);
    const CManufactureManager* manager = GManufactureManager();
    const int groups = manager ? int(manager->groups.size()) : 0;
    BeginListFill(listFactories);
    // The first pass gives each row its group index; the second needs it, because FillWorkshopRow
    // and FillWorkshopPeople find their group through the row's value.
    for (int i = 0; i < groups; ++i)
        if (CGUIControl* row = NextListRow(listFactories, kWorkshopRow)) SetListRowValue(*row, i);
    EndListFill(listFactories, true);
    if (!listFactories) return;
    for (int i = 0; i < listFactories->GetItemCount(); ++i) {
        CGUIControl* row = listFactories->GetItem(i);
        if (row->IsHidden()) continue;
        FillWorkshopRow(row);
        FillWorkshopPeople(row);
    }
    CGUIControl* first = listFactories->GetItemCount() > 0 ? listFactories->GetItem(0) : nullptr;
    if (!first || first->IsHidden()) return;
    listFactories->SelectItemControl(first, true);
    // Selecting the row may already have led here through OnWorkshopSelected; without force the
    // second call then returns at once.
    SelectWorkshop(first, false);
}

void CManufactureWnd::FillWorkshopRow(CGUIControl* row)
{
    const CManufactureGroup* group = GetWorkshopGroup(row);
    if (!group) return;
    const int index = GetListRowValue(*row);
    if (group->queue.size() > 1) parallelProduction = true;
    CGUIControl* project = GetControl(row, "ControlFactoryProject");
    ShowIf(project, !group->queue.empty());
    // The project control gets the slot of the first order, not the workshop's index, which stays
    // on the row itself.
    if (const CManufacture* order = group->GetFirstOrder(); order && project) {
        SetListRowValue(*project, group->GetFirstIndex());
        FillOrderTimes(project, index, order->GetItem());
    }
    tvk::CMLString shift;
    // A leader of -1 means there is nobody to show, and the captions and the picture are hidden
    // below. Otherwise shift holds the text for them.
    const int leader = GStratGame() ? GetManufactureGroupInfo(*GStratGame(), index, shift) : -1;
    const CStratBarracks* barracks = GStratBarracks();
    const CStratUnit* person = leader >= 0 && barracks ? barracks->Get(leader) : nullptr;
    const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
    CGUIControl* label = GetControl(row, "LabelFactoryProject");
    if (leader >= 0) {
        if (label) label->SetCaption(shift, false);
        // teamName and teamPicture belong to the window and not to the row, so each row filled
        // here writes them again.
        if (teamName) teamName->SetCaption(shift, false);
        if (teamPicture && character) teamPicture->SetModel0(character->GetBigHeadImageId().CStr());
    }
    ShowIf(label, leader >= 0);
    ShowIf(teamName, leader >= 0);
    ShowIf(teamPicture, leader >= 0);
}

void CManufactureWnd::FillWorkshopPeople(CGUIControl* row)
{
    // The person's row may be refilled with somebody else, so the selection and its panel are
    // dropped first.
    if (IsControlNamed(selectedPerson, kWorkshopPerson)) ShowPersonInfo(nullptr);
    const CManufactureGroup* group = GetWorkshopGroup(row);
    const CStratBarracks* barracks = GStratBarracks();
    CGUIListBox* list = GetListBox(row, "ListboxFactoryPeople");
    if (!group || !barracks || !list) return;
    std::vector<int> people;
    group->ListTechnicians(people, true);
    BeginListFill(list);
    for (const int id : people) FillPersonRow(barracks->Get(id), NextListRow(list, kWorkshopPerson), true, nullptr);
    EndListFill(list, true);
}

void CManufactureWnd::FillAvailablePeople()
{
    if (IsControlNamed(selectedPerson, kFreePerson)) ShowPersonInfo(nullptr);
    const CStratBarracks* barracks = GStratBarracks();
    const CManufactureManager* manager = GManufactureManager();
    BeginListFill(listAvailablePeople);
    // Barracks slots can be empty, so each id is checked. Only technicians who are in no workshop
    // are listed. If the barracks or the manager is missing the loop adds nothing, but the fill is
    // still closed, which leaves the list empty.
    for (int id = 0; barracks && manager && id < barracks->Size(); ++id) {
        const CStratUnit* person = barracks->Get(id);
        if (!person || !person->GetUnit() || !person->IsTechnician() || manager->IsTechnicianInWorkshop(id)) continue;
        FillPersonRow(person, NextListRow(listAvailablePeople, kFreePerson), true, nullptr);
    }
    EndListFill(listAvailablePeople, true);
}

// With force the queue is refilled even for the row that is already current. A null row means no
// workshop and also clears the list's own selection.
void CManufactureWnd::SelectWorkshop(CGUIControl* row, bool force)
{
    if (!force && row == currentWorkshop) return;
    if (selectedItem && OwningList(selectedItem) == listManufact) ShowItemInfo(nullptr);
    if (currentWorkshop && !row && listFactories) listFactories->SelectItem(-1, true);
    currentWorkshop = row;
    FillWorkshopQueue();
}

void CManufactureWnd::OnWorkshopSelected(CGUICmdTarget*)
{
    SelectWorkshop(listFactories ? listFactories->GetSelectedItem() : nullptr, false);
}

// FillWorkshops returns to the first workshop, so moving a technician while the third is shown
// leaves the window on the first, with its queue. The item rows and the current order are
// refreshed after that, for the workshop now chosen.
void CManufactureWnd::RefreshAfterStaffing()
{
    FillAvailablePeople();
    FillWorkshops();
    RefreshAllItemRows();
    RefreshCurrentOrder();
}

// Tries the rules in turn: first a person, then an item, then the bare background. The first that
// takes the drop ends the search, and only a changed crew or a drop handled by DropItem reviews
// the advisor's comments.
void CManufactureWnd::OnDropped(CGUICmdTarget* target)
{
    auto* on = dynamic_cast<CGUIWnd*>(target);
    if (!on || !GetDraggedControl()) return;
    // Turns a group index into the building whose staff changes; null stands for an index that
    // names no workshop.
    const EStaffDrop staffed = DropPerson(*this, on, kWorkshopStaffLists, [](int team) -> CBasePlatBuilding* {
        CManufactureManager* manager = GManufactureManager();
        if (!manager || team < 0 || team >= int(manager->groups.size())) return nullptr;
        return manager->groups[size_t(team)].GetLab();
    });
    if (staffed == EStaffDrop::kChanged) {
        RefreshAfterStaffing();
        ReviewProductionAdvice();
    }
    if (staffed != EStaffDrop::kNotMine) return;
    if (DropItem(on)) {
        ReviewProductionAdvice();
        return;
    }
    // A drop on the background that no rule took: the control goes home.
    if (on == this) EndControlDrag(this);
}

// Returns true when the dragged control was an item and the drag has been ended here, even if no
// order changed. On false the drag is still running and the caller must deal with it.
bool CManufactureWnd::DropItem(CGUIWnd* target)
{
    auto* dragged = dynamic_cast<CGUIControl*>(GetDraggedControl());
    CGUIHierarchyObject* source = GetDragSourceParent();
    if (!dragged || !source) return false;
    const bool fromCatalogue = IsControlNamed(source, "ControlItem");
    const bool fromQueue = IsControlNamed(source, "ControlItemManufact");
    // What the value means depends on the source: an item template index from the catalogue, an
    // order's slot from the queue.
    const int value = GetListRowValue(*dragged);
    if (target == listManufact && (fromCatalogue || fromQueue)) {
        // The position is taken while the drag still runs, since it depends on where the dragged
        // control is.
        const int position = GetDropIndex(listManufact, dragged);
        EndControlDrag(this);
        // A catalogue item is ordered first and then moved: if AddOrder returns slot 4 and the
        // drop position is 1, MoveOrder(4, 1) follows. If it only added a piece to the last order
        // it returns -1 and nothing moves. A queue item skips the ordering and just changes place.
        const int slot = fromCatalogue ? AddOrder(value) : value;
        if (slot >= 0) MoveOrder(slot, position);
        return true;
    }
    // Dragging an order back onto the catalogue's panel cancels it.
    if (target == items && fromQueue) {
        EndControlDrag(this);
        RemoveOrder(value);
        return true;
    }
    if (!fromCatalogue && !fromQueue) return false;
    // The second click of a double click puts down what the first picked up:
    // it orders (or takes away) as the double click's notification would.
    if (IsSecondClickOfADoubleClick(*dragged)) (fromCatalogue ? pendingAdd : pendingRemove) = value;
    // An item put down where no rule takes it goes home.
    EndControlDrag(this);
    return true;
}
