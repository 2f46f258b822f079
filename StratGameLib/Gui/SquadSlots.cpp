// The squads window's slots filled by drag and drop: units from the lists
// join squads and are dressed in an armour from the store, armours from
// the lists dress members, slot pictures move or swap members (or only
// their armours) within and between squads, and a slot picture dropped on
// the background takes the unit out or gives the member a default armour.
//
// Armours stay in the store: within one squad at most `count` members wear
// an armour of a template the store holds `count` of, and every squad
// counts its own wearers against the same stock.
#include <memory>

#include "StratGameLib/Gui/ControlDrag.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/Gui/SquadRows.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kSlot = "ControlSquadUnit";
constexpr const char* kUnitSlot = "SlotUnit";
constexpr const char* kArmourSlot = "SlotArmour";

// The barracks unit with its race and sub-race, or null.
const CVYXUnit* DressableUnit(int unitIndex)
{
    const CBarracks* barracks = GBarracks();
    const CVYXUnit* unit = barracks ? barracks->Get(unitIndex) : nullptr;
    return unit && unit->GetRace() && unit->GetSubRace() ? unit : nullptr;
}

// The armour of a store entry with its template index, or null.
const CItem* StoredArmour(const Store& store, int index)
{
    const CItem* item = store.GetStoreItem(index) ? store.GetItem(index) : nullptr;
    return item && item->GetTemplate() && item->IsArmour() ? item : nullptr;
}

int TemplateIndex(const CItem& item) { return item.GetTemplate()->index; }

bool Wearable(const CVYXUnit& unit, const CItem& armour)
{
    return unit.GetSubRace() && armour.armour.IsWearableBySubRace(unit.GetSubRace()->kind);
}

// Whether the squad may dress `member` in the entry's armour: the store
// holds more of it than the squad's other members wear.
bool Available(const CUnitSquad& squad, const CUnitSquadUnit& member, int count, int templateIndex)
{
    const int users = squad.CountArmour(templateIndex);
    return templateIndex == member.GetArmourId() ? count >= users : count > users;
}

// The first armour in store order that `unit` wears and the squad can
// still give `member` (any member when null: only below the count); -1.
int FirstWearableArmour(const CUnitSquad& squad, const CVYXUnit& unit, const CUnitSquadUnit* member)
{
    const Store* store = GStore();
    for (int i = 0; store && i < store->Size(); ++i) {
        const CItem* armour = StoredArmour(*store, i);
        const int count = store->GetStoreItem(i)->count;
        if (!armour || count <= 0 || !Wearable(unit, *armour)) continue;
        const int index = TemplateIndex(*armour);
        if (member ? Available(squad, *member, count, index) : squad.CountArmour(index) < count) return i;
    }
    return -1;
}

int StoreCount(int storeIndex)
{
    const Store* store = GStore();
    const StoreItem* entry = store ? store->GetStoreItem(storeIndex) : nullptr;
    return entry ? entry->count : 0;
}

CGUIControl* SlotPart(CGUIControl* slot, const char* name) { return slot ? GetControl(slot, name) : nullptr; }

int SlotIndex(const CGUIControl* slot) { return slot ? GetListRowValue(*slot) : -1; }

// A push button, not a check box or a radio button, whose click has a
// meaning of its own.
CGUIButton* PlainButton(CGUIControl* control)
{
    auto* button = dynamic_cast<CGUIButton*>(control);
    return button && !dynamic_cast<CGUICheckBox*>(button) ? button : nullptr;
}

}  // namespace

