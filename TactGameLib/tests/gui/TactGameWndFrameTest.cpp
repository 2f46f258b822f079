// The battle window's per-frame update on the battle double: the tick, the
// speed, level, camera and vision controls, the cursor, the end of the
// battle, the autosave request and the system menu.
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/Gui/MiniMapPanel.h"
#include "TactGameLib/tests/gui/BattleWindowFixture.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/VirtualKeys.h"

namespace paneltest {
namespace {

// Drives the window by whole frames: a test changes the battle's state, lets a frame pass and
// reads the controls by name, or works a control and reads the actions and commands it sent. Shown
// uses the found control unchecked, so its name must exist in the window.
class TactGameWndFrameTest : public BattleWindowTest {
protected:
    CGUIRadioButton* Radio(const char* name) { return GetRadioButton(window, name); }
    CGUIListBox* List(const char* name) { return GetListBox(window, name); }
    bool Shown(const char* name) { return !FindControl(window, name)->IsHidden(); }
};

TEST_F(TactGameWndFrameTest, TheTickTakesTheClockFirstAndAFrozenBattleIsLeftAlone)
{
    battle.AddSoldier(0);
    Frames(1);
    EXPECT_EQ(battle.Game().lastFrameTime, harness.GetApp().GetTime());
    EXPECT_EQ(window->GetUnitPanels().size(), 1u);

    // A second soldier would bring a second panel with the next working frame. The count staying
    // at 1 over three frames is how the test sees that the frozen battle was left alone.
    battle.AddSoldier(1);
    battle.Game().gameSpeed = 3;
    battle.Game().Suspend();
    Frames(3);
    EXPECT_EQ(window->GetUnitPanels().size(), 1u) << "a frozen battle syncs nothing";
    EXPECT_TRUE(Shown("TimeAnimaceP"));
    EXPECT_TRUE(input.Take().empty());
}

TEST_F(TactGameWndFrameTest, TheSpeedRowsShowTheBattlesSpeedAndSendOnlyAChange)
{
    const char* const animations[] = {"TimeAnimaceP", "TimeAnimace", "TimeAnimace1", "TimeAnimace2"};
    // Speeds 0 to 3 have the row of the same number; 4 is beyond them and falls back to row 0. It
    // comes after 3, so the row really has to change for it.
    const struct {
        int32_t speed, row;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}};
    for (const auto& c : cases) {
        battle.Game().gameSpeed = c.speed;
        Frames(1);
        EXPECT_EQ(Radio("RadioButtonSpeed")->GetCheckedIndex(), c.row) << c.speed;
        // Checks all four animations each time, so showing the right one without hiding the others
        // fails.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(animations[i]), i == c.row) << c.speed << " " << i;
    }
    EXPECT_TRUE(input.Take().empty()) << "showing the speed sends nothing";

