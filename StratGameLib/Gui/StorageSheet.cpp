// The storage window's storage sheet: the category lists of the store, the
// two sort radio groups that choose one of them, the items, add-ons and
// waste lists, waste moves, the soldier list and the marking of rows by
// the chosen item and soldier, and the item information panel.
#include <algorithm>
#include <cstring>

#include "StratGameLib/Gui/CategoryEntryList.h"
#include "StratGameLib/Gui/EquipmentWnd.h"
#include "StratGameLib/Gui/PersonRow.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/Gui/StorageParts.h"
#include "StratGameLib/Gui/StorageWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/people/StratUnit.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/database/DatabaseRandom.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTables.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlCaption.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Entries whose template has this name are left out of the item list and of the numbers shown
// beside it.
constexpr const char* kRobotBody = "RobotBody";
// In a hundred selections of an item about this many remind of the handling.
constexpr uint32_t kManipulationChance = 20;
// The soldier races listed: humans and the two alien kinds that fight.
constexpr int kFirstSoldierRace = 1, kLastSoldierRace = 3;

// Null both when the table is missing and when it has no such id.
const SubEquipifacecategory* Category(int id)
{
    const CEquipIfaceCategoryList* categories = GetEquipIfaceCategoryList();
    return categories ? categories->FindById(id) : nullptr;
}

bool IsEmptySheetCategory(const CStorageWnd::SCategoryLists& lists)
{
    // Add-ons alone are enough to keep a sub-category selectable.
    return lists.items.empty() && lists.addons.empty();
}

// The radio item of a category, enabled while the category holds entries.
// A disabled item keeps its category's name, greyed: an empty box beside
// the others reads as a fault, the name tells the player what is missing.
// An empty category the table does not hold has no name and gets no item.
void SetRadioItem(CGUICheckBox* item, bool enabled, const tvk::CMLString& caption)
{
    if (!item) return;
    if (!enabled && caption.GetWide().GetLength() == 0) {
        item->Hide();
        return;
    }
    item->Show();
    if (enabled)
        item->Enable();
    else
        item->Disable(false);
    item->SetCaption(caption, false);
}

// The root of the hierarchy is its own parent.
bool Holds(const CGUIWnd* list, const CGUIHierarchyObject* node)
{
    // The walk starts at the node itself, so a list also counts as holding itself.
    for (const CGUIHierarchyObject* above = node; node; node = above) {
        if (node == list) return true;
        above = node->GetParent();
        // Ends the walk at the root; its parent is never null, so the loop condition alone would
        // not stop it.
        if (above == node) return false;
    }
    return false;
}

// Returns -1 without a selected row, the value that MarkForItem and selectedSoldier both take as
// nothing chosen.
int SelectedRowValue(CGUICmdTarget* sender)
{
    const CGUIControl* row = SelectedListRow(sender);
    return row ? GetListRowValue(*row) : -1;
}

}  // namespace

// Each entry counts as one kind, while pieces grow only by what the store holds. A stored entry
// with 5 pieces that cannot be manufactured and a manufacturable one without an item give 5
// pieces, 2 kinds and 1 manufacturable. The count is read from the store through the entry's
// index, so entries must be built from the store's present state.
void CStorageWnd::SCounts::Add(const CategoryEntry& entry)
{
    const Store* store = GStore();
    const StoreItem* stored = store && entry.item ? store->GetStoreItem(entry.storeIndex) : nullptr;
    if (stored) pieces += stored->count;
    ++kinds;
    if (entry.manufacturable) ++manufacturable;
}

// An unknown id gives an empty text, by which SetRadioItem recognises a category to hide rather
// than grey out.
tvk::CMLString CStorageWnd::GetCategoryName(int id)
{
    const SubEquipifacecategory* category = Category(id);
    return category ? category->nameText : tvk::CMLString();
}

