// The overview and library windows in the running program: a new campaign
// without the opening battle (command 20) ends on the globe; "ButtonOverview"
// opens the overview, whose territory list shows the expedition's home
// territory with its name drawn; "ButtonLibrary" then opens the library,
// and a click on an entry of the stories tab (the second person) brings its description to the
// top of the information list, its title drawn. The frames are kept in the
// tests' output folder: "overview_window.tga" and "library_window.tga".
#include <gtest/gtest.h>

#include "StratGameLib/Gui/LibraryWnd.h"
#include "StratGameLib/Gui/OverviewWnd.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

using gametest::SPixel;
using gametest::SScreenshot;

constexpr int kNewCampaignCommand = 20;
constexpr int kClicked = 5;
// The face of the list rows in both window files: a drawn text covers part of it.
constexpr SPixel kRowFace = {28, 36, 52};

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
        globe->OnNotify(button->GetName(), kClicked, button);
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
        EXPECT_LT(screen.ShareNear(shot, *name, kRowFace, 2), 0.98) << "the territory's name is drawn";
    });
    screen.Then([&] {
        CGUIButton* button = GetButton(overview, "ButtonLibrary");
        overview->OnNotify(button->GetName(), kClicked, button);
    });
    screen.WaitFor([&] {
        library = dynamic_cast<CLibraryWnd*>(manager->GetWindowByKind(mwsLibrary, true));
        return library && !library->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == library;
    });
    screen.Then([&] {
        library->tabSheet->SelectTab(CLibraryWnd::etStories, true);
        CGUIListBox* tree = library->GetTree(CLibraryWnd::etStories);
        // The first section (the people) opens; its second entry is clicked.
        CGUIControl* node = nullptr;
        for (int i = 0; i < tree->GetItemCount() && !node; ++i)
            if (tree->GetItem(i)->GetName() == "ItemSectionNode" && !tree->GetItem(i)->IsHidden())
                node = tree->GetItem(i);
        ASSERT_NE(node, nullptr);
        library->OnNotify("ItemSectionNode", gnLeftDouble, node);
    });
    screen.Then([&] {
        CGUIListBox* tree = library->GetTree(CLibraryWnd::etStories);
        int seen = 0;
        for (int i = 0; i < tree->GetItemCount() && !clicked; ++i)
            if (tree->GetItem(i)->GetName() == "ItemSectionSubNode" && !tree->GetItem(i)->IsHidden() && seen++ == 1)
                clicked = tree->GetItem(i);
        ASSERT_NE(clicked, nullptr);
        library->OnNotify("ItemSectionSubNode", gnLeftRelease, clicked);
    });
    for (int frame = 0; frame < 3; ++frame) screen.Then([] {});
    screen.Shoot("library_window");
    screen.Check("library_window", [&](const SScreenshot& shot) {
        CGUIListBox* info = library->GetInfo(CLibraryWnd::etStories);
        const int top = info->ItemIndexAt(info->GetAbsoluteX() + 4, info->GetAbsoluteY() + 2);
        ASSERT_GE(top, 0);
        EXPECT_EQ(GetListRowValue(*info->GetItem(top)), GetListRowValue(*clicked)) << "the description is at the top";
        const CGUIWnd* title = FindControl(info->GetItem(top), "LabelGenericInfoTitle");
        EXPECT_LT(screen.ShareNear(shot, *title, kRowFace, 2), 0.98) << "its title is drawn";
    });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        globe = game.GetGeosphereWnd();
        tvk::CMLString name;
        name.SetWide(tvk::CWString(u"Tester"));
        game.GetProfileManager().CreateProfile(name, 1, 1, false);
        game.GetDesktop()->PostCommand(kNewCampaignCommand, nullptr);
        screen.Start(game);
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
