// A strategic window as the running program draws it: the test strategic
// window, made the current strategic window and shown over the first
// screen, with its navigation bar and the advisor bar showing the
// advisor's idle video; then the developers' editor menu drawn over it. The
// frames are kept as "strategic_window_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/editor/EditorMenuWnd.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/BasicGeosphereWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {

using gametest::kButtonFace;
using gametest::SPixel;
using gametest::SScreenshot;

constexpr SPixel kVideoFace = {0, 0, 0};
constexpr const char* kStratTestFile = "Interface/Configs/Strategic/StratTestWnd.txt";
constexpr const char* kAdvisorMessage = "AdvisorVehicleReturn";
constexpr const char* kAdvisor = "Scholar";
// Frames the video texture gets to show its first picture.
constexpr int kVideoFrames = 10;

// A strategic window of no kind of its own, read from the test file.
class CScreenStratWnd : public CBasicGeosphereWnd {
public:
    explicit CScreenStratWnd(DesktopWnd* desktop) : CBasicGeosphereWnd(desktop)
    {
        LoadFromFile(kStratTestFile);
        PostLoad();
        if (CGUIWndManager* manager = GetManager()) manager->RegisterWindow(this);
        Hide();
    }
};

// The share of the pixels inside `control` that differ between two frames.
double ChangedShare(const SScreenshot& before, const SScreenshot& after, const CGUIWnd& control, DesktopWnd& desktop)
{
    const int gui[4] = {control.GetAbsoluteX(), control.GetAbsoluteY(), control.GetWidth(), control.GetHeight()};
    int window[4] = {};
    desktop.GuiRectToWindow(gui, window, false);
    int changed = 0, all = 0;
    for (int y = std::max(window[1], 0); y < std::min(window[1] + window[3], after.height); ++y)
        for (int x = std::max(window[0], 0); x < std::min(window[0] + window[2], after.width); ++x, ++all)
            changed += before.At(x, y) != after.At(x, y);
    return all ? double(changed) / all : 0.0;
}

class StrategicWindowScreenTest : public gametest::CGameRunTest {};

TEST_F(StrategicWindowScreenTest, TheNavigationAndAdvisorBarsThenTheEditorMenuOverThem)
{
    gametest::CGameScreen screen;
    CScreenStratWnd* window = nullptr;
    CEditorMenuWnd* editorMenu = nullptr;
    std::unique_ptr<CBarracks> barracks;
    bool ownDatabase = false;
    int frames = 0;
    SScreenshot beneath;
    const auto control = [&](const char* name) -> const CGUIWnd& { return *FindControl(window, name); };

    screen.Then([&] {
        window->Show();
        window->RegisterAdvisorComment(kAdvisorMessage, 3, true);
        window->ShowAdvisor(true, nullptr, true);
    });
    screen.WaitFor([&] { return ++frames > kVideoFrames; });
    screen.Shoot("strategic_window");
    screen.Check("strategic_window", [&](const SScreenshot& shot) {
        EXPECT_EQ(CStratWindowSwitch::Get().GetCurrentWindow(), window);
        for (const char* button : {"ButtonGlobe", "ButtonResearch", "ButtonLibrary"})
            EXPECT_GT(screen.ShareNear(shot, control(button), kButtonFace, 3), 0.5) << button;
        EXPECT_FALSE(control("ControlBossInfo").IsHidden());
        EXPECT_GT(screen.CountApart(shot, control("ControlBossVideo"), kVideoFace, 4), 200)
            << "the video's frame covers the control's black face";
        beneath = shot;
    });
    screen.Then([&] {
        editorMenu->Show();
        screen.GetManager()->BringToFront(editorMenu);
    });
    screen.Shoot("strategic_window_editor_menu");
    screen.Check("strategic_window_editor_menu", [&](const SScreenshot& shot) {
        const CGUIWnd& menuBar = *FindControl(editorMenu, "MainMenu");
        EXPECT_FALSE(editorMenu->IsHidden());
        EXPECT_GT(ChangedShare(beneath, shot, menuBar, *editorMenu->GetDesktop()), 0.5)
            << "the menu bar is drawn over the window";
        EXPECT_GT(screen.ShareNear(shot, control("ButtonLibrary"), kButtonFace, 3), 0.5) << "beside the menu";
    });
    // The units give their videos back while the model manager exists.
    screen.Then([&] {
        editorMenu->Hide();
        window->Hide();
        barracks.reset();
    });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        // The program's own menu, made hidden at the start.
        editorMenu = game.GetEditorMenuWindow();
        if (!FindControl(editorMenu, "MainMenu")) {
            ADD_FAILURE() << "the editor menu has no menu bar";
            game.GetDesktop()->PostCommand(1, nullptr);
            return;
        }
        ownDatabase = !GSharedData();
        if (ownDatabase) CreateSharedData(&game)->LoadAll();
        barracks = std::make_unique<CBarracks>();
        auto* advisor = new CVYXUnit(0);
        advisor->CreateFromCharacterTemplate(GSharedData()->character.FindIndex(kAdvisor));
        barracks->AddUnit(advisor);
        window = new CScreenStratWnd(game.GetDesktop());
        screen.Start(game);
    });
    if (ownDatabase) DestroySharedData();
    EXPECT_EQ(code, 0);
}

}  // namespace
