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

}  // namespace

void CSquadsWnd::OnDropped(CGUICmdTarget* target)
{
    auto* dragged = dynamic_cast<CGUIControl*>(GetDraggedControl());
    if (!dragged) return;
    CGUIControl* source = dynamic_cast<CGUIControl*>(GetDragSourceParent());
    const int value = GetListRowValue(*dragged);
    const bool fromSlot = IsControlNamed(source, kUnitSlot) || IsControlNamed(source, kArmourSlot);
    auto* on = dynamic_cast<CGUIControl*>(target);
    if (IsControlNamed(on, kSlot) && IsControlNamed(source, kUnitRow)) {
        EndControlDrag(this);
        CGUIControl* unitSlot = SlotPart(on, kUnitSlot);
        if (CanPlaceUnit(value, unitSlot)) {
            PutUnitInSlot(value, unitSlot, false, SlotPart(on, kArmourSlot));
            RefreshSquadReadiness(SquadRowOfSlot(on));
        }
    } else if (IsControlNamed(on, kSlot) && IsControlNamed(source, kArmourRow)) {
        EndControlDrag(this);
        bool unitCanUse = true;
        CGUIControl* armourSlot = SlotPart(on, kArmourSlot);
        if (CanPlaceArmour(value, armourSlot, unitCanUse)) {
            PutArmourInSlot(value, armourSlot, false);
            RefreshSquadReadiness(SquadRowOfSlot(on));
        } else if (!unitCanUse) {
            armourErrorPending = true;
        }
    } else if (IsControlNamed(on, kSlot) && fromSlot) {
        CGUIControl* srcSlot = SlotOfPart(source);
        CGUIControl* srcRow = SquadRowOfSlot(srcSlot);
        CGUIControl* dstRow = SquadRowOfSlot(on);
        EndControlDrag(this);
        if (!srcRow || !dstRow) return;
        if (SlotIndex(srcSlot) == SlotIndex(on) && GetListRowValue(*srcRow) == GetListRowValue(*dstRow)) return;
        const bool armourOnly = IsControlNamed(source, kArmourSlot);
        if (!CanMoveSlot(srcRow, srcSlot, dstRow, on, armourOnly)) return;
        MoveSlot(srcRow, srcSlot, dstRow, on, armourOnly);
        RefreshSquadReadiness(srcRow);
        RefreshSquadReadiness(dstRow);
    } else if (IsControlNamed(on, kSquadRow) && fromSlot) {
        EndControlDrag(this);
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
    CGUIControl* pic = ChildControl(unitSlot, robot ? 1 : 0);
    CGUIControl* other = ChildControl(unitSlot, robot ? 0 : 1);
    if (!pic) return false;
    pic->Show();
    if (other) other->Hide();
    if (!displayOnly && squad) {
        squad->AddUnit(unitIndex, SlotIndex(slot));
        const CUnitSquadUnit* member = squad->GetSquadUnitByUnitId(unitIndex);
        if (armourSlot && !unit->GetSubRace()) return false;
        const int armour = armourSlot && member ? FirstWearableArmour(*squad, *unit, member) : -1;
        if (armour >= 0) PutArmourInSlot(armour, armourSlot, false);
    }
    RefreshSquadHeader(row);
    if (!pic->IsHidden() && GetListRowValue(*pic) == unitIndex) return false;
    SetUnitControl(pic, unitIndex);
    pic->Show();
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
        CGUIControl* pic = ChildControl(unitSlot, i);
        if (!pic) continue;
        pic->Hide();
        SetListRowValue(*pic, -1);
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
    const int index = TemplateIndex(*armour);
    unitCanUse = member->CanUseItem(index);
    return Wearable(*unit, *armour) && squad->CountArmour(index) < StoreCount(storeIndex) && unitCanUse;
}

bool CSquadsWnd::PutArmourInSlot(int storeIndex, CGUIControl* armourSlot, bool displayOnly)
{
    ClearArmourSlot(armourSlot, displayOnly);
    CGUIControl* pic = ChildControl(armourSlot, 0);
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
    if (!pic || (!pic->IsHidden() && GetListRowValue(*pic) == storeIndex)) return false;
    SetArmourControl(pic, storeIndex, false);
    pic->Show();
    return true;
}

int CSquadsWnd::ClearArmourSlot(CGUIControl* armourSlot, bool displayOnly)
{
    CGUIControl* pic = ChildControl(armourSlot, 0);
    CGUIControl* slot = SlotOfPart(armourSlot);
    CGUIControl* row = SquadRowOfSlot(slot);
    CUnitSquad* squad = SquadOfRow(row);
    if (!pic || !squad) return -1;
    CUnitSquadUnit* member = displayOnly ? nullptr : MemberOfSlot(slot);
    if (member) {
        const CVYXUnit* unit = DressableUnit(member->GetUnitId());
        if (!unit) return 0;
        const Store* store = GStore();
        const int fallback = FirstWearableArmour(*squad, *unit, member);
        if (fallback >= 0) member->SetArmourId(TemplateIndex(*store->GetItem(fallback)));
        const int old = GetListRowValue(*pic);
        PutArmourInSlot(store ? store->FindByTemplateIndex(member->GetArmourId()) : -1, armourSlot, true);
        RefreshSquadHeader(row);
        return old;
    }
    RefreshSquadHeader(row);
    if (pic->IsHidden()) return -1;
    pic->Hide();
    return GetListRowValue(*pic);
}

bool CSquadsWnd::CanMoveSlot(CGUIControl* srcRow, CGUIControl* srcSlot, CGUIControl* dstRow, CGUIControl* dstSlot,
                             bool armourOnly)
{
    const CGUIControl* srcUnits = SlotPart(srcSlot, kUnitSlot);
    const CGUIControl* dstUnits = SlotPart(dstSlot, kUnitSlot);
    if (!srcUnits || !dstUnits || srcUnits->GetChildCount() < 2 || dstUnits->GetChildCount() < 2) return false;
    const CUnitSquad* from = SquadOfRow(srcRow);
    const CUnitSquad* to = SquadOfRow(dstRow);
    if (!from || !to) return false;
    const int c = ShownUnitIndex(srcUnits), d = ShownUnitIndex(dstUnits);
    const CUnitSquadUnit* moved = c >= 0 ? from->GetSquadUnitByUnitId(c) : nullptr;
    const CUnitSquadUnit* displaced = d >= 0 ? to->GetSquadUnitByUnitId(d) : nullptr;
    const Store* store = GStore();
    if (from != to) {
        // Each armour must fit under the other squad's stock once its wearer has moved.
        const int g = moved ? moved->GetArmourId() : -1;
        const int gEntry = g >= 0 && store ? store->FindByTemplateIndex(g) : -1;
        if (gEntry < 0) return false;
        int same = 0;
        if (displaced) {
            const int m = displaced->GetArmourId();
            const int mEntry = m >= 0 && store ? store->FindByTemplateIndex(m) : -1;
            if (mEntry < 0) return false;
            same = g == m ? 1 : 0;
            if (from->CountArmour(m) - same >= StoreCount(mEntry)) return false;
        }
        if (to->CountArmour(g) - same >= StoreCount(gEntry)) return false;
    }
    if (!armourOnly)
        return from == to || ((d < 0 || !from->HasUnitWithUnitId(d)) && (c < 0 || !to->HasUnitWithUnitId(c)));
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
    CGUIControl* uS = SlotPart(srcSlot, kUnitSlot);
    CGUIControl* aS = SlotPart(srcSlot, kArmourSlot);
    CGUIControl* uD = SlotPart(dstSlot, kUnitSlot);
    CGUIControl* aD = SlotPart(dstSlot, kArmourSlot);
    const CUnitSquad* from = SquadOfRow(srcRow);
    const CUnitSquad* to = SquadOfRow(dstRow);
    if (!from || !to) return false;
    const auto copyOf = [](const CUnitSquadUnit* member) {
        const Inventory* inventory = member ? member->GetInventory() : nullptr;
        return inventory ? std::make_unique<Inventory>(*inventory) : std::unique_ptr<Inventory>();
    };
    std::unique_ptr<Inventory> copyE = copyOf(from->GetSquadUnitBySlot(SlotIndex(srcSlot)));
    std::unique_ptr<Inventory> copyF = copyOf(to->GetSquadUnitBySlot(SlotIndex(dstSlot)));
    if (armourOnly) {
        CUnitSquadUnit* moved = from->GetSquadUnitBySlot(SlotIndex(srcSlot));
        CUnitSquadUnit* displaced = to->GetSquadUnitBySlot(SlotIndex(dstSlot));
        const Store* store = GStore();
        if (!moved || !displaced || !store) return false;
        const int g = moved->GetArmourId(), m = displaced->GetArmourId();
        moved->SetArmourId(m);
        displaced->SetArmourId(g);
        PutArmourInSlot(store->FindByTemplateIndex(m), aS, true);
        PutArmourInSlot(store->FindByTemplateIndex(g), aD, true);
    } else {
        const int v = ClearUnitSlot(uS, false);
        const int w = ClearArmourSlot(aS, false);
        const int x = ClearUnitSlot(uD, false);
        const int y = ClearArmourSlot(aD, false);
        if (v >= 0) PutUnitInSlot(v, uD, false, nullptr);
        if (w >= 0) PutArmourInSlot(w, aD, false);
        if (x >= 0) PutUnitInSlot(x, uS, false, nullptr);
        if (y >= 0) PutArmourInSlot(y, aS, false);
    }
    const auto give = [](CUnitSquadUnit* member, std::unique_ptr<Inventory>& copy) {
        const SubItemTemplate* armour = copy ? copy->GetArmourTemplate() : nullptr;
        if (member && armour && armour->index == member->GetArmourId()) member->SetInventory(copy.release());
    };
    give(to->GetSquadUnitBySlot(SlotIndex(dstSlot)), copyE);
    give(from->GetSquadUnitBySlot(SlotIndex(srcSlot)), copyF);
    RefreshSquadHeader(srcRow);
    RefreshSquadHeader(dstRow);
    return true;
}