void CSquadsWnd::OnDropped(CGUICmdTarget* target)
{
    auto* dragged = dynamic_cast<CGUIControl*>(GetDraggedControl());
    if (!dragged) return;
    CGUIControl* source = dynamic_cast<CGUIControl*>(GetDragSourceParent());
    const int draggedValue = GetListRowValue(*dragged);
    const bool fromSlot = IsControlNamed(source, kUnitSlot) || IsControlNamed(source, kArmourSlot);
    auto* dropTarget = dynamic_cast<CGUIControl*>(target);
    if (IsControlNamed(dropTarget, kSlot) && IsControlNamed(source, kUnitRow)) {
        EndControlDrag(this);
        CGUIControl* unitSlot = SlotPart(dropTarget, kUnitSlot);
        if (CanPlaceUnit(draggedValue, unitSlot)) {
            PutUnitInSlot(draggedValue, unitSlot, false, SlotPart(dropTarget, kArmourSlot));
            RefreshSquadReadiness(SquadRowOfSlot(dropTarget));
        }
    } else if (IsControlNamed(dropTarget, kSlot) && IsControlNamed(source, kArmourRow)) {
        EndControlDrag(this);
        bool unitCanUse = true;
        CGUIControl* armourSlot = SlotPart(dropTarget, kArmourSlot);
        if (CanPlaceArmour(draggedValue, armourSlot, unitCanUse)) {
            PutArmourInSlot(draggedValue, armourSlot, false);
            RefreshSquadReadiness(SquadRowOfSlot(dropTarget));
        } else if (!unitCanUse) {
            armourErrorPending = true;
        }
    } else if (IsControlNamed(dropTarget, kSlot) && fromSlot) {
        CGUIControl* sourceSlot = SlotOfPart(source);
        CGUIControl* sourceRow = SquadRowOfSlot(sourceSlot);
        CGUIControl* targetRow = SquadRowOfSlot(dropTarget);
        EndControlDrag(this);
        if (!sourceRow || !targetRow) return;
        if (SlotIndex(sourceSlot) == SlotIndex(dropTarget) &&
            GetListRowValue(*sourceRow) == GetListRowValue(*targetRow))
            return;
        const bool armourOnly = IsControlNamed(source, kArmourSlot);
        if (!CanMoveSlot(sourceRow, sourceSlot, targetRow, dropTarget, armourOnly)) return;
        MoveSlot(sourceRow, sourceSlot, targetRow, dropTarget, armourOnly);
        RefreshSquadReadiness(sourceRow);
        RefreshSquadReadiness(targetRow);
    } else if (IsControlNamed(dropTarget, kSquadRow) && fromSlot) {
        EndControlDrag(this);
    } else if (CGUIButton* button = PlainButton(dropTarget)) {
        // The click that ends a pick-up over a button is the button's: the
        // picture goes back unchanged, where the window's background would
        // take a member out of his squad, and the button answers once the
        // drop has run its course.
        EndControlDrag(this);
        buttonClickedByADrop = button;
    } else if (target == this) {
        OnDroppedOnBackground(source);
    }
}

void CSquadsWnd::OnDroppedOnBackground(CGUIControl* source)
{
    if (IsControlNamed(source, kUnitRow) || IsControlNamed(source, kArmourRow)) {
        EndControlDrag(this);
    } else if (IsControlNamed(source, kUnitSlot)) {
        EndControlDrag(this);
        CGUIControl* slot = SlotOfPart(source);
        CGUIControl* armourSlot = SlotPart(slot, kArmourSlot);
        ClearArmourSlot(armourSlot, false);
        ClearUnitSlot(source, false);
        ClearArmourSlot(armourSlot, false);
        RefreshSquadReadiness(SquadRowOfSlot(slot));
    } else if (IsControlNamed(source, kArmourSlot)) {
        EndControlDrag(this);
        ClearArmourSlot(source, false);
    }
}

bool CSquadsWnd::CanPlaceUnit(int unitIndex, CGUIControl* unitSlot)
{
    const CUnitSquad* squad = SquadOfRow(SquadRowOfSlot(SlotOfPart(unitSlot)));
    const CVYXUnit* unit = DressableUnit(unitIndex);
    if (!squad || !unit || FirstWearableArmour(*squad, *unit, nullptr) < 0) return false;
    return squad->GetSquadUnitIndexByUnitId(unitIndex) == -1;
}

