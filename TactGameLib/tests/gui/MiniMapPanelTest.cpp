// The battle window's minimap on the battle double: level pictures and
// their fall-back, the fit of wide and portrait pictures, the orientation
// switch, map clicks and unit marks, and the maps it cannot place points on.
#include "TactGameLib/Gui/MiniMapPanel.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/tests/gui/BattleWindowFixture.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/model/GUIModel.h"

namespace paneltest {
namespace {

// The tutorial id that a map click raises. The constructor adds a row for it, so that Clicks() can
// find it in the queue.
constexpr int kClickTutorial = 31;

class MiniMapPanelTest : public BattleWindowTest {
protected:
    MiniMapPanelTest()
    {
        minimap = window->GetMiniMap();
        jrx::SAABox3 bounds;
        // The camera limits are the piece of the world that the pictures cover, here 400 by 400.
        // Tests that need another frame set new limits before they load pictures.
        bounds.Set({0.0f, 0.0f, 0.0f}, {400.0f, 400.0f, 500.0f});
        TactGame::GetCameraMng()->SetCameraLimits(bounds);
        harness.GetManager().GetOptions()->game->tutorial = true;
        // Read before the row is appended, so the old size is the new row's index. The tutorial
        // queue refers to rows by index, not by tutorial id.
        clickRow = int(battle.Data().tutorialWindow.list.size());
        SubTutorialWindow& row = battle.Data().tutorialWindow.list.emplace_back();
        row.name = "t_minimap";
        row.tutorialId = kClickTutorial;
        battle.Data().tutorialWindow.OnLoaded(0);
    }
    // A picture of width x height, handed to the minimap with its one hold.
    jrx::CBasicModel* Picture(int width, int height)
    {
        auto* model = new jrx::DummyModel(nullptr, nullptr, nullptr);
        // This one reference is the hold the minimap takes over; the pointers in "made" serve for
        // comparison and hold nothing.
        model->SetRefCount(1);
        model->ResetBoundBox();
        // The box is given by its far and near corners, so its extent is width by height with no
        // depth.
        model->GrowBoundBox({{float(width), float(height), 0.0f}, {0.0f, 0.0f, 0.0f}});
        made.push_back(model);
        return model;
    }
    // Pictures of the given sizes, one level each ({0, 0}: the level has none).
    void LoadSizes(std::vector<std::pair<int, int>> sizes)
    {
        std::vector<CMiniMapPanel::SLevelPictures> pictures;
        // The braces are evaluated left to right, so each level with pictures adds its plain one
        // to "made" first and then the turned one with the sides swapped. A level of {0, 0} adds
        // nothing, whereas {0, 50} still makes two pictures.
        for (const auto& [w, h] : sizes)
            pictures.push_back(w == 0 && h == 0 ? CMiniMapPanel::SLevelPictures{}
                                                : CMiniMapPanel::SLevelPictures{Picture(w, h), Picture(h, w)});
        // The counter gives each load of a test a map name of its own: Test/Map1, Test/Map2 and so
        // on.
        minimap->Load("Test/Map" + std::to_string(++loads), pictures);
        minimap->SetLevel(0);
    }
    static const jrx::CBasicModel* ShownOn(const CGUIControl* view)
    {
        return view && view->GetModelHolder() ? view->GetModelHolder()->GetModel(0) : nullptr;
    }
    // The clicks the map took so far (each asks for the minimap hint).
    size_t Clicks() const
    {
        size_t count = 0;
        for (const TutorialInfo& info : tutorials.GetQueue()) count += info.templateId == clickRow ? 1 : 0;
        return count;
    }
    // A left release inside the current view.
    void Release()
    {
        const CGUIControl* view = minimap->GetCurrentView();
        // The click is given in absolute coordinates, 10 in from the view's corner. The view
        // therefore has to be larger than that to be hit.
        minimap->OnMapClick(view->GetAbsoluteX() + 10, view->GetAbsoluteY() + 10);
    }

