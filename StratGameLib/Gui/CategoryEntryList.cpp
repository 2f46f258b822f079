/*
 * Turns the store's contents into category lists and shows them as list-box rows.
 * BuildCategoryEntryList filters the store by flags and category, then AddManufacturable marks or
 * appends what can be made; CategoryEntryGroups does the same in one pass for callers that need
 * several categories. FillCategoryRows turns the entries into rows and leaves each item's id in
 * its row, and MarkListRows later reads those ids back to choose the row's look, so rows must be
 * filled before they are marked. An entry's storeIndex is a position in the store, so lists need
 * rebuilding once the store's order changes.
 */
#include "StratGameLib/Gui/CategoryEntryList.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ItemRowText.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

bool IsComposed(const CItem& item) { return item.IsWeapon() && item.weapon.HasAddons(); }

// The flags are independent exclusions, so clOnlyWaste together with clNoWaste lets nothing
// through.
bool PassesFlags(const StoreItem& entry, int flags)
{
    if ((flags & clOnlyWaste) && !entry.isWaste) return false;
    if ((flags & clNoWaste) && entry.isWaste) return false;
    return !(flags & clOnlyAvailable) || entry.isAvailable;
}

// Runs after the store entries are in the list, because a template already listed there is only
// marked, not added a second time.
void AddManufacturable(std::vector<CategoryEntry>& list, int code)
{
    const CManufactureManager* manufacture = GManufactureManager();
    const CItemTemplateList* templates = GetItemTemplateList();
    const Store* store = GStore();
    if (!manufacture || !templates || !store) return;
    std::vector<SManufacturable> makeable;
    manufacture->ListManufacturable(makeable);
    for (const SManufacturable& made : makeable) {
        const SubItemTemplate* itemTemplate = templates->GetItem(made.itemIndex);
        if (!itemTemplate || (code != -1 && itemTemplate->equipifacecategoryid != code)) continue;
        // A composed weapon shares its template with the plain one, so it is passed over here;
        // otherwise the mark would land on the weapon with add-ons.
        const auto listed = std::find_if(list.begin(), list.end(), [itemTemplate](const CategoryEntry& entry) {
            return entry.itemTemplate == itemTemplate && entry.item && !IsComposed(*entry.item);
        });
        if (listed != list.end()) {
            listed->manufacturable = true;
            continue;
        }
        // A template the store never held is listed without item.
        const int index = store->FindByTemplate(itemTemplate);
        // An entry found here was not listed as a plain item, for instance because clOnlyAvailable
        // rejected it. It now comes in with its item and index, unless it is waste.
        const StoreItem* entry = store->GetStoreItem(index);
        if (entry && entry->isWaste) continue;
        list.push_back({entry ? store->GetItem(index) : nullptr, itemTemplate, true, entry ? index : -1});
    }
}

// The values index the container names in SetRowLook, so both must keep the same order.
enum ERowLook { rlNormal, rlMarked, rlUnavailable };

// The row takes the look's picture; the look's own container is also the
// only one of the three shown, so a window file may draw the looks as
// plain coloured containers, which have no picture to take.
void SetRowLook(CGUIControl& row, ERowLook look)
{
    static constexpr const char* kLooks[] = {"ContainerNormal", "ContainerMarked", "ContainerUnavail"};
    for (int each = rlNormal; each <= rlUnavailable; ++each) {
        auto* container = dynamic_cast<CGUIControl*>(FindControl(&row, kLooks[each]));
        if (!container) continue;
        if (each != look) {
            container->Hide();
            continue;
        }
        // Without this container in the row, neither its visibility nor the row's picture changes;
        // the other two are hidden all the same.
        container->Show();
        row.SetModel0(container->GetModelName(0));
    }
}

// `fits` tells whether a row's item is marked for the chosen one.
template <class Fits>
void MarkRows(CGUIListBox* list, const CVYXUnit* unit, Fits fits)
{
    const CItemManager* items = GetItemManager();
    for (int i = 0; list && items && i < list->GetItemCount(); ++i) {
        CGUIControl* row = list->GetItem(i);
        const CItem* item = items->GetItem(GetListRowValue(*row));
        if (!item || !item->GetTemplate()) continue;
        // A fitting item is marked even when the unit could not use it; usability only decides
        // between the other two looks.
        if (fits(*item))
            SetRowLook(*row, rlMarked);
        else
            SetRowLook(*row, !unit || unit->CanUseItem(item->GetTemplate(), true) ? rlNormal : rlUnavailable);
    }
}

