// The battle equipment window as the running program shows it in the first
// battle: command 68 (which a right click on a unit's portrait posts; the
// test posts it for the first soldier) hides the battle and shows the
// window with its buttons drawn, and OK shows the battle again; the soldier
// stands in the window's 3D view, the items he carries show their pictures
// and the empty cells of his grids their frames. Its buttons and tabs carry
// captions, its service record breaks its lines, and Escape leaves it as OK
// does. The frames are kept as
// "tact_equipment_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TactGameLib/Gui/TactEquipmentWnd.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactEquipSlots.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/ShownControls.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "app/tests/support/NewGameScript.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::Frames;
using gametest::kButtonFace;
using gametest::SPixel;
using gametest::SScreenshot;

// The face of the window's buttons and of its 3D view, and the rim of an
constexpr SPixel kViewFace = {24, 32, 48};
constexpr SPixel kCellRim = {140, 153, 179};
constexpr int kOpenCommand = 68;

class TactEquipmentScreenTest : public gametest::CGameRunTest {
protected:
    // Runs the steps of `screen` in the game of a new profile.
    int RunWithNewProfile(gametest::CGameScreen& screen, CGameWndManager*& manager)
    {
        return PlayOnANewProfile(screen, manager);
    }
};

using gametest::ShownControls;

// Opens the equipment window of the first soldier who may manage his
// inventory, and waits until it has been drawn a few times.
void OpenTheFirstSoldiersEquipment(gametest::CGameScreen& screen, CGameWndManager*& manager)
{
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 10);
    screen.Then([&] {
        UnitMng* units = TactGame::GetUnitMng();
        ASSERT_NE(units, nullptr);
        for (int32_t slot = 0; slot < TactEquipSlots::kSlotCount; ++slot) {
            const TactUnit* unit = units->GetUnitBySlot(slot);
            if (!unit || !unit->CanManageInventory()) continue;
            TactGame::GetEquipSlots()->SelectSlot(slot);
            break;
        }
        manager->GetDesktop()->PostCommand(kOpenCommand, nullptr);
    });
    screen.WaitFor([&] { return !manager->GetTactEquipmentWnd()->IsHidden(); });
    Frames(screen, 3);
}

// The colour of the frame at the top left corner inside `control`: the
// ground its text is drawn on.
SPixel BackgroundOf(const SScreenshot& shot, const CGUIWnd& control)
{
    const int gui[4] = {control.GetAbsoluteX(), control.GetAbsoluteY(), control.GetWidth(), control.GetHeight()};
    int window[4] = {};
    control.GetDesktop()->GuiRectToWindow(gui, window, false);
    return shot.At(window[0] + 1, window[1] + 1);
}

// The bands of window rows of a control holding something else than its
// ground (the rows of one line of text, of the next ...), from the per-row
// count of ground pixels.
int TextBands(const std::vector<int>& groundPerRow)
{
    if (groundPerRow.empty()) return 0;
    const int full = *std::max_element(groundPerRow.begin(), groundPerRow.end());
    int bands = 0;
    bool inBand = false;
    for (const int ground : groundPerRow) {
        const bool marked = ground < full - 2;
        if (marked && !inBand) ++bands;
        inBand = marked;
    }
    return bands;
}

