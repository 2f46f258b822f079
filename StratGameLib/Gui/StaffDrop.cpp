/*
 * Moves a dragged person between the buildings behind the team rows and the free list. DropPerson
 * takes the drag from the top-level window, chooses a rule by the names of source and target, ends
 * the drag and only then changes buildings. The list rows are just read here, as person ids and
 * team indices, so the caller has to refill its lists after kChanged.
 */
#include "StratGameLib/Gui/StaffDrop.h"

#include "StratGameLib/Gui/ControlDrag.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

int RowValue(const CGUIControl* row) { return row ? GetListRowValue(*row) : -1; }

int ShownRows(const CGUIListBox& list)
{
    int rows = 0;
    for (int i = 0; i < list.GetItemCount(); ++i) rows += list.GetItem(i)->IsHidden() ? 0 : 1;
    return rows;
}

// The person of row `position` of `list` leaves `building` (a drop onto a
// row replaces that person).
void FreeRow(CGUIListBox& list, int position, CBasePlatBuilding& building)
{
    // The count of shown rows serves as the upper bound, which presumes that hidden rows stand
    // behind the shown ones: with 3 shown of 5, positions 0 to 2 are accepted.
    if (position < 0 || position >= ShownRows(list)) return;
    const int person = RowValue(list.GetItem(position));
    // A row without a person holds a negative value, which the cast would turn into a huge id.
    if (person >= 0) building.RemoveUnitById(unsigned(person));
}

// Into the team: the first empty slot, when one is empty now.
EStaffDrop Join(CGUIListBox& list, int position, int person, CBasePlatBuilding* to)
{
    if (!to) return EStaffDrop::kUnchanged;
    // Freeing comes first so that a full team has a slot when the next line counts again. The
    // newcomer takes the first empty slot, which need not be the one at the drop position.
    FreeRow(list, position, *to);
    if (CanAssignToTeam(to, false)) to->AddStratUnitToEmptySlot(unsigned(person));
    return EStaffDrop::kChanged;
}

}  // namespace

int GetDropIndex(CGUIListBox* list, const CGUIWnd* dragged)
{
    const auto* drawable = dynamic_cast<const CGUIDrawable*>(dragged);
    if (!list || !drawable) return -1;
    // The portrait's centre decides, not the pointer: at x 100 with width 40 the row under 120 is
    // hit.
    const int x = drawable->GetAbsoluteX() + drawable->GetWidth() / 2;
    const int y = drawable->GetAbsoluteY() + drawable->GetHeight() / 2;
    const int index = list->ItemIndexAt(x, y);
    return index >= 0 && index < list->GetItemCount() && !list->GetItem(index)->IsHidden() ? index : -1;
}

bool CanAssignToTeam(const CBasePlatBuilding* building, bool replacing)
{
    return building && (replacing || building->GetFreeSlotCount() > 0);
}

EStaffDrop DropPerson(CGUIWnd& window, CGUIWnd* target, const SStaffLists& names, const TeamBuilding& buildingOf)
{
    auto* top = dynamic_cast<CGUICmdTarget*>(window.GetTopLevel());
    auto* dragged = dynamic_cast<CGUIWnd*>(top ? top->GetDraggedControl() : nullptr);
    CGUIHierarchyObject* source = top ? top->GetDragSourceParent() : nullptr;
    if (!dragged || !target || !source) return EStaffDrop::kNotMine;
    const bool fromTeam = IsControlNamed(source, names.teamPerson);
    const bool fromFree = IsControlNamed(source, names.freePerson);
    const int person = RowValue(dynamic_cast<CGUIControl*>(source));

    if (fromTeam && IsControlNamed(target, names.freeList)) {
        const int from = RowValue(EnclosingControl(source, names.teamRow));
        EndControlDrag(&window);
        CBasePlatBuilding* building = buildingOf(from);
        if (!building) return EStaffDrop::kUnchanged;
        building->RemoveUnitById(unsigned(person));
        return EStaffDrop::kChanged;
    }
    auto* list = dynamic_cast<CGUIListBox*>(target);
    if (!list || !IsControlNamed(target, names.teamPeople) || !(fromTeam || fromFree)) return EStaffDrop::kNotMine;
    if (fromTeam && OwningList(source) == list) return EStaffDrop::kNotMine;

    // Everything is read before EndControlDrag, because the portrait then returns to its row and
    // its position no longer tells where it was dropped.
    const int to = RowValue(EnclosingControl(target, names.teamRow));
    const int position = GetDropIndex(list, dragged);
    const int from = fromTeam ? RowValue(EnclosingControl(source, names.teamRow)) : -1;
    EndControlDrag(&window);
    CBasePlatBuilding* toBuilding = buildingOf(to);
    // Tested before the person leaves the old team, so a refused drop changes neither building.
    if (!CanAssignToTeam(toBuilding, position >= 0)) return EStaffDrop::kUnchanged;
    if (fromTeam) {
        CBasePlatBuilding* fromBuilding = buildingOf(from);
        if (!fromBuilding) return EStaffDrop::kUnchanged;
        fromBuilding->RemoveUnitById(unsigned(person));
    }
    return Join(*list, position, person, toBuilding);
}
