// The modal message dialog over a running message loop: its keys, buttons,
// placement, the quit request, nested dialogs and the manager's service.
#include "jrxkit/gui/controls/GUIDialogWnd.h"

#include <string>

#include "jrxkit/gui/tests/controls/DialogFixture.h"

using namespace guitest;

namespace {

const char* const kDialogButtonNames[] = {"ButtonCancel", "ButtonConfirm", "ButtonYes", "ButtonNo",
                                          "ButtonAbort",  "ButtonRetry",   "ButtonFail"};

// The names of the dialog's shown buttons.
std::vector<std::string> ShownButtons(const CGUIDialogWnd& dialog)
{
    std::vector<std::string> shown;
    for (const char* name : kDialogButtonNames) {
        const auto* button = dynamic_cast<const CGUICmdTarget*>(dialog.FindChild(name));
        if (button && !button->IsHidden()) shown.push_back(name);
    }
    return shown;
}

std::u16string Shown(const tvk::CMLString& text) { return text.GetWide().CStr(); }

}  // namespace

class DialogTest : public DialogFixture {
protected:
    CGUIDialogWnd* Dialog(int index = 0) { return gui.GetDialog(index); }
};

TEST_F(DialogTest, KeysAndButtonsEndTheDialogWithTheirBits)
{
    struct SCase {
        int buttons;
        std::vector<std::pair<int, char16_t>> keys;  // pressed in order
        int result;
        std::vector<std::string> shown;
    };
    const SCase cases[] = {
        {4 | 2, {{plat::VK_RETURN, u'\r'}}, 4, {"ButtonCancel", "ButtonConfirm"}},
        {4 | 2, {{plat::VK_ESCAPE, 27}}, 2, {"ButtonCancel", "ButtonConfirm"}},
        {4 | 2, {{'Y', u'y'}, {'N', u'n'}, {'A', u'a'}, {plat::VK_ESCAPE, 27}}, 2, {"ButtonCancel", "ButtonConfirm"}},
        {8 | 16, {{plat::VK_RETURN, u'\r'}}, 8, {"ButtonYes", "ButtonNo"}},
        {8 | 16, {{'N', u'n'}}, 16, {"ButtonYes", "ButtonNo"}},
        {32 | 64 | 128, {{plat::VK_RETURN, u'\r'}, {'R', u'r'}}, 64, {"ButtonAbort", "ButtonRetry", "ButtonFail"}},
        {32 | 64 | 128, {{'F', u'f'}}, 128, {"ButtonAbort", "ButtonRetry", "ButtonFail"}},
    };
    CGUIDialogWnd* dialog = Dialog();
    for (const SCase& c : cases) {
        std::vector<std::string> shownWhileRunning;
        std::vector<Step> steps{[&] { shownWhileRunning = ShownButtons(*dialog); }};
        for (const auto& press : c.keys) steps.push_back([&, press] { Key(press.first, press.second); });
        Script(steps);
        EXPECT_EQ(dialog->DoModal(c.buttons, 384, 256, "caption", "text", nullptr), c.result) << c.buttons;
        EXPECT_EQ(shownWhileRunning, c.shown) << c.buttons;
        EXPECT_TRUE(dialog->IsHidden());
        EXPECT_EQ(gui.GetFocusWindow(), nullptr);
    }
}

TEST_F(DialogTest, ClickingAButtonAndTheMouseLeaving)
{
    CGUIDialogWnd* dialog = Dialog();
    // OK at (6, 236) and Cancel at (130, 236) inside the dialog at (384, 256).
    Script({[&] { ClickAt(384 + 140, 256 + 240); }});
    EXPECT_EQ(dialog->DoModal(4 | 2, 384, 256, "", "", nullptr), 2);

    Script({[&] { MouseTo(500, 300); }, [&] { MouseTo(10, 10); }});
    EXPECT_EQ(dialog->DoModal(4 | 256, 384, 256, "", "", nullptr), 256);
    EXPECT_TRUE(dialog->ClosesOnMouseLeave());

    // Without bit 256 leaving does nothing; the next dialog clears the flag.
    Script({[&] { MouseTo(500, 300); }, [&] { MouseTo(10, 10); }, [&] { Key(plat::VK_RETURN, u'\r'); }});
    EXPECT_EQ(dialog->DoModal(4, 384, 256, "", "", nullptr), 4);
    EXPECT_FALSE(dialog->ClosesOnMouseLeave());
}

