// The game window manager on a desktop window without a display, over the
// stand-ins of the state machine, the game windows and the running game:
// windows made on first use, loading progress, the first command, resizes,
// the tutorial pop-ups and what shutting down writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "StratGameLib/globe/GeosphereScene.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/missions/Mission.h"
#include "app/flow/GameContext.h"
#include "app/tests/shell/GameWndManagerFixture.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/gui/controls/GUIProgressBar.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/objects/CmdTarget.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/windows/CmdTargetWnd.h"
#include "tvk/tests/vfs/VfsTestSupport.h"

using vfstest::ReadAll;

namespace {

// Drives one manager through direct calls, desktop mouse events and idle passes, then reads the
// outcome from its windows, state machine, command queue, cameras or files. A test starts with the
// manager that the fixture has already configured and shown. A test that needs other settings or
// another manager calls Close first and opens again afterwards, since the desktop owns the manager
// and takes it along. Files written by a shutdown can therefore be checked only after Close.
class GameWndManagerTest : public shelltest::CGameWndManagerTest {
protected:
    std::string ListFile() { return ReadAll(plain, "Profiles/ProfilesInfo.txt"); }

    tvk::CVirtualFileSystem plain;
};

}  // namespace

TEST_F(GameWndManagerTest, StrategicWindowsAreMadeHiddenOnFirstUseWithTheKeyMapping)
{
    // With true the call only looks the window up. It has to come first, because the call with
    // false below makes the window for good.
    EXPECT_EQ(manager->GetWindowByKind(3, true), nullptr);
    // Counted after the look-up, so the later count + 1 also shows that making one window
    // registers exactly one.
    const int count = manager->GetWindowCount();
    auto* overview = dynamic_cast<COverviewWnd*>(manager->GetWindowByKind(3, false));
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(overview->IsHidden());
    EXPECT_TRUE(manager->IsRegistered(overview));
    EXPECT_EQ(manager->GetWindowCount(), count + 1);
    // Compared by address: the window uses the manager's own mapping and not a copy with equal
    // keys.
    EXPECT_EQ(overview->GetKeyMapping(), &manager->GetKeyMapping());
    EXPECT_EQ(manager->GetWindowByKind(3, true), overview);
    EXPECT_EQ(manager->GetWindowByKind(3, false), overview);
    EXPECT_EQ(manager->GetWindowByKind(1, false), manager->GetGeosphereWindow());
    // Valid kinds run from 1 to 11. 0 and 12 lie just outside, and even with making allowed they
    // give null.
    for (const int kind : {0, 12, -1}) EXPECT_EQ(manager->GetWindowByKind(kind, false), nullptr) << kind;
    EXPECT_EQ(manager->GetTactGameWnd()->GetKeyMapping(), &manager->GetKeyMapping());
    EXPECT_TRUE(manager->GetTactGameWnd()->IsHidden());
    EXPECT_TRUE(manager->IsRegistered(manager->GetTactGameWnd()));
}

// Every getter and every strategic kind hands out a window of the class its slot names.
TEST_F(GameWndManagerTest, EveryWindowIsOfTheClassOfItsSlot)
{
    // The getters run while this list is built. A slot's class need not resemble its getter:
    // GetEditorMenuWindow gives a CStratDebugMenuWnd.
    const std::pair<CGUIWnd*, const char*> windows[] = {
        {manager->GetMainMenuWindow(), "CMainMenuWnd"},
        {manager->GetCinematicsWindow(), "CCinematicsWnd"},
        {manager->GetCreditsWindow(), "CCreditsWnd"},
        {manager->GetLoadingScreenWindow(), "CLoadingScreenWnd"},
        {manager->GetNewGameWindow(), "CNewGameWnd"},
        {manager->GetLoadWindow(), "CLoadWnd"},
        {manager->GetSaveWindow(), "CSaveWnd"},
        {manager->GetOptionsWindow(), "COptionsWnd"},
        {manager->GetTutorialWindow(), "CTutorialWnd"},
        {manager->GetGeosphereWindow(), "CGeosphereWnd"},
        {manager->GetTacticalWindow(), "CTactGameWnd"},
        {manager->GetTacticalEquipmentWindow(), "CTactEquipmentWnd"},
        {manager->GetEditorMenuWindow(), "CStratDebugMenuWnd"},
    };
    // Ordered by kind, which starts at 1: kind 3 reads kinds[2], COverviewWnd. A new kind needs
    // its name at the matching place and a higher loop limit below.
    const char* const kinds[] = {"CGeosphereWnd",   "CBaseManagementWnd", "COverviewWnd", "CResearchWnd",
                                 "CManufactureWnd", "CStorageWnd",        "CPeopleWnd",   "CSquadsWnd",
                                 "CEquipmentWnd",   "CDiplomacyWnd",      "CLibraryWnd"};
    // A failed ASSERT leaves only this lambda, so a null window is reported by name and the
    // remaining windows are still checked.
    const auto expectClass = [](const CGUIWnd* window, const char* name) {
        ASSERT_NE(window, nullptr) << name;
        tvk::CString shown;
        window->GetClassName(shown);
        EXPECT_STREQ(shown.CStr(), name);
        EXPECT_TRUE(window->IsClass(name)) << name;
    };
    for (const auto& [window, name] : windows) expectClass(window, name);
    for (int kind = 1; kind <= 11; ++kind) expectClass(manager->GetWindowByKind(kind, false), kinds[kind - 1]);
}