TEST_F(TactEquipmentScreenTest, CommandSixtyEightShowsTheWindowAndOkShowsTheBattleAgain)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    SScreenshot withCaptions;
    OpenTheFirstSoldiersEquipment(screen, manager);
    screen.Shoot("tact_equipment_open");
    screen.Check("tact_equipment_open", [&](const SScreenshot& shot) {
        CTactEquipmentWnd* window = manager->GetTactEquipmentWnd();
        EXPECT_TRUE(manager->GetTactGameWnd()->IsHidden()) << "the battle is hidden";
        EXPECT_NE(TactGame::GetEquipSlots()->GetSelectedUnit(), nullptr);
        EXPECT_FALSE(window->GetActiveUnitPanels().empty()) << "the squad's row";
        EXPECT_GT(screen.ShareNear(shot, *FindControl(window, "ButtonOk"), kButtonFace, 2), 0.5);
        // Each button and tab says what it does.
        for (const char* button : {"ButtonOk", "ButtonCancel", "ButtonReset", "ButtonResetAll"})
            EXPECT_GT(screen.CountApart(shot, *FindControl(window, button), kButtonFace, 3), 20)
                << "the caption of " << button;
        withCaptions = shot;
        // The service record's line break breaks the line: two bands of
        // text, not one line with the mark-up spelt out.
        const CGUIWnd& record = *FindControl(window, "LabelOtherInfo");
        EXPECT_GE(TextBands(screen.RowProfile(shot, record, BackgroundOf(shot, record))), 2);
    });
    // The tabs' look draws a box beside the caption: what their captions
    // draw is what goes when they are emptied.
    screen.Then([&] {
        for (const char* tab : {"TabGround", "TabVyx"})
            FindControl(manager->GetTactEquipmentWnd(), tab)->SetCaption(tvk::CMLString(""), false);
    });
    Frames(screen, 2);
    screen.Shoot("tact_equipment_blank_tabs");
    screen.Check("tact_equipment_blank_tabs", [&](const SScreenshot& shot) {
        for (const char* tab : {"TabGround", "TabVyx"})
            EXPECT_GT(screen.CountChanged(withCaptions, shot, *FindControl(manager->GetTactEquipmentWnd(), tab), 2), 20)
                << "the caption of " << tab;
    });
    screen.Click([&]() -> const CGUIWnd* { return FindControl(manager->GetTactEquipmentWnd(), "ButtonOk"); });
    screen.WaitFor([&] { return !manager->GetTactGameWnd()->IsHidden(); });
    screen.Then([&] { EXPECT_TRUE(manager->GetTactEquipmentWnd()->IsHidden()); });
    // Escape leaves the window as OK does.
    screen.Then([&] { manager->GetDesktop()->PostCommand(kOpenCommand, nullptr); });
    screen.WaitFor([&] { return !manager->GetTactEquipmentWnd()->IsHidden(); });
    Frames(screen, 3);
    screen.Then([&] { screen.PostKey(plat::VK_ESCAPE); });
    screen.WaitFor([&] { return !manager->GetTactGameWnd()->IsHidden(); },
                   [&] {
                       EXPECT_TRUE(manager->GetTactEquipmentWnd()->IsHidden());
                       EXPECT_EQ(manager->GetStateMachine().GetState(), asTacticalGame);
                   });
    screen.Quit();
    EXPECT_EQ(RunWithNewProfile(screen, manager), 0);
}

// Hiding the item controls shows what their pictures covered: the cells'
// frames.
TEST_F(TactEquipmentScreenTest, TheSoldierStandsInHisViewAndHisItemsShowTheirPictures)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    std::vector<CGUIWnd*> items;
    SScreenshot withItems;
    OpenTheFirstSoldiersEquipment(screen, manager);
    screen.Shoot("tact_equipment_items");
    screen.Check("tact_equipment_items", [&](const SScreenshot& shot) {
        CTactEquipmentWnd* window = manager->GetTactEquipmentWnd();
        EXPECT_GT(screen.CountApart(shot, *FindControl(window, "ScenePanelUnit"), kViewFace, 4), 1000)
            << "the soldier's model is drawn in the 3D view";
        ShownControls(window, "ControlInventoryItem", items);
        EXPECT_FALSE(items.empty()) << "the soldier carries items";
        withItems = shot;
    });
    screen.Then([&] {
        for (CGUIWnd* item : items) item->Hide();
    });
    Frames(screen, 2);
    screen.Shoot("tact_equipment_no_items");
    screen.Check("tact_equipment_no_items", [&](const SScreenshot& shot) {
        for (const CGUIWnd* item : items) {
            const int area = item->GetWidth() * item->GetHeight();
            EXPECT_GT(screen.CountChanged(withItems, shot, *item), area / 10)
                << "the picture of the item in " << item->GetParent()->GetName().CStr();
        }
        std::vector<CGUIWnd*> cells;
        ShownControls(manager->GetTactEquipmentWnd(), "Slot_0_0", cells);
        ASSERT_FALSE(cells.empty());
        for (const CGUIWnd* cell : cells) EXPECT_GT(screen.ShareNear(shot, *cell, kCellRim), 0.1) << "a cell's frame";
    });
    screen.Quit();
    EXPECT_EQ(RunWithNewProfile(screen, manager), 0);
}

}  // namespace
