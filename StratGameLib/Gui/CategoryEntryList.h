#pragma once
// The item-category lists of the store that the equipment, storage and
// library windows show: the store's entries of one equipment-interface
// category (the `equipifacecategoryid` of the item template: a sub-category
// code c names its items c x 10 + 1 and its add-ons c x 10 + 2), and the
// tint of the rows that show them. Composed weapons (weapons with add-ons
// fitted) belong to category 541 only. Main thread only.
#include <unordered_map>
#include <vector>

class CGUIListBox;
class CGUIWnd;
class CItem;
class CVYXUnit;
struct SubItemTemplate;

// One row of a category list.
struct CategoryEntry {
    const CItem* item = nullptr;  // null only for a manufacturable template without store entry
    const SubItemTemplate* itemTemplate = nullptr;
    bool manufacturable = false;  // the manufacture can make this template
    int storeIndex = -1;          // the entry of the store, -1 for none
};

// Flags of BuildCategoryEntryList; combinations allowed.
enum ECategoryListFlags : int {
    clOnlyWaste = 1,
    clNoWaste = 2,
    clOnlyAvailable = 4,
    clManufacturable = 8,
};

// The categories of a sub-category's items and of its add-ons.
inline constexpr int CategoryItemsId(int code) { return code * 10 + 1; }
inline constexpr int CategoryAddonsId(int code) { return code * 10 + 2; }

// The category with id `code` is the composed weapons' own.
inline constexpr int kComposedWeaponCategory = 541;

// `list` becomes the store's entries of category `code` (-1: every
// category) passing `flags`, in store order, or ordered by the template's
// interface priority, highest first, with `sort` (not a stable order:
// equal priorities come in no fixed order). With clManufacturable the
// templates the manufacture can make are marked or added. Empty without a
// store.
void BuildCategoryEntryList(std::vector<CategoryEntry>& list, int code, int flags, bool sort);

// The category an entry is listed under: kComposedWeaponCategory for a
// composed weapon the store holds pieces of, -1 (none) for one it holds
// none of, else its template's category.
int GetEntryCategory(const CategoryEntry& entry);
// By the template's interface priority, highest first (not a stable order).
void SortCategoryEntries(std::vector<CategoryEntry>& list);

// The store's entries passing `flags` grouped in one pass by the category
// they are listed under (GetEntryCategory; entries of none are left out),
// each group ordered as BuildCategoryEntryList orders the list of that
// category alone with `sort`.
class CategoryEntryGroups {
public:
    CategoryEntryGroups(int flags, bool sort);
    // The entries of category `code`; empty for a category without entries.
    const std::vector<CategoryEntry>& Of(int code) const;

private:
    std::unordered_map<int, std::vector<CategoryEntry>> groups;
};

// Tints the rows of the two lists (either may be null; rows keep their
// item index as their list row value): a row is marked when it fits the
// item at `itemIndex` (a weapon taking that pure ammunition in `first`, an
// ammunition the weapon takes in `second`), else normal when `unit` is
// null or may use the row's template, else unavailable. The row's picture
// becomes that of its child "ContainerMarked", "ContainerNormal" or
// "ContainerUnavail", and of the three only that child is shown. Rows
// whose item is gone keep their look.
void MarkListRows(CGUIListBox* first, CGUIListBox* second, int itemIndex, const CVYXUnit* unit);

// `list` is emptied and shows one row per entry, cloned from the row
// template named after the item's inventory shape ("4x2" without one), with
// "Composed" added for a weapon with add-ons unless `addons`; an entry whose
// template the list lacks is skipped. The row and its picture
// "Control<prefix>Pic" keep the item id (-1 without item); the picture can
// be dragged, is disabled while the store holds none and shows the
// template's interface model. "Label<prefix>Name" shows the item's name (the
// template's in an add-ons list), "Label<prefix>Text" its kind (texts
// through `window`'s pack), and a composed weapon shows its add-ons where
// other rows show "Label<prefix>Number": the store count, for ammunition in
// an add-ons list "count (rounds of the listed clip)", hidden in an add-ons
// list without store entry.
void FillCategoryRows(const CGUIWnd& window, CGUIListBox* list, const std::vector<CategoryEntry>& entries,
                      const char* prefix, bool addons);
