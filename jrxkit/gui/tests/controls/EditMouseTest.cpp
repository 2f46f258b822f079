// The edit's mouse on a desktop with real fonts: a press places the caret
// at the nearest character boundary (ties to the right, left of the text
// to 0), a held drag moves the selection's free end while the drawn caret
// stays, and the release puts the caret there.
#include <gtest/gtest.h>

#include <memory>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/tests/GLDesktopFixture.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

class EditMouse : public guitest::CGLDesktopTest {
protected:
    void SetUp() override
    {
        OpenDesktop(128, new CGUIWndManager);
        if (IsSkipped() || HasFatalFailure()) return;
        window = std::make_unique<CGUIWnd>(desktop.get());
        window->SetRect(0, 0, 128, 128);
        edit = new CGUIEdit(window.get());
        window->AddChild(edit, true);
        edit->SetRect(10, 10, 100, 20);
        edit->SetTextPos(4, 2);
        tvk::CMLString text("abcdef");
        text.WidenPlain();
        edit->SetCaption(text, false);
        advance = desktop->GetTextRenderer()->GetTextWidthRangeW(edit->GetText().GetFont(), u"a", 0, 1);
        ASSERT_GT(advance, 3);
    }
    void TearDown() override
    {
        window.reset();
        CGLDesktopTest::TearDown();
    }
    // The absolute x of `boundaries` character widths into the text.
    int X(double boundaries) const { return 10 + 4 + int(boundaries * advance); }

    std::unique_ptr<CGUIWnd> window;
    CGUIEdit* edit = nullptr;
    int advance = 0;
};

TEST_F(EditMouse, PressDragAndReleasePlaceTheCaretAndSelection)
{
    struct Case {
        double at;
        int index;
    };
    // Half way (exactly with an even advance) goes right.
    const double half = 1.5 + (advance % 2) * 0.5 / advance;
    for (const Case c : {Case{1.6, 2}, Case{half, 2}, Case{1.4, 1}, Case{-2.0, 0}, Case{20.0, 6}}) {
        SCOPED_TRACE(c.at);
        edit->OnLeftPress(X(c.at), 20);
        EXPECT_EQ(edit->GetText().GetCaret(), c.index);
        EXPECT_FALSE(edit->HasSelection());
    }

    edit->OnLeftPress(X(1.0), 20);
    edit->OnHover(X(4.2), 20, true);
    EXPECT_EQ(edit->GetSelectionStart(), 1);
    EXPECT_EQ(edit->GetSelectionEnd(), 4);
    EXPECT_EQ(edit->GetText().GetCaret(), 1) << "the drawn caret stays while dragging";
    edit->OnHover(X(5.0), 200, false);
    EXPECT_EQ(edit->GetSelectionEnd(), 4) << "outside the edit nothing moves";
    edit->OnLeftRelease(X(3.0), 20);
    EXPECT_EQ(edit->GetSelectionStart(), 1);
    EXPECT_EQ(edit->GetSelectionEnd(), 3);
    EXPECT_EQ(edit->GetText().GetCaret(), 3);
}

}  // namespace
