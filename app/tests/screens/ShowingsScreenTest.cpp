// The screens between the game's states as the running program draws them:
// the intro of a start without "nointro" (its clip moving under a subtitle,
// Escape leading to the main menu), a loading screen at 45 % over its
// picture, and the credits opened by a click on the main menu's button,
// their picture filling the window and their text moving up, left by a click
// on their own button.
// Mods that empty the intro's clip, its subtitle table, the loading pictures
// or rename the subtitle font leave every screen going on. The frames are
// kept as "showings_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "VyxLib/windows/ControlLookup.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIProgressBar.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

using gametest::kBlack;
using gametest::SPixel;
using gametest::SScreenshot;
using SFiles = std::vector<std::pair<std::string, std::string>>;

// The looks of the shipped content.
constexpr SPixel kSubtitle = {255, 255, 255};
constexpr SPixel kBarFill = {200, 160, 40};
constexpr SPixel kCreditsText = {226, 230, 238};
constexpr int kTextRowPixels = 20;
// A start with the intro.
constexpr const char* kIntroArguments = "--option fullscreen=false --option resolution=1024";
// A job id no game-flow job uses.
constexpr int kJob = 7;
// A mode outside the loading screen's table: its continue step posts nothing.
constexpr int kStayingMode = -1;
constexpr int kPercent = 45;
// The clip's middle, away from the subtitles (GUI units inside the window).
constexpr int kClipInset = 300;
// The intro's first subtitle shows from 0 to 1000 ms.
constexpr uint32_t kClipWatchMs = 500;
// Steps of a wait kept below a stuck step's frames.
constexpr uint32_t kWaitStepMs = 1000;
// The credits' text moves up this many window rows between their two
// frames, within this time.
constexpr int kCreditsShift = 4;
constexpr uint32_t kMostCreditsWaitMs = 20000;
// The credits' picture leaves black only where its own pixels are.
constexpr double kMostBlackShare = 0.05;

constexpr const char* kIntroClip = "Interface/Models/Cinematics/Intro.ogv";
constexpr const char* kSubtitleTable = "Game/Configs/MiscellaneousText.txt";
constexpr const char* kFontTable = "interface/fonts/configs/fonttable.txt";
constexpr const char* kLoadingPictures[] = {"Interface/Textures/Loading/Loading_01.tga",
                                            "Interface/Textures/Loading/Loading_02.tga",
                                            "Interface/Textures/Loading/Loading_03.tga"};

// The upward shift (0..most rows) that best lays the row profile `later`
// over `earlier`: the least mismatch per overlapping row, so that a long
// shift is not favoured for its shorter overlap.
int UpwardShift(const std::vector<int>& earlier, const std::vector<int>& later, int most)
{
    int best = 0;
    double bestMismatch = -1.0;
    for (int shift = 0; shift <= most; ++shift) {
        long mismatch = 0;
        size_t rows = 0;
        for (size_t y = 0; y + size_t(shift) < earlier.size() && y < later.size(); ++y, ++rows)
            mismatch += std::abs(earlier[y + size_t(shift)] - later[y]);
        if (rows == 0) break;
        const double perRow = double(mismatch) / double(rows);
        if (bestMismatch < 0.0 || perRow < bestMismatch) {
            bestMismatch = perRow;
            best = shift;
        }
    }
    return best;
}

// The rows of a profile holding any pixel.
int RowsWithPixels(const std::vector<int>& profile)
{
    int rows = 0;
    for (const int count : profile) rows += count > 0;
    return rows;
}

class ShowingsScreenTest : public gametest::CGameRunTest {
protected:
    void SetUp() override
    {
        gametest::CGameRunTest::SetUp();
        arguments = kIntroArguments;
    }

    // A mod archive in the run folder laying `files` over the game data.
    void LayMod(const SFiles& files)
    {
        const std::filesystem::path path = run / "mod1.vfs";
        std::filesystem::remove(path);
        tvk::CFatVirtualFileSystem mod(path.c_str(), tvk::afRead | tvk::afWritable | tvk::afCreate);
        ASSERT_TRUE(mod.IsOpen());
        for (const auto& [name, bytes] : files) {
            mod.MakePath(name.substr(0, name.rfind('/')).c_str());
            const int handle = mod.Open(name.c_str(), tvk::fmRead | tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate, 1);
            ASSERT_GT(handle, 0) << name;
            ASSERT_EQ(mod.Write(handle, bytes.data(), int(bytes.size())), int(bytes.size())) << name;
            ASSERT_EQ(mod.Close(handle), 0) << name;
        }
    }

    // The packed font table with the subtitle font's row renamed.
    std::string FontTableWithoutSubtitleFont()
    {
        tvk::CFatVirtualFileSystem packed((run / "GameData.vfs").c_str(), tvk::afRead);
        std::string table = vfstest::ReadAll(packed, kFontTable);
        const size_t row = table.find("\"Titulky\"");
        EXPECT_NE(row, std::string::npos) << "the subtitle font's row";
        if (row != std::string::npos) table.replace(row, 9, "\"Unused1\"");
        return table;
    }