bool CSquadsWnd::PutUnitInSlot(int unitIndex, CGUIControl* unitSlot, bool displayOnly, CGUIControl* armourSlot)
{
    const CBarracks* barracks = GBarracks();
    const CVYXUnit* unit = barracks ? barracks->Get(unitIndex) : nullptr;
    if (!unit || !unit->GetRace()) return false;
    CGUIControl* slot = SlotOfPart(unitSlot);
    CGUIControl* row = SquadRowOfSlot(slot);
    CUnitSquad* squad = SquadOfRow(row);
    ClearUnitSlot(unitSlot, displayOnly);
    if (!unitSlot || unitSlot->GetChildCount() < 2) return false;
    const bool robot = unit->GetRace()->raceKind == kRaceRobot;
    CGUIControl* shownPicture = ChildControl(unitSlot, robot ? 1 : 0);
    CGUIControl* hiddenPicture = ChildControl(unitSlot, robot ? 0 : 1);
    if (!shownPicture) return false;
    shownPicture->Show();
    if (hiddenPicture) hiddenPicture->Hide();
    if (!displayOnly && squad) {
        squad->AddUnit(unitIndex, SlotIndex(slot));
        const CUnitSquadUnit* member = squad->GetSquadUnitByUnitId(unitIndex);
        if (armourSlot && !unit->GetSubRace()) return false;
        const int armourEntry = armourSlot && member ? FirstWearableArmour(*squad, *unit, member) : -1;
        if (armourEntry >= 0) PutArmourInSlot(armourEntry, armourSlot, false);
    }
    RefreshSquadHeader(row);
    if (!shownPicture->IsHidden() && GetListRowValue(*shownPicture) == unitIndex) return false;
    SetUnitControl(shownPicture, unitIndex);
    shownPicture->Show();
    return true;
}

int CSquadsWnd::ClearUnitSlot(CGUIControl* unitSlot, bool displayOnly)
{
    if (!unitSlot || unitSlot->GetChildCount() < 2) return -1;
    const int shown = ShownUnitIndex(unitSlot);
    CGUIControl* slot = SlotOfPart(unitSlot);
    CGUIControl* row = SquadRowOfSlot(slot);
    CUnitSquad* squad = SquadOfRow(row);
    if (!displayOnly && shown >= 0 && squad) squad->RemoveUnitBySlot(SlotIndex(slot));
    RefreshSquadHeader(row);
    for (int i = 0; i < 2; ++i) {
        CGUIControl* picture = ChildControl(unitSlot, i);
        if (!picture) continue;
        picture->Hide();
        SetListRowValue(*picture, -1);
    }
    unitSlot->SetModel(nullptr, false);
    return shown;
}

bool CSquadsWnd::CanPlaceArmour(int storeIndex, CGUIControl* armourSlot, bool& unitCanUse)
{
    unitCanUse = true;
    CGUIControl* slot = SlotOfPart(armourSlot);
    const CUnitSquad* squad = SquadOfRow(SquadRowOfSlot(slot));
    const CUnitSquadUnit* member = MemberOfSlot(slot);
    const CVYXUnit* unit = member ? DressableUnit(member->GetUnitId()) : nullptr;
    const Store* store = GStore();
    const CItem* armour = store ? StoredArmour(*store, storeIndex) : nullptr;
    if (!squad || !unit || !armour) return false;
    const int armourTemplate = TemplateIndex(*armour);
    unitCanUse = member->CanUseItem(armourTemplate);
    return Wearable(*unit, *armour) && squad->CountArmour(armourTemplate) < StoreCount(storeIndex) && unitCanUse;
}

bool CSquadsWnd::PutArmourInSlot(int storeIndex, CGUIControl* armourSlot, bool displayOnly)
{
    ClearArmourSlot(armourSlot, displayOnly);
    CGUIControl* picture = ChildControl(armourSlot, 0);
    CGUIControl* slot = SlotOfPart(armourSlot);
    CGUIControl* row = SquadRowOfSlot(slot);
    if (!displayOnly) {
        CUnitSquadUnit* member = SquadOfRow(row) ? MemberOfSlot(slot) : nullptr;
        const Store* store = GStore();
        const CItem* item = store && store->GetStoreItem(storeIndex) ? store->GetItem(storeIndex) : nullptr;
        if (!member || !item || !item->GetTemplate()) return false;
        member->SetArmourId(TemplateIndex(*item));
    }
    RefreshSquadHeader(row);
    if (!picture || (!picture->IsHidden() && GetListRowValue(*picture) == storeIndex)) return false;
    SetArmourControl(picture, storeIndex, false);
    picture->Show();
    return true;
}

