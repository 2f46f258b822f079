// The storage window's statistics sheet: pieces, kinds and manufacturable
// kinds per main category, sub-category and in total, the grand total of
// what is not waste and the waste total, and the panel that repeats one
// sub-category's numbers with its description.
#include <cstdio>

#include "StratGameLib/Gui/StorageParts.h"
#include "StratGameLib/Gui/StorageWnd.h"
#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTables.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The row of a main category's total.
constexpr int kTotalRow = CStorageWnd::kSubCategories;

// Written as pieces / kinds / manufacturable. Three 32-bit numbers of up to 11 characters, two
// separators of 3 and the final zero make 40 characters, which fits the buffer of 48.
void SetNumbers(CGUIControl* label, const CStorageWnd::SCounts& counts)
{
    if (!label) return;
    char text[48];
    std::snprintf(text, sizeof text, "%d / %d / %d", counts.pieces, counts.kinds, counts.manufacturable);
    label->SetCaptionText(text);
}

// Whether the category id `categoryId` of a template counts in row `row` of main
// category `main` (0-based).
bool CountsIn(int categoryId, int main, int row)
{
    // The hundreds of the id give the main category, counted from 1: id 213 belongs to main index
    // 1. This test must come first, because kCategoryCodes has no column for the total row. The
    // total also takes in ids of the main category that match no sub-category row.
    if (row == kTotalRow) return categoryId / 100 == main + 1;
    // Dropping the last digit leaves the sub-category code, so ids 210 to 219 all count for code
    // 21.
    return categoryId / 10 == CStorageWnd::kCategoryCodes[main][row];
}

// Goes through the whole list for each row, and reads the template of each entry without a null
// test.
CStorageWnd::SCounts CountOf(const std::vector<CategoryEntry>& entries, int main, int row)
{
    CStorageWnd::SCounts counts;
    for (const CategoryEntry& entry : entries)
        if (CountsIn(entry.itemTemplate->equipifacecategoryid, main, row)) counts.Add(entry);
    return counts;
}

}  // namespace

// Builds its own entry list from the store rather than using categoryLists, so it needs no earlier
// RebuildCategoryLists. The number labels for the grand total and waste are set even when the
// category list control is missing.
void CStorageWnd::FillStatistics()
{
    statisticsDirty = false;
    ++fills[esStatistics];
    std::vector<CategoryEntry> entries;
    BuildCategoryEntryList(entries, -1, clNoWaste | clManufacturable, false);
    if (listCategories) {
        listCategories->BeginUpdate();
        listCategories->Clear();
    }
    LocalizationPack* pack = GetDesktop() ? GetDesktop()->GetLocalizationPack() : nullptr;
    // Localized once before the loops and used as the pattern for each line's tooltip.
    tvk::CMLString statsFormat("ID_STATS");
    statsFormat.Localize(kStorageTexts, pack, true);
    for (int main = 0; listCategories && main < kMainCategories; ++main) {
        CGUIControl* category = listCategories->AddItem("ControlCategory", false);
        if (!category) continue;
        if (CGUIControl* label = GetControl(category, "LabelCategory")) label->SetCaption(GetCategoryName(main + 1), false);
        CGUIListBox* rows = GetListBox(category, "ListboxSubCategories");
        if (rows) rows->Clear();
        bool shown = false;
        // Runs one step past the sub-categories, and that last step is the total line.
        for (int row = 0; rows && row <= kTotalRow; ++row) {
            CGUIControl* line = rows->AddItem("ControlCategorySubCategory", false);
            if (!line) continue;
            const SCounts counts = CountOf(entries, main, row);
            // A line without entries is hidden; if that leaves none, shown stays false and the
            // whole category is hidden as well.
            if (counts.IsZero()) {
                line->Hide();
                continue;
            }
            shown = true;
            CGUIControl* name = GetControl(line, "LabelCategorySubCategory");
            // An id of 0 marks the total line, which OnSubCategoryClicked ignores.
            const int id = row == kTotalRow ? 0 : kCategoryCodes[main][row];
            SetListRowValue(*line, id);
            if (name && id == 0) name->SetCaption(tvk::CMLString("ID_TOTAL"), true);
            if (name && id != 0) name->SetCaption(GetCategoryName(id), false);
            CGUIControl* numbers = GetControl(line, "LabelCategorySubCategoryNumbers");
            SetNumbers(numbers, counts);
            // A copy, so that the pattern keeps its placeholders for the next line.
            tvk::CMLString tooltip = statsFormat;
            tooltip.SetWide(
                db::FormatChecked(statsFormat.GetWide(), {counts.pieces, counts.kinds, counts.manufacturable}, "ID_STATS"));
            // More than a hint: ShowCategoryInfo takes this text for the information panel.
            if (numbers) numbers->SetTooltip(tooltip);
        }
        if (rows) rows->UpdateLayout(false, false);
        if (shown)
            category->Show();
        else
            category->Hide();
    }
    if (listCategories) {
        listCategories->UpdateLayout(false, false);
        listCategories->EndUpdate();
    }
    SCounts total;
    // Adds up the entries themselves rather than the lines, so an entry that matched no category
    // is still included.
    for (const CategoryEntry& entry : entries) total.Add(entry);
    SetNumbers(labelGrandTotalNumbers, total);
    std::vector<CategoryEntry> waste;
    // Waste was excluded from the first list and therefore needs a list of its own.
    BuildCategoryEntryList(waste, -1, clOnlyWaste, true);
    SCounts wasteTotal;
    for (const CategoryEntry& entry : waste) wasteTotal.Add(entry);
    SetNumbers(labelWasteNumbers, wasteTotal);
}

// Closes the item information before opening the category's, as the two panels take turns.
void CStorageWnd::OnSubCategoryClicked(CGUICmdTarget* sender)
{
    auto* row = dynamic_cast<CGUIControl*>(sender);
    if (!row || GetListRowValue(*row) <= 0) return;
    ShowItemInfo(-1, nullptr);
    ShowCategoryInfo(row);
}

// Null hides the panel. Otherwise the row must be a line made by FillStatistics, whose stored id
// finds the description.
void CStorageWnd::ShowCategoryInfo(CGUIControl* row)
{
    if (!statisticsInfo) return;
    if (!row) {
        statisticsInfo->Hide();
        return;
    }
    statisticsInfo->Show();
    const CEquipIfaceCategoryList* categories = GetEquipIfaceCategoryList();
    const SubEquipifacecategory* category = categories ? categories->FindById(GetListRowValue(*row)) : nullptr;
    if (!category) return;
    SetSingleRowText(listStatisticsInfo, "ItemStatisticsInfo", category->descriptionText);
    CGUIControl* numbers = GetControl(row, "LabelCategorySubCategoryNumbers");
    // Repeats the numbers of the last fill instead of counting again, so the panel agrees with the
    // line that was clicked.
    if (numbers) SetSingleRowText(listStatisticsStatistics, "ItemStatisticsStatistics", *numbers->GetTooltip());
}
