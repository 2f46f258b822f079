// The cinematics window from the shipped window file: the command each kind
// leads to (Escape, Space, a video that does not play) and the walk through
// the intro's subtitles over a miscellaneous-text table written here.
#include "VyxLib/windows/CinematicsWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/database/MiscellaneousTextList.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/gui/cursor/Cursor.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/Cursor.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr const char* kCinematicsFile = "Interface/Configs/Common/CinematicsWnd.txt";
// The in-memory file is stored under this path, which must match the one the window reads its
// texts from.
constexpr const char* kTable = "Game/Configs/MiscellaneousText.txt";

// One text row of the test table. Both times are in milliseconds of the play position, and hide
// may lie before show.
struct SCinematicsWndRow {
    int number;  // Intro_<number>
    int show, hide;
};

// The platform's display count of the system cursor (below 0: hidden).
int CursorDisplayCount()
{
    // ShowCursor returns the count after its change, so the count can only be read by changing it.
    // From 0, the first call returns 1, the second restores 0, and 1 - 1 gives the 0 that was
    // there.
    const int raised = plat::ShowCursor(true);
    plat::ShowCursor(false);
    return raised - 1;
}

// The harness is declared before the window because the window is built on the harness's desktop.
class CinematicsWndTest : public ::testing::Test {
protected:
    CinematicsWndTest() : window(new CCinematicsWnd(kCinematicsFile, &harness.GetDesktop()))
    {
        // The texts are looked up as in the program.
        LocalizationPack::InstallLookup();
    }

    std::vector<int> Posted()
    {
        std::vector<int> commands;
        for (const SGUICommand& command : harness.TakeCommands()) commands.push_back(command.command);
        return commands;
    }
    // The intro played over a table of `rows` (the packed data stays the
    // global file system for everything else).
    void PlayIntroOver(const std::vector<SCinematicsWndRow>& rows)
    {
        CMiscellaneousTextList table;
        for (const SCinematicsWndRow& row : rows) {
            SubMiscellaneousText& text = table.list.emplace_back();
            text.id = row.number;
            text.name = ("Intro_" + std::to_string(row.number)).c_str();
            text.typeid_ = 3;
            text.showtitletime = row.show;
            text.hidetitletime = row.hide;
        }
        // The rows go through the table's own saving, so the window parses text in the format that
        // the list itself writes.
        const std::string saved = dbtest::SaveText(table);
        vfstest::CMemoryFileSystem files;
        files.files[kTable].assign(saved.begin(), saved.end());
        tvk::CVirtualFileSystem* packed = tvk::GetGlobalFileSystem();
        // The replacement covers just PlayCinematic, which is where the subtitles are read. The
        // packed system must be back before this method returns, because files is a local and the
        // global pointer would otherwise outlive it.
        tvk::SetGlobalFileSystem(&files);
        window->PlayCinematic(CCinematicsWnd::ckIntro);
        tvk::SetGlobalFileSystem(packed);
        // Subtitles follow this position instead of a video, so a test moves time by setting the
        // member and stepping a frame.
        window->SetPlayPositionSource([this] { return position; });
        window->Show();
    }

    wndtest::CWindowHarness harness;
    CCinematicsWnd* window;  // the GUI manager's
    int position = 0;
};

TEST_F(CinematicsWndTest, EscapeSpaceAndAVideoThatDoesNotPlayLeadToTheKindsCommand)
{
    // Indexed by kind: kind 0 leads to command 10, kind 4 to 76, and kind 7 posts nothing on any
    // of the three ways out.
    const std::vector<std::vector<int>> commands = {{10}, {9}, {11}, {15}, {76}, {77}, {78}, {}};
    for (int kind = 0; kind <= 7; ++kind) {
        window->PlayCinematic(kind);
        window->Show();
        for (const int key : {plat::VK_ESCAPE, plat::VK_SPACE}) {
            harness.Key(key, key == plat::VK_SPACE ? u' ' : 0);
            EXPECT_EQ(Posted(), commands[size_t(kind)]) << kind << " " << key;
        }
        // No key is pressed here. One frame without a playing video is enough to post the same
        // command.
        harness.StepFrames(1);
        EXPECT_EQ(Posted(), commands[size_t(kind)]) << "no video plays: " << kind;
        window->Hide();
    }
}

