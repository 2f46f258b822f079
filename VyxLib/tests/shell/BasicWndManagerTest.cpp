// The shared layer's window manager on a desktop window without a display:
// the GUI layout, the desktop size, the dialogs, the modes, window
// placement and music ducking. The packed game data is the global file
// system, as in the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VyxLib/services/SharedWindows.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "platform/window/Messages.h"
#include "VyxLib/tests/shell/GameDataTest.h"

namespace {

// Records the sizes OnResize is given, after laying out as the manager does.
class CRecordingManager : public CVyxBasicWndManager {
public:
    CRecordingManager() : CVyxBasicWndManager("", "") {}
    void OnResize(int width, int height, int flags) override
    {
        // Noted before the base class lays out, so the list follows the order in which the calls
        // begin.
        resizes.emplace_back(width, height);
        CVyxBasicWndManager::OnResize(width, height, flags);
    }
    // Grows for as long as the manager lives, so a test clears it just before the step it wants to
    // measure.
    std::vector<std::pair<int, int>> resizes;
};

// Puts a manager on a desktop of a chosen size. The configuration belongs to the fixture and
// survives each Open, so a test can store settings first and then open, or open again with what an
// earlier manager left.
class BasicWndManagerTest : public shelltest::CGameDataTest {
protected:
    void TearDown() override
    {
        // The desktop takes its manager with it, and this has to happen while the game data of the
        // base class is still set up.
        desktop.reset();
        shelltest::CGameDataTest::TearDown();
    }

    // The manager on a width x height desktop, attached and initialised as
    // the main window's first show does.
    void Open(int width = 1280, int height = 960)
    {
        desktop.reset();  // one manager at a time, as in the program
        manager = new CRecordingManager;
        desktop = std::make_unique<DesktopWnd>(manager, nullptr, nullptr, 0, 0, width, height);
        // Settings that are read at start, such as loadall, must be in the configuration before
        // this point.
        manager->BindConfiguration(&config);
        manager->Init(desktop.get(), &config);
        // A fatal failure here leaves only Open; the calling test goes on after it.
        ASSERT_EQ(manager->Initialize(), 0);
    }

    // The name is set before registering, and it is also the key of the window's placement node,
    // as in "editor/Wnd/Probe".
    CGUIWnd* AddWindow(const char* name, int x, int y)
    {
        auto* window = new CGUIWnd(desktop.get());
        window->SetName(name);
        window->SetRect(x, y, 100, 50);
        manager->RegisterWindow(window);
        return window;
    }

    // Declared before the desktop and therefore destroyed after it, so the manager never outlives
    // the configuration it is bound to.
    ConfigFile config;
    CRecordingManager* manager = nullptr;  // owned by the desktop
    std::unique_ptr<DesktopWnd> desktop;
};

}  // namespace

TEST_F(BasicWndManagerTest, TheGuiIsLaidOutIn1280By960UnlessTheWindowIsThatSizeWithoutAspect)
{
    // The scale is the height over 960: 768 gives 0.8, 1200 gives 1.25 and 1080 gives 1.125. An
    // aspect counts only when both parts are set, so at 1280x960 a ratio of 16 to 9 turns the
    // virtual layout on, with scale 1, and 16 to 0 does not.
    struct Case {
        int width, height, aspectX, aspectY;
        bool virtualOn;
        float scale;
    } cases[] = {
        {1280, 960, 0, 0, false, 1.0f}, {1024, 768, 0, 0, true, 0.8f},   {1600, 1200, 0, 0, true, 1.25f},
        {1280, 960, 16, 9, true, 1.0f}, {1280, 960, 16, 0, false, 1.0f}, {1920, 1080, 0, 0, true, 1.125f},
    };
    for (const Case& c : cases) {
        Open(c.width, c.height);
        // The options are changed after Open has already laid out, so OnResize is called by hand
        // to apply them.
        manager->GetOptions()->system->aspectRatioX = c.aspectX;
        manager->GetOptions()->system->aspectRatioY = c.aspectY;
        manager->OnResize(c.width, c.height, 0);
        EXPECT_EQ(desktop->IsVirtualOn(), c.virtualOn) << c.width << "x" << c.height << " " << c.aspectX;
        EXPECT_EQ(desktop->GetGuiWidth(), c.virtualOn ? 1280 : c.width) << c.width;
        EXPECT_FLOAT_EQ(desktop->GetScaleY(), c.scale) << c.width << "x" << c.height;
        if (c.width == 1920) {
            // At scale 1.125 the 1280 units of the GUI take 1440 pixels. Of the 1920 that leaves
            // 480, half of it on each side: 240.
            EXPECT_EQ(desktop->GetOffsetX(), (1920 - 1440) / 2) << "centred";
        }
    }
}