TEST_F(GameWndManagerTest, ProgressReachesOnlyAShownLoadingScreen)
{
    CLoadingScreenWnd* screen = manager->GetLoadingScreenWindow();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetProgressBar(), nullptr);
    // The 10 is dropped, not kept for later: the bar still holds -1, its value before any
    // progress.
    manager->OnLoadingProgress(0, 10, "ID_LOADING");
    EXPECT_TRUE(screen->IsHidden());
    EXPECT_EQ(screen->GetProgressBar()->GetPercent(), -1) << "a hidden screen shows nothing";
    screen->Show();
    manager->OnLoadingProgress(0, 40, "ID_LOADING");
    // Only the first argument and the text differ from the accepted call. The bar stays at 40
    // instead of going to 50.
    manager->OnLoadingProgress(1, 50, "ID_OTHER_JOB");
    EXPECT_EQ(screen->GetProgressBar()->GetPercent(), 40);
}

TEST_F(GameWndManagerTest, StartSendsTheFirstCommandAndQuitIsDeferred)
{
    struct Case {
        const char* noIntro;  // null: no entry
        int32_t state;        // of the first command: 7 or 6
    } cases[] = {{"true", asMainMenu}, {"false", asProducerLogo}, {nullptr, asProducerLogo}};
    for (const Case& c : cases) {
        // The configuration belongs to the application and outlives the manager. It is changed
        // while no manager exists, so each new one starts from this case's entry alone.
        Close();
        Config().Clear();
        // The null test must come first, since a std::string cannot be built from a null pointer.
        if (c.noIntro) Config().AddOrSetBool("nointro", std::string(c.noIntro) == "true");
        Open();
        EXPECT_EQ(manager->Start(), 0);
        // Read straight after Start with no idle pass between, so the first command has taken
        // effect by the time Start returns.
        EXPECT_EQ(manager->GetStateMachine().GetState(), c.state) << (c.noIntro ? c.noIntro : "none");
        // Holds in the third case too, where the entry was absent: opening or starting the manager
        // adds it.
        EXPECT_TRUE(Config().IsBool("nointro"));
    }
    // The manager of the last case is still open, so asProducerLogo is the state that must
    // survive. The command only lands in the queue, addressed to the main menu window.
    manager->RunCommand(1, nullptr, 0);
    const SGUICommand* quit = manager->GetCommandQueue().Front();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->type, SGUICommand::ctQuit);
    EXPECT_EQ(quit->target, manager->GetMainMenuWindow());
    EXPECT_EQ(manager->GetStateMachine().GetState(), asProducerLogo) << "1 is not the state machine's";
}

TEST_F(GameWndManagerTest, AFailedSharedStartSendsNoFirstCommand)
{
    // Overriding the Init without parameters hides the two-argument Init, which the test calls
    // through this type. The using line brings it back.
    struct CFailingManager : CGameWndManager {
        CFailingManager() : CGameWndManager("", "") {}
        using CGameWndManager::Init;
        int Init() override { return -3; }
    };
    // Releases the fixture's manager and leaves the pointer null. The replacement belongs to the
    // new desktop, so TearDown needs to drop only that desktop.
    Close();
    auto* failing = new CFailingManager;
    failing->LoadConfiguration();
    desktop = std::make_unique<DesktopWnd>(failing, nullptr, nullptr, 0, 0, 1024, 768);
    failing->Init(desktop.get(), application->GetConfig());
    // The unusual value -3 has to come back unchanged from both calls, which shows that the error
    // is passed on and not turned into a general one.
    EXPECT_EQ(failing->Initialize(), -3);
    EXPECT_EQ(failing->Start(), -3);
    EXPECT_EQ(failing->GetStateMachine().GetState(), asApplicationStart);
}