TEST_F(CinematicsWndTest, SubtitlesShowInOrderOneAtATime)
{
    // The first two rows overlap from 2500 to 3000, and the third hides before it shows. At 2600
    // the first is still up, at 3000 the second replaces it within one frame, and the third lasts
    // from 5000 until the next frame at 5001.
    PlayIntroOver({{1, 1000, 3000}, {2, 2500, 4000}, {3, 5000, 4500}});
    ASSERT_EQ(window->GetSubtitles().size(), 3u);
    const struct {
        int ms;
        int shown;  // -1: none
    } frames[] = {{999, -1}, {1000, 0}, {2600, 0}, {3000, 1}, {3999, 1}, {4000, -1}, {5000, 2}, {5001, -1}, {9000, -1}};
    for (const auto& frame : frames) {
        position = frame.ms;
        harness.StepFrames(1);
        EXPECT_EQ(window->GetShownSubtitle(), frame.shown) << frame.ms;
        const std::string text = wndtest::ShownText(window);
        // The empty text is checked from 4000 on, after a subtitle has been taken down. At 999,
        // before the first one, only the index is checked.
        if (frame.shown != -1) {
            EXPECT_EQ(text, wndtest::ShownText(window->GetSubtitles()[size_t(frame.shown)].text)) << frame.ms;
        } else if (frame.ms >= 4000) {
            EXPECT_EQ(text, "") << frame.ms;
        }
    }
}

TEST_F(CinematicsWndTest, MissingRowsAreLeftOutAndTheRestAreLocalised)
{
    std::vector<SCinematicsWndRow> rows;
    // Leaving out 4 and 11 gives nine rows. Index 3 is then Intro_5, which starts at 5 * 100 =
    // 500.
    for (int number = 1; number <= 11; ++number)
        if (number != 4 && number != 11) rows.push_back({number, number * 100, number * 100 + 50});
    PlayIntroOver(rows);
    const std::vector<CCinematicsWnd::SSubtitle>& subtitles = window->GetSubtitles();
    ASSERT_EQ(subtitles.size(), 9u);
    EXPECT_EQ(subtitles[3].start, 500) << "Intro_5 follows Intro_3";
    EXPECT_EQ(wndtest::ShownText(subtitles[3].text), "The first camp rose among the craters.")
        << "the 105th text, not the row's own";
    // Playing again over an empty table must drop the nine earlier subtitles instead of keeping or
    // adding to them.
    PlayIntroOver({});
    EXPECT_TRUE(window->GetSubtitles().empty());
    harness.StepFrames(2);
    EXPECT_EQ(window->GetShownSubtitle(), -1);
}

TEST_F(CinematicsWndTest, TwoShowingsHideTheSystemCursorOnce)
{
    CCursor* cursors = harness.GetDesktop().GetGUI()->GetCursors();
    ASSERT_NE(cursors, nullptr);
    // A selection shows the system cursor, as the menus leave it.
    cursors->SelectCursor(0);
    // Taken after the selection, so it is the count with the cursor shown, and both later checks
    // are relative to it.
    const int shown = CursorDisplayCount();
    window->PlayCinematic(CCinematicsWnd::ckIntro);
    window->Show();
    window->Hide();
    // The second showing must not lower the count again. At two below, the single selection at the
    // end would leave the cursor hidden.
    window->Show();
    EXPECT_TRUE(cursors->IsSystemCursorHidden());
    EXPECT_EQ(CursorDisplayCount(), shown - 1) << "hidden once";
    cursors->SelectCursor(0);
    EXPECT_EQ(CursorDisplayCount(), shown) << "one selection shows it again";
}

}  // namespace