// Groups the store once and then fills the lists of each sub-category from the result.
// UpdateSortButtons and FillItemLists read only these lists, so after a change of the store this
// has to run before them.
void CStorageWnd::RebuildCategoryLists()
{
    CategoryEntryGroups groups(clNoWaste | clManufacturable, true);
    for (int main = 0; main < kMainCategories; ++main)
        for (int sub = 0; sub < kSubCategories; ++sub) {
            SCategoryLists& lists = categoryLists[size_t(main)][size_t(sub)];
            lists.items = groups.Of(CategoryItemsId(kCategoryCodes[main][sub]));
            lists.addons = groups.Of(CategoryAddonsId(kCategoryCodes[main][sub]));
        }
}

// With every sub-category of the main category empty none is chosen: the
// captions are cleared and the action buttons hidden.
void CStorageWnd::UpdateSortButtons()
{
    // A nested call returns at once: checking a radio item further down could otherwise lead back
    // here through OnSortChanged.
    if (sortUpdateBusy || !radioFirstSort || !radioSecondSort) return;
    sortUpdateBusy = true;
    // With nothing checked the index is negative, and the clamp turns it into the first main
    // category.
    const int first = std::clamp(radioFirstSort->GetCheckedIndex(), 0, kMainCategories - 1);
    const int second = radioSecondSort->GetCheckedIndex();
    for (int main = 0; main < kMainCategories; ++main) {
        bool any = false;
        for (int sub = 0; sub < kSubCategories; ++sub)
            any |= !IsEmptySheetCategory(categoryLists[size_t(main)][size_t(sub)]);
        // Main category ids start at 1, the array index at 0.
        SetRadioItem(radioFirstSort->GetItem(main), any, GetCategoryName(main + 1));
    }
    int chosen = -1;
    for (int sub = 0; sub < kSubCategories; ++sub) {
        CGUICheckBox* item = radioSecondSort->GetItem(sub);
        const bool any = !IsEmptySheetCategory(categoryLists[size_t(first)][size_t(sub)]);
        SetRadioItem(item, any, GetCategoryName(kCategoryCodes[first][sub]));
        // Takes the first sub-category with entries and lets the checked one replace it. With
        // sub-category 0 empty, 1 and 2 filled and 2 checked, chosen becomes 1 and then 2; were 2
        // empty too, it would stay 1.
        if (any && (chosen == -1 || sub == second)) chosen = sub;
    }
    // FillItemLists works from this member and does not ask the second radio group, so this method
    // has to run first.
    chosenSub = chosen;
    const int code = chosen >= 0 ? kCategoryCodes[first][chosen] : 0;
    SetControlCaption(labelItems, code ? GetCategoryName(CategoryItemsId(code)) : tvk::CMLString());
    SetControlCaption(labelAddons, code ? GetCategoryName(CategoryAddonsId(code)) : tvk::CMLString());
    // Moves the check mark only when the choice fell on another sub-category than the checked one.
    // If all are empty, the group is left as it is.
    if (chosen != -1 && chosen != second) {
        radioSecondSort->UncheckAll();
        radioSecondSort->SetChecked(chosen, true);
    }
    sortUpdateBusy = false;
    // Two digits hold the buttons: the tens choose research (1) or manufacture (2), the units
    // squads (1) or compose (2). A value of 21 shows manufacture and squads, 0 shows none. Squads
    // also needs the squad lock to be 0.
    const int buttons = chosen >= 0 ? kCategoryButtons[first][chosen] : 0;
    ShowControl(buttonResearch, buttons / 10 == 1);
    ShowControl(buttonManufacture, buttons / 10 == 2);
    ShowControl(buttonCompose, buttons % 10 == 2);
    ShowControl(buttonSquads, buttons % 10 == 1 && GetSquadLock() == 0);
}

// The item information is closed first, as its item may not be in the new lists. UpdateSortButtons
// must come before FillItemLists because it determines chosenSub.
void CStorageWnd::OnSortChanged(CGUICmdTarget*)
{
    ShowItemInfo(-1, nullptr);
    UpdateSortButtons();
    FillItemLists();
}

