// The squads window's lists of what may go into squad slots: the soldiers
// by race (humans, aliens, drones) and the armours in store by who wears
// them (suits, alien armours, robot deckings), with the information panels
// on a clicked unit or armour.
#include <algorithm>
#include <vector>

#include "StratGameLib/Gui/PersonRow.h"
#include "StratGameLib/Gui/SquadRows.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/PeopleTexts.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Free functions, so that FillSoldiers, FillAliens and FillDrones can pass their addresses to
// FillUnitList as its test.
bool IsHumanUnit(const CVYXUnit& unit) { return unit.IsHuman(); }
bool IsAlienUnit(const CVYXUnit& unit) { return unit.IsAlien(); }
bool IsRobotUnit(const CVYXUnit& unit) { return unit.IsRobot(); }

bool IsHumanArmour(const SubItemTemplate& armour) { return CItem::IsWearableByRace(kRaceHuman, &armour); }
bool IsRobotArmour(const SubItemTemplate& armour) { return CItem::IsRobotArmour(&armour); }
// An alien armour is listed only while somebody of the barracks could wear it.
// The design calls this IsAlienArmour.
bool IsWornAlienArmour(const SubItemTemplate& armour)
{
    const CStratBarracks* people = GStratBarracks();
    const bool alien =
        CItem::IsWearableByRace(kRaceVeskaran, &armour) || CItem::IsWearableByRace(kRaceVorekan, &armour);
    return alien && people && people->CanAnyoneWearArmour(armour.name.CStr());
}

// The template of a store entry that may be listed as an armour: a stored,
// counted, visible armour; null otherwise.
const SubItemTemplate* ListedArmour(const Store& store, int index)
{
    // The entry must exist, not be waste and have a count above 0 before its item is looked up, so
    // an armour whose count falls to 0 drops out at the next fill. A non-null answer also
    // guarantees that the entry's item and template exist, which Priority relies on.
    const StoreItem* entry = store.GetStoreItem(index);
    const CItem* item = entry && !entry->isWaste && entry->count > 0 ? store.GetItem(index) : nullptr;
    const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
    return itemTemplate && itemTemplate->isvisible && item->IsArmour() ? itemTemplate : nullptr;
}

// The design orders the deckings by this as CompareDeckingPriority.
int Priority(const Store& store, int index) { return store.GetItem(index)->GetTemplate()->ifacepriority; }

// An empty list is hidden altogether, so a race or armour kind with no entries leaves no blank
// list box behind.
void ShowIfAny(CGUIListBox* list)
{
    list->UpdateLayout(false, false);
    if (list->GetItemCount() > 0)
        list->Show();
    else
        list->Hide();
}

// Goes from a barracks index to the person record that owns the unit. The two collections are
// indexed separately, so a unit index must not be used directly as an index into the people.
const CStratUnit* PersonOfUnit(int unitIndex)
{
    const CStratBarracks* people = GStratBarracks();
    return people ? people->Get(people->FindByVyxUnitId(unitIndex)) : nullptr;
}

}  // namespace

void CSquadsWnd::FillSoldiers() { FillUnitList(listSoldiers, &IsHumanUnit); }

void CSquadsWnd::FillAliens() { FillUnitList(listAliens, &IsAlienUnit); }

void CSquadsWnd::FillDrones() { FillUnitList(listDrones, &IsRobotUnit); }

void CSquadsWnd::FillSuits() { FillArmourList(listSuits, &IsHumanArmour, false); }

void CSquadsWnd::FillArmours() { FillArmourList(listArmours, &IsWornAlienArmour, false); }

void CSquadsWnd::FillDeckings() { FillArmourList(listDeckings, &IsRobotArmour, true); }

void CSquadsWnd::FillUnitList(CGUIListBox* list, UnitTest test)
{
    if (!list) return;
    list->Clear();
    const CBarracks* barracks = GBarracks();
    for (int i = 0; barracks && i < barracks->Size(); ++i) {
        const CVYXUnit* unit = barracks->Get(i);
        // SetUnitControl fills nothing for a unit without a person, so such a unit is skipped
        // before its row is added; otherwise a blank row would appear.
        if (!unit || !PersonOfUnit(i) || !test(*unit) || !unit->IsSoldier()) continue;
        // The barracks index becomes the user value of the "ControlUnit" child, not of the row.
        // OnDropped reads this value from the dragged control and recognises the list by the name
        // of the row around it.
        if (CGUIControl* row = list->AddItem(kUnitRow, false)) SetUnitControl(GetControl(row, "ControlUnit"), i);
    }
    ShowIfAny(list);
}

// Deckings come by their priority for the interface, highest first; the
// other armours in store order.
void CSquadsWnd::FillArmourList(CGUIListBox* list, ArmourTest test, bool byPriority)
{
    if (!list) return;
    list->Clear();
    const Store* store = GStore();
    // Holds store indices rather than items, because the index is what the rows, the drop handling
    // and the information panel work with. Sorting reorders only this vector and leaves the store
    // untouched.
    std::vector<int> entries;
    for (int i = 0; store && i < store->Size(); ++i) {
        const SubItemTemplate* armour = ListedArmour(*store, i);
        if (armour && test(*armour)) entries.push_back(i);
    }
    // Priorities 1, 5 and 3 come out as 5, 3, 1. The comparison must stay strict, since std::sort
    // requires that equal elements do not order before each other; entries of equal priority may
    // come out in any order.
    if (byPriority)
        std::sort(entries.begin(), entries.end(),
                  [store](int a, int b) { return Priority(*store, a) > Priority(*store, b); });
    for (const int index : entries) {
        CGUIControl* row = list->AddItem(kArmourRow, false);
        if (!row) continue;
        // Both the row and its "ControlArmour" child carry the store index; SetArmourControl sets
        // the child's.
        SetListRowValue(*row, index);
        SetArmourControl(GetControl(row, "ControlArmour"), index, true);
    }
    ShowIfAny(list);
}

