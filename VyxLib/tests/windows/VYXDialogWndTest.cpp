// The game's message dialog from the shipped window file, run by the
// window manager as the game runs it, answered with keys and clicks.
#include "VyxLib/windows/VYXDialogWnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// RecordShown walks this table from first to last, so the expected lists in the tests must name
// their controls in the same order: buttons, then the box, then the icons.
const char* const kControls[] = {
    "ButtonOk",          "ButtonCancel",           "ButtonYes", "ButtonNo", "ButtonConfirm", "ButtonChangeAnyways",
    "ButtonUnassignOld", "CheckboxDoNotShowAgain", "IconAlert", "IconBan",  "IconEvent"};

// A window that records the keys that reach it.
class CKeyRecordingWnd : public CGUIWnd {
public:
    using CGUIWnd::CGUIWnd;
    int OnKeyDown(int key, int, int) override
    {
        keys.push_back(key);
        return 0;
    }
    std::vector<int> keys;
};

class VYXDialogWndTest : public ::testing::Test {
protected:
    // Null when the manager has no dialog 3 or holds one of another type, so a test that can't
    // take that for granted asserts first.
    CVYXDialogWnd* Dialog() { return dynamic_cast<CVYXDialogWnd*>(harness.GetManager().GetDialog(3)); }
    // One run of the dialog with `flags`, answered by the queued answers.
    int Run(int flags, const char* body = "BODY")
    {
        // Returns only once the dialog has been answered, so the answers have to be queued before
        // the call.
        return harness.GetManager().ShowDialog(flags, 3, "CAPTION", body, nullptr, nullptr);
    }
    // The names of the dialog's shown controls, seen while a run waits.
    void RecordShown(std::vector<std::string>& shown)
    {
        // The queued step keeps a reference to `shown`, so the vector must outlive the run. It
        // sends no answer itself: queue it before the key or click that closes the dialog, while
        // the controls are still up.
        harness.AnswerWith([this, &shown] {
            for (const char* name : kControls)
                if (const CGUIWnd* control = harness.Find(name); control && !control->IsHidden()) shown.push_back(name);
        });
    }

    wndtest::CWindowHarness harness;
};

TEST_F(VYXDialogWndTest, TheShippedFileHasEveryControlAndTheGameTexts)
{
    CVYXDialogWnd* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsComplete());
    EXPECT_EQ(dialog->GetBodyLabel(), FindControl(dialog, "LabelBodyText"));
    // Holds for the dialog as loaded; the two heights are compared before a run can give the label
    // a text.
    EXPECT_EQ(dialog->GetMinBodyHeight(), dialog->GetBodyLabel()->GetHeight());
    EXPECT_TRUE(dialog->IsHidden());
}

TEST_F(VYXDialogWndTest, RequestFlagsChooseTheControlsAndKeysAnswerForThem)
{
    struct SCase {
        int flags;
        int key;
        int result;
        std::vector<std::string> shown;
        int nextKey = 0;  // pressed after `key` when that leaves the dialog running
    };
    // A flag value is a sum of bits, one for each button or icon, and a button's bit is also its
    // result. 0x4006 is 0x4000 (IconAlert) + 4 (ButtonOk) + 2 (ButtonCancel), so Return gives 4
    // and Escape gives 2.
    const SCase cases[] = {
        {0x4006, plat::VK_RETURN, 4, {"ButtonOk", "ButtonCancel", "IconAlert"}},
        {0x4006, plat::VK_ESCAPE, 2, {"ButtonOk", "ButtonCancel", "IconAlert"}},
        {0x4018, plat::VK_RETURN, 8, {"ButtonYes", "ButtonNo", "IconAlert"}},
        {0x4018, plat::VK_ESCAPE, 0x10, {"ButtonYes", "ButtonNo", "IconAlert"}},
        {0x4018, 'N', 0x10, {"ButtonYes", "ButtonNo", "IconAlert"}},
        {0x10004, 'Y', 4, {"ButtonOk", "IconEvent"}, plat::VK_RETURN},              // no Yes: Y does nothing
        {0x10004, plat::VK_ESCAPE, 4, {"ButtonOk", "IconEvent"}, plat::VK_RETURN},  // no Cancel, no No
        {0x8800, plat::VK_RETURN, 0x800, {"ButtonConfirm", "IconBan"}},
    };
    // The cases share one dialog, so each also proves that the controls chosen for the run before
    // it are hidden again.
    for (const SCase& c : cases) {
        std::vector<std::string> shown;
        RecordShown(shown);
        harness.AnswerWithKey(c.key);
        // With 0x10004 the first key leaves the dialog open; the expected 4 comes from the Return
        // that follows.
        if (c.nextKey) harness.AnswerWithKey(c.nextKey);
        EXPECT_EQ(Run(c.flags), c.result) << std::hex << c.flags << " key " << c.key;
        EXPECT_EQ(shown, c.shown) << std::hex << c.flags;
        EXPECT_TRUE(Dialog()->IsHidden());
    }
}