void CStorageWnd::FillItemLists()
{
    itemListsDirty = false;
    ++fills[esStorage];
    // The dragged picture may belong to a row that is about to be replaced, so the drag ends
    // before the lists are refilled.
    if (GetDraggedControl()) SetDraggedControl(nullptr, true);
    // Gives the reference below something empty to bind to when no sub-category is chosen; being
    // static, it outlives the call.
    static const SCategoryLists kNone;
    const int first = radioFirstSort ? std::clamp(radioFirstSort->GetCheckedIndex(), 0, kMainCategories - 1) : 0;
    const int code = chosenSub >= 0 ? kCategoryCodes[first][chosenSub] : 0;
    const SCategoryLists& lists = chosenSub >= 0 ? categoryLists[size_t(first)][size_t(chosenSub)] : kNone;
    std::vector<CategoryEntry> items;
    std::copy_if(lists.items.begin(), lists.items.end(), std::back_inserter(items),
                 [](const CategoryEntry& entry) { return entry.itemTemplate->name != kRobotBody; });
    FillCategoryRows(*this, listItems, items, "Item", false);
    FillCategoryRows(*this, listAddons, lists.addons, "Addon", true);
    // The new rows carry no marks yet; this applies those of the chosen soldier.
    MarkForItem(-1);
    const SubEquipifacecategory* category = code ? Category(code) : nullptr;
    if (!category) return;
    // Counts the filtered items and the add-ons together, so the statistics text covers what the
    // two lists show.
    SCounts counts;
    for (const CategoryEntry& entry : items) counts.Add(entry);
    for (const CategoryEntry& entry : lists.addons) counts.Add(entry);
    SetSingleRowText(listInformation, "ItemInformations", category->descriptionText);
    tvk::CMLString text("ID_STATS");
    text.Localize(kStorageTexts, GetDesktop() ? GetDesktop()->GetLocalizationPack() : nullptr, true);
    text.SetWide(db::FormatChecked(text.GetWide(), {counts.pieces, counts.kinds, counts.manufacturable}, "ID_STATS"));
    SetSingleRowText(listStatistics, "ItemStatistics", text);
}

// Independent of the sort groups: the list holds waste whichever category is chosen.
void CStorageWnd::FillWasteList()
{
    wasteListDirty = false;
    if (GetDraggedControl()) SetDraggedControl(nullptr, true);
    std::vector<CategoryEntry> waste;
    BuildCategoryEntryList(waste, -1, clOnlyWaste, true);
    FillCategoryRows(*this, listWaste, waste, "WasteItem", false);
}

void CStorageWnd::OnWasteCheckbox(CGUICmdTarget*) { ShowControl(listWaste, checkWaste && checkWaste->IsChecked()); }

// Moving only switches the isWaste flag of the store entry; its count and its place in the store
// stay the same. An item that is unknown or has no entry changes nothing and causes no refill.
void CStorageWnd::MoveToWaste(int itemIndex, bool waste)
{
    const CItemManager* items = GetItemManager();
    const CItem* item = items ? items->GetItem(itemIndex) : nullptr;
    Store* store = GStore();
    if (!item || !store) return;
    std::vector<int> entries;
    // Ammunition can have two entries, looked up with the second argument true and false. Both get
    // the flag, so that one of them does not stay behind in the other list.
    if (item->IsAmmo())
        entries = {store->FindAmmoEntry(item, true, true), store->FindAmmoEntry(item, false, true)};
    else
        entries = {store->FindByItemId(itemIndex)};
    bool moved = false;
    for (const int index : entries)
        if (StoreItem* entry = store->GetStoreItem(index)) {
            entry->isWaste = waste;
            moved = true;
        }
    if (!moved) return;
    // The groups are rebuilt first, because moving the last entry can empty a sub-category and
    // UpdateSortButtons must see that to choose another. The visible lists are only flagged.
    RebuildCategoryLists();
    UpdateSortButtons();
    MarkStoreChanged();
}

// Flags the lists without filling them; the fill methods clear their own flag. The category lists
// have no flag here, so a caller that changes the store must also run RebuildCategoryLists.
void CStorageWnd::MarkStoreChanged()
{
    itemListsDirty = wasteListDirty = statisticsDirty = composeWeaponsDirty = composeAddonsDirty = true;
}