int CSquadsWnd::ClearArmourSlot(CGUIControl* armourSlot, bool displayOnly)
{
    CGUIControl* picture = ChildControl(armourSlot, 0);
    CGUIControl* slot = SlotOfPart(armourSlot);
    CGUIControl* row = SquadRowOfSlot(slot);
    CUnitSquad* squad = SquadOfRow(row);
    if (!picture || !squad) return -1;
    CUnitSquadUnit* member = displayOnly ? nullptr : MemberOfSlot(slot);
    if (member) {
        const CVYXUnit* unit = DressableUnit(member->GetUnitId());
        if (!unit) return 0;
        const Store* store = GStore();
        const int fallbackEntry = FirstWearableArmour(*squad, *unit, member);
        if (fallbackEntry >= 0) member->SetArmourId(TemplateIndex(*store->GetItem(fallbackEntry)));
        const int shownEntry = GetListRowValue(*picture);
        PutArmourInSlot(store ? store->FindByTemplateIndex(member->GetArmourId()) : -1, armourSlot, true);
        RefreshSquadHeader(row);
        return shownEntry;
    }
    RefreshSquadHeader(row);
    if (picture->IsHidden()) return -1;
    picture->Hide();
    return GetListRowValue(*picture);
}

bool CSquadsWnd::CanMoveSlot(CGUIControl* srcRow, CGUIControl* srcSlot, CGUIControl* dstRow, CGUIControl* dstSlot,
                             bool armourOnly)
{
    const CGUIControl* sourceUnitSlot = SlotPart(srcSlot, kUnitSlot);
    const CGUIControl* targetUnitSlot = SlotPart(dstSlot, kUnitSlot);
    if (!sourceUnitSlot || !targetUnitSlot || sourceUnitSlot->GetChildCount() < 2 ||
        targetUnitSlot->GetChildCount() < 2)
        return false;
    const CUnitSquad* from = SquadOfRow(srcRow);
    const CUnitSquad* to = SquadOfRow(dstRow);
    if (!from || !to) return false;
    const int movedUnitIndex = ShownUnitIndex(sourceUnitSlot);
    const int displacedUnitIndex = ShownUnitIndex(targetUnitSlot);
    const CUnitSquadUnit* moved = movedUnitIndex >= 0 ? from->GetSquadUnitByUnitId(movedUnitIndex) : nullptr;
    const CUnitSquadUnit* displaced = displacedUnitIndex >= 0 ? to->GetSquadUnitByUnitId(displacedUnitIndex) : nullptr;
    const Store* store = GStore();
    if (from != to) {
        // Each armour must fit under the other squad's stock once its wearer has moved.
        const int movedArmour = moved ? moved->GetArmourId() : -1;
        const int movedArmourEntry = movedArmour >= 0 && store ? store->FindByTemplateIndex(movedArmour) : -1;
        if (movedArmourEntry < 0) return false;
        int sameArmour = 0;
        if (displaced) {
            const int displacedArmour = displaced->GetArmourId();
            const int displacedArmourEntry =
                displacedArmour >= 0 && store ? store->FindByTemplateIndex(displacedArmour) : -1;
            if (displacedArmourEntry < 0) return false;
            sameArmour = movedArmour == displacedArmour ? 1 : 0;
            if (from->CountArmour(displacedArmour) - sameArmour >= StoreCount(displacedArmourEntry)) return false;
        }
        if (to->CountArmour(movedArmour) - sameArmour >= StoreCount(movedArmourEntry)) return false;
    }
    if (!armourOnly)
        return from == to || ((displacedUnitIndex < 0 || !from->HasUnitWithUnitId(displacedUnitIndex)) &&
                              (movedUnitIndex < 0 || !to->HasUnitWithUnitId(movedUnitIndex)));
    return moved && displaced && moved->CanUseItem(displaced->GetArmourId()) &&
           displaced->CanUseItem(moved->GetArmourId());
}

