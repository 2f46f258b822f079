// A window's text drawn for real: plain text in its state's colour with the
// shadow of shaded states, and hypertext through its layout model, rebuilt
// when the text or the width limit changes. Pixels are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/tests/GLDesktopFixture.h"
#include "jrxkit/gui/tests/RichTextFixture.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Window.h"

namespace {

// One GUI unit is one pixel here, because the same number sizes the window, the projection and the
// pixels read back. The tests can therefore compare pixel positions with GUI coordinates directly.
constexpr int kTextViewSize = 128;

struct Pixels {
    std::vector<uint8_t> rgba;
    // (x, y) in GUI coordinates, y down.
    const uint8_t* At(int x, int y) const
    {
        // glReadPixels stores the bottom row first, so y is turned over: At(0, 0) reads row 127,
        // at byte 127 * 128 * 4 = 65024. Nothing checks the range, so x and y must lie in 0 to
        // 127.
        return &rgba[(size_t(kTextViewSize - 1 - y) * kTextViewSize + size_t(x)) * 4];
    }
};

Pixels ReadPixels()
{
    Pixels pixels;
    pixels.rgba.resize(size_t(kTextViewSize) * kTextViewSize * 4);
    glReadPixels(0, 0, kTextViewSize, kTextViewSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    return pixels;
}

// The gap between the limits (over 100 for the wanted channel, under 60 for the others) keeps red
// and green apart; dim edge pixels match neither.
bool IsRed(const uint8_t* p) { return p[0] > 100 && p[1] < 60 && p[2] < 60; }
bool IsGreen(const uint8_t* p) { return p[1] > 100 && p[0] < 60 && p[2] < 60; }
// Grey is judged by the spread of the channels: (128, 128, 128) has spread 0 and passes, (255, 0,
// 0) has spread 255 and fails. White passes too, black does not.
bool IsGrey(const uint8_t* p) { return p[0] > 100 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 12; }

// The box of the pixels `match` accepts.
struct Ink {
    int count = 0;
    // The box starts inside out so that the first match sets all four sides. With no match left
    // stays 128 and right stays -1, so check count before trusting the sides.
    int left = kTextViewSize, right = -1, top = kTextViewSize, bottom = -1;
};

template <class Match>
Ink FindInk(const Pixels& pixels, Match match)
{
    Ink ink;
    for (int y = 0; y < kTextViewSize; ++y)
        for (int x = 0; x < kTextViewSize; ++x) {
            if (!match(pixels.At(x, y))) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

tvk::CMLString WideDrawnText(const std::string& text)
{
    tvk::CMLString result(text.c_str());
    result.WidenPlain();
    return result;
}

class TextDraw : public guitest::CGLDesktopTest {
protected:
    void SetUp() override
    {
        OpenDesktop(kTextViewSize, new CGUIWndManager);
        // A skip or a fatal assertion inside OpenDesktop leaves only that function, so it has to
        // be asked about here before desktop is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NE(desktop->GetTextRenderer(), nullptr);
        ASSERT_NE(desktop->GetModelManager(), nullptr);
        owner = std::make_unique<CGUIWnd>(desktop.get());
        owner->SetRect(0, 0, kTextViewSize, kTextViewSize);
        mono = desktop->GetTextRenderer()->FindFont("Mono");
        ASSERT_GT(mono, 0);
        text().SetFont(mono);
        advance = desktop->GetFontManager()->GetFont(mono)->GetAdvance('M');
        Clear();
    }
    void TearDown() override
    {
        // The window was built on the desktop, so it goes before the base class takes the desktop
        // down.
        owner.reset();
        CGLDesktopTest::TearDown();
    }

    CGUIText& text() { return owner->GetText(); }
    static void Clear()
    {
        gl_test::BeginOrthoFrame(kTextViewSize, 0, kTextViewSize, kTextViewSize, 0, -10, 10);
        glDisable(GL_DEPTH_TEST);
        // Without depth test and culling, neither depth nor the winding under a y-down projection
        // can hide a glyph.
        glDisable(GL_CULL_FACE);
    }
    // Sets the hypertext and answers the layout's width.
    int LayOut(const std::string& markup)
    {
        text().SetCaption(WideDrawnText(markup));
        // The layout is asked for before the width is read. Callers turn hypertext on first.
        EXPECT_NE(text().GetHypertextLayout(), nullptr);
        return text().GetTextWidth();
    }

    std::unique_ptr<CGUIWnd> owner;
    int mono = 0;
    int advance = 0;
};

TEST_F(TextDraw, PlainTextTakesTheColourOfTheStateItIsDrawnIn)
{
    text().SetCaption(WideDrawnText("MM"));
    text().SetStateColor(0, 255, 0, 0, true);
    // Both colours are set before the first draw, so only the state passed to Draw can account for
    // the change from red to green.
    text().SetStateColor(4, 0, 255, 0, true);
    text().SetBaseX(10);
    text().SetY(20);
    text().Draw(0, 0.0f);
    const Ink red = FindInk(ReadPixels(), IsRed);
    ASSERT_GT(red.count, 20);
    EXPECT_GE(red.left, 10);
    EXPECT_LE(red.right, 10 + 2 * advance);
    EXPECT_GE(red.top, 20);
    EXPECT_EQ(FindInk(ReadPixels(), IsGreen).count, 0);

    Clear();
    text().Draw(4, 0.0f);
    EXPECT_GT(FindInk(ReadPixels(), IsGreen).count, 20) << "the disabled state's colour";
    EXPECT_EQ(FindInk(ReadPixels(), IsRed).count, 0);

    Clear();
    text().SetCaption(WideDrawnText(""));
    text().Draw(0, 0.0f);
    EXPECT_EQ(FindInk(ReadPixels(), IsRed).count, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextDraw, AShadedStateDrawsAGreyShadowOnePixelRightAndDownBehindTheText)
{
    text().SetCaption(WideDrawnText("MW"));
    text().SetStateColor(0, 255, 0, 0, true);
    text().SetBaseX(10);
    text().SetY(20);
    text().Draw(0, 0.0f);
    // Kept as the reference: the shaded frame is compared with it pixel by pixel.
    const Pixels alone = ReadPixels();

    Clear();
    text().SetShaded(0, true);
    text().SetShadeColor(128, 128, 128);
    text().Draw(0, 0.0f);
    const Pixels shaded = ReadPixels();

    int grey = 0;
    // Starts at 1 because each pixel is compared with its upper left neighbour, which row or
    // column 0 does not have.
    for (int y = 1; y < kTextViewSize; ++y)
        for (int x = 1; x < kTextViewSize; ++x) {
            const uint8_t* p = shaded.At(x, y);
            if (IsGrey(p)) {
                ++grey;
                EXPECT_LE(p[0], 140) << "mid-grey at " << x << "," << y;
                EXPECT_TRUE(IsRed(alone.At(x - 1, y - 1)))
                    << "the shadow is the text moved by (1, 1) at " << x << "," << y;
            }
            const uint8_t* text = alone.At(x - 1, y - 1);
            // Only nearly full strokes are checked, since a faint edge pixel may blend to a colour
            // that is neither grey nor red. Red is accepted because the text may cover its shadow
            // here.
            if (text[0] > 200) {
                EXPECT_TRUE(IsGrey(p) || IsRed(p)) << "no hole in the shadow at " << x << "," << y;
            }
            if (IsRed(alone.At(x, y)) && alone.At(x, y)[0] > 200) {
                EXPECT_TRUE(IsRed(p)) << "the text lies in front of its shadow at " << x << "," << y;
            }
        }
    EXPECT_GT(grey, 10);
}

TEST_F(TextDraw, HypertextDrawsItsLayoutWhereItsAlignmentPutsIt)
{
    text().SetHypertext(true);
    const int width = LayOut("<COLOR #00FF00>MM</COLOR>");
    EXPECT_GE(width, 2 * advance - 2);
    EXPECT_LE(width, 2 * advance + 2);
    text().SetAlignment(CGUIText::taRight);
    // With right alignment the base counts from the window's right edge: a text 20 wide starts at
    // 128 - 20 - 4 = 104.
    text().SetBaseX(-4);
    text().SetY(30);
    text().Draw(0, 0.0f);
    EXPECT_EQ(text().GetX(), kTextViewSize - width - 4);
    const Ink green = FindInk(ReadPixels(), IsGreen);
    ASSERT_GT(green.count, 20);
    EXPECT_GE(green.left, kTextViewSize - width - 5);
    EXPECT_LE(green.right, kTextViewSize - 4);
    EXPECT_GE(green.top, 30);
    EXPECT_EQ(FindInk(ReadPixels(), IsRed).count, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextDraw, TheHypertextLayoutIsRebuiltWhenTextOrWidthChanges)
{
    text().SetHypertext(true);
    const int two = LayOut("MM");
    EXPECT_GT(LayOut("MMMM"), two + advance) << "a new text is laid out again";
    const int line = desktop->GetTextRenderer()->GetLineHeight(mono);
    LayOut("MM MM MM");
    const int oneLine = text().GetTextHeight();
    EXPECT_LE(oneLine, line + 2);
    // Three advances hold one "MM" but not two, so the three words take three lines and the height
    // grows by two line heights.
    text().SetWidthLimit(3 * advance);
    // Called for its effect: the layout has to follow the new limit before its sizes are read.
    text().GetHypertextLayout();
    EXPECT_GE(text().GetTextHeight(), oneLine + 2 * line - 2) << "a narrower limit wraps the words";
    EXPECT_LE(text().GetTextWidth(), 3 * advance);
}

TEST_F(TextDraw, MarkupThatDoesNotParseDrawsNothing)
{
    text().SetHypertext(true);
    text().SetStateColor(0, 255, 0, 0, true);
    // A table left open, a tag without its closing bracket, and a colour of seven hex digits.
    for (const char* markup : {"<TABLE>x", "<FONT Mono", "<COLOR #FF80001>x</COLOR>"}) {
        SCOPED_TRACE(markup);
        Clear();
        EXPECT_EQ(LayOut(markup), 0);
        text().Draw(0, 0.0f);
        EXPECT_EQ(FindInk(ReadPixels(), IsRed).count, 0);
    }
}

}  // namespace
