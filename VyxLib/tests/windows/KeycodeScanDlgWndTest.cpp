// The key capture dialog run by the window manager over a key button, as the
// options window runs it, answered with keys, modifiers and mouse buttons.
#include "VyxLib/windows/KeycodeScanDlgWnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"

namespace {

// Each test drives the dialog through Run and then reads the outcome in two places: the result of
// ShowDialog and the caption of `target`, which the dialog rewrites when a key is captured.
class KeycodeScanDlgWndTest : public ::testing::Test {
public:
    void SetUp() override
    {
        target = new CGUIWnd(&harness.GetDesktop());
        target->SetCaptionText("F5");
    }
    // The harness is a member and so is destroyed after TearDown; the desktop that `target` was
    // created on therefore still exists here.
    void TearDown() override { delete target; }

    // One run as the options window asks for it; `answer` runs inside it.
    int Run(std::function<void()> answer)
    {
        // The answer must be handed over before ShowDialog, because that call returns only with
        // the dialog's result: 1 when a key was taken or unassigned, 0 on Cancel.
        harness.AnswerWith(std::move(answer));
        return harness.GetManager().ShowDialog(0x2002, 4, "ID_KEY_CAPTION", "ID_KEY_BODY_TEXT", nullptr, target);
    }
    std::string Text() const { return wndtest::ShownText(target); }
    DesktopWnd& Desktop() { return harness.GetDesktop(); }
    void Press(int key) { Desktop().OnKeyDown(plat::WPARAM(key), 1, 0); }
    void Release(int key) { Desktop().OnKeyUp(plat::WPARAM(key)); }
    // A press and release of `button` (0 left, 1 middle, 2 right) on the
    // dialog's body text.
    void ClickBody(int button)
    {
        int x = 0, y = 0;
        wndtest::CWindowHarness::CentreOf(*harness.Find("LabelBodyText"), x, y);
        harness.MouseTo(x, y);
        harness.GetManager().OnEvent(geInputMarker, 0, 0, 0, 0, 1);
        // The button-down calls carry the flag of the pressed button and the button-up calls carry
        // 0, since by then no button is held. A value other than 0, 1 or 2 only moves the mouse.
        if (button == 0) {
            Desktop().OnLButtonDown(plat::MK_LBUTTON);
            Desktop().OnLButtonUp(0);
        } else if (button == 1) {
            Desktop().OnMButtonDown(plat::MK_MBUTTON);
            Desktop().OnMButtonUp(0);
        } else if (button == 2) {
            Desktop().OnRButtonDown(plat::MK_RBUTTON);
            Desktop().OnRButtonUp(0);
        }
    }

    wndtest::CWindowHarness harness;
    CGUIWnd* target = nullptr;
};

TEST_F(KeycodeScanDlgWndTest, KeysAreCapturedWithTheModifiersHeld)
{
    struct SCase {
        const char* what;
        std::function<void(KeycodeScanDlgWndTest&)> input;
        const char* text;
    } cases[] = {
        {"Ctrl+A",
         [](KeycodeScanDlgWndTest& t) {
             // Ctrl is held around the whole keystroke. Its own press must not end the capture, or
             // the text would be "Ctrl" instead of "Ctrl+A"; the release keeps the modifier from
             // leaking into the next case.
             t.Press(plat::VK_CONTROL);
             t.harness.Key('A');
             t.Release(plat::VK_CONTROL);
         },
         "Ctrl+A"},
        {"Shift, then A",
         [](KeycodeScanDlgWndTest& t) {
             t.Press(plat::VK_SHIFT);
             t.harness.Key('A');
             t.Release(plat::VK_SHIFT);
         },
         "Shift+A"},
        {"Shift alone", [](KeycodeScanDlgWndTest& t) { t.harness.Key(plat::VK_SHIFT); }, "Shift"},
        {"right Ctrl alone", [](KeycodeScanDlgWndTest& t) { t.harness.Key(plat::VK_RCONTROL); }, "Right Ctrl"},
        {"Windows key", [](KeycodeScanDlgWndTest& t) { t.harness.Key(plat::VK_LWIN); }, "Left Windows"},
        {"Escape", [](KeycodeScanDlgWndTest& t) { t.harness.Key(plat::VK_ESCAPE); }, "Esc"},
    };
    for (const SCase& c : cases) {
        // The caption is reset for each case, so a run that writes nothing shows up as "F5" and
        // not as the text of the case before.
        target->SetCaptionText("F5");
        EXPECT_EQ(Run([this, &c] { c.input(*this); }), 1) << c.what;
        EXPECT_EQ(Text(), c.text) << c.what;
    }
}

TEST_F(KeycodeScanDlgWndTest, MouseButtonsOnTheBodyAreCaptured)
{
    const char* const names[] = {"Left Mouse Button", "Middle Mouse Button", "Right Mouse Button"};
    for (int button = 0; button < 3; ++button) {
        EXPECT_EQ(Run([this, button] { ClickBody(button); }), 1) << button;
        EXPECT_EQ(Text(), names[button]);
    }
}

TEST_F(KeycodeScanDlgWndTest, TheButtonsCancelOrUnassign)
{
    // Cancel comes first because it has to leave "F5" in place; the unassign run after it empties
    // the caption.
    EXPECT_EQ(Run([this] { harness.Click("ButtonCancel"); }), 0);
    EXPECT_EQ(Text(), "F5") << "the click on Cancel is no left mouse button";
    EXPECT_EQ(Run([this] { harness.Click("ButtonUnassignOld"); }), 1);
    EXPECT_EQ(Text(), "");
    // The dialog outlives its run: the manager still returns it under the 4 that Run passed to
    // ShowDialog, now hidden.
    auto* dialog = dynamic_cast<CKeycodeScanDlgWnd*>(harness.GetManager().GetDialog(4));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsHidden());
    for (const char* kind : {"CKeycodeScanDlgWnd", "CVYXDialogWnd", "CResizableDlgWnd", "CGUIDialogWnd", "CGUIWnd"})
        EXPECT_TRUE(dialog->IsKindOf(kind)) << kind;
    EXPECT_FALSE(dialog->IsKindOf("CTutorialWnd"));
}

}  // namespace