// A member's equipment follows the member (or, for an armour swap, the
// armour): the inventories are copied before the slots are cleared and
// given to whoever holds the slot afterwards. A copy is only given to a
// member wearing the armour it was made for; a member dressed otherwise
// keeps the empty inventory of its own armour. Two armours swap directly:
// going through the members' default armours would leave both in the
// fallback armour whenever the squad wears its whole stock of one of them,
// and CanMoveSlot has checked the stock of the squads and the units' use.
bool CSquadsWnd::MoveSlot(CGUIControl* srcRow, CGUIControl* srcSlot, CGUIControl* dstRow, CGUIControl* dstSlot,
                          bool armourOnly)
{
    if (!srcRow || !srcSlot || !dstRow || !dstSlot) return false;
    CGUIControl* sourceUnitSlot = SlotPart(srcSlot, kUnitSlot);
    CGUIControl* sourceArmourSlot = SlotPart(srcSlot, kArmourSlot);
    CGUIControl* targetUnitSlot = SlotPart(dstSlot, kUnitSlot);
    CGUIControl* targetArmourSlot = SlotPart(dstSlot, kArmourSlot);
    const CUnitSquad* from = SquadOfRow(srcRow);
    const CUnitSquad* to = SquadOfRow(dstRow);
    if (!from || !to) return false;
    const auto copyOf = [](const CUnitSquadUnit* member) {
        const Inventory* inventory = member ? member->GetInventory() : nullptr;
        return inventory ? std::make_unique<Inventory>(*inventory) : std::unique_ptr<Inventory>();
    };
    std::unique_ptr<Inventory> sourceInventory = copyOf(from->GetSquadUnitBySlot(SlotIndex(srcSlot)));
    std::unique_ptr<Inventory> targetInventory = copyOf(to->GetSquadUnitBySlot(SlotIndex(dstSlot)));
    if (armourOnly) {
        CUnitSquadUnit* moved = from->GetSquadUnitBySlot(SlotIndex(srcSlot));
        CUnitSquadUnit* displaced = to->GetSquadUnitBySlot(SlotIndex(dstSlot));
        const Store* store = GStore();
        if (!moved || !displaced || !store) return false;
        const int movedArmour = moved->GetArmourId();
        const int displacedArmour = displaced->GetArmourId();
        moved->SetArmourId(displacedArmour);
        displaced->SetArmourId(movedArmour);
        PutArmourInSlot(store->FindByTemplateIndex(displacedArmour), sourceArmourSlot, true);
        PutArmourInSlot(store->FindByTemplateIndex(movedArmour), targetArmourSlot, true);
    } else {
        const int sourceUnitIndex = ClearUnitSlot(sourceUnitSlot, false);
        const int sourceArmourEntry = ClearArmourSlot(sourceArmourSlot, false);
        const int targetUnitIndex = ClearUnitSlot(targetUnitSlot, false);
        const int targetArmourEntry = ClearArmourSlot(targetArmourSlot, false);
        if (sourceUnitIndex >= 0) PutUnitInSlot(sourceUnitIndex, targetUnitSlot, false, nullptr);
        if (sourceArmourEntry >= 0) PutArmourInSlot(sourceArmourEntry, targetArmourSlot, false);
        if (targetUnitIndex >= 0) PutUnitInSlot(targetUnitIndex, sourceUnitSlot, false, nullptr);
        if (targetArmourEntry >= 0) PutArmourInSlot(targetArmourEntry, sourceArmourSlot, false);
    }
    const auto give = [](CUnitSquadUnit* member, std::unique_ptr<Inventory>& copy) {
        const SubItemTemplate* armour = copy ? copy->GetArmourTemplate() : nullptr;
        if (member && armour && armour->index == member->GetArmourId()) member->SetInventory(copy.release());
    };
    give(to->GetSquadUnitBySlot(SlotIndex(dstSlot)), sourceInventory);
    give(from->GetSquadUnitBySlot(SlotIndex(srcSlot)), targetInventory);
    RefreshSquadHeader(srcRow);
    RefreshSquadHeader(dstRow);
    return true;
}
