// The library's items tab: the equipment the player can make or holds, by
// equipment category, and the damage types.
#include <string>
#include <vector>

#include "StratGameLib/Gui/CategoryEntryList.h"
#include "StratGameLib/Gui/LibraryTab.h"
#include "StratGameLib/Gui/LibraryWnd.h"
#include "StratGameLib/Gui/StorageWnd.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The counts are the highest digits of a category number, each starting at 1. Main 3 with sub 2 is
// category 32, and its item categories are 321 and 322. A count above 9 would make the numbers
// collide.
constexpr int kMainCategories = 5, kSubCategories = 4, kItemCategories = 2;
// Stored items are left to the store's lists; the manufacturable templates
// are what the library describes.
constexpr int kListFlags = clOnlyWaste | clNoWaste | clManufacturable;

// "main: sub", the two categories' names.
tvk::CMLString SectionTitle(int main, int sub)
{
    // Main 3 with sub 2 joins the names of categories 3 and 32.
    tvk::CMLString title = ShownAsWritten(CStorageWnd::GetCategoryName(main));
    title.Append(ShownAsWritten(": "));
    title.Append(ShownAsWritten(CStorageWnd::GetCategoryName(main * 10 + sub)));
    return title;
}

tvk::CMLString EntryName(const CategoryEntry& entry)
{
    // An actual item's own name wins over its template's. The template is dereferenced unchecked
    // when there is no item.
    return entry.item ? entry.item->GetName() : entry.itemTemplate->GetName();
}

// The picture control of the template's shape: the shape's name, "4x2"
// without one, "2x2" for "A2x2".
std::string ShapeName(const SubItemTemplate& itemTemplate)
{
    const SubShape* shape = itemTemplate.GetShape();
    // The result has to equal the name of a child control in "ContainerItems", because
    // DescribeItem picks the picture by that comparison.
    const std::string name = shape ? shape->name.CStr() : "4x2";
    return name == "A2x2" ? "2x2" : name;
}

// Needs an entry with a template, with or without an item; BuildItemsTab drops entries lacking one
// before they get here.
void DescribeItem(CGUIListBox* info, int number, const CategoryEntry& entry)
{
    CGUIControl* row = NextListRow(info, "ItemGenericInfo");
    if (!row) return;
    SetListRowValue(*row, number);
    if (CGUIControl* title = GetControl(row, "LabelGenericInfoTitle"))
        title->SetCaption(ShownAsWritten(EntryName(entry)), false);
    tvk::CMLString statistics;
    // Statistics come from an actual item only, so an entry with just a template passes an empty
    // text on.
    if (entry.item) entry.item->GetDescription(statistics, nullptr, false);
    CLibraryWnd::SetGrowingText(row, "ControlGenericInfoStats", statistics);
    CLibraryWnd::SetGrowingText(row, "ControlGenericInfoText", entry.itemTemplate->descriptionText);
    CGUIControl* pictures = GetControl(row, "ContainerItems");
    const std::string shape = ShapeName(*entry.itemTemplate);
    // Goes through all the children rather than stopping at the match, since the pictures of the
    // other shapes have to be hidden. A shape no child is named after leaves them all hidden.
    for (int i = 0; pictures && i < pictures->GetChildCount(); ++i) {
        auto* picture = dynamic_cast<CGUIControl*>(pictures->GetChild(i));
        if (!picture) continue;
        if (shape != picture->GetName().CStr()) {
            picture->Hide();
            continue;
        }
        picture->Show();
        // Without a model name the matching picture stays shown but its model is cleared, so no
        // earlier one remains in it.
        if (entry.itemTemplate->g_ifacemodelid.GetLength() != 0)
            picture->SetModel0(entry.itemTemplate->g_ifacemodelid.CStr());
        else
            picture->SetModel(nullptr, false);
    }
}

}  // namespace

// Makes 5 x 4 = 20 category sections and then the damage types. A category without entries still
// gets its section, and the header function decides which rows go when it is empty.
void CLibraryWnd::BuildItemsTab()
{
    if (!StartBuild(etItems)) return;
    std::vector<SLibrarySection> sections;
    const CEquipIfaceCategoryList* categories = GetEquipIfaceCategoryList();
    for (int main = 1; main <= kMainCategories; ++main) {
        for (int sub = 1; sub <= kSubCategories; ++sub) {
            const int code = main * 10 + sub;
            SLibrarySection section;
            section.title = SectionTitle(main, sub);
            // Title and code are copied because the function outlives this pass: section is moved
            // into the vector and code goes out of scope.
            section.header = [this, title = section.title, code](CGUIListBox* info, int number) {
                CGUIControl* header = AddHeaderRow(info, title, false, number);
                // Looked up again when the header is made, instead of keeping the pointer found
                // while collecting.
                const SubEquipifacecategory* category =
                    GetEquipIfaceCategoryList() ? GetEquipIfaceCategoryList()->FindById(code) : nullptr;
                // The description row gets kNoEntry, so the section's number belongs to the header
                // row alone.
                CGUIControl* description =
                    category ? AddHeaderRow(info, category->descriptionText, false, kNoEntry, "ControlCategoryInfo")
                             : nullptr;
                // Without a record the header stays, with nothing under it.
                return category ? std::vector<CGUIControl*>{header, description} : std::vector<CGUIControl*>{};
            };
            // Without a category record there is nothing to describe the
            // items under: neither list shows them.
            if (categories && categories->FindById(code)) {
                for (int item = 1; item <= kItemCategories; ++item) {
                    std::vector<CategoryEntry> entries;
                    // The third digit is added here: code 32 with item 1 asks for category 321.
                    // Both item categories feed the same section, those of item 1 first.
                    BuildCategoryEntryList(entries, code * 10 + item, kListFlags, true);
                    for (const CategoryEntry& entry : entries) {
                        if (!entry.itemTemplate) continue;
                        // The entry is captured by value because the entries vector ends with this
                        // pass, while the function lives on in the section.
                        section.entries.push_back({EntryName(entry), false, [entry](CGUIListBox* info, int number) {
                                                       DescribeItem(info, number, entry);
                                                   }});
                    }
                }
            }
            sections.push_back(std::move(section));
        }
    }

    // Unlike the category sections this one sets no header function; its title is a text key,
    // marked by localise.
    SLibrarySection damage;
    damage.title = "SECTION_DMG";
    damage.localise = true;
    if (const CDmgTypeList* types = GetDmgTypeList()) {
        // The first record is no damage at all.
        for (size_t i = 1; i < types->list.size(); ++i) {
            const SubDmgtype& type = types->list[i];
            // Holds a reference to the record in the damage type table, which must stay in place
            // while the entry is used.
            damage.entries.push_back({type.nameText, false, [&type](CGUIListBox* info, int number) {
                                          CGUIControl* row = NextListRow(info, "ItemGenericInfoSmall");
                                          if (!row) return;
                                          SetListRowValue(*row, number);
                                          if (CGUIControl* title = GetControl(row, "LabelGenericInfoTitle"))
                                              title->SetCaption(ShownAsWritten(type.nameText), false);
                                          SetGrowingText(row, "ControlGenericInfoText", type.descriptionText);
                                      }});
        }
    }
    // Pushed last, and also when there is no damage type table, in which case it has no entries.
    sections.push_back(std::move(damage));
    BuildTab(etItems, sections);
}