void CStorageWnd::OnItemDoubleClicked(CGUICmdTarget* picture)
{
    if (auto* control = dynamic_cast<CGUIControl*>(picture)) MoveToWaste(GetListRowValue(*control), true);
}

void CStorageWnd::OnWasteItemDoubleClicked(CGUICmdTarget* picture)
{
    if (auto* control = dynamic_cast<CGUIControl*>(picture)) MoveToWaste(GetListRowValue(*control), false);
}

// The dragged control's name tells the direction, so at most one of the two cases holds and
// toWaste alone can be passed on. False means that the drop was not handled and the drag is still
// open.
bool CStorageWnd::HandleWasteDrop(CGUIControl* dragged, CGUIControl* target)
{
    const bool toWaste = (IsControlNamed(dragged, "ControlItemPic") || IsControlNamed(dragged, "ControlAddonPic")) &&
                         target == listWaste;
    const bool fromWaste =
        IsControlNamed(dragged, "ControlWasteItemPic") && (target == listItems || target == listAddons);
    if (!toWaste && !fromWaste) return false;
    // The id is read while the drag is still active; after it ends and the move begins, the
    // control is no longer needed.
    const int itemIndex = GetListRowValue(*dragged);
    SetDraggedControl(nullptr, true);
    MoveToWaste(itemIndex, toWaste);
    return true;
}

// Soldiers of the races that carry equipment; a unit without race record
// is listed too.
void CStorageWnd::FillSoldierList()
{
    // Reset together with the rows, so that no soldier stays chosen without a selected row.
    selectedSoldier = -1;
    if (!listSoldiers) return;
    listSoldiers->Clear();
    const CStratBarracks* barracks = GStratBarracks();
    for (int id = 0; barracks && id < barracks->Size(); ++id) {
        const CStratUnit* person = barracks->Get(id);
        const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
        if (!character || !character->GetCharacterUnit()) continue;
        // Without a race record the unit is given kind 1, which lies within the accepted range 1
        // to 3.
        const int race = unit->GetRace() ? unit->GetRace()->raceKind : kFirstSoldierRace;
        if (race < kFirstSoldierRace || race > kLastSoldierRace) continue;
        CGUIControl* row = listSoldiers->AddItem("ItemSoldier", false);
        if (!row) continue;
        FillPersonRow(person, row, false, nullptr);
        // This id is what SelectedSoldierUnit and MarkForItem later look up in the barracks.
        SetListRowValue(*row, person->id);
    }
    listSoldiers->UpdateLayout(false, false);
}

// The selection is kept as an id and looked up on each call, so a person the barracks no longer
// returns gives null instead of an old pointer.
const CVYXUnit* CStorageWnd::SelectedSoldierUnit() const
{
    const CStratBarracks* barracks = GStratBarracks();
    const CStratUnit* person = barracks && selectedSoldier >= 0 ? barracks->Get(selectedSoldier) : nullptr;
    return person ? person->GetUnit() : nullptr;
}

// selectedSoldier must be set before MarkForItem, which reads it. Passing -1 keeps the soldier's
// row selected, since only a real item clears that selection.
void CStorageWnd::OnSoldierSelected(CGUICmdTarget* list)
{
    selectedSoldier = SelectedRowValue(list);
    MarkForItem(-1);
}

void CStorageWnd::OnItemSelected(CGUICmdTarget* list) { MarkForItem(SelectedRowValue(list)); }

// Now and then a weapon that not everybody may handle reminds the advisor
// of the handling groups.
void CStorageWnd::OnStoreItemSelected(CGUICmdTarget* list)
{
    const int itemIndex = SelectedRowValue(list);
    tvk::CRandomLcg* random = GetPresentationRandom();
    // The remainders 0 to 19 out of 0 to 99 pass, which makes about one selection in five. No
    // number is drawn while the advisor is already speaking.
    if (GetAdvisorSpeech() == CAdvisorBar::kNoSpeech && random && random->Next() % 100 < kManipulationChance) {
        const CItemManager* items = GetItemManager();
        const CItem* item = items ? items->GetItem(itemIndex) : nullptr;
        const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
        const CEquipHandlingGroupList* groups = GetEquipHandlingGroupList();
        const SubEquiphandlinggroup* group =
            itemTemplate && groups ? groups->GetItem(itemTemplate->equiphandlinggroupIndex) : nullptr;
        if (!group) return;
        if (!group->iscommon) ShowAdvisor(true, kWpnManipulationComment, false);
    }
    MarkForItem(itemIndex);
}