TEST_F(BasicWndManagerTest, TheDesktopSizeComesFromTheEditorNodeOnlyAtWidth1280)
{
    // Without the editor node nothing is resized. At width 1280 each missing value has its own
    // default, 1280 or 960: a stored width of 1100 alone gives 1100x960, and a window 800 high
    // with nothing stored becomes 1280x960. At width 1024 the stored 1000x700 is passed over and
    // the window's own size is applied.
    struct Case {
        int width, height;
        bool node;
        int storedWidth, storedHeight;  // 0: not stored
        std::vector<std::pair<int, int>> resizes;
    } cases[] = {
        {1280, 960, false, 0, 0, {}},
        {1280, 800, true, 0, 0, {{1280, 960}}},
        {1280, 960, true, 1000, 700, {{1000, 700}}},
        {1280, 960, true, 1100, 0, {{1100, 960}}},
        {1024, 768, true, 1000, 700, {{1024, 768}}},
    };
    for (const Case& c : cases) {
        // The configuration is shared by all rows, so the values of the row before have to go
        // first.
        config.RemoveStruct("editor");
        if (c.node) config.GetStruct("editor/", true);
        if (c.storedWidth) config.AddOrSetInt("editor/desktopWidth", c.storedWidth);
        if (c.storedHeight) config.AddOrSetInt("editor/desktopHeight", c.storedHeight);
        Open(c.width, c.height);
        // Forgets whatever was recorded while opening.
        manager->resizes.clear();
        manager->LoadDesktopSize();
        EXPECT_EQ(manager->resizes, c.resizes) << c.width << " " << c.node << " " << c.storedWidth;
    }
    // The desktop of the last row is 1024 wide, and that replaces the 1000 stored for this row.
    manager->SaveDesktopSize();
    EXPECT_EQ(config.GetInt("editor/desktopWidth"), 1024);
    EXPECT_EQ(config.GetStorageMask("editor/desktopHeight", cftInt), 12288);
}

