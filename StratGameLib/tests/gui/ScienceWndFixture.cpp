/*
 * Puts real research and manufacture windows on a freshly started campaign and gives tests the
 * helpers to build, hire, read rows and drag. The window manager creates these two windows on
 * demand and passes other kinds to its base class. The shared SetUp must finish before a derived
 * one asks for its window, shows it, steps one frame and enters it. Row helpers find list rows by
 * value rather than position, and the portrait and picture lookups build on them. TearDown ends
 * the game before it releases the item manager.
 */
#include "StratGameLib/tests/gui/ScienceWndFixture.h"

#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace science_test {

// Each of the two windows is created at most once, on the first request with existingOnly false,
// and the same pointer is returned afterwards. With existingOnly true the result stays null until
// then.
CGUIWnd* CScienceTestManager::GetWindowByKind(int kind, bool existingOnly)
{
    if (kind == mwsManufacture) {
        if (!manufacture && !existingOnly) {
            manufacture = new CManufactureWnd("Interface/Configs/Strategic/ManufactureWnd_opt.txt", GetDesktop());
            RegisterWindow(manufacture);
            HoldHidden(manufacture);
            manufacture->SetKeyMapping(&GetKeyMapping());
        }
        return manufacture;
    }
    if (kind != mwsResearch) return CStratTestManager::GetWindowByKind(kind, existingOnly);
    if (!research && !existingOnly) {
        research = new CResearchWnd("Interface/Configs/Strategic/ResearchWnd_opt.txt", GetDesktop());
        RegisterWindow(research);
        HoldHidden(research);
        research->SetKeyMapping(&GetKeyMapping());
    }
    return research;
}

void ScienceWndTest::SetUp()
{
    StratContent::SetUp();
    jrx::SetLocalizationPack(harness.GetDesktop().GetLocalizationPack());
    CStratWindowSwitch::Get().Reset();
    items = std::make_unique<CItemManager>();
    BuildGame();
    game->NewGame();
    // A person taken out of a building goes back only to the one living quarters.
    CBase& base = game->GetBase();
    CBasePlatBuilding* first = base.FindBuilding("Living");
    for (int row = 0; row < CBase::kPlatsPerSide; ++row)
        for (int column = 0; column < CBase::kPlatsPerSide; ++column) {
            CBasePlat& plat = base.GetPlat(unsigned(row), unsigned(column));
            // Offsets run downwards so that an erase does not shift the buildings still to be
            // visited.
            for (unsigned offset = plat.Size(); offset-- > 0;) {
                CBasePlatBuilding& building = plat.GetBuilding(offset);
                if (&building != first && building.IsOf("Living")) plat.Erase(offset);
            }
        }
}

void ScienceWndTest::TearDown()
{
    // This outlives a single test, so it goes back to -1 to keep a preselected person out of the
    // next one.
    preselectedUnitId = -1;
    jrx::SetLocalizationPack(nullptr);
    // The game goes before items, because the store's items must outlive the game that uses them.
    EndGame();
    items.reset();
    CStratWindowSwitch::Get().Reset();
    StratContent::TearDown();
}

CBasePlatBuilding* ScienceWndTest::BuildOuter(const char* id, int row, int column)
{
    CBasePlat& plat = game->GetBase().GetPlat(unsigned(row), unsigned(column));
    // Build's outcome is read from the building count: an unchanged size means nothing was placed,
    // and the groups are then left as they were.
    const unsigned before = plat.Size();
    plat.Build(id, 0, 0);
    if (plat.Size() == before) return nullptr;
    CBasePlatBuilding* building = &plat.GetBuilding(plat.Size() - 1);
    // The mode is set before both Regroup calls, so the groups are formed with the building
    // already finished.
    building->SetMode(CBasePlatBuilding::emBuilt);
    game->GetResearchManager().Regroup();
    game->GetManufactureManager().Regroup();
    return building;
}

CStratUnit* ScienceWndTest::Join(const char* character) { return Roster().AddNewCharacter(character); }

std::vector<int> ScienceWndTest::RowValues(CGUIListBox* list)
{
    std::vector<int> values;
    // A null list ends the loop at once and gives an empty result. Hidden rows are skipped, so an
    // index in the result may differ from the row's index in the list.
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (!list->GetItem(i)->IsHidden()) values.push_back(GetListRowValue(*list->GetItem(i)));
    return values;
}

// If several shown rows carry the same value, the first one wins. A null list gives null.
CGUIControl* ScienceWndTest::RowOf(CGUIListBox* list, int value)
{
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
        CGUIControl* row = list->GetItem(i);
        if (!row->IsHidden() && GetListRowValue(*row) == value) return row;
    }
    return nullptr;
}

std::string ScienceWndTest::Shown(const CGUIWnd* control)
{
    return control && !control->IsHidden() ? wndtest::ShownText(control) : std::string();
}