// Shared by the unit lists and the squad slots, where PutUnitInSlot calls it for the picture it
// shows. When the unit or its person is missing, the control keeps its previous contents and user
// value.
void CSquadsWnd::SetUnitControl(CGUIControl* control, int unitIndex)
{
    const CBarracks* barracks = GBarracks();
    const CStratUnit* person = barracks && barracks->Get(unitIndex) ? PersonOfUnit(unitIndex) : nullptr;
    if (!control || !person) return;
    FillPersonRow(person, control, true, nullptr);
    SetListRowValue(*control, unitIndex);
}

// Also used for both lists and slots: list rows show the stock count, while PutArmourInSlot passes
// false for a worn armour.
void CSquadsWnd::SetArmourControl(CGUIControl* control, int storeIndex, bool showCount)
{
    if (!control) return;
    control->SetDragEnabled(true);
    // The index is stored before the entry is looked up, so the control carries it even when the
    // store has no such entry. PutArmourInSlot and ClearArmourSlot later read it back to tell
    // which entry the picture shows.
    SetListRowValue(*control, storeIndex);
    const Store* store = GStore();
    const StoreItem* entry = store ? store->GetStoreItem(storeIndex) : nullptr;
    const CItem* item = entry ? store->GetItem(storeIndex) : nullptr;
    const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
    const Armour* armour = itemTemplate ? itemTemplate->armour.get() : nullptr;
    if (!armour) return;
    control->SetModel0(itemTemplate->g_ifacemodelid.CStr());
    if (CGUIControl* resistance = GetControl(control, "ControlArmourResistance")) {
        SetControlNumber(resistance, armour->maxhostility);
        resistance->Show();
    }
    if (CGUIControl* number = GetControl(control, "ControlArmourNumber")) {
        // The count is written even when it stays hidden, and the control is explicitly shown or
        // hidden each time, so the result does not depend on its earlier state.
        SetControlNumber(number, entry->count);
        if (showCount)
            number->Show();
        else
            number->Hide();
    }
}

void CSquadsWnd::ShowArmourInfo(int storeIndex)
{
    if (!infoPanel) return;
    // A negative index closes this panel and leaves the unit panel as it is; any other index hides
    // the unit panel, so opening one replaces the other.
    if (storeIndex < 0) {
        infoPanel->Hide();
        return;
    }
    infoPanel->Show();
    if (peopleInfo) peopleInfo->Hide();
    const Store* store = GStore();
    const StoreItem* entry = store ? store->GetStoreItem(storeIndex) : nullptr;
    const CItem* item = entry ? store->GetItem(storeIndex) : nullptr;
    const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
    if (!itemTemplate) return;
    if (CGUIControl* label = GetControl(infoPanel, "LabelInfo")) label->SetCaption(itemTemplate->GetName(), false);
    SetSingleRowText(listInfo, "ItemInfo", itemTemplate->descriptionText);
    SetSingleRowText(listStats, "ItemStats", itemTemplate->GetStatsText());
}

// Counterpart of ShowArmourInfo for units, with the same rule for a negative index and for hiding
// the other panel.
void CSquadsWnd::ShowUnitInfo(int unitIndex)
{
    if (!peopleInfo) return;
    if (unitIndex < 0) {
        peopleInfo->Hide();
        return;
    }
    peopleInfo->Show();
    if (infoPanel) infoPanel->Hide();
    const CStratUnit* person = PersonOfUnit(unitIndex);
    const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
    // A character template is only found through a person and its unit, so past this check both
    // can be dereferenced without further tests.
    if (!character) return;
    if (peoplePic) peoplePic->SetModel0(character->GetBigHeadImageId().CStr());
    if (labelPeopleName) labelPeopleName->SetCaption(unit->GetName(), false);
    tvk::CMLString info;
    GetInfoText(*person, info);
    SetSingleRowText(listPeopleInfo, "ItemPeopleInfo", info);
}

// The clicked control's user value is taken as a store index, so the sender must be one that
// SetArmourControl or FillArmourList has numbered. A sender that is not a CGUIControl is ignored.
void CSquadsWnd::OnArmourClicked(CGUICmdTarget* sender)
{
    if (const auto* control = dynamic_cast<const CGUIControl*>(sender)) ShowArmourInfo(GetListRowValue(*control));
}

// Here the user value is a barracks index, as set by SetUnitControl; connecting an armour control
// to this handler would look up an unrelated unit.
void CSquadsWnd::OnUnitClicked(CGUICmdTarget* sender)
{
    if (const auto* control = dynamic_cast<const CGUIControl*>(sender)) ShowUnitInfo(GetListRowValue(*control));
}