TEST_F(BasicWndManagerTest, DialogKindsAndLoadAll)
{
    config.AddOrSetBool("loadall", false);
    Open();
    const int before = manager->GetWindowCount();
    // Asked twice, so that a first request that quietly made something would show up in the second
    // or in the window count.
    EXPECT_EQ(manager->GetDialog(2), nullptr);
    EXPECT_EQ(manager->GetDialog(2), nullptr);
    EXPECT_EQ(manager->GetDialog(5), nullptr);
    EXPECT_EQ(manager->GetDialog(-1), nullptr);
    EXPECT_EQ(manager->GetWindowCount(), before) << "loadall FALSE makes no dialog at start";
    auto* message = dynamic_cast<CVYXDialogWnd*>(manager->GetDialog(3));
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message->GetName().CStr(), "VYXDialogWnd") << "read from its window file";
    // A dialog is made on the first request and kept: asking again gives the same one.
    EXPECT_EQ(manager->GetDialog(3), message);
    EXPECT_NE(dynamic_cast<CKeycodeScanDlgWnd*>(manager->GetDialog(4)), nullptr);
    CGUIDialogWnd* plain = manager->GetDialog(0);
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->GetName().CStr(), "DefaultDlgWnd") << "read from its window file";
    // Kinds 3, 4 and 0 account for the three new windows; the repeated request and the kinds that
    // gave null added none.
    EXPECT_EQ(manager->GetWindowCount(), before + 3);
    EXPECT_EQ(manager->ShowDialog(4, 2, "", "", nullptr, nullptr), 0) << "no dialog of kind 2 to show";

    // With the entry gone, Open itself puts loadall back into the configuration, and the dialogs
    // are made at start.
    config.Clear();
    Open();
    EXPECT_TRUE(config.IsBool("loadall"));
    const int withLoadAll = manager->GetWindowCount();
    // The requests are made only for their side effect: if one of these dialogs did not exist yet,
    // the count below would rise.
    manager->GetDialog(1), manager->GetDialog(3), manager->GetDialog(4);
    EXPECT_EQ(manager->GetWindowCount(), withLoadAll) << "kinds 1 to 4 existed from the start";

    CVyxBasicWndManager bare("", "");
    EXPECT_EQ(bare.GetDialog(0), nullptr) << "before CreateDialogs";
}

TEST_F(BasicWndManagerTest, CommandsSwitchTheModes)
{
    Open();
    EXPECT_EQ(CVyxBasicWndManager::Get(), manager);
    EXPECT_TRUE(manager->IsGameMode());
    // Command 2 turns editor mode on and game mode off, 3 ends editor mode, and 40 brings game
    // mode back.
    manager->RunCommand(2, nullptr, 0);
    EXPECT_TRUE(manager->IsEditorMode());
    EXPECT_FALSE(manager->IsGameMode());
    manager->RunCommand(3, nullptr, 0);
    EXPECT_FALSE(manager->IsEditorMode());
    manager->RunCommand(40, nullptr, 0);
    EXPECT_TRUE(manager->IsGameMode());
}

