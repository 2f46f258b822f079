// What floats over the first battle in the running program: the target
// information panel (name on its plate and health bar) above an enemy,
// the camera moved by clicks on the minimap (at its corner and on its far
// side, as a player's pointer brings them), and the sniper menu beside
// the enemy it aims at. The frames are kept as "overlays_*.tga" in the
// tests' output folder.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "TactGameLib/Gui/MiniMapPanel.h"
#include "TactGameLib/Gui/RadialInfo.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/input/TactControlState.h"
#include "TactGameLib/map/FieldMng.h"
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

// The minimap's first click brings its tutorial page, which would hold the
// camera this test follows.
class BattleOverlaysScreenTest : public gametest::CGameRunTest {
protected:
    BattleOverlaysScreenTest() { tutorials = false; }
};

// A click on the minimap: its GUI point and the world point it stands for.
struct SMapClick {
    std::array<int, 2> gui{};
    jrx::SVec3 world{0.0f, 0.0f, 0.0f};
};

// The centre of the grid's quarter that lies farthest into the drawn map,
// away from its top left corner: the map's picture is smaller than the map
// drawn, and a click there proves that the drawn map takes it. False when
// no quarter is on the map.
bool FarSideOfTheMap(const CMiniMapPanel& map, SMapClick& click)
{
    const FieldMng* grid = TactGame::GetFieldMng();
    const CGUIControl* view = map.GetCurrentView();
    if (!grid || grid->IsEmpty() || !view || !map.TakesClicks()) return false;
    int best = -1;
    for (const int32_t i : {grid->Width() / 4, grid->Width() * 3 / 4})
        for (const int32_t j : {grid->Height() / 4, grid->Height() * 3 / 4}) {
            const jrx::SVec3 centre = grid->GetColumnCentre(i, j);
            int x = 0, y = 0;
            if (!map.WorldToView(centre.x, centre.y, x, y) || x + y <= best) continue;
            best = x + y;
            click.gui = {view->GetAbsoluteX() + x, view->GetAbsoluteY() + y};
            click.world = centre;
        }
    return best >= 0;
}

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

    // A player's click on the far side of the map, as the pointer brings
    // it: a move, then the press and the release on frames of their own.
    // The map's picture is smaller than the map drawn, so the click lands
    // where only the drawn picture lies.
    auto aim = std::make_shared<SMapClick>();
    Frames(screen, 3);
    keep("overlays_before_far_click");
    screen.Then([&, aim] {
        const CMiniMapPanel& map = *window().GetMiniMap();
        ASSERT_TRUE(FarSideOfTheMap(map, *aim));
        screen.PostMouseTo(aim->gui[0], aim->gui[1]);
    });
    Frames(screen, 2);
    screen.Then([&, aim] { screen.PostLeftButton(true, aim->gui[0], aim->gui[1]); });
    Frames(screen, 1);
    screen.Then([&, aim] { screen.PostLeftButton(false, aim->gui[0], aim->gui[1]); });
    Frames(screen, 15);
    keep("overlays_after_far_click");
    screen.Then([&, aim] {
        const AutoCamera* camera = TactGame::GetCameraMng()->GetAutoCamera();
        ASSERT_NE(camera, nullptr);
        const jrx::SVec3 lookAt = camera->GetLookAt();
        EXPECT_LT(std::hypot(lookAt.x - aim->world.x, lookAt.y - aim->world.y), 150.0f)
            << "the camera looks at the clicked place (" << aim->world.x << ", " << aim->world.y << "), not at ("
            << lookAt.x << ", " << lookAt.y << ")";
        const SScreenshot &before = kept->at("overlays_before_far_click"),
                          &after = kept->at("overlays_after_far_click");
        EXPECT_GT(screen.CountChanged(before, after, window()), 10000) << "the view moved";
        // The outline of what the camera sees moves towards the click.
        const CGUIControl& view = *window().GetMiniMap()->GetCurrentView();
        const std::array<int, 3> from = screen.CentreNear(before, view, kOutline);
        const std::array<int, 3> to = screen.CentreNear(after, view, kOutline);
        ASSERT_GT(from[2], 0);
        ASSERT_GT(to[2], 0) << "the outline is drawn after the click";
        const auto away = [aim](const std::array<int, 3>& at) {
            return std::hypot(float(at[0] - aim->gui[0]), float(at[1] - aim->gui[1]));
        };
        EXPECT_LT(away(to), away(from) - 20.0f) << "the outline moves to the clicked place";
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

}  // namespace