TEST_F(VYXDialogWndTest, ButtonsTheBoxAndTheOutsideClick)
{
    // Ticking the box doesn't close the dialog, so a button click has to follow. The result is
    // 0x400 for the box plus 4 for ButtonOk.
    harness.AnswerWithClick("CheckboxDoNotShowAgain");
    harness.AnswerWithClick("ButtonOk");
    EXPECT_EQ(Run(0x406), 0x404) << "the ticked box joins the closing button's bit";

    harness.AnswerWithClick("ButtonCancel");
    EXPECT_EQ(Run(0x406), 2) << "the box starts unticked on every run";

    // 0x3000 offers two buttons at once, 0x1000 and 0x2000, so those rows prove that each click
    // returns its own bit and not the whole request.
    struct SCase {
        const char* button;
        int flags, result;
    } buttons[] = {{"ButtonChangeAnyways", 0x3000, 0x1000},
                   {"ButtonUnassignOld", 0x3000, 0x2000},
                   {"ButtonNo", 0x18, 0x10},
                   {"ButtonConfirm", 0x800, 0x800}};
    for (const SCase& c : buttons) {
        harness.AnswerWithClick(c.button);
        EXPECT_EQ(Run(c.flags), c.result) << c.button;
    }

    // Two moves are needed: the first brings the pointer onto the dialog, so that the second
    // counts as leaving it.
    harness.AnswerWith([this] { harness.MouseTo(640, 480); });
    harness.AnswerWith([this] { harness.MouseTo(5, 5); });
    EXPECT_EQ(Run(0x104), 0x100);
    harness.AnswerWith([this] { harness.MouseTo(640, 480); });
    harness.AnswerWith([this] { harness.MouseTo(5, 5); });
    // Must follow the 0x104 run: this request holds only ButtonOk's bit, so the 0x100 can come
    // only from the earlier one.
    EXPECT_EQ(Run(0x4), 0x100) << "0x100 of the earlier run is still in force: leaving the dialog ends it";
}

TEST_F(VYXDialogWndTest, EveryKeyIsTakenWhileTheDialogRuns)
{
    // Gives a key that slips past the dialog somewhere to land; without this window an empty
    // record would prove nothing.
    auto* behind = new CKeyRecordingWnd(&harness.GetDesktop());
    behind->SetName("Behind");
    behind->SetRect(0, 0, 1280, 960);
    harness.GetManager().RegisterWindow(behind);
    harness.AnswerWith([this] { harness.Type(u"qa"); });
    harness.AnswerWithKey(plat::VK_ESCAPE);
    EXPECT_EQ(Run(0x4006), 2);
    EXPECT_TRUE(behind->keys.empty()) << "Q and A were swallowed";
}

TEST_F(VYXDialogWndTest, ABodyWithoutALaidOutModelKeepsTheLeastHeight)
{
    CVYXDialogWnd* dialog = Dialog();
    const int loaded = dialog->GetHeight();
    // Sets the texts directly, without a run. 2000 characters would need far more than the least
    // height if they were measured, so an unchanged height shows that they were not.
    dialog->SetTexts(0, 0, "CAPTION", std::string(2000, 'x').c_str());
    EXPECT_EQ(dialog->GetHeight(), loaded);
    EXPECT_EQ(dialog->GetBodyLabel()->GetHeight(), dialog->GetMinBodyHeight());
}

TEST(VYXDialogWndReportTest, AFileWithoutTheBodyLabelIsAReportNamingFileAndControl)
{
    // Stays set for the rest of the process, as nothing here unsets it.
    setenv("VYX_NO_MESSAGE_BOXES", "1", 1);
    {
        // The inner scope closes the stream, so the whole file is written before the dialog reads
        // it.
        std::ofstream file("NoBody.txt");
        file << "WINDOW \"NoBody\"\n  PROPERTIES\n    WIDTH 100\n    HEIGHT 100\n  END_OF_PROPERTIES\n"
                "END_OF_GUI_COMPONENT \"NoBody\"\n";
    }
    tvk::CVirtualFileSystem folder;
    tvk::SetGlobalFileSystem(&folder);
    EXPECT_REPORT(CVYXDialogWnd("NoBody.txt", nullptr), "NoBody.txt.*LabelBodyText");
    // `folder` is a local, so the global pointer must be cleared before it is destroyed.
    tvk::SetGlobalFileSystem(nullptr);
}

}  // namespace
