// The battle window's overlays on the battle double: the sniper target
// menus, the mission's screen texts, the target information panels of the
// shown units and the ground items marker.
#include "TactGameLib/Gui/RadialInfo.h"
#include "TactGameLib/tests/gui/BattleWindowFixture.h"
#include "TactGameLib/units/GroundMng.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"
#include "TactGameLib/scene/TactScene.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"

namespace paneltest {
namespace {

// Fixture for overlays that the window brings up to date from the battle's state during a frame. A
// test writes units, aim fields, screen texts or ground items into the battle double, runs Frames,
// and only then reads the controls. OpenMenu goes through the game's aim fields. LookDown gives
// the unit panels and the ground marker a selected camera, and has to run before the frames that
// are to show them.
class TactGameWndOverlaysTest : public BattleWindowTest {
protected:
    CGUIWnd* Control(const char* name) { return FindControl(window, name); }
    // Neither this helper nor its callers check the lookup for null, so the name has to be one the
    // window file holds.
    bool Shown(const char* name) { return !Control(name)->IsHidden(); }
    // Both indexes are unchecked. Of the three menus only menu 1 has parts, numbered 0 to 3, so
    // the tests stay within those.
    CGUIWnd* Part(int menu, int part) { return window->GetSniperMenus()[size_t(menu)].parts[size_t(part)]; }
    // The battle opens sniper menu `menu` on `target` (-1: none).
    void OpenMenu(int32_t menu, int32_t target)
    {
        // Both fields are written before the frame runs, so the window meets menu and target as
        // one pair.
        battle.Game().aimTargetIndex = menu;
        battle.Game().aimTargetUnitId = target;
        Frames(1);
    }
    // A camera 1500 above the grid's middle looking down, current in a new scene.
    void LookDown()
    {
        TactScene& scene = *battle.Game().CreateTactScene();
        scene.CreateScene(false);
        auto* camera = new jrx::SceneCamera;
        // The view runs along the z axis, so the up vector has to be another axis: an up of (0, 0,
        // 1) would be parallel to the view and give no orientation.
        camera->LookAt({200.0f, 200.0f, 1500.0f}, {200.0f, 200.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        // A failed ASSERT leaves only this helper, and the calling test carries on with its next
        // line. A negative index means that the scene did not take the camera.
        ASSERT_GE(scene.AddCameraAndSelect(camera), 0);
        camera->Apply();
        camera->UpdateFrustum();
    }

    // As a member, the host is in place before LookDown creates its camera and stays for the whole
    // test.
    jrx::FakeCameraHost host;
};

TEST_F(TactGameWndOverlaysTest, TheMenusFollowTheTableAndLeaveNullsForWhatTheFileLacks)
{
    const auto& menus = window->GetSniperMenus();
    // An entry's position is its menu number, so records without a usable menu keep their entry.
    // Dropping them would shift menu 1.
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].menu, nullptr) << "record 0 has no menu";
    ASSERT_NE(menus[1].menu, nullptr);
    EXPECT_EQ(menus[1].parts.size(), 4u);
    for (CGUIWnd* part : menus[1].parts) EXPECT_NE(part, nullptr);
    EXPECT_EQ(menus[2].menu, nullptr) << "the file has no \"GhostTarget\"";
    // A record whose menu is missing gets no parts at all, rather than a list of nulls.
    EXPECT_TRUE(menus[2].parts.empty());
}

TEST_F(TactGameWndOverlaysTest, TheOpenMenuIsShownAloneAndIndexZeroShowsNone)
{
    TactUnit& enemy = battle.AddEnemy();
    EXPECT_FALSE(Shown("ContainerBodyParts")) << "nothing is open at the start";
    const struct {
        int32_t menu;
        bool shown;
    } cases[] = {{1, true}, {0, false}, {2, false}, {1, true}, {-1, false}};
    // The cases run in order on one window, so each starts from what the last one left. The second
    // menu 1 shows that the container comes back after 0 and 2 have hidden it, and menu 2 hides it
    // because its menu is null.
    for (const auto& c : cases) {
        OpenMenu(c.menu, enemy.id);
        EXPECT_EQ(Shown("ContainerBodyParts"), c.shown) << c.menu;
        EXPECT_EQ(Shown("HumanoidTarget"), c.menu == 1) << c.menu;
    }
}

TEST_F(TactGameWndOverlaysTest, APartClickAimsWithTheModifierAndClosesTheMenu)
{
    TactUnit& soldier = battle.AddSoldier(0);
    TactUnit& enemy = battle.AddEnemy();
    battle.Select({&soldier});
    OpenMenu(1, enemy.id);
    battle.Game().planModifier = 1;  // a key event found Shift down
    // The notification goes straight to the window with the part's own control as sender. The
    // click resets the aim fields at once, while the controls follow in the next frame.
    window->OnNotify("BodyButton", gnButtonClicked, Part(1, 1));
    EXPECT_EQ(battle.Game().aimTargetIndex, -1);
    EXPECT_EQ(battle.Game().aimTargetUnitId, -1);
    EXPECT_FALSE(battle.Game().aimTargetChosen);
    Frames(1);
    EXPECT_FALSE(Shown("ContainerBodyParts"));

    // Without a target unit the click only closes.
    OpenMenu(1, -1);
    // The flag is lowered by hand first, so finding it still false proves that this click planned
    // nothing.
    soldier.plannedStateChanged = false;
    window->OnNotify("HeadButton", gnButtonClicked, Part(1, 0));
    EXPECT_FALSE(soldier.plannedStateChanged);
    EXPECT_EQ(battle.Game().aimTargetIndex, -1);
}

// The pictures themselves load only with a model manager (the program's
// window): here the hover state and the survival of a part without its
// "Over" sibling are what shows.
TEST_F(TactGameWndOverlaysTest, HoveringAPartMarksItAndAPartWithoutOverSiblingStillWorks)
{
    TactUnit& enemy = battle.AddEnemy();
    OpenMenu(1, enemy.id);
    window->OnNotify("HeadButton", gnMouseEntered, Part(1, 0));
    EXPECT_TRUE(battle.Game().aimTargetChosen);
    EXPECT_EQ(battle.Game().aimTargetPart, 0);
    window->OnNotify("HeadButton", gnMouseLeft, Part(1, 0));
    EXPECT_FALSE(battle.Game().aimTargetChosen);

    auto* menu = dynamic_cast<CGUIDrawable*>(Control("HumanoidTarget"));
    // RemoveChild only detaches the control, so the test deletes it. The menu is left with a part
    // button that has no picture to show on hovering.
    delete menu->RemoveChild(menu->FindChild("LegsButtonOver"));
    window->OnNotify("LegsButton", gnMouseEntered, Part(1, 3));
    EXPECT_EQ(menu->GetModelHolder(), nullptr) << "the menu's picture is cleared";
    EXPECT_EQ(battle.Game().aimTargetPart, 3);
    // A control outside the menus changes nothing.
    window->OnNotify("ButtonOptions", gnMouseEntered, Control("ButtonOptions"));
    // Part 3 is still the value from the legs button; a sender outside the menus does not reset
    // it.
    EXPECT_EQ(battle.Game().aimTargetPart, 3);
}

TEST_F(TactGameWndOverlaysTest, ScreenTextsCountFromTheFarEdgesAndHideWithoutGoing)
{
    TactGame::SScreenText text;
    text.text = "Hold the line";
    text.x = -100;
    text.y = 20;
    text.width = 90;
    text.height = 16;
    text.visible = true;
    battle.Game().screenTexts = {text, text};
    // A negative coordinate counts back from the far edge: x -100 in a window 1280 wide gives
    // 1180, and y -40 gives the height less 40. The positive y of 20 counts from the top.
    battle.Game().screenTexts[1].y = -40;
    Frames(1);
    CGUIControl* container = window->GetScreenTextContainer();
    ASSERT_EQ(container->GetChildCount(), 2);
    // Labels match the records by position. The first pointer stays good while record 0 exists;
    // the second must not be used once its record is popped below.
    auto* first = dynamic_cast<CGUIDrawable*>(container->GetChild(0));
    auto* second = dynamic_cast<CGUIDrawable*>(container->GetChild(1));
    ASSERT_EQ(window->GetWidth(), 1280);
    EXPECT_EQ(first->GetPosX(), 1180);
    EXPECT_EQ(first->GetPosY(), 20);
    EXPECT_EQ(second->GetPosY(), window->GetHeight() - 40);
    EXPECT_EQ(first->GetWidth(), 90);
    EXPECT_FALSE(first->IsHidden());

    battle.Game().screenTexts[0].visible = false;
    Frames(1);
    EXPECT_EQ(container->GetChildCount(), 2) << "an invisible record keeps its label";
    EXPECT_TRUE(first->IsHidden());
    battle.Game().screenTexts.pop_back();
    Frames(1);
    EXPECT_EQ(container->GetChildCount(), 1);
}

TEST_F(TactGameWndOverlaysTest, ScreenTextsOfANarrowerWindowCountFromItsEdge)
{
    window->SetWidth(1024, false);
    battle.Game().screenTexts = {{"x", -100, 0, 10, 10, true}};
    Frames(1);
    // 1024 - 100 = 924, so the edge comes from the window's present width and not from the 1280 it
    // started with.
    EXPECT_EQ(dynamic_cast<CGUIDrawable*>(window->GetScreenTextContainer()->GetChild(0))->GetPosX(), 924);
}

TEST_F(TactGameWndOverlaysTest, PanelsOnlyGrowAndTheSurplusIsHidden)
{
    LookDown();
    std::vector<TactUnit*> units;
    // Even numbers become soldiers in slots 0 to 4 and odd ones enemies, five of each.
    for (int i = 0; i < 10; ++i) units.push_back(i % 2 ? &battle.AddEnemy() : &battle.AddSoldier(i / 2));
    for (TactUnit* unit : units) battle.SetSeenByPlayer(*unit, 1);  // unseen enemies' models are hidden
    Frames(1);
    ASSERT_EQ(window->GetRadialInfos().size(), 10u);
    // Taking the first four off the field leaves six units for ten panels.
    for (int i = 0; i < 4; ++i) units[size_t(i)]->placed = false;
    Frames(1);
    const auto& panels = window->GetRadialInfos();
    ASSERT_EQ(panels.size(), 10u) << "panels are kept";
    int hidden = 0;
    for (const CRadialInfo* panel : panels) hidden += panel->IsHidden() ? 1 : 0;
    EXPECT_EQ(hidden, 4);
    // Panels are not tied to units: the first unit still placed moves up to panel 0, and the four
    // left over are hidden.
    EXPECT_EQ(panels[0]->GetUnit(), units[4]) << "the shown units in id order";
}

TEST_F(TactGameWndOverlaysTest, TheGroundMarkerNamesOneItemAndCountsSeveral)
{
    LookDown();
    TactGame& game = battle.Game();
    Ground& ground = TactGame::GetGroundMng()->GetGround();
    const SFieldId field{3, 3, 0};
    CItem* first = battle.Items().CreateItem(&battle.Data().itemTemplate.list[0]);
    ASSERT_TRUE(ground.AddItem(field, first->id));
    // A first coordinate of -1 stands for no field, so the item already lying at (3, 3, 0) must
    // not bring the marker up.
    game.hoveredField[0] = -1;
    Frames(1);
    EXPECT_FALSE(Shown("ContainerItems")) << "no field under the pointer";
    game.hoveredField[0] = 3, game.hoveredField[1] = 3, game.hoveredField[2] = 0;
    Frames(1);
    ASSERT_TRUE(Shown("ContainerItems"));
    auto* one = dynamic_cast<CGUIControl*>(Control("ControlItem"));
    EXPECT_FALSE(one->IsHidden());
    EXPECT_EQ(wndtest::ShownText(one), wndtest::ShownText(first->GetName()));
    EXPECT_TRUE(Control("ControlItems")->IsHidden());
    // The box is fitted to the name, with the text's left offset repeated on the right.
    EXPECT_EQ(one->GetWidth(), one->GetTextWidth() + 2 * one->GetTextX());
    // Two more of the same item make three on the field, which switches from the name to the
    // number.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(ground.AddItem(field, battle.Items().CreateItem(&battle.Data().itemTemplate.list[0])->id));
    Frames(1);
    EXPECT_TRUE(one->IsHidden());
    EXPECT_FALSE(Control("ControlItems")->IsHidden());
    EXPECT_EQ(wndtest::ShownText(Control("LabelItemsNumber")), "3");
}

}  // namespace
}  // namespace paneltest
