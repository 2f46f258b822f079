// What floats over the first battle in the running program: the target
// information panel (name on its plate and health bar) above an enemy,
// the camera moved by a click on the minimap, and the sniper menu beside
// the enemy it aims at. The frames are kept as "overlays_*.tga" in the
// tests' output folder.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "TactGameLib/Gui/MiniMapPanel.h"
#include "TactGameLib/Gui/RadialInfo.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/input/TactControlState.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "app/tests/support/NewGameScript.h"
#include "app/tests/support/RunningAttack.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

using gametest::Frames;
using gametest::ShowToThePlayer;
using gametest::SPixel;
using gametest::SScreenshot;

constexpr SPixel kOutline = {255, 255, 255};
// The plate under the name over a unit.
constexpr SPixel kNamePlate = {24, 32, 48};

class BattleOverlaysScreenTest : public gametest::CGameRunTest {};

CRadialInfo* PanelOf(const CTactGameWnd& window, const TactUnit* unit)
{
    for (CRadialInfo* panel : window.GetRadialInfos())
        if (panel->GetUnit() == unit) return panel;
    return nullptr;
}

TEST_F(BattleOverlaysScreenTest, AnEnemyShowsItsNameTheMinimapMovesTheCameraAndTheSniperMenuAims)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    TactUnit* enemy = nullptr;
    auto kept = std::make_shared<std::map<std::string, SScreenshot>>();
    const auto keep = [&screen, kept](const std::string& name) {
        screen.Shoot(name);
        screen.Check(name, [kept, name](const SScreenshot& shot) { (*kept)[name] = shot; });
    };
    const auto window = [&manager]() -> CTactGameWnd& { return *manager->GetTactGameWnd(); };

    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        enemy = gametest::FirstEnemyOfThePlayer();
        ASSERT_NE(enemy, nullptr);
        ShowToThePlayer(*enemy);
        TactGame::GetCameraMng()->FocusOnUnit(enemy, false, true);
        // The same view without the panels, to tell what they draw.
        FindControl(&window(), "ContainerInfoPanels")->Hide();
    });
    Frames(screen, 10);
    keep("overlays_enemy_plain");
    screen.Then([&] {
        FindControl(&window(), "ContainerInfoPanels")->Show();
        TactGame::GetUnitMng()->selectedEnemyId = enemy->id;
    });
    Frames(screen, 5);
    keep("overlays_enemy_named");
    screen.Then([&] {
        const CRadialInfo* panel = PanelOf(window(), enemy);
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->IsHidden());
        const CGUIWnd* name = FindControl(panel, "ContainerTargetName");
        const CGUIWnd* bar = FindControl(panel, "ControlTargetHealthBar");
        ASSERT_FALSE(name->IsHidden());
        ASSERT_FALSE(bar->IsHidden());
        const SScreenshot &plain = kept->at("overlays_enemy_plain"), &named = kept->at("overlays_enemy_named");
        EXPECT_GT(screen.CountChanged(plain, named, *name), 60) << "the name is drawn above the enemy";
        // The side's light colours fade on sunlit ground: the name stands
        // on a dark plate, which only holds it.
        const CGUIWnd& label = *FindControl(panel, "ControlTargetName");
        EXPECT_GT(screen.ShareNear(named, *name, kNamePlate), 0.5) << "the name's plate is drawn";
        EXPECT_GT(screen.CountApart(named, *name, kNamePlate), 20) << "and the name on it";
        EXPECT_LE(name->GetWidth(), label.GetPosX() + label.GetText().GetTextWidth() + 8) << "as wide as the name";
        EXPECT_GT(screen.CountChanged(plain, named, *bar), 100) << "with its health bar";
    });

    // The sniper menu opens beside the enemy's panel.
    screen.Then([&] {
        TactGame::GetTactGame()->aimTargetIndex = 1;
        TactGame::GetTactGame()->aimTargetUnitId = enemy->id;
    });
    Frames(screen, 5);
    keep("overlays_sniper");
    screen.Then([&] {
        const CGUIWnd* menu = FindControl(&window(), "HumanoidTarget");
        ASSERT_FALSE(FindControl(&window(), "ContainerBodyParts")->IsHidden());
        ASSERT_FALSE(menu->IsHidden());
        EXPECT_GT(screen.CountChanged(kept->at("overlays_enemy_named"), kept->at("overlays_sniper"), *menu), 2000)
            << "the body picture is drawn";
        TactGame::GetTactGame()->aimTargetIndex = TactGame::GetTactGame()->aimTargetUnitId = -1;
    });

    // A click on the minimap's far corner moves the camera there.
    Frames(screen, 5);
    keep("overlays_before_click");
    screen.Then([&] {
        const CGUIControl* view = window().GetMiniMap()->GetCurrentView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(window().GetMiniMap()->TakesClicks());
        screen.PostClick(view->GetAbsoluteX() + 4, view->GetAbsoluteY() + 4);
    });
    Frames(screen, 15);
    keep("overlays_after_click");
    screen.Then([&] {
        const SScreenshot &before = kept->at("overlays_before_click"), &after = kept->at("overlays_after_click");
        EXPECT_GT(screen.CountChanged(before, after, window()), 10000) << "the view moved";
        // The camera's outline: white edges inside the map, which moved
        // with the camera, and none on the buttons below it.
        const CGUIControl& view = *window().GetMiniMap()->GetCurrentView();
        EXPECT_GT(screen.CountNear(after, view, kOutline), 40) << "the outline is drawn inside the map";
        EXPECT_GT(screen.CountChanged(before, after, view), 40) << "and follows the camera";
        for (const char* button : {"ButtonMapHorizontal", "ButtonMapVertical"})
            EXPECT_EQ(screen.CountChanged(before, after, *FindControl(&window(), button)), 0)
                << button << ": the scissor keeps the edges inside the map";
    });
    // A selection rectangle being dragged is outlined in white.
    screen.Then([&] {
        TactControlState& drag = TactGame::GetTactGame()->controlState;
        drag.selectDragging = true;
        drag.selectStartX = 200, drag.selectStartY = 300;
        drag.selectEndX = 500, drag.selectEndY = 600;
    });
    Frames(screen, 3);
    keep("overlays_rectangle");
    screen.Then([&] {
        TactGame::GetTactGame()->controlState.selectDragging = false;
        const int before = screen.CountNear(kept->at("overlays_after_click"), window(), kOutline);
        const int after = screen.CountNear(kept->at("overlays_rectangle"), window(), kOutline);
        EXPECT_GT(after - before, 600) << "the rectangle's four sides";
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

}  // namespace