// "%d", or "%d (%d)" with the rounds of a piece of ammunition (rounds >= 0).
void SetCountText(CGUIControl* label, int count, int rounds)
{
    if (!label) return;
    // Two ints of 11 characters each, a space, two brackets and the terminator need at most 26
    // characters.
    char text[32];
    if (rounds >= 0)
        std::snprintf(text, sizeof text, "%d (%d)", count, rounds);
    else
        std::snprintf(text, sizeof text, "%d", count);
    label->SetCaptionText(text);
}

// The row template of an entry: its inventory shape's name, "Composed"
// added for a weapon with add-ons fitted outside an add-ons list.
std::string RowTemplate(const CategoryEntry& entry, bool addons)
{
    // Without an item the template supplies the shape, so the entry's template must not be null by
    // this point.
    const SubShape* shape = entry.item ? entry.item->GetShape() : entry.itemTemplate->GetShape();
    std::string name = shape ? shape->name.CStr() : "4x2";
    if (!addons && entry.item && IsComposed(*entry.item)) name += "Composed";
    return name;
}

// An entry that can only be manufactured arrives with index -1 and count 0, so its picture is
// disabled. An empty model id removes the model, or the row would keep the one of the row template
// it was cloned from.
void SetEntryPicture(CGUIControl* picture, const SubItemTemplate& itemTemplate, int itemIndex, int count)
{
    if (!picture) return;
    SetListRowValue(*picture, itemIndex);
    picture->SetDragEnabled(true);
    if (count < 1)
        picture->Disable(false);
    else
        picture->Enable();
    if (itemTemplate.g_ifacemodelid.GetLength() > 0)
        picture->SetModel0(itemTemplate.g_ifacemodelid.CStr());
    else
        picture->SetModel(nullptr, false);
}

}  // namespace

// The prefix picks the child controls: "Item" would look for "ControlItemPic", "LabelItemName",
// "LabelItemText" and "LabelItemNumber". A child the row lacks is skipped, except that the kind
// label is passed on as it was found.
void FillCategoryRows(const CGUIWnd& window, CGUIListBox* list, const std::vector<CategoryEntry>& entries,
                      const char* prefix, bool addons)
{
    if (!list) return;
    const Store* store = GStore();
    const std::string part(prefix);
    const std::string pictureName = "Control" + part + "Pic", nameLabel = "Label" + part + "Name";
    const std::string kindLabel = "Label" + part + "Text", numberLabel = "Label" + part + "Number";
    list->BeginUpdate();
    list->Clear();
    for (const CategoryEntry& entry : entries) {
        CGUIControl* row = entry.itemTemplate ? list->AddItem(RowTemplate(entry, addons).c_str(), false) : nullptr;
        if (!row) continue;
        // The count is read from the store now rather than kept in the entry; an entry without an
        // item counts as 0.
        const StoreItem* stored = store && entry.item ? store->GetStoreItem(entry.storeIndex) : nullptr;
        const int itemIndex = entry.item ? entry.item->id : -1;
        const int count = stored ? stored->count : 0;
        SetListRowValue(*row, itemIndex);
        SetEntryPicture(GetControl(row, pictureName.c_str()), *entry.itemTemplate, itemIndex, count);
        if (CGUIControl* name = GetControl(row, nameLabel.c_str()))
            name->SetCaption(entry.item && !addons ? entry.item->GetName() : entry.itemTemplate->GetName(), false);
        SetItemKindText(window, GetControl(row, kindLabel.c_str()), entry.item, entry.itemTemplate);
        CGUIControl* number = GetControl(row, numberLabel.c_str());
        if (!addons && entry.item && IsComposed(*entry.item)) {
            ShowWeaponAttachments(row, entry.item);
        } else if (addons && !stored) {
            if (number) number->Hide();
        } else {
            // A count of 3 for a clip with 20 rounds reads "3 (20)" among add-ons and "3"
            // elsewhere, since -1 selects the plain form.
            SetCountText(number, count,
                         addons && entry.item && entry.item->IsAmmo() ? entry.item->ammo.roundCount : -1);
        }
    }
    list->UpdateLayout(false, false);
    list->EndUpdate();
}

