/*
 * Climbs from a slot or picture to its squad row and turns the user values on the way into squads,
 * members and unit indices. Nulls pass through every step, so callers can chain the lookups and
 * test only the last result.
 */
#include "StratGameLib/Gui/SquadRows.h"

#include "VyxLib/squads/Barracks.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/window/GUIControl.h"

CGUIControl* ParentControl(const CGUIHierarchyObject* control)
{
    return control ? dynamic_cast<CGUIControl*>(control->GetParent()) : nullptr;
}

CGUIControl* SquadRowOfSlot(const CGUIControl* slotContainer) { return ParentControl(ParentControl(slotContainer)); }

CUnitSquad* SquadOfRow(const CGUIControl* row)
{
    const CUnitSquadMng* squads = GSquads();
    return row && squads ? squads->GetUnitSquad(GetListRowValue(*row)) : nullptr;
}

CGUIControl* SlotOfPart(const CGUIControl* part) { return ParentControl(part); }

CUnitSquadUnit* MemberOfSlot(const CGUIControl* slotContainer)
{
    const CUnitSquad* squad = SquadOfRow(SquadRowOfSlot(slotContainer));
    return squad && slotContainer ? squad->GetSquadUnitBySlot(GetListRowValue(*slotContainer)) : nullptr;
}

int ShownUnitIndex(const CGUIControl* unitSlot)
{
    if (!unitSlot || unitSlot->GetChildCount() < 2) return -1;
    const auto* human = dynamic_cast<const CGUIControl*>(unitSlot->GetChild(0));
    const auto* robot = dynamic_cast<const CGUIControl*>(unitSlot->GetChild(1));
    if (human && !human->IsHidden()) return GetListRowValue(*human);
    // Child 1's value is returned even while it is hidden. ClearUnitSlot writes -1 into both
    // pictures, so a slot it has emptied still answers -1 here.
    return robot ? GetListRowValue(*robot) : -1;
}
