// The overview and library windows in the running program: a new campaign
// without the opening battle (command 20) ends on the globe; "ButtonOverview"
// opens the overview, whose territory list shows the expedition's home
// territory with its name drawn; "ButtonLibrary" then opens the library,
// and in each of its five tabs a click on an entry brings its description
// to the top of the information list, its title drawn. The frames are kept
// in the tests' output folder: "overview_window.tga" and
// "library_tab_0.tga" to "library_tab_4.tga".
#include <gtest/gtest.h>

#include <string>

#include "StratGameLib/Gui/LibraryWnd.h"
#include "StratGameLib/Gui/OverviewWnd.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

using gametest::SPixel;
using gametest::SScreenshot;

// The face of the list rows in both window files: a drawn text covers part of it.
constexpr SPixel kTerritoryRowFace = {28, 36, 52};

class OverviewLibraryScreenTest : public gametest::CGameRunTest {};

TEST_F(OverviewLibraryScreenTest, TheTerritoryListAndALibraryEntryAreDrawn)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    COverviewWnd* overview = nullptr;
    CLibraryWnd* library = nullptr;
    CGUIControl* clicked = nullptr;

    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.Then([&] {
        CGUIButton* button = GetButton(globe, "ButtonOverview");
        globe->OnNotify(button->GetName(), gnButtonClicked, button);
    });
    screen.WaitFor([&] {
        overview = dynamic_cast<COverviewWnd*>(manager->GetWindowByKind(mwsOverview, true));
        return overview && !overview->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == overview;
    });
    for (int frame = 0; frame < 3; ++frame) screen.Then([] {});
    screen.Shoot("overview_window");
    screen.Check("overview_window", [&](const SScreenshot& shot) {
        CGUIListBox* list = GetListBox(overview->territoriesPanel, "ListboxTerritories");
        ASSERT_GT(list->GetItemCount(), 0) << "the expedition owns its home territory";
        const CGUIWnd* name = FindControl(list->GetItem(0), "ControlTerritoryName");
        EXPECT_LT(screen.ShareNear(shot, *name, kTerritoryRowFace, 2), 0.98) << "the territory's name is drawn";
    });
    screen.Then([&] {
        CGUIButton* button = GetButton(overview, "ButtonLibrary");
        overview->OnNotify(button->GetName(), gnButtonClicked, button);
    });
    screen.WaitFor([&] {
        library = dynamic_cast<CLibraryWnd*>(manager->GetWindowByKind(mwsLibrary, true));
        return library && !library->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == library;
    });
    // Every tab in turn: shown, its first section opened when none is, an
    // entry clicked, and that entry's description at the top of the
    // information list with its title drawn.
    int tabsWithEntries = 0;
    for (int tab = CLibraryWnd::etTechnologies; tab < CLibraryWnd::etCount; ++tab) {
        const std::string shotName = "library_tab_" + std::to_string(tab);
        const auto visibleEntry = [&library, tab](int wanted) -> CGUIControl* {
            CGUIListBox* tree = library->GetTree(CLibraryWnd::ETab(tab));
            int seen = 0;
            for (int i = 0; i < tree->GetItemCount(); ++i)
                if (tree->GetItem(i)->GetName() == "ItemSectionSubNode" && !tree->GetItem(i)->IsHidden() &&
                    seen++ == wanted)
                    return tree->GetItem(i);
            return nullptr;
        };
        screen.Then([&library, tab] { library->tabSheet->SelectTab(tab, true); });
        screen.Then([&library, tab, visibleEntry] {
            if (visibleEntry(0)) return;
            CGUIListBox* tree = library->GetTree(CLibraryWnd::ETab(tab));
            for (int i = 0; i < tree->GetItemCount(); ++i)
                if (tree->GetItem(i)->GetName() == "ItemSectionNode" && !tree->GetItem(i)->IsHidden()) {
                    library->OnNotify("ItemSectionNode", gnLeftDouble, tree->GetItem(i));
                    return;
                }
            // A tab may be empty in a new campaign (nothing researched yet).
        });
        screen.Then([&library, &clicked, &tabsWithEntries, tab, visibleEntry] {
            // The second entry where there is one: the first is at the top already.
            clicked = visibleEntry(1) ? visibleEntry(1) : visibleEntry(0);
            if (!clicked) return;
            ++tabsWithEntries;
            library->OnNotify("ItemSectionSubNode", gnLeftRelease, clicked);
        });
        for (int frame = 0; frame < 3; ++frame) screen.Then([] {});
        screen.Shoot(shotName);
        screen.Check(shotName, [&screen, &library, &clicked, tab](const SScreenshot& shot) {
            if (!clicked) return;
            CGUIListBox* info = library->GetInfo(CLibraryWnd::ETab(tab));
            const int top = info->ItemIndexAt(info->GetAbsoluteX() + 4, info->GetAbsoluteY() + 2);
            ASSERT_GE(top, 0) << "tab " << tab;
            EXPECT_EQ(GetListRowValue(*info->GetItem(top)), GetListRowValue(*clicked))
                << "tab " << tab << ": the description is at the top";
            if (const CGUIWnd* title = FindControl(info->GetItem(top), "LabelGenericInfoTitle")) {
                EXPECT_LT(screen.ShareNear(shot, *title, kTerritoryRowFace, 2), 0.98)
                    << "tab " << tab << ": its title is drawn";
            }
        });
    }
    screen.Then([&tabsWithEntries] { EXPECT_GE(tabsWithEntries, 4) << "only the technologies may be empty"; });
    screen.Quit();

    const int code = PlayANewCampaign(screen, [&](CGameWndManager& game) {
        manager = &game;
        globe = game.GetGeosphereWnd();
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