    // The script of a loading screen shown at 45 % as a job shows it: the
    // frame of its progress report is saved as `shot`.
    static void ShowLoadingScreen(gametest::CGameScreen& screen, const std::string& shot)
    {
        screen.Then([&screen, shot] {
            CGameWndManager& manager = *screen.GetManager();
            CLoadingScreenWnd* loading = manager.GetLoadingScreenWindow();
            manager.GetMainMenuWindow()->Hide();
            loading->SetMode(kStayingMode);
            loading->Show();
            loading->RunBusyJob(kJob, [&screen, shot](CLoadingScreenWnd* shown) {
                screen.ShootNextFrame(shot);
                shown->ReportProgress(kJob, kPercent, "ID_LOAD_CREATING_GAME");
                return 0;
            });
        });
    }

    // Back from the loading screen to the main menu.
    static void LeaveLoadingScreen(CGameWndManager& manager)
    {
        manager.GetLoadingScreenWindow()->Hide();
        manager.GetMainMenuWindow()->Show();
    }
};

TEST_F(ShowingsScreenTest, TheIntroWithSubtitlesALoadingScreenAndTheCreditsFromTheMainMenu)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    SScreenshot introFirst, creditsFirst;
    uint32_t since = 0;
    float firstFraction = 0.0f, wantedFraction = 0.0f;
    const auto cinematics = [&] { return manager->GetCinematicsWindow(); };
    const auto credits = [&] { return manager->GetCreditsWindow(); };
    const auto mainMenuShown = [&] { return !manager->GetMainMenuWindow()->IsHidden(); };
    const auto startWatch = [&] { since = manager->GetGuiTime(); };
    const auto watched = [&](uint32_t ms) { return [&, ms] { return manager->GetGuiTime() - since >= ms; }; };

    // The intro under its first subtitle, then its clip moved on.
    screen.WaitFor([&] {
        return !cinematics()->IsHidden() && cinematics()->GetKind() == CCinematicsWnd::ckIntro &&
               cinematics()->GetShownSubtitle() != -1;
    });
    screen.Shoot("showings_intro_first");
    screen.Check("showings_intro_first", [&](const SScreenshot& shot) {
        introFirst = shot;
        // Rows of text: more white than the pointer's arrow leaves in a row.
        std::vector<int> rows = screen.RowProfile(shot, *cinematics(), kSubtitle);
        for (int& row : rows) row = row >= kTextRowPixels ? row : 0;
        EXPECT_GT(RowsWithPixels(rows), 8) << "the subtitle is drawn";
        size_t top = 0;
        while (top < rows.size() && rows[top] == 0) ++top;
        const double subtitleTop = double(CCinematicsWnd::kSubtitleY) * double(shot.height) / 960.0;
        EXPECT_NEAR(double(top), subtitleTop, 40.0) << "at the subtitles' height";
        startWatch();
    });
    screen.WaitFor(watched(kClipWatchMs));
    screen.Shoot("showings_intro_later");
    screen.Check("showings_intro_later", [&](const SScreenshot& shot) {
        EXPECT_GT(screen.CountChanged(introFirst, shot, *cinematics(), kClipInset), 100) << "the clip plays";
        screen.PostKey(plat::VK_ESCAPE);
    });
    screen.WaitFor(mainMenuShown, [&] {
        EXPECT_TRUE(cinematics()->IsHidden()) << "Escape skips the intro";
        EXPECT_EQ(manager->GetStateMachine().GetState(), asMainMenu);
    });

    // A job's progress report at 45 %.
    ShowLoadingScreen(screen, "showings_loading");
    screen.Check("showings_loading", [&](const SScreenshot& shot) {
        CLoadingScreenWnd* loading = manager->GetLoadingScreenWindow();
        EXPECT_FALSE(loading->GetShownPicture().IsEmpty());
        EXPECT_LT(screen.ShareNear(shot, *FindControl(loading, "Background"), kBlack), 0.5) << "the picture";
        const CGUIWnd& bar = *loading->GetProgressBar();
        const CGUIWnd& fill = *FindControl(&bar, "Bar");
        EXPECT_NEAR(double(fill.GetWidth()) / double(bar.GetWidth()), kPercent / 100.0, 0.01);
        EXPECT_GT(screen.ShareNear(shot, fill, kBarFill, 2), 0.9) << "the bar is filled to its width";
        LeaveLoadingScreen(*manager);
    });

    // The credits as their button opens them: the pause, then the text moving up.
    screen.WaitFor(mainMenuShown);
    screen.Click([&] { return FindControl(manager->GetMainMenuWindow(), "ButtonCredits"); });
    screen.WaitFor([&] { return !credits()->IsHidden(); },
                   [&] {
                       EXPECT_EQ(manager->GetStateMachine().GetState(), asCredits);
                       startWatch();
                   });
    for (uint32_t ms = kWaitStepMs; ms < uint32_t(CCreditsWnd::kPauseMs); ms += kWaitStepMs)
        screen.WaitFor(watched(ms), [&] { EXPECT_EQ(credits()->GetCreditsList()->GetScrollFraction(), 0.0f); });
    screen.WaitFor([&] { return credits()->GetCreditsList()->GetScrollFraction() > 0.0f; },
                   [&] { EXPECT_GE(manager->GetGuiTime() - since, uint32_t(CCreditsWnd::kPauseMs)); });
    screen.Shoot("showings_credits_first");
    screen.Check("showings_credits_first", [&](const SScreenshot& shot) {
        creditsFirst = shot;
        CGUIListBox* list = credits()->GetCreditsList();
        EXPECT_LT(screen.ShareNear(shot, *credits(), kBlack), kMostBlackShare) << "the picture fills the window";
        firstFraction = list->GetScrollFraction();
        // The fraction that moves the text by kCreditsShift window rows.
        const int hidden = list->GetItem(0)->GetHeight() - list->GetHeight();
        // The whole run takes the same time, so a short roll barely moves.
        ASSERT_GE(hidden, list->GetHeight()) << "the credits roll by at least their list's height";
        wantedFraction = firstFraction + float(kCreditsShift) * 960.0f / float(shot.height) / float(hidden);
        startWatch();
    });
    for (uint32_t ms = kWaitStepMs; ms < kMostCreditsWaitMs; ms += kWaitStepMs)
        screen.WaitFor(
            [&, ms] { return credits()->GetCreditsList()->GetScrollFraction() >= wantedFraction || watched(ms)(); });
    screen.Shoot("showings_credits_later");
    screen.Check("showings_credits_later", [&](const SScreenshot& shot) {
        const CGUIWnd& list = *credits()->GetCreditsList();
        const std::vector<int> first = screen.RowProfile(creditsFirst, list, kCreditsText);
        EXPECT_GT(RowsWithPixels(first), 50) << "the credits are drawn";
        // Frames at a low rate may carry the text well past the wanted shift.
        const int most = int(first.size()) / 2;
        EXPECT_GE(UpwardShift(first, screen.RowProfile(shot, list, kCreditsText), most), kCreditsShift - 1)
            << "and move up";
    });
    screen.Click([&] { return FindControl(credits(), "ButtonBack"); });
    screen.WaitFor(mainMenuShown, [&] { EXPECT_TRUE(credits()->IsHidden()); });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        screen.Start(game);
    });
    EXPECT_EQ(code, 0);
}

