// The equipment window's store lists: the category lists of the store, the
// two sort radio groups that choose one of them (robots have their own),
// the rows of the items and add-ons lists with their tint, and the store
// operations behind item moves.
#include "StratGameLib/Gui/EquipmentWnd.h"

#include "StratGameLib/Gui/CategoryEntryList.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTables.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/windows/ControlCaption.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr int kCategories = 4;
// The main categories and, per main category, the sub-categories of the
// equipment window; 0 marks a radio item that stays hidden.
constexpr int32_t kEquipMainCategories[kCategories] = {1, 2, 3, 5};
// The row is the position of the main category, not its id: row 3 belongs to main category 5 and
// offers 53 and 54, with its last two radio items hidden.
constexpr std::array<int32_t, kCategories> kEquipSubCategories[kCategories] = {
    {11, 12, 13, 14}, {21, 22, 23, 0}, {31, 32, 33, 34}, {53, 54, 0, 0}};
constexpr int32_t kRobotMainCategories[1] = {4};
constexpr std::array<int32_t, kCategories> kRobotSubCategories[1] = {{43, 44, 0, 0}};
constexpr int kRobotCategoryCount = 2;
// The one sub-category that a partial rebuild fills again, found at row 3, column 1 of the table
// above.
constexpr int kComposedCode = 54;

tvk::CMLString CategoryName(int id)
{
    const CEquipIfaceCategoryList* categories = GetEquipIfaceCategoryList();
    const SubEquipifacecategory* category = categories ? categories->FindById(id) : nullptr;
    return category ? category->nameText : tvk::CMLString();
}

// A category counts as stocked as soon as either list has an entry, so one holding just add-ons
// stays selectable.
bool IsEmptyStockCategory(const CEquipmentWnd::SCategoryLists& lists)
{
    return lists.items.empty() && lists.addons.empty();
}

}  // namespace

// With `only54` a single pair of lists is replaced; the other categories and the robots' lists
// keep their contents.
void CEquipmentWnd::RebuildCategoryLists(bool only54)
{
    categoriesDirty = false;
    CategoryEntryGroups groups(clNoWaste | clOnlyAvailable, true);
    for (int main = 0; main < kCategories; ++main)
        for (int sub = 0; sub < kCategories; ++sub) {
            const int code = kEquipSubCategories[main][size_t(sub)];
            if (only54 && code != kComposedCode) continue;
            SCategoryLists& lists = categoryLists[size_t(main)][size_t(sub)];
            // The unused places are emptied, so UpdateSortRadios finds nothing in them that could
            // enable a category.
            lists.items = code == 0 ? std::vector<CategoryEntry>() : groups.Of(CategoryItemsId(code));
            lists.addons = code == 0 ? std::vector<CategoryEntry>() : groups.Of(CategoryAddonsId(code));
        }
    if (only54) return;
    for (int sub = 0; sub < kRobotCategoryCount; ++sub) {
        const int code = kRobotSubCategories[0][size_t(sub)];
        robotCategoryLists[size_t(sub)].items = groups.Of(CategoryItemsId(code));
        robotCategoryLists[size_t(sub)].addons = groups.Of(CategoryAddonsId(code));
    }
}