void ScienceWndTest::DragOnto(CBasicGeosphereWnd& window, CGUIWnd* from, CGUIWnd* to)
{
    window.SetDraggedControl(from, true);
    for (CGUIHierarchyObject* node = to; node && node != &window; node = node->GetParent()) {
        // A handler that accepts the drop clears the dragged control, which stops the walk, so
        // ancestors further up are not told about it.
        if (!window.GetDraggedControl()) break;
        auto* control = dynamic_cast<CGUIWnd*>(node);
        if (control) window.OnNotify(control->GetName(), 25, control);
    }
    // No control on the way up took the drop, so the window itself gets it.
    if (window.GetDraggedControl()) window.OnDrop(from);
}

void ScienceWndTest::DragOntoRow(CBasicGeosphereWnd& window, CGUIWnd* from, CGUIListBox* list, int row)
{
    window.SetDraggedControl(from, true);
    auto* dragged = dynamic_cast<CGUIDrawable*>(from);
    // The release point in absolute coordinates. SetPos works relative to the parent, whose origin
    // is absolute minus own position: for x 200, width 40, absolute 130 and own position 30, the
    // origin is 100 and SetPos gets 80, which puts the centre at 200.
    int x = 0, y = 0;
    // A negative row asks for a drop on the list's empty space.
    if (row >= 0) {
        wndtest::CWindowHarness::CentreOf(*list->GetItem(row), x, y);
    } else {
        // Below the last shown row, inside the list.
        x = list->GetAbsoluteX() + 4;
        // For a list at y 100 with height 200 this gives 296, four units above the bottom edge. It
        // lies below the rows only while they leave that strip free.
        y = list->GetAbsoluteY() + list->GetHeight() - 4;
    }
    // The dragged control follows the mouse with its centre.
    dragged->SetPos(x - dragged->GetWidth() / 2 - (dragged->GetAbsoluteX() - dragged->GetPosX()),
                    y - dragged->GetHeight() / 2 - (dragged->GetAbsoluteY() - dragged->GetPosY()));
    for (CGUIHierarchyObject* node = list; node && node != &window; node = node->GetParent()) {
        if (!window.GetDraggedControl()) break;
        auto* control = dynamic_cast<CGUIWnd*>(node);
        if (control) window.OnNotify(control->GetName(), 25, control);
    }
    if (window.GetDraggedControl()) window.OnDrop(from);
}

void ScienceWndTest::Notify(CBasicGeosphereWnd& window, CGUIWnd* control, int code)
{
    window.OnNotify(control->GetName(), code, control);
}

void ResearchWndTest::SetUp()
{
    ScienceWndTest::SetUp();
    // The cast relies on the manager answering this kind with a CResearchWnd.
    window = static_cast<CResearchWnd*>(manager->GetWindowByKind(mwsResearch, false));
    window->Show();
    harness.StepFrames(1);
    Enter();
}

void ResearchWndTest::Enter() { window->DismissAdvisor(); }

CGUIListBox* ResearchWndTest::LabPeople(int lab)
{
    return GetListBox(RowOf(window->listLabs, lab), "ListboxLabPeople");
}

CGUIControl* ResearchWndTest::PortraitIn(CGUIListBox* list, int id)
{
    return GetControl(RowOf(list, id), "ControlUnit");
}

void ManufactureWndTest::SetUp()
{
    ScienceWndTest::SetUp();
    window = static_cast<CManufactureWnd*>(manager->GetWindowByKind(mwsManufacture, false));
    window->Show();
    harness.StepFrames(1);
    Enter();
}

int ManufactureWndTest::ItemIndex(const char* name)
{
    const CItemTemplateList* templates = GetItemTemplateList();
    return templates ? templates->FindIndex(name) : -1;
}

int ManufactureWndTest::HireTechnician()
{
    CStratUnit* person = Join("Mireille");
    person->GetExperience(CUnitExperience::kTechnician)->SetLevel(2);
    // The slot takes the person's roster id, the same id that is returned and that PortraitIn
    // looks up.
    Workshop().GetLab()->AddStratUnitToEmptySlot(unsigned(person->id));
    // The window is entered again once the person is in place, since SetUp entered it before the
    // hire.
    Enter();
    return person->id;
}

CGUIListBox* ManufactureWndTest::WorkshopPeople(int workshop)
{
    return GetListBox(RowOf(window->listFactories, workshop), "ListboxFactoryPeople");
}

CGUIControl* ManufactureWndTest::PortraitIn(CGUIListBox* list, int id)
{
    return GetControl(RowOf(list, id), "ControlUnit");
}

CGUIControl* ManufactureWndTest::CataloguePicture(int index)
{
    // An item is listed either among the items or among the addons, so the second list is searched
    // only when the first has no shown row for it.
    CGUIControl* row = RowOf(window->listItems, index);
    if (!row) row = RowOf(window->listAddons, index);
    return GetControl(row, "ControlItemPic");
}

CGUIControl* ManufactureWndTest::QueuePicture(int slot)
{
    return GetControl(RowOf(window->listManufact, slot), "ControlManufactItemPic");
}

}  // namespace science_test