TEST_F(GameWndManagerTest, AResizeRecomputesTheCamerasOfRunningGames)
{
    CreateSharedData(manager);
    // Declared before the context, so it is destroyed after it: the battle in the context is given
    // a pointer to this mission below.
    CMission mission;
    CGameContext context;
    context.stratGame->UnSuspend();  // the battle stays suspended as built
    ASSERT_NE(GLoadedGeosphereScene(), nullptr);
    jrx::SceneCamera* globe = GLoadedGeosphereScene()->GetScene()->GetCurrentCamera();
    ASSERT_NE(globe, nullptr);
    TactScene& battleScene = *context.tactGame->CreateTactScene();
    battleScene.CreateScene(false);
    battleScene.AddCameraAndSelect(new jrx::SceneCamera);
    jrx::SceneCamera* battle = battleScene.GetCurrentCamera();
    // Setting up may have marked the cameras as changed. With both flags cleared, a set flag can
    // come only from the resize.
    globe->SetChanged(false);
    battle->SetChanged(false);
    // The size equals the desktop's present one, so the cameras are recomputed even when nothing
    // differs.
    manager->OnResize(1024, 768, 0);
    EXPECT_TRUE(globe->IsChanged());
    EXPECT_FALSE(battle->IsChanged()) << "the battle is suspended";
    EXPECT_TRUE(desktop->IsVirtualOn());
    context.tactGame->mission = &mission;
    context.tactGame->UnSuspend();  // a battle with its scene resumes
    manager->OnResize(1024, 768, 0);
    EXPECT_TRUE(battle->IsChanged());
    context.tactGame->Suspend();
}

namespace {
// Counts the per-frame updates its window routes to it.
class CUpdateCounter : public CCmdTarget {
public:
    void OnUpdate(bool) override { ++updates; }
    int updates = 0;
};
}  // namespace

TEST_F(GameWndManagerTest, EachFrameGivesTheShownWindowsTheirOwnUpdate)
{
    // Lives on the stack, while the window stays until the desktop goes in TearDown. It must be
    // taken out of the command root before the test returns.
    CUpdateCounter counter;
    auto* screen = new CCmdTargetWnd(desktop.get());
    // The root has to exist before GetCommandRoot can be used to add the counter.
    screen->CreateCommandRoot();
    screen->GetCommandRoot()->AddChild(&counter, false, false);
    manager->RegisterWindow(screen);
    screen->Show();
    manager->IdlePass();
    manager->IdlePass();
    EXPECT_EQ(counter.updates, 2);
    screen->Hide();
    manager->IdlePass();
    EXPECT_EQ(counter.updates, 2) << "a hidden window is not updated";
    screen->GetCommandRoot()->RemoveChild(&counter);
}

