#pragma once
// How the squads window finds its way through a squad row: a unit or
// armour picture lies in "SlotUnit" or "SlotArmour", which lie in a slot
// container ("ControlSquadUnit", slot index as user value), which lies in
// "ContainerSquadUnits", which lies in the squad row ("ItemSquad", squad
// index as user value). Every step answers null (or -1) for a missing
// part. Main thread only.
#include "StratGameLib/Gui/RowLookup.h"

// The row templates of the squads window's lists.
constexpr const char* kSquadRow = "ItemSquad";
constexpr const char* kUnitRow = "ItemUnit";
constexpr const char* kArmourRow = "ItemArmour";

class CGUIControl;
class CGUIHierarchyObject;
class CUnitSquad;
class CUnitSquadUnit;

// The control's parent when it is a control.
CGUIControl* ParentControl(const CGUIHierarchyObject* control);
// The squad row of a slot container.
CGUIControl* SquadRowOfSlot(const CGUIControl* slotContainer);
// The squad of a squad row's user value.
CUnitSquad* SquadOfRow(const CGUIControl* row);
// The slot container of a "SlotUnit" or "SlotArmour".
CGUIControl* SlotOfPart(const CGUIControl* part);
// The member in the slot container's slot of its row's squad.
CUnitSquadUnit* MemberOfSlot(const CGUIControl* slotContainer);
// The unit index a "SlotUnit" shows: child 0's when visible, else child 1's
// (-1 when both are hidden or the slot has fewer than two children).
int ShownUnitIndex(const CGUIControl* unitSlot);
