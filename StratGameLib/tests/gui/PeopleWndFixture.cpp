/*
 * Puts a real people window on the test desktop and gives the tests ways to drive and read it.
 * `SetUp` starts a new campaign, has the manager create the window, shows it for a frame and runs
 * its activation refresh; `TearDown` ends the game before freeing the items it uses. Helpers that
 * change the roster or the key table leave the window alone, so a test refreshes it itself, for
 * example with `Enter`. Rows are found by the value stored in them and not by position, and hidden
 * rows are passed over by `RowIds` and `RowOf`.
 */
#include "StratGameLib/tests/gui/PeopleWndFixture.h"

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/Messages.h"

namespace people_test {

CGUIWnd* CPeopleTestManager::GetWindowByKind(int kind, bool existingOnly)
{
    if (kind != mwsPeople) return CStratTestManager::GetWindowByKind(kind, existingOnly);
    // Created on the first request that allows it and reused from then on; with `existingOnly` set
    // and no window yet, the result is null.
    if (!people && !existingOnly) {
        people = new CPeopleWnd(kPeopleFile, GetDesktop());
        RegisterWindow(people);
        HoldHidden(people);
        // The window gets the address of the manager's own table, the one that `BindKey` edits.
        people->SetKeyMapping(&GetKeyMapping());
    }
    return people;
}

void PeopleWndTest::SetUp()
{
    StratContent::SetUp();
    // The texts the window formats come from the pack the main window registers.
    jrx::SetLocalizationPack(harness.GetDesktop().GetLocalizationPack());
    // The switch is one object for the whole program; a change of window left by an earlier test
    // must not carry over.
    CStratWindowSwitch::Get().Reset();
    items = std::make_unique<CItemManager>();
    BuildGame();
    game->NewGame();
    window = static_cast<CPeopleWnd*>(manager->GetWindowByKind(mwsPeople, false));
    window->Show();
    harness.StepFrames(1);
    Enter();
}

void PeopleWndTest::TearDown()
{
    preselectedUnitId = -1;
    jrx::SetLocalizationPack(nullptr);
    // The game goes first, since its store still refers to the items freed next.
    EndGame();
    items.reset();
    CStratWindowSwitch::Get().Reset();
    StratContent::TearDown();
}

CStratUnit* PeopleWndTest::Join(const char* character) { return Roster().AddNewCharacter(character); }

void PeopleWndTest::Bury(CStratUnit& person)
{
    person.GetHealth()->Kill();
    Roster().MoveDeadToDeadUnits();
}

CBasePlatBuilding* PeopleWndTest::BuildOuter(const char* id, int row, int column)
{
    CBasePlat& plat = game->GetBase().GetPlat(unsigned(row), unsigned(column));
    // A refused build is recognised by the unchanged size; after a successful one the new building
    // is the last.
    const unsigned before = plat.Size();
    plat.Build(id, 0, 0);
    if (plat.Size() == before) return nullptr;
    window->RefillBuildings();
    return &plat.GetBuilding(plat.Size() - 1);
}

void PeopleWndTest::Enter(int preselected)
{
    // Set only for the length of the call, so that a later refresh doesn't select the same person
    // again.
    preselectedUnitId = preselected;
    window->DismissAdvisor();
    preselectedUnitId = -1;
}

std::vector<int> PeopleWndTest::RowIds(CGUIListBox* list)
{
    std::vector<int> ids;
    // A null list reads as an empty one.
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (!list->GetItem(i)->IsHidden()) ids.push_back(GetListRowValue(*list->GetItem(i)));
    return ids;
}

CGUIControl* PeopleWndTest::RowOf(CGUIListBox* list, int id)
{
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
        CGUIControl* row = list->GetItem(i);
        if (!row->IsHidden() && GetListRowValue(*row) == id) return row;
    }
    return nullptr;
}

std::string PeopleWndTest::TextOf(const CGUIWnd* control)
{
    // A marker text, so that a missing control can't pass for one with an empty caption.
    if (!control) return "<none>";
    const tvk::CMLString& caption = control->GetCaption();
    // The wide text wins; the plain one is used only when there is no wide text at all.
    if (!caption.GetWide().GetText()) return caption.GetPlain().CStr();
    tvk::CString narrow;
    caption.GetWideAsNarrow(narrow);
    return narrow.CStr();
}

std::vector<std::string> PeopleWndTest::ActionNames() const
{
    std::vector<std::string> names;
    CGUIListBox* list = window->listActions;
    CGUIWnd* sheets = window->tabSheetActions->GetSheetList();
    for (int i = 0; i < list->GetItemCount(); ++i) {
        const int index = GetListRowValue(*list->GetItem(i));
        const auto* sheet = static_cast<const CGUIWnd*>(sheets->GetChild(index));
        // The placeholder keeps one name per row, which callers need when they use the index as a
        // row number.
        names.push_back(sheet ? sheet->GetName().CStr() : "?");
    }
    return names;
}

void PeopleWndTest::ClickOn(const CGUIWnd* control)
{
    int x = 0, y = 0;
    wndtest::CWindowHarness::CentreOf(*control, x, y);
    // The button calls carry no position, so the mouse has to be over the control first.
    harness.MouseTo(x, y);
    harness.GetDesktop().OnLButtonDown(plat::MK_LBUTTON);
    harness.GetDesktop().OnLButtonUp(0);
}

void PeopleWndTest::DragOnto(CGUIWnd* from, CGUIWnd* to)
{
    // The engine's drop: the control lifted into the window, then the
    // control under the release and each of its ancestors report it.
    window->SetDraggedControl(from, true);
    // Climbs from the target towards the window and stops before it; nodes that aren't windows are
    // skipped.
    for (CGUIHierarchyObject* node = to; node && node != window; node = node->GetParent()) {
        auto* control = dynamic_cast<CGUIWnd*>(node);
        if (control) window->OnNotify(control->GetName(), 25, control);
    }
    window->OnDrop(from);
}

void PeopleWndTest::BindKey(int row, const char* shortcut)
{
    CKeyMappingTable& keys = manager->GetKeyMapping();
    keys.rows.at(size_t(row)).shortcut = shortcut;
    // The row is parsed again, since only its text was changed.
    keys.ParseRow(row);
}

void SetLevels(CStratUnit& person, int soldier, int scientist, int technician)
{
    // The order matches the experience kinds: 0 soldier, 1 scientist, 2 technician.
    const int levels[] = {soldier, scientist, technician};
    for (int kind = 0; kind < 3; ++kind) person.GetExperience(kind)->SetLevel(levels[kind]);
}

}  // namespace people_test