TEST_F(BasicWndManagerTest, WindowPlacementLoadsAndSavesOnlyWindowsWithANode)
{
    // A flag is looked up in the window's own node first and in "_DefaultWnd" second. In the row
    // "own flags over the defaults" the position stays at 10, 20 because the node says FALSE,
    // while the width becomes 222 because the node is silent on size and the defaults say TRUE. A
    // window without a node is left alone even when there are defaults.
    struct Case {
        const char* what;
        const char* node;      // the window's node text, null for none
        bool defaults;         // "_DefaultWnd" with saveWndPos and saveWndSize TRUE, moveable TRUE
        int x, y, width;       // after loading
        bool movable, hidden;  // after loading
    } cases[] = {
        {"no node", nullptr, true, 10, 20, 100, false, false},
        {"own flags", "saveWndPos TRUE saveWndSize TRUE moveable TRUE", false, 300, 400, 222, true, false},
        {"flags from the defaults", "", true, 300, 400, 222, true, false},
        {"no defaults node", "", false, 10, 20, 100, false, false},
        {"own flags over the defaults", "saveWndPos FALSE moveable FALSE", true, 10, 20, 222, false, false},
        {"hidden", "saveWndPos TRUE visible FALSE", false, 300, 400, 100, false, true},
    };
    Open();
    for (const Case& c : cases) {
        // All rows share one manager and one configuration, so both the defaults and the Probe
        // node start from nothing.
        config.RemoveStruct("editor");
        if (c.defaults) {
            config.AddOrSetBool("editor/Wnd/_DefaultWnd/saveWndPos", true);
            config.AddOrSetBool("editor/Wnd/_DefaultWnd/saveWndSize", true);
            config.AddOrSetBool("editor/Wnd/_DefaultWnd/moveable", true);
            // The 0 is not used as a position. What counts is the storage mask 3, which the
            // window's saved posX must take over from here.
            config.AddOrSetInt("editor/Wnd/_DefaultWnd/posX", 0, 3);
        }
        // A node holds position and size in every row; the flags alone decide whether they are
        // applied.
        if (c.node) {
            config.AddOrSetInt("editor/Wnd/Probe/posX", 300);
            config.AddOrSetInt("editor/Wnd/Probe/posY", 400);
            config.AddOrSetInt("editor/Wnd/Probe/width", 222);
            config.AddOrSetInt("editor/Wnd/Probe/height", 50);
            const std::string text = c.node;
            // A flag is written only if the row's text names it, so a missing one really falls
            // back to the defaults. The four characters after the name and a space are compared:
            // "saveWndPos FALSE" yields "FALS", which is not "TRUE", and stores false.
            for (const char* flag : {"saveWndPos", "saveWndSize", "moveable", "visible"}) {
                const size_t at = text.find(flag);
                if (at != std::string::npos)
                    config.AddOrSetBool(std::string("editor/Wnd/Probe/") + flag,
                                        text.compare(at + std::strlen(flag) + 1, 4, "TRUE") == 0);
            }
        }
        CGUIWnd* window = AddWindow("Probe", 10, 20);
        manager->LoadAllWindowPlacements();
        EXPECT_EQ(window->GetPosX(), c.x) << c.what;
        // An x of 10 means that the position was not loaded, so y must be the original 20 as well;
        // otherwise both come from the node.
        EXPECT_EQ(window->GetPosY(), c.x == 10 ? 20 : 400) << c.what;
        EXPECT_EQ(window->GetWidth(), c.width) << c.what;
        EXPECT_EQ(window->IsMovable(), c.movable) << c.what;
        EXPECT_EQ(window->IsHidden(), c.hidden) << c.what;

        // 31 and 32 differ from both the starting and the stored position, so the saved value
        // shows where it came from. Show makes visible true even in the row that loaded as hidden.
        window->SetPos(31, 32);
        window->Show();
        manager->SaveAllWindowPlacements();
        ConfigFile* node = config.FindStruct("editor/Wnd/Probe");
        EXPECT_EQ(node != nullptr, c.node != nullptr) << c.what << ": a window without a node is not recorded";
        if (node) {
            EXPECT_TRUE(node->GetBool("visible")) << c.what;
            EXPECT_EQ(node->GetStorageMask("visible", cftBool), 1) << c.what;
            // Visibility is saved for every window with a node, the position only where saveWndPos
            // holds. In the other rows the stored 300 must still be there.
            EXPECT_EQ(node->GetInt("posX"), c.x == 10 ? 300 : 31) << c.what << ": saved where saveWndPos holds";
            if (c.x != 10 && c.defaults) {
                EXPECT_EQ(node->GetStorageMask("posX", cftInt), 3) << c.what;
            }
        }
        // Unregistering hands the window back to the test, which deletes it, so the next row's
        // Probe does not meet one of the same name.
        delete manager->UnregisterWindow(window);
    }
}

TEST_F(BasicWndManagerTest, DuckingTwiceRemembersTheLoweredVolume)
{
    Open();
    CMusicEngine* music = manager->GetMusicEngine();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(manager->GetSoundEngine() && manager->GetSoundEngine()->IsStarted());
    // With no volume remembered yet, a restore must leave the current one alone.
    manager->RestoreMusic();
    EXPECT_FLOAT_EQ(music->GetVolume(), 1.0f) << "a restore without a duck";
    music->SetVolume(0.5f);
    // Ducking takes the volume to a fifth: 0.5 becomes 0.1, and the second duck makes that 0.02.
    manager->DuckMusic();
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.1f);
    manager->DuckMusic();
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.02f);
    // Only one volume is remembered, the one found by the latest duck. The restore therefore goes
    // back to 0.1 and not to the 0.5 from before the first.
    manager->RestoreMusic();
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.1f);
}