    battle.Game().gameSpeed = 2;
    Radio("RadioButtonSpeed")->SetChecked(2, true);
    EXPECT_TRUE(input.Take().empty()) << "the battle runs at that speed already";
    // Row 2 is left out because the battle runs at speed 2, the case checked just above, where
    // nothing is sent.
    const struct {
        int row, action;
    } sent[] = {{0, 29}, {1, 130}, {3, 132}};
    for (const auto& s : sent) {
        Radio("RadioButtonSpeed")->SetChecked(s.row, true);
        EXPECT_EQ(input.TakeActions("dispatch"), std::vector<int32_t>{s.action}) << s.row;
    }
}

TEST_F(TactGameWndFrameTest, TheLevelRowFollowsTheShownLevelUnlessTheCameraShowsAll)
{
    // Levels 2 and 5 both belong to row 0, level 1 to row 1 and level -1 to row 2. The final 2
    // brings the list back from row 2 to row 0, which the check after the loop builds on.
    const struct {
        int32_t level, row;
    } cases[] = {{5, 0}, {1, 1}, {-1, 2}, {2, 0}};
    for (const auto& c : cases) {
        ShowBuildingLevel(battle, c.level);
        Frames(1);
        EXPECT_EQ(Radio("RadioButtonLevels")->GetCheckedIndex(), c.row) << c.level;
    }
    // Row 0 is left over from the last case. The level is changed under the full camera, and the
    // row must still stay as it was.
    TactGame::GetCameraMng()->SetCameraType(CTactGameWnd::kAllLevelsCamera);
    ShowBuildingLevel(battle, 0);
    Frames(1);
    EXPECT_EQ(Radio("RadioButtonLevels")->GetCheckedIndex(), 0) << "untouched with the full camera";
}

TEST_F(TactGameWndFrameTest, CameraRowOneSwitchesToTheFullCameraWithAllLevels)
{
    CGUIListBox* cameras = List("ListboxCameras");
    ASSERT_EQ(cameras->GetItemCount(), 3);
    // Camera type 7 is shown by row 0. Selecting it may send something the first time, which is
    // dropped below before the quiet frames are counted.
    TactGame::GetCameraMng()->SetCameraType(7);
    Frames(1);
    EXPECT_EQ(cameras->GetSelectedIndex(), 0);
    input.Take();
    Frames(2);
    EXPECT_TRUE(input.Take().empty()) << "an already selected row is left alone";

    // Choosing row 1 by hand changes the camera type to 5 and also sends action 35; row 2 gives
    // kind 6.
    cameras->SelectItem(1, true);
    EXPECT_EQ(TactGame::GetCameraMng()->GetCameraType(), 5);
    EXPECT_EQ(input.TakeActions("dispatch"), std::vector<int32_t>{35});
    EXPECT_EQ(window->GetSelectedCameraKind(), 5);
    cameras->SelectItem(2, true);
    EXPECT_EQ(window->GetSelectedCameraKind(), 6);
}

TEST_F(TactGameWndFrameTest, TheVisionListFollowsTheOfferedModes)
{
    // Tutorials are switched on and a hint is supplied before any modes are offered. Otherwise the
    // empty queue after one mode would prove nothing, as no hint could have been raised.
    harness.GetManager().GetOptions()->game->tutorial = true;
    SubTutorialWindow& row = battle.Data().tutorialWindow.list.emplace_back();
    row.name = "t_vision";
    row.tutorialId = 23;
    battle.Data().tutorialWindow.OnLoaded(0);
    CGUIListBox* visions = List("ListboxVisions");

    OfferVisionModes(battle, {0}, false);
    Frames(2);
    EXPECT_EQ(visions->GetItemCount(), 1);
    EXPECT_TRUE(tutorials.GetQueue().empty()) << "one mode never raises the vision hint";

    OfferVisionModes(battle, {0, 4}, false);
    // Mode 4 is the second of the offered modes {0, 4}, so the selected index expected is 1: the
    // list goes by position, not by the number of the mode.
    battle.Game().currentShowMode = 4;
    Frames(1);
    EXPECT_EQ(visions->GetItemCount(), 2) << "rebuilt for the new count without the flag";
    EXPECT_EQ(visions->GetSelectedIndex(), 1);
    EXPECT_EQ(tutorials.GetQueue().size(), 1u);

    visions->SelectItem(0, true);
    EXPECT_EQ(battle.Game().currentShowMode, 0);
}

TEST_F(TactGameWndFrameTest, TheCursorTableAndTheDefaultOverControls)
{
    // Ids 0 and 26 lie just outside the named ones and give null; 1 and 25 are the ends of the
    // range.
    const struct {
        int32_t id;
        const char* name;
    } names[] = {{0, nullptr},
                 {1, "Default"},
                 {3, "MoveImpassable"},
                 {8, "MoveWalkRunCrawl_3"},
                 {11, "MoveWalkRunCrawl_2"},
                 {13, "Turn"},
                 {17, "AttackGround_2"},
                 {20, "HealRepairUnit_3"},
                 {25, "PlaceMine_2"},
                 {26, nullptr}};
    for (const auto& n : names) {
        const char* name = CTactGameWnd::GetCursorName(n.id);
        // A null name becomes an empty string before comparing, since a std::string cannot be
        // built from a null pointer.
        EXPECT_EQ(name ? std::string(name) : "", n.name ? std::string(n.name) : "") << n.id;
    }
    harness.MouseTo(640, 400);
    Frames(1);
    EXPECT_EQ(window->GetCursorId(), battle.Game().cursorShape) << "the controller's choice over the view";
    int x = 0, y = 0;
    wndtest::CWindowHarness::CentreOf(*FindControl(window, "ButtonSystemMenu"), x, y);
    harness.MouseTo(x, y);
    Frames(1);
    // Id 1 is the one named "Default" in the table above.
    EXPECT_EQ(window->GetCursorId(), 1) << "over a control";
}

TEST_F(TactGameWndFrameTest, TheEndIsActedOnOnlyAfterItsDelay)
{
    // The end's time against the application clock now: waited 1500 ms,
    // 1501 ms, and a clock that went back.
    const struct {
        int32_t waited;
        bool tutorial;
        std::vector<int32_t> posted;
    } cases[] = {{1500, false, {}}, {1501, false, {63}}, {1501, true, {64}}, {-10, false, {63}}};
    for (const auto& c : cases) {
        battle.Game().mission->isTutorial = c.tutorial;
        battle.Game().victoryRequest = true;
        // The wait is set by dating the request back: with the clock at 5000 a wait of 1501 gives
        // 3499. At 1500 nothing is posted yet, at 1501 it is. The wait of -10 puts the request
        // ahead of the clock, and then it is acted on at once.
        battle.Game().endRequestTime = harness.GetApp().GetTime() - c.waited;
        Frames(1);
        EXPECT_EQ(Posted(), c.posted) << c.waited;
        // Dated anew so that the second frame meets the same wait as the first, even if the clock
        // has moved on between them.
        battle.Game().endRequestTime = harness.GetApp().GetTime() - c.waited;
        Frames(1);
        EXPECT_EQ(Posted(), c.posted) << "every frame until handled " << c.waited;
    }
    // The victory request is cleared first, so the command below can only come from the defeat. In
    // a tutorial both end with the same command, 64.
    battle.Game().victoryRequest = false;
    battle.Game().mission->isTutorial = true;
    battle.Game().defeatRequest = true;
    battle.Game().endRequestTime = harness.GetApp().GetTime() - 2000;
    Frames(1);
    EXPECT_EQ(Posted(), std::vector<int32_t>{64});
}

TEST_F(TactGameWndFrameTest, TheAutosaveRequestRunsOnce)
{
    int saves = 0;
    window->SetAutosaveJob([&saves] { ++saves; });
    // The request is a flag that the frame clears when it runs the job, so three frames give one
    // save.
    battle.Game().autosaveRequested = true;
    Frames(3);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(battle.Game().autosaveRequested);
}

TEST_F(TactGameWndFrameTest, PendingObjectivesWaitForAMission)
{
    CMission* mission = battle.Game().mission;
    // Taken away with the objectives already pending, so a false result comes from the lack of a
    // mission and not from there being nothing to show.
    battle.Game().mission = nullptr;
    battle.Game().objectivePending = true;
    EXPECT_FALSE(window->ShowObjectives());
    battle.Game().mission = mission;
    // The key is lined up before the call, because the question is asked and answered within it.
    harness.AnswerWithKey(13);
    EXPECT_TRUE(window->ShowObjectives());
    EXPECT_EQ(battle.Game().gameSpeed, 0) << "the battle pauses for them";
}

TEST_F(TactGameWndFrameTest, TheMenuAndMissionButtonsPostTheirCommandsOnYes)
{
    battle.AddSoldier(0);
    // The rows are sorted by menuOpen, so the menu is opened once before the first and closed once
    // before the last two. Each question is answered both ways: Escape must post nothing and
    // Return the command.
    const struct {
        bool menuOpen;
        const char* button;
        int answerKey;  // 0: no question
        std::vector<int32_t> commands;
    } cases[] = {
        {true, "ButtonOptions", 0, {33}},
        {true, "ButtonSave", 0, {55}},
        {true, "ButtonLoad", 0, {54}},
        {true, "ButtonResume", 0, {30}},
        {true, "ButtonQuit", plat::VK_ESCAPE, {}},
        {true, "ButtonQuit", plat::VK_RETURN, {32}},
        {true, "ButtonMainMenu", plat::VK_ESCAPE, {}},
        {true, "ButtonMainMenu", plat::VK_RETURN, {31}},
        // No map area "entry": nobody is left behind, the plain question.
        {false, "ButtonAbort", plat::VK_ESCAPE, {}},
        {false, "ButtonAbort", plat::VK_RETURN, {63}},
    };
    for (const auto& c : cases) {
        // Switched only on a change, and given 60 frames, so that the buttons have come to rest
        // before they are clicked by position.
        if (c.menuOpen != window->IsSystemMenuOpen()) {
            window->SetSystemMenuOpen(c.menuOpen);
            Frames(60);  // the slide
        }
        if (c.answerKey) harness.AnswerWithKey(c.answerKey);
        ASSERT_TRUE(harness.Click(c.button)) << c.button;
        // A lined-up answer that is still waiting would mean that the button asked no question.
        EXPECT_FALSE(harness.HasPendingAnswers()) << c.button;
        EXPECT_EQ(Posted(), c.commands) << c.button << " " << c.answerKey;
    }
}

TEST_F(TactGameWndFrameTest, TheSystemMenuOpensOnceAndTogglesThroughItsCommands)
{
    EXPECT_FALSE(window->IsSystemMenuOpen());
    // Toggling posts 29 while the menu is closed and 30 while it is open. The test then sets the
    // state itself, in the place of whoever handles the command.
    window->ToggleSystemMenu();
    EXPECT_EQ(Posted(), std::vector<int32_t>{29});
    window->SetSystemMenuOpen(true);
    // Opening twice must count as once: the single close below is enough to give the disabled
    // button back.
    window->SetSystemMenuOpen(true);
    EXPECT_TRUE(window->IsSystemMenuOpen());
    EXPECT_TRUE(FindControl(window, "ButtonSystemMenu")->IsDisabled());
    EXPECT_TRUE(FindControl(window, "ContainerMain")->IsDisabled());
    Frames(100);
    window->ToggleSystemMenu();
    EXPECT_EQ(Posted(), std::vector<int32_t>{30});
    window->SetSystemMenuOpen(false);
    EXPECT_FALSE(window->IsSystemMenuOpen());
    EXPECT_FALSE(FindControl(window, "ButtonSystemMenu")->IsDisabled());
}

TEST_F(TactGameWndFrameTest, TheMinimapLoadsForANewMapAndFollowsTheLevel)
{
    CMiniMapPanel* minimap = window->GetMiniMap();
    ASSERT_NE(minimap, nullptr);
    // The name loaded must be this path, which the battle supplies, and not one made from the
    // scene's path.
    battle.Game().minimapPath = "Interface/Textures/MiniMaps/Test";
    GiveMissionScene(battle, "Game/Maps/Other/Scene.cfg");
    Frames(1);
    EXPECT_EQ(minimap->GetLoadedName(), "Interface/Textures/MiniMaps/Test");
    window->OnNotify("ButtonMapVertical", 5, nullptr);
    EXPECT_TRUE(minimap->IsIgnoringClicks()) << "the button's release must not move the camera";
}

}  // namespace
}  // namespace paneltest