// While the window moves the radios itself their notifications are ignored.
void CEquipmentWnd::UpdateSortRadios()
{
    // The flag also stops this method from entering itself through a notification raised by its
    // own changes to the radios.
    if (sortRadiosUpdating || !radioFirstSort || !radioSecondSort) return;
    sortRadiosUpdating = true;
    // The player's choice is read before the items change, so that it can be kept wherever its
    // category is still stocked.
    const int first = radioFirstSort->GetCheckedIndex();
    const int second = radioSecondSort->GetCheckedIndex();
    const bool robot = IsRobotShown();
    // The two pointers also record which set the radios show: GetShownCategory compares
    // subCategories with the robot table, and a null mainCategories makes RefreshItemLists choose
    // again.
    mainCategories = robot ? kRobotMainCategories : kEquipMainCategories;
    subCategories = robot ? kRobotSubCategories : kEquipSubCategories;
    const int count = robot ? 1 : kCategories;
    int chosenFirst = robot ? 0 : -1;
    for (int d = 0; d < kCategories; ++d) {
        CGUICheckBox* item = radioFirstSort->GetItem(d);
        if (!item) continue;
        if (d >= count) {
            item->Hide();
            continue;
        }
        item->Show();
        bool enabled = robot;
        for (int sub = 0; !robot && sub < kCategories; ++sub)
            enabled |= !IsEmptyStockCategory(categoryLists[size_t(d)][size_t(sub)]);
        // An empty category's box keeps its name, greyed, so that the
        // player reads what is missing rather than a blank box.
        if (enabled) {
            item->Enable();
            // The first stocked category is a provisional choice, replaced by the former one if
            // that is stocked too. With 1, 2 and 3 stocked and 2 checked before, the choice goes
            // from 1 to 2 and stays; with 0 checked before and now empty, it stays at 1.
            if (chosenFirst == -1 || d == first) chosenFirst = d;
        } else {
            item->Disable(false);
        }
        item->SetCaption(CategoryName(mainCategories[d]), false);
    }
    int chosenSecond = -1;
    // If no main category is stocked, chosenFirst is still -1 and the loop is skipped, since the
    // tables cannot be indexed with it.
    for (int i = 0; chosenFirst >= 0 && i < kCategories; ++i) {
        CGUICheckBox* item = radioSecondSort->GetItem(i);
        const int code = subCategories[chosenFirst][size_t(i)];
        if (item) {
            if (code != 0)
                item->Show();
            else
                item->Hide();
        }
        // Robot sub-categories are enabled whatever the store holds. The robot test stands first
        // because categoryLists holds the ordinary categories, not the robots'.
        const bool enabled = robot || !IsEmptyStockCategory(categoryLists[size_t(chosenFirst)][size_t(i)]);
        if (code != 0 && item) {
            if (enabled) {
                item->Enable();
                if (chosenSecond == -1 || i == second) chosenSecond = i;
            } else {
                item->Disable(false);
            }
            item->SetCaption(CategoryName(code), false);
        } else if (code == 0 && chosenSecond == -1) {
            chosenSecond = i;
        }
    }
    const int code = chosenFirst >= 0 && chosenSecond >= 0 ? subCategories[chosenFirst][size_t(chosenSecond)] : 0;
    SetControlCaption(labelItems, CategoryName(CategoryItemsId(code)));
    SetControlCaption(labelAddons, CategoryName(CategoryAddonsId(code)));
    // The radios are moved just where the choice differs from what was checked on entry; a choice
    // that could be kept causes no change here.
    if (chosenSecond != -1 && chosenSecond != second) {
        radioSecondSort->UncheckAll();
        radioSecondSort->SetChecked(chosenSecond, true);
    }
    if (chosenFirst != -1 && chosenFirst != first) {
        radioFirstSort->UncheckAll();
        radioFirstSort->SetChecked(chosenFirst, true);
    }
    // Cleared after the last SetChecked, so that OnSortChanged ignores the notifications raised by
    // both groups.
    sortRadiosUpdating = false;
}

void CEquipmentWnd::OnSortChanged(CGUICmdTarget*)
{
    // The radios are settled before the lists are filled, because a new main category can force
    // another sub-category and GetShownCategory reads the checked items.
    if (!sortRadiosUpdating) {
        ShowItemInfo(-1, false);
        UpdateSortRadios();
        RefreshItemLists();
    }
    tutorialActed = true;
}

// Null while the tables are not chosen, a radio group is missing or no usable item is checked. For
// robots the first group plays no part, and positions 2 and 3 have no lists.
const CEquipmentWnd::SCategoryLists* CEquipmentWnd::GetShownCategory() const
{
    if (!subCategories || !radioFirstSort || !radioSecondSort) return nullptr;
    const int first = radioFirstSort->GetCheckedIndex();
    const int second = radioSecondSort->GetCheckedIndex();
    if (second < 0 || second >= kCategories) return nullptr;
    // Tests the tables the radios were last set up with, not the unit shown now, so the lists
    // match the radios on screen.
    if (subCategories == kRobotSubCategories)
        return second < kRobotCategoryCount ? &robotCategoryLists[size_t(second)] : nullptr;
    return first >= 0 && first < kCategories ? &categoryLists[size_t(first)][size_t(second)] : nullptr;
}

void CEquipmentWnd::RefreshItemLists()
{
    // The lists come first, since UpdateSortRadios enables categories by their contents.
    // MarkCategoriesDirty requests both steps at once.
    if (categoriesDirty) RebuildCategoryLists(false);
    if (!mainCategories) UpdateSortRadios();
    refreshItemLists = false;
    const int mode = GetMode();
    auto show = [](CGUIWnd* control, bool shown) {
        if (control && shown) control->Show();
        if (control && !shown) control->Hide();
    };
    show(itemsPanel, mode == emAtBase);
    show(groundPanel, mode == emAfterBattle);
    show(rightCraft, mode == emAway);
    if (mode == emAway) return;
    if (mode == emAfterBattle) {
        FillGroundLists();
        return;
    }
    const SCategoryLists* lists = GetShownCategory();
    // Stands in when no category is shown, so that both lists are emptied instead of keeping old
    // rows. It is static because the lists are passed by reference.
    static const std::vector<CategoryEntry> kNone;
    FillStockList(listItems, lists ? lists->items : kNone, false);
    FillStockList(listAddons, lists ? lists->addons : kNone, true);
    MarkListRows(listItems, listAddons, -1, GetUnit());
}