// Links the two selections in both directions: item rows of the active sheet are marked for the
// item and the chosen soldier, and soldier rows are highlighted when their unit can use the item.
// Sheets other than storage and compose get no item marks, but the soldier rows are still updated.
void CStorageWnd::MarkForItem(int itemIndex)
{
    const CVYXUnit* soldier = SelectedSoldierUnit();
    const int sheet = GetActiveSheet();
    if (sheet == esStorage) {
        MarkListRows(listItems, listAddons, itemIndex, soldier);
        MarkListRows(listWaste, nullptr, itemIndex, soldier);
    } else if (sheet == esCompose) {
        MarkListRows(listComposeItems, nullptr, itemIndex, soldier);
        MarkListRows(listCustomItems, nullptr, itemIndex, soldier);
    }
    const CItemManager* items = GetItemManager();
    const CItem* item = items && itemIndex >= 0 ? items->GetItem(itemIndex) : nullptr;
    if (!listSoldiers) return;
    // A chosen item takes over the highlighting of the soldier list, so the single selection is
    // dropped before the rows are marked.
    if (item) listSoldiers->SelectItem(-1, false);
    const CStratBarracks* barracks = GStratBarracks();
    // Read after the selection was dropped. Without an item it is the player's own choice, and the
    // loop must not clear it.
    const CGUIControl* selected = listSoldiers->GetSelectedItem();
    for (int i = 0; barracks && i < listSoldiers->GetItemCount(); ++i) {
        CGUIControl* row = listSoldiers->GetItem(i);
        const CStratUnit* person = barracks->Get(GetListRowValue(*row));
        const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        if (!unit) continue;
        // The selected state serves as a mark here, so several rows can have it at once.
        if (item && unit->CanUseItem(item, true))
            row->SetSelected(true);
        else if (row != selected)
            row->SetSelected(false);
    }
}

// The clicked control is the row's content ("ControlItem" ...); the row
// holds the item id.
void CStorageWnd::OnItemClicked(CGUICmdTarget* control)
{
    auto* content = dynamic_cast<CGUIControl*>(control);
    auto* row = content ? dynamic_cast<CGUIControl*>(content->GetParent()) : nullptr;
    if (!row) return;
    ShowItemInfo(GetListRowValue(*row), row);
    // The item and category panels take turns; OnSubCategoryClicked does the reverse.
    ShowCategoryInfo(nullptr);
}

// An id of -1 or one without an item hides the panel, which is how other methods close it.
void CStorageWnd::ShowItemInfo(int itemIndex, CGUIControl* row)
{
    if (!infoPanel) return;
    const CItemManager* items = GetItemManager();
    const CItem* item = items && itemIndex >= 0 ? items->GetItem(itemIndex) : nullptr;
    if (!item) {
        infoPanel->Hide();
        return;
    }
    infoPanel->Show();
    const SubItemTemplate* itemTemplate = item->GetTemplate();
    if (!itemTemplate) return;
    SetControlCaption(labelItemName, item->GetName());
    SetSingleRowText(listItemInfo, "ItemItemInfo", itemTemplate->descriptionText);
    tvk::CMLString statistics;
    item->GetDescription(statistics, nullptr, false);
    SetSingleRowText(listItemStatistics, "ItemItemStatistics", statistics);
    // A call without a row shows the information and leaves the list selections alone.
    if (!row) return;
    // Clears the selection in those of the named lists that do not contain the row, so that the
    // highlighted row matches the item described.
    for (CGUIListBox* list : {listItems, listAddons, listWaste, listComposeItems, listComposeAddons})
        if (list && !Holds(list, row)) list->SelectItem(-1, false);
}