TEST_F(DialogTest, PositionIsKeptInsideTheGuiAndTextsAreShown)
{
    struct SCase {
        int x, y, wantX, wantY;
    };
    const SCase cases[] = {{900, 700, 768, 512}, {-5, -9, 0, 0}, {100, 50, 100, 50}, {768, 511, 768, 511}};
    CGUIDialogWnd* dialog = Dialog();
    for (const SCase& c : cases) {
        dialog->SetTexts(c.x, c.y, "", "");
        EXPECT_EQ(dialog->GetPosX(), c.wantX) << c.x;
        EXPECT_EQ(dialog->GetPosY(), c.wantY) << c.y;
    }
    // A key without a localisation pack shows as written; a wide text as it is.
    tvk::CMLString wide;
    wide.SetWide(tvk::CWString(u"Fr\u00e4ge"));
    dialog->SetTexts(0, 0, "CAPTION_KEY", wide);
    EXPECT_EQ(Shown(dialog->GetCaption()), u"Fr\u00e4ge");
    const auto* caption = dynamic_cast<const CGUIDrawable*>(dialog->FindChild("_Caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(Shown(caption->GetCaption()), u"CAPTION_KEY");
}

TEST_F(DialogTest, AQuitMessageIsOneQuitRequestAndTheEndMessageEndsTheDialog)
{
    CGUIDialogWnd* dialog = Dialog();
    bool runningAfterQuit = false;
    Script({[] { plat::PostQuitMessage(0); }, [&] { runningAfterQuit = dialog->IsRunning(); },
            [] { plat::PostMessage(nullptr, kQuitRunMessage, 0, 0); }});
    EXPECT_EQ(dialog->DoModal(4 | 2, 384, 256, "", "", nullptr), 0);
    EXPECT_EQ(gui.quitRequests, 1);
    EXPECT_TRUE(runningAfterQuit);
    plat::Message message;
    ASSERT_TRUE(plat::PeekMessage(message, nullptr, 0, 0, plat::PM_NOREMOVE));
    EXPECT_EQ(message.message, kQuitRunMessage) << "left for the program's own loop";
}

TEST_F(DialogTest, ADialogOpenedInsideAnotherReturnsToTheFirst)
{
    gui.InitDialogs();
    CGUIDialogWnd* outer = Dialog(0);
    CGUIDialogWnd* inner = Dialog(1);
    int innerResult = -1;
    bool outerRanAgain = false;
    Script({[&] { innerResult = gui.ShowDialog(8 | 16, 1, "inner", "", nullptr, nullptr); },
            [&] { Key('N', u'n'); },  // ends the inner dialog only
            [&] { outerRanAgain = outer->IsRunning() && !inner->IsRunning(); }, [&] { Key(plat::VK_RETURN, u'\r'); }});
    EXPECT_EQ(gui.ShowDialog(4 | 2, 0, "outer", "", nullptr, nullptr), 4);
    EXPECT_EQ(innerResult, 16);
    EXPECT_TRUE(outerRanAgain);
    EXPECT_EQ(gui.GetFocusWindow(), nullptr);
}

TEST_F(DialogTest, TheServiceShowsTheOwnerAgainAndUsesDialogZeroOutsideTheList)
{
    gui.InitDialogs();
    EXPECT_EQ(gui.GetDialog(7), gui.GetDialog(0));
    EXPECT_NE(gui.GetDialog(1), gui.GetDialog(0));
    scripter->Hide();
    Script({[&] { Key(plat::VK_ESCAPE, 27); }});
    EXPECT_EQ(scripter->MessageBox(4 | 2, 0, "KEY_C", "KEY_T", nullptr, false), 2);
    EXPECT_FALSE(scripter->IsHidden());
    EXPECT_EQ(Shown(Dialog()->GetCaption()), u"KEY_T");
}

TEST_F(DialogTest, TheDesktopBoxesAlwaysHaveAButtonAndTheInputBoxKeepsItsText)
{
    gui.InitDialogs();
    std::vector<std::string> shown;
    Script({[&] { shown = ShownButtons(*Dialog()); }, [&] { Key(plat::VK_RETURN, u'\r'); }});
    EXPECT_EQ(desktop.MessageBox(u"text", u"caption", 0x4000), 4);  // an icon bit, no button
    EXPECT_EQ(shown, (std::vector<std::string>{"ButtonConfirm"}));

    Script({[&] { shown = ShownButtons(*Dialog()); }, [&] { Key('N', u'n'); }});
    EXPECT_EQ(desktop.QuestionBox(u"sure?", u"quit", 0), 16);
    EXPECT_EQ(shown, (std::vector<std::string>{"ButtonYes", "ButtonNo"}));

    std::u16string input = u"name";
    Script({[&] { Key(plat::VK_RETURN, u'\r'); }});
    EXPECT_EQ(desktop.InputBox(u"prompt", u"save", input), 4);
    EXPECT_EQ(input, u"name");
}

TEST_F(DialogTest, ADialogWithoutButtonsIgnoresTheirBits)
{
    auto* bare = new CGUIDialogWnd(&desktop, false);
    gui.RegisterWindow(bare);
    EXPECT_EQ(bare->SetButtons(4 | 2), 4 | 2);
    EXPECT_EQ(bare->OnKeyDown(plat::VK_RETURN, 1, 0), 1);
    EXPECT_EQ(bare->OnKeyDown(plat::VK_ESCAPE, 1, 0), 1);
    EXPECT_TRUE(bare->IsKindOf("CGUIWnd"));
    EXPECT_TRUE(bare->IsClass("CGUIDialogWnd"));
    EXPECT_FALSE(bare->IsClass("CGUIWnd"));
}