void CEquipmentWnd::FillStockList(CGUIListBox* list, const std::vector<CategoryEntry>& entries, bool addons)
{
    FillCategoryRows(*this, list, entries, addons ? "Addon" : "Item", addons);
}

// The two lists act as one choice: selecting in one clears the other. A list without a selected
// row changes nothing.
void CEquipmentWnd::MarkChosen(CGUICmdTarget* sender, CGUIListBox* other)
{
    const CGUIControl* row = SelectedListRow(sender);
    if (!row) return;
    const int itemIndex = GetListRowValue(*row);
    // Calls the base version, because the override would mark the rows before the other list's
    // selection is cleared; the marking follows once, at the end.
    CBasicEquipmentWnd::ShowItemInfo(itemIndex, false);
    if (other) other->SelectItem(-1, false);
    MarkListRows(listItems, listAddons, itemIndex, GetUnit());
}

void CEquipmentWnd::OnItemListSelect(CGUICmdTarget* list) { MarkChosen(list, listAddons); }

void CEquipmentWnd::OnAddonListSelect(CGUICmdTarget* list) { MarkChosen(list, listItems); }

void CEquipmentWnd::ShowItemInfo(int itemId, bool fromInventory)
{
    CBasicEquipmentWnd::ShowItemInfo(itemId, fromInventory);
    MarkListRows(listItems, listAddons, itemId, GetUnit());
}

// Nothing is rebuilt here; the next RefreshItemLists does it. Callers therefore set
// refreshItemLists as well, as TakeFromStore and ReturnToStore do.
void CEquipmentWnd::MarkCategoriesDirty()
{
    mainCategories = nullptr;
    categoriesDirty = true;
}

// Taking the last piece of an item (or of the ammunition in a taken
// weapon) empties a category: the lists and radios are chosen again.
CItem* CEquipmentWnd::TakeFromStore(int itemIndex, int count)
{
    Store* store = GStore();
    CItem* item = store ? store->TakeItem(itemIndex, count) : nullptr;
    refreshItemLists = true;
    tutorialActed = true;
    if (!item) return nullptr;
    const CItem* ammo = item->IsWeapon() ? item->weapon.GetAmmoItem() : nullptr;
    // A weapon with add-ons marks the categories in any case, so the lookups below are skipped for
    // it.
    if (item->IsWeapon() && item->weapon.HasAddons()) {
        MarkCategoriesDirty();
        return item;
    }
    // Looked up after the taking, when a missing entry means that the last piece has gone.
    if (store->FindByItemId(itemIndex) < 0 || (ammo && store->FindItem(ammo) < 0)) MarkCategoriesDirty();
    return item;
}

bool CEquipmentWnd::ReturnToStore(int itemIndex, int count)
{
    CItemManager* items = GetItemManager();
    Store* store = GStore();
    const CItem* item = items ? items->GetItem(itemIndex) : nullptr;
    if (!item || !store) return false;
    const CItem* ammo = item->IsWeapon() ? item->weapon.GetAmmoItem() : nullptr;
    // Looked up before PutBack, the reverse of TakeFromStore: once the item is back it would be
    // found, and a category that was empty until now would go unnoticed.
    if ((item->IsWeapon() && item->weapon.HasAddons()) || store->FindItem(item) < 0 ||
        (ammo && store->FindItem(ammo) < 0))
        MarkCategoriesDirty();
    store->PutBack(itemIndex, count);
    refreshItemLists = true;
    return true;
}

// Searches by the item rather than by its index, so the count is that of the store entry matching
// it. An unregistered item or a missing store counts as 0.
int CEquipmentWnd::GetStoreCount(int itemIndex)
{
    const CItemManager* items = GetItemManager();
    const Store* store = GStore();
    const CItem* item = items ? items->GetItem(itemIndex) : nullptr;
    const StoreItem* entry = item && store ? store->GetStoreItem(store->FindItem(item)) : nullptr;
    return entry ? entry->count : 0;
}
