// The manufacture window's catalogue: what the base can make, by main
// category and sub-category, items and add-ons apart.
#include <algorithm>

#include "StratGameLib/Gui/ManufactureWnd.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Two radio groups pick a sub-category code, and the code yields one key for the item list and one
// for the add-on list. UpdateSortButtons hides the buttons that have nothing to list and settles
// on a second button that has something; FillCatalogue then reads both groups again and fills the
// two lists through CollectCatalogue. OnSortChanged therefore has to run them in that order. The
// flag sortUpdateBusy stops the button update from being entered again while it changes the second
// group itself.
constexpr int kButtons = 4;
// The interface categories the main buttons are named after.
constexpr int kMainCaptions[kButtons] = {1, 3, 4, 5};
// The sub-category codes by main button and sub button; 0 for none.
constexpr int kSubCodes[kButtons][kButtons] = {{11, 12, 13, 14}, {31, 32, 33, 0}, {41, 42, 43, 44}, {51, 52, 53, 0}};
// Within sub-category c the items are of interface category c x 10 + 1,
// the add-ons of c x 10 + 2.
constexpr int ItemsKey(int code) { return code * 10 + 1; }
// Code 32, for example, gives 321 for its items and 322 for its add-ons.
constexpr int AddonsKey(int code) { return code * 10 + 2; }

// The localised name of the interface category `id`; empty for none.
tvk::CMLString ShownCategoryName(int id)
{
    const CEquipIfaceCategoryList* categories = GetEquipIfaceCategoryList();
    const SubEquipifacecategory* category = categories ? categories->FindById(id) : nullptr;
    // Only the shown words: the record's key must not be looked up again.
    tvk::CMLString name;
    if (category) name.SetWide(category->nameText.GetWide());
    return name;
}

bool HasEntries(int code)
{
    // Code 0 is ruled out first, as it would otherwise search for the keys 1 and 2. One match on
    // either side is enough, so both searches stop at their first hit.
    return code != 0 && (!CManufactureWnd::CollectCatalogue(ItemsKey(code), true).empty() ||
                         !CManufactureWnd::CollectCatalogue(AddonsKey(code), true).empty());
}

CGUIWnd* Button(CGUIRadioButton* radio, int index)
{
    return radio && index < radio->GetChildCount() ? dynamic_cast<CGUIWnd*>(radio->GetChild(index)) : nullptr;
}

void ShowCategoryButton(CGUIRadioButton* radio, int index, bool shown, int captionId)
{
    CGUIWnd* button = Button(radio, index);
    ShowIf(button, shown);
    // A hidden button keeps its old caption, so a position with code 0 causes no name lookup.
    if (button && shown) button->SetCaption(ShownCategoryName(captionId), false);
}

int Checked(const CGUIRadioButton* radio)
{
    const int index = radio ? radio->GetCheckedIndex() : 0;
    // A missing group, a negative index or one past the last button counts as the first button, so
    // the result can index kSubCodes directly.
    return index >= 0 && index < kButtons ? index : 0;
}

}  // namespace

int CManufactureWnd::SubCategoryCode(int main, int sub)
{
    return main >= 0 && main < kButtons && sub >= 0 && sub < kButtons ? kSubCodes[main][sub] : 0;
}

// Filters the manager's manufacturable list down to one interface category and sorts it by
// ascending ifacepriority; entries of equal priority come in no fixed order. With `firstOnly` it
// returns the first match unsorted, which serves as a test for "anything there?".
std::vector<CManufactureWnd::SEntry> CManufactureWnd::CollectCatalogue(int categoryKey, bool firstOnly)
{
    std::vector<SEntry> out;
    const CManufactureManager* manager = GManufactureManager();
    const CItemTemplateList* templates = GetItemTemplateList();
    const Store* store = GStore();
    if (!manager || !templates) return out;
    std::vector<SManufacturable> manufacturable;
    manager->ListManufacturable(manufacturable);
    for (const SManufacturable& entry : manufacturable) {
        const SubItemTemplate* item = templates->GetItem(entry.itemIndex);
        if (!item || item->equipifacecategoryid != categoryKey) continue;
        const StoreItem* stored = store ? store->GetStoreItem(store->FindByTemplate(item)) : nullptr;
        if (stored && stored->isWaste) continue;
        // An entry that is not available now is still listed; it only loses its producible flag
        // and becomes a locked row in FillCatalogue.
        out.push_back({item, entry.itemIndex, entry.available != 0});
        if (firstOnly) return out;
    }
    // The design calls this order CompareItemsBySortKey.
    std::sort(out.begin(), out.end(),
              [](const SEntry& a, const SEntry& b) { return a.item->ifacepriority < b.item->ifacepriority; });
    return out;
}

void CManufactureWnd::UpdateSortButtons()
{
    if (sortUpdateBusy) return;
    sortUpdateBusy = true;
    const int first = Checked(radioFirstSort);
    const int second = Checked(radioSecondSort);
    for (int main = 0; main < kButtons; ++main) {
        bool any = false;
        for (int sub = 0; sub < kButtons && !any; ++sub) any = HasEntries(kSubCodes[main][sub]);
        ShowCategoryButton(radioFirstSort, main, any, kMainCaptions[main]);
    }
    int chosen = -1;
    for (int sub = 0; sub < kButtons; ++sub) {
        const int code = kSubCodes[first][sub];
        const bool any = HasEntries(code);
        ShowCategoryButton(radioSecondSort, sub, any, code);
        if (any && chosen < 0) chosen = sub;
    }
    // The checked second button wins if it has entries, otherwise the first one that has. With
    // codes 31, 32, 33, 0, the fourth button checked and 31 empty but 32 filled, the choice moves
    // to index 1.
    if (HasEntries(kSubCodes[first][second])) chosen = second;
    if (chosen < 0) chosen = 0;
    const int code = kSubCodes[first][chosen];
    if (labelItems) labelItems->SetCaption(ShownCategoryName(ItemsKey(code)), false);
    if (labelAddons) labelAddons->SetCaption(ShownCategoryName(AddonsKey(code)), false);
    if (chosen != second && radioSecondSort) {
        radioSecondSort->UncheckAll();
        radioSecondSort->SetChecked(chosen, true);
    }
    sortUpdateBusy = false;
}

void CManufactureWnd::OnSortChanged(CGUICmdTarget*)
{
    if (sortUpdateBusy) return;
    UpdateSortButtons();
    FillCatalogue();
}

void CManufactureWnd::FillCatalogue()
{
    CGUIListBox* selectedList = OwningList(selectedItem);
    // A selected catalogue row is about to be refilled with another item, so the selection and its
    // panel go first. A row of the queue list is untouched by this fill and stays selected.
    if (selectedItem && selectedList != listManufact) {
        if (selectedList) selectedList->SelectItem(-1, true);
        selectedItem = nullptr;
        ShowIf(infoWnd, false);
    }
    const int code = SubCategoryCode(Checked(radioFirstSort), Checked(radioSecondSort));
    for (CGUIListBox* list : {listItems, listAddons}) {
        const std::vector<SEntry> entries =
            CollectCatalogue(list == listItems ? ItemsKey(code) : AddonsKey(code), false);
        BeginListFill(list);
        for (const SEntry& entry : entries) AddItemRow(list, entry.index, !entry.producible, -1);
        EndListFill(list, true);
    }
}