// The manufacturable templates are added before sorting so that they mix with the store's entries
// by priority; unsorted, they follow at the end.
void BuildCategoryEntryList(std::vector<CategoryEntry>& list, int code, int flags, bool sort)
{
    list.clear();
    const Store* store = GStore();
    for (int i = 0; store && i < store->Size(); ++i) {
        const StoreItem& entry = *store->GetStoreItem(i);
        const CItem* item = PassesFlags(entry, flags) ? store->GetItem(i) : nullptr;
        if (!item || !item->GetTemplate()) continue;
        const CategoryEntry listed{item, item->GetTemplate(), false, i};
        // With -1 the category is not consulted, so composed weapons with a count of 0 are listed
        // too, although no single category would contain them.
        if (code == -1 || GetEntryCategory(listed) == code) list.push_back(listed);
    }
    if (flags & clManufacturable) AddManufacturable(list, code);
    if (sort) SortCategoryEntries(list);
}

// The template's category is ignored for a composed weapon: with a count of 2 it is listed under
// 541, with a count of 0 or no store entry under -1.
int GetEntryCategory(const CategoryEntry& entry)
{
    if (!entry.item || !IsComposed(*entry.item))
        return entry.itemTemplate ? entry.itemTemplate->equipifacecategoryid : -1;
    const Store* store = GStore();
    const StoreItem* stored = store ? store->GetStoreItem(entry.storeIndex) : nullptr;
    return stored && stored->count != 0 ? kComposedWeaponCategory : -1;
}

// Each group keeps the store order of its entries until it is sorted, as
// the list built for its category alone would.
CategoryEntryGroups::CategoryEntryGroups(int flags, bool sort)
{
    std::vector<CategoryEntry> all;
    // Sorting the combined list would be wasted work, as each group is sorted by itself below.
    BuildCategoryEntryList(all, -1, flags, false);
    for (const CategoryEntry& entry : all) {
        const int category = GetEntryCategory(entry);
        // This drops the composed weapons with a count of 0 that the unfiltered list let through.
        if (category >= 0) groups[category].push_back(entry);
    }
    if (sort)
        for (auto& group : groups) SortCategoryEntries(group.second);
}

// Uses find rather than the subscript operator, which would insert an empty group. The shared
// empty vector lets a missing category return a reference that stays valid; other references live
// as long as this object.
const std::vector<CategoryEntry>& CategoryEntryGroups::Of(int code) const
{
    static const std::vector<CategoryEntry> kNone;
    const auto found = groups.find(code);
    return found == groups.end() ? kNone : found->second;
}

// The design calls this order CompareStockPriority.
void SortCategoryEntries(std::vector<CategoryEntry>& list)
{
    // The comparison reads both templates unchecked, so each entry needs one. It must stay strict:
    // with >= equal priorities would break the ordering std::sort requires. Priorities 5, 9, 5
    // become 9, 5, 5.
    std::sort(list.begin(), list.end(), [](const CategoryEntry& a, const CategoryEntry& b) {
        return a.itemTemplate->ifacepriority > b.itemTemplate->ifacepriority;
    });
}

// An index below 0 leaves nothing chosen, so no row fits and earlier marks give way to the normal
// or unavailable look.
void MarkListRows(CGUIListBox* first, CGUIListBox* second, int itemIndex, const CVYXUnit* unit)
{
    const CItemManager* items = GetItemManager();
    const CItem* chosen = itemIndex >= 0 && items ? items->GetItem(itemIndex) : nullptr;
    // An item that is both weapon and ammunition counts as a weapon here, so it marks rows in the
    // second list only.
    const bool pureAmmo = chosen && chosen->IsAmmo() && !chosen->IsWeapon();
    const bool chosenWeapon = chosen && chosen->IsWeapon();
    // Weapons are asked about the chosen item's id, while the chosen weapon below is asked about
    // each row's template index; the two numbers are not interchangeable.
    MarkRows(first, unit,
             [&](const CItem& item) { return pureAmmo && item.IsWeapon() && item.weapon.AcceptsAmmo(itemIndex); });
    MarkRows(second, unit, [&](const CItem& item) {
        return chosenWeapon && chosen->weapon.AcceptsAmmoTemplate(item.GetTemplateIndex());
    });
}
