// The text object: the caret, editing and scrolling, right-aligned
// positions written back, colour and shading inheritance.
#include <gtest/gtest.h>

#include <string>

#include "jrxkit/gui/tests/GUITestTree.h"
#include "jrxkit/gui/tests/RichTextFixture.h"
#include "jrxkit/gui/text/GUIText.h"
#include "platform/SystemColors.h"

namespace {

// Copies the caption, so the result stays valid after later edits and compares by content.
std::u16string WideText(const CGUIText& text) { return text.GetCaption().GetWide().CStr(); }

TEST(GUIText, CaretOperationsEditTheText)
{
    guitest::STree tree;
    CGUIText& text = tree.children[0]->GetText();
    // No fonts: every character measures 0, so only the limit rule counts.
    EXPECT_EQ(text.InsertString(u"hello"), 5) << "no width limit (-1) accepts characters";
    EXPECT_EQ(text.GetCaret(), 5);
    // One edit with the text and caret expected after it. The lambdas capture nothing, which lets
    // them convert to a plain function pointer.
    struct SStep {
        const char* what;
        void (*run)(CGUIText&);
        const char16_t* result;
        int caret;
    };
    // The steps share one text and each starts where the one before ended, so inserting, removing
    // or moving a step changes what all later ones must expect.
    const SStep steps[] = {
        {"caret home", [](CGUIText& t) { t.CaretHome(); }, u"hello", 0},
        {"caret left at 0 stays", [](CGUIText& t) { t.CaretLeft(); }, u"hello", 0},
        {"backspace at 0 does nothing", [](CGUIText& t) { t.Backspace(); }, u"hello", 0},
        {"delete at the caret", [](CGUIText& t) { t.Delete(); }, u"ello", 0},
        {"set caret past the end", [](CGUIText& t) { t.SetCaret(99); }, u"ello", 4},
        {"caret right at the end stays", [](CGUIText& t) { t.CaretRight(); }, u"ello", 4},
        {"delete at the end does nothing", [](CGUIText& t) { t.Delete(); }, u"ello", 4},
        {"backspace", [](CGUIText& t) { t.Backspace(); }, u"ell", 3},
        {"insert in the middle",
         [](CGUIText& t) {
             // The text is \"ell\" here. Inserting at 1 gives \"eXll\" and moves the caret past
             // the new character to 2. The next step then deletes from 3 back to 1, which removes
             // \"Xl\" and leaves \"el\".
             t.SetCaret(1);
             t.InsertChar(u'X');
         },
         u"eXll", 2},
        {"delete range backwards", [](CGUIText& t) { t.DeleteRange(3, 1); }, u"el", 1},
        {"delete range to the end", [](CGUIText& t) { t.DeleteRange(1, -1); }, u"e", 1},
        {"set caret below 0", [](CGUIText& t) { t.SetCaret(-4); }, u"e", 0},
    };
    for (const SStep& step : steps) {
        step.run(text);
        EXPECT_EQ(WideText(text), step.result) << step.what;
        EXPECT_EQ(text.GetCaret(), step.caret) << step.what;
    }
    // A start below 0 counts as 0, and a start at the end of the text gives an empty string.
    EXPECT_EQ(text.Substring(-3, 1), u"e");
    EXPECT_EQ(text.Substring(1, 5), u"");
    text.SetWidthLimit(0);
    EXPECT_FALSE(text.InsertChar(u'a')) << "0 + 0 reaches a limit of 0";
}

TEST(GUIText, InheritanceOfShadingAndWindowColours)
{
    guitest::STree tree;
    CGUIText& parent = tree.top->GetText();
    CGUIText& child = tree.children[0]->GetText();
    parent.SetStateColor(0, 10, 20, 30, true);
    parent.SetShaded(5, true);
    parent.SetShadeColor(128, 128, 128);
    // Set on the child on purpose: the parent does not shade state 0, so the layout has to take
    // this flag away again.
    child.SetShaded(0, true);
    child.SetStateColor(4, 1, 2, 3, true);
    // The setters only store values; the child's inherited colours and shading are worked out
    // here, so this call must follow all of them.
    tree.children[0]->ApplyTextLayout();
    EXPECT_FALSE(child.IsShaded(0)) << "shading always comes from the parent";
    EXPECT_TRUE(child.IsShaded(5));
    int r, g, b;
    child.GetShadeColor(r, g, b);
    EXPECT_EQ(r, 128);
    EXPECT_EQ(child.GetStateColor(0).r, 10);
    EXPECT_EQ(child.GetStateColor(0).flag, CGUIText::cfInherited);
    EXPECT_EQ(child.GetStateColor(4).r, 1) << "explicit colours survive";

    CGUIText& fromWindow = tree.children[1]->GetText();
    // State 0 of the parent is still set to 10 20 30, so only this flag can make the system colour
    // win.
    fromWindow.SetInitColorsFromWindow(true);
    tree.children[1]->ApplyTextLayout();
    const plat::SColorBytes windowText = plat::GetSysColor(plat::COLOR_WINDOWTEXT);
    EXPECT_EQ(fromWindow.GetStateColor(0).r, windowText.r) << "the system colour, though the parent has one";
    EXPECT_EQ(fromWindow.GetStateColor(0).flag, CGUIText::cfDefault);
}

TEST(GUIText, RightAlignedTextIsPlacedAndWrittenBackByItsBaseX)
{
    SKIP_WITHOUT_MONO();
    // Fonts come before the tree and the window because the window's text keeps using the font
    // manager; reverse destruction then removes the window first.
    richtext_test::Fonts fonts;
    guitest::STree tree;
    CGUIWnd window(&tree.desktop);
    // Needed before the layout: without a font manager each character measures 0 and the width
    // check below would fail.
    window.GetText().SetFontManager(fonts.renderer->GetFontManager());
    ASSERT_EQ(window.LoadFromString("WINDOW \"W\" PROPERTIES WIDTH 100 HEIGHT 20 TEXT \"abcd\" POSX_RIGHT 5 "
                                    "END_OF_TEXT END_OF_PROPERTIES END_OF_GUI_COMPONENT \"W\""),
              0);
    window.Localize("", true);
    window.GetText().UpdateLayout();
    const int width = window.GetText().GetTextWidth();
    ASSERT_GT(width, 0);
    // The right edge of the 100 wide window plus the offset 5 is where the text ends, so its start
    // lies one text width to the left.
    EXPECT_EQ(window.GetText().GetX(), 100 + 5 - width) << "65 for a text 40 wide";
    const std::string written = window.WriteToString().CStr();
    // The file must get the offset 5 back, not the computed x; otherwise every load and save would
    // move the text.
    EXPECT_NE(written.find("POSX_RIGHT 5\r\n"), std::string::npos) << written;

    // A scrollable text with a limit scrolls to keep the caret in view; the
    // same text not scrollable refuses the character that reaches it.
    CGUIText& edit = window.GetText();
    edit.SetCaption(tvk::CMLString(""));
    edit.SetFont(fonts.Font("Mono"));
    // Room for three characters of a fixed-width font, so the expected counts do not depend on the
    // real glyph size.
    edit.SetWidthLimit(3 * fonts.Face("Mono").GetTextWidthRange(u"a", 0, 1));
    edit.SetScrollable(true);
    // The result is the number of characters accepted. With scrolling all six go in, although only
    // part of them can be displayed.
    EXPECT_EQ(edit.InsertString(u"abcdef"), 6);
    EXPECT_GT(edit.GetScrollOffset(), 0);
    EXPECT_LE(fonts.renderer->GetFontManager()->GetTextWidthRange(edit.GetFont(),
                                                                  edit.GetDisplayedText().GetWide().CStr(), 0, -1),
              edit.GetWidthLimit());
    edit.SetScrollable(false);
    // The text from the scrolling case already exceeds the limit, so it has to go before the count
    // starts again. Two characters use 2 of 3 widths; a third would make it 3 of 3.
    edit.DeleteRange(0, -1);
    EXPECT_EQ(edit.InsertString(u"abcdef"), 2) << "the third character would reach the limit";
}

}  // namespace