TEST_F(GameWndManagerTest, ABattleTutorialWaitsForTheRightButtonButPausesAndMovesTheCameraAtOnce)
{
    // Row 12 of the tutorial table, a battle tutorial, queued with tutorials on.
    CSharedData& database = *CreateSharedData(nullptr);
    CGameContext* context = &CreateGameContext();  // the manager deletes it at shutdown
    TactGame& battle = *context->tactGame;
    CMission mission;
    battle.mission = &mission;
    battle.UnSuspend();
    battle.Unpause();
    maptest::BuildFlat(*TactGame::GetFieldMng(), 12, 12);
    TactGame::GetShapeMng()->ComputePassWords();
    static std::vector<std::unique_ptr<CVYXUnit>> records;  // outlive the battle the manager deletes
    // The camera is expected to turn to unit 1, so unit 0 stands by as the wrong answer.
    for (int i = 0; i < 2; ++i) {
        records.push_back(std::make_unique<CVYXUnit>(i));
        TactGame::GetUnitMng()->CreateUnit(records.back().get(), "", -1);
    }
    TactUnit& second = *TactGame::GetUnitMng()->GetUnit(1);
    second.Place(SFieldId{6, 8, 0}, 0, false, false);
    battle.CreateTactScene()->CreateScene(false);
    CameraMng& cameras = *TactGame::GetCameraMng();
    cameras.Init();
    ASSERT_EQ(cameras.GetCameraType(), CameraMng::kAutoCamera);
    // Sets the camera moving along x. Without that, the later check for zero velocity would prove
    // nothing.
    cameras.StartCameraAction(4);
    ASSERT_NE(cameras.GetAutoCamera()->GetLinearVelocity().x, 0.0f);
    // Rows are found by index, so 13 entries, 0 to 12, are needed for row 12 to exist.
    for (int row = 0; row <= 12; ++row) {
        SubTutorialWindow& window = database.tutorialWindow.list.emplace_back();
        window.name = "t_camera";
        window.layer = tlTactical;
    }
    GetGameOptions()->game->tutorial = true;
    TutorialManager& tutorials = context->vyxGame.tutorialManager;
    ASSERT_EQ(tutorials.ShowRow(12, false, 0, 0, true, 1, jrx::SVec3{0.0f, 0.0f, 0.0f}, 0), 0);
    manager->GetTacticalWindow()->Show();

    // With the button held, one idle pass must already pause the battle and turn the camera, yet
    // leave the window hidden and the entry in the queue.
    desktop->OnRButtonDown(plat::MK_RBUTTON);
    manager->IdlePass();
    CTutorialWnd* tutorial = manager->TutorialWindow();
    EXPECT_TRUE(tutorial->IsHidden());
    EXPECT_FALSE(battle.running);
    EXPECT_EQ(cameras.GetAutoCamera()->GetLinearVelocity().x, 0.0f) << "the camera controls released";
    EXPECT_EQ(cameras.GetAutoCamera()->GetTargetLookAt(), second.GetPosition()) << "the unit of the row";
    // The target is set at once but the view is still on its way to it.
    EXPECT_TRUE(cameras.GetAutoCamera()->IsLookAtMoving());
    EXPECT_EQ(tutorials.GetQueue().size(), 1u);

    desktop->OnRButtonUp(0);
    // The hint runs its own loop: a GUI timer looks at it and closes it.
    application->SetAnyVisible();
    // The idle pass below does not return until the hint is closed, so the timer notes here what
    // it saw while the window was up.
    bool shownWhileRunning = false;
    tutorial->AddTimerOnce(1, "Look", [&](CGUICmdTarget*, int) {
        shownWhileRunning = IsTutorialWndShown();
        tutorial->OnKeyDown(plat::VK_ESCAPE, 1, 0);
    });
    manager->IdlePass();
    EXPECT_TRUE(shownWhileRunning) << "the game's tutorial window answers while it shows the hint";
    EXPECT_TRUE(tutorial->IsHidden()) << "Escape closed it";
    EXPECT_FALSE(IsTutorialWndShown());
    // Closing the hint both marks its row and empties the queue, so a further idle pass has no
    // entry left to show.
    EXPECT_TRUE(database.tutorialWindow.list[12].processed);
    EXPECT_TRUE(tutorials.GetQueue().empty());
}

TEST_F(GameWndManagerTest, ShutdownWritesThePersonalFilesOnlyOfACurrentProfile)
{
    // Removed while the manager is still open, so the file found after Close must come from the
    // shutdown.
    std::filesystem::remove("Profiles/ProfilesInfo.txt");
    Close();
    ASSERT_EQ(plain.FileExists("Profiles/ProfilesInfo.txt"), 1) << "written by the profile manager";
    // The exact text of a list without profiles: a count of 0 and no line for a current profile.
    EXPECT_EQ(ListFile(), "#!TXT##\r\nPROFILE_INFOS 0\r\nEND_OF_PROFILE_INFOS\r\n");
    EXPECT_EQ(plain.FileExists("Profiles/Options.cfg"), 0);

    Open();
    tvk::CMLString name;
    name.SetWide(tvk::CWString(u"Bob"));
    ASSERT_TRUE(manager->GetProfileManager().CreateProfile(name, 1, 1, false));
    // Creating the profile also made it the current one, with its name as the folder.
    EXPECT_STREQ(manager->GetPersonalFolder(), "Profiles/Bob/");
    // Both files are removed after the profile is made, so that what its creation wrote cannot
    // pass for the work of the shutdown.
    std::filesystem::remove("Profiles/Bob/KeyMapping.cfg");
    std::filesystem::remove("Profiles/ProfilesInfo.txt");
    Close();
    EXPECT_EQ(plain.FileExists("Profiles/Bob/KeyMapping.cfg"), 1);
    // The list was empty before, so 1000 is the id given to the first profile.
    EXPECT_NE(ListFile().find("CURRENT_PROFILE_ID 1000\r\n"), std::string::npos) << ListFile();
}