    CMiniMapPanel* minimap = nullptr;
    std::vector<jrx::CBasicModel*> made;  // the minimap's
    int loads = 0;
    int clickRow = 0;
};

TEST_F(MiniMapPanelTest, AMissingLevelShowsTheNearestLowerPicture)
{
    // Level 1 has no pictures, so made[0] and made[1] belong to level 0 and made[2] is the plain
    // picture of level 2.
    LoadSizes({{100, 100}, {0, 0}, {100, 100}});
    const jrx::CBasicModel* ground = made[0];
    minimap->SetLevel(1);
    EXPECT_EQ(ShownOn(minimap->GetPlainView()), ground);
    minimap->SetLevel(2);
    EXPECT_EQ(ShownOn(minimap->GetPlainView()), made[2]);
    minimap->SetLevel(7);
    EXPECT_EQ(ShownOn(minimap->GetPlainView()), made[2]) << "clamped to the last level";
}

TEST_F(MiniMapPanelTest, ALevelCountOfZeroLoadsOneLevel)
{
    minimap->Load("Interface/Textures/MiniMaps/None", 0);
    // The name is kept although no picture could be shown for it.
    EXPECT_EQ(minimap->GetLoadedName(), "Interface/Textures/MiniMaps/None");
    minimap->SetLevel(0);
    EXPECT_EQ(ShownOn(minimap->GetPlainView()), nullptr) << "no picture file: nothing shown";
    EXPECT_FALSE(minimap->TakesClicks());
}

TEST_F(MiniMapPanelTest, WidePicturesTurnAndPortraitOnesStandWithinTheHeightCap)
{
    // A 200x100 picture is turned to 100x200 and so needs the same panel height, 400, as the
    // portrait one. Turned, 400x100 becomes 100x400, which at the same width would stand twice as
    // tall; the cap stops the panel at 480.
    const struct {
        int width, height;
        bool turned;
        int panelHeight;
    } cases[] = {{200, 100, true, 400}, {400, 100, true, 480}, {100, 200, false, 400}};
    for (const auto& c : cases) {
        LoadSizes({{c.width, c.height}});
        EXPECT_EQ(minimap->IsTurned(), c.turned) << c.width << "x" << c.height;
        EXPECT_EQ(minimap->GetCurrentView(), c.turned ? minimap->GetTurnedView() : minimap->GetPlainView());
        EXPECT_EQ(minimap->GetHeight(), c.panelHeight) << c.width << "x" << c.height;
        EXPECT_TRUE(minimap->GetTurnedView()->GetHeight() <= CMiniMapPanel::kMaxTurnedHeight);
    }
}

TEST_F(MiniMapPanelTest, ActionTwentyFourTwiceReturnsToTheFirstOrientation)
{
    // One size of each shape, because the wide picture starts in the turned view and the portrait
    // one in the plain view.
    for (const std::pair<int, int>& size : {std::pair{200, 100}, std::pair{100, 200}}) {
        LoadSizes({size});
        const CGUIControl* first = minimap->GetCurrentView();
        window->ToggleMinimapOrientation();
        window->ToggleMinimapOrientation();
        EXPECT_EQ(minimap->GetCurrentView(), first) << size.first << "x" << size.second;
    }
}

TEST_F(MiniMapPanelTest, AnOrientationButtonsReleaseDoesNotMoveTheCameraUntilTheNextPress)
{
    LoadSizes({{200, 200}});
    // The button's own click must not count as a map click, so the release that follows is
    // ignored. A press on the map view makes the next release count again.
    window->OnNotify("ButtonMapHorizontal", gnButtonClicked, nullptr);
    Release();
    EXPECT_EQ(Clicks(), 0u);
    minimap->OnNotify(CMiniMapPanel::kViewName, gnLeftPress, minimap->GetCurrentView());
    Release();
    EXPECT_EQ(Clicks(), 1u);
}

TEST_F(MiniMapPanelTest, AClickOutsideEveryFieldKeepsTheLastHeight)
{
    maptest::BuildFlat(*TactGame::GetFieldMng(), 8, 8, [](int x, int y) { return x == 1 && y == 1 ? 60.0f : 0.0f; });
    // Reaches 400 further west and south than the first limits, so a point can lie inside the
    // picture and still be outside the grid.
    jrx::SAABox3 wide;
    wide.Set({-400.0f, -400.0f, 0.0f}, {400.0f, 400.0f, 500.0f});
    TactGame::GetCameraMng()->SetCameraLimits(wide);
    LoadSizes({{200, 200}});
    // World 75 is 475 of the 800 units from -400 to 400, hence the factor 475/800. View y grows
    // downwards and world y upwards, so the vertical part is taken from h. In a view 200 wide, 200
    // * 475 / 800 gives 118, which is world 72 and still in the raised cell.
    const int w = minimap->GetCurrentView()->GetWidth(), h = minimap->GetCurrentView()->GetHeight();
    jrx::SVec3 point;
    // The world point (75, 75) lies in cell (1, 1).
    ASSERT_TRUE(minimap->ViewToWorld(w * 475 / 800, h - h * 475 / 800, point));
    EXPECT_FLOAT_EQ(point.z, 60.0f + CMiniMapPanel::kLookAtRaise);
    // In a view 200 wide this is about x = -392, where there is no field to read a height from.
    // The expected 60 is left from the call before, so the order of the two calls matters.
    ASSERT_TRUE(minimap->ViewToWorld(2, h - 2, point)) << "south-west of the grid";
    EXPECT_FLOAT_EQ(point.z, 60.0f + CMiniMapPanel::kLookAtRaise);
    EXPECT_LT(point.x, 0.0f);
}

TEST_F(MiniMapPanelTest, AUnitMarkSelectsTheSoldiersSlotOrInspectsTheEnemy)
{
    TactUnit& soldier = battle.AddSoldier(2);
    TactUnit& enemy = battle.AddEnemy();
    battle.SetSeenByPlayer(soldier, 1);
    battle.SetSeenByPlayer(enemy, 1);
    LoadSizes({{200, 200}});
    // The marks are looked up after a frame in which the minimap has seen both units.
    Frames(1);
    CGUIControl* soldierMark = minimap->FindUnitMark(soldier.id);
    CGUIControl* enemyMark = minimap->FindUnitMark(enemy.id);
    ASSERT_NE(soldierMark, nullptr);
    ASSERT_NE(enemyMark, nullptr);
    // Empties the record, so that the next read holds just what the click on the mark dispatched.
    input.Take();
    minimap->OnNotify(CMiniMapPanel::kUnitMarkName, gnLeftReleaseAlways, soldierMark);
    EXPECT_EQ(input.TakeActions("dispatch"), std::vector<int32_t>{CTactGameWnd::kActionSelectSlot + 2});
    minimap->OnNotify(CMiniMapPanel::kUnitMarkName, gnLeftReleaseAlways, enemyMark);
    // The enemy has no squad slot to dispatch; the click shows in the unit manager's selected
    // enemy instead.
    EXPECT_EQ(TactGame::GetUnitMng()->selectedEnemyId, enemy.id);
}

TEST_F(MiniMapPanelTest, MapsWithoutAFrameShowNothingAndTakeNoClicks)
{
    TactUnit& soldier = battle.AddSoldier(0);
    battle.SetSeenByPlayer(soldier, 1);
    // Not the {0, 0} of a level without pictures: the minimap does get a picture here, but one
    // that cannot be scaled to a width.
    LoadSizes({{0, 50}});
    EXPECT_EQ(ShownOn(minimap->GetPlainView()), nullptr) << "a picture of width 0";
    EXPECT_FALSE(minimap->TakesClicks());

    jrx::SAABox3 flat;
    // Both corners have x = 100, so the world has no extent in x and a point cannot be placed
    // across the picture. Even the sound 200x200 picture is then not shown, and the seen soldier
    // gets no mark.
    flat.Set({100.0f, 0.0f, 0.0f}, {100.0f, 400.0f, 500.0f});
    TactGame::GetCameraMng()->SetCameraLimits(flat);
    LoadSizes({{200, 200}});
    Frames(1);
    EXPECT_FALSE(minimap->TakesClicks()) << "bounds with equal corners";
    EXPECT_EQ(ShownOn(minimap->GetPlainView()), nullptr);
    EXPECT_EQ(minimap->FindUnitMark(soldier.id), nullptr);
    jrx::SVec3 point;
    EXPECT_FALSE(minimap->ViewToWorld(5, 5, point));
}

TEST_F(MiniMapPanelTest, AGridOneColumnWideTakesNoClicks)
{
    // The camera limits and the picture are usable here; the single column alone makes the minimap
    // refuse clicks.
    maptest::BuildFlat(*TactGame::GetFieldMng(), 1, 8);
    LoadSizes({{200, 200}});
    EXPECT_FALSE(minimap->TakesClicks());
    EXPECT_EQ(ShownOn(minimap->GetPlainView()), nullptr);
    jrx::SVec3 point;
    EXPECT_FALSE(minimap->ViewToWorld(5, 5, point));
    Release();
    EXPECT_EQ(Clicks(), 0u);
}

}  // namespace
}  // namespace paneltest