// What a mod empties or renames, and what the intro then does.
struct SModCase {
    const char* what;
    SFiles files;
    bool clipPlays;
    bool subtitles;
    bool firstFont;  // the subtitles fall back to the first font
};

TEST_F(ShowingsScreenTest, ModsEmptyingTheClipTheSubtitlesTheFontOrThePicturesLeaveTheScreensGoingOn)
{
    SFiles emptyPictures;
    for (const char* picture : kLoadingPictures) emptyPictures.emplace_back(picture, "");
    const SModCase cases[] = {
        {"the clip emptied", {{kIntroClip, ""}}, false, false, false},
        {"the subtitle table emptied", {{kSubtitleTable, ""}}, true, false, false},
        {"the subtitle font renamed", {{kFontTable, FontTableWithoutSubtitleFont()}}, true, true, true},
        {"the loading pictures emptied", emptyPictures, true, true, false},
    };
    for (const SModCase& c : cases) {
        SCOPED_TRACE(c.what);
        LayMod(c.files);
        gametest::CGameScreen screen;
        CGameWndManager* manager = nullptr;
        const auto cinematics = [&] { return manager->GetCinematicsWindow(); };
        const auto mainMenuShown = [&] { return !manager->GetMainMenuWindow()->IsHidden(); };
        if (c.clipPlays) {
            screen.WaitFor([&] {
                return !cinematics()->IsHidden() && cinematics()->GetKind() == CCinematicsWnd::ckIntro &&
                       (!c.subtitles || cinematics()->GetShownSubtitle() != -1);
            });
            screen.Then([&] {
                EXPECT_EQ(cinematics()->GetSubtitles().empty(), !c.subtitles);
                const TextRenderer* fonts = manager->GetDesktop()->GetTextRenderer();
                EXPECT_EQ(cinematics()->GetSubtitleFont(),
                          c.firstFont ? 0 : fonts->FindFont(CCinematicsWnd::kSubtitleFont));
                EXPECT_EQ(fonts->FindFont(CCinematicsWnd::kSubtitleFont) == 0, c.firstFont);
                screen.PostKey(plat::VK_ESCAPE);
            });
        }
        screen.WaitFor(mainMenuShown, [&] { EXPECT_TRUE(cinematics()->IsHidden()); });
        ShowLoadingScreen(screen, "showings_mod_loading");
        screen.Check("showings_mod_loading", [&](const SScreenshot&) {
            EXPECT_EQ(manager->GetLoadingScreenWindow()->GetProgressBar()->GetPercent(), kPercent);
            LeaveLoadingScreen(*manager);
        });
        screen.WaitFor(mainMenuShown);
        screen.Quit();
        const int code = Run(run, [&](CGameWndManager& game) {
            manager = &game;
            screen.Start(game);
        });
        EXPECT_EQ(code, 0);
    }
}

}  // namespace
