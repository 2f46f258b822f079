// Rich text drawn for real: a shown desktop window whose text renderer loads
// the fixture's fonts, a model of the window's managers, pixels read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"
#include "jrxkit/gui/tests/GLDesktopFixture.h"
#include "jrxkit/gui/tests/RichTextFixture.h"
#include "platform/window/Window.h"

namespace {

// Side of the square target in pixels. It also sets the projection and the root's width, so one
// layout unit is one pixel and measured ink compares directly with font metrics.
constexpr int kRichTextViewSize = 128;

// The box of the pixels whose colour channel `channel` (0 red, 1 green) is
// above 100 while the other two stay below 60, in GUI coordinates (y down).
struct InkRichTextDraw {
    int count = 0;
    // The box starts inside out, so the first matching pixel sets all four sides. With no match
    // left stays 128 and right -1, which is why the tests assert the count before they look at the
    // bounds.
    int left = kRichTextViewSize, right = -1, top = kRichTextViewSize, bottom = -1;
};

InkRichTextDraw ReadInk(int channel)
{
    std::vector<uint8_t> pixels(size_t(kRichTextViewSize) * kRichTextViewSize * 4);
    glReadPixels(0, 0, kRichTextViewSize, kRichTextViewSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    InkRichTextDraw ink;
    for (int row = 0; row < kRichTextViewSize; ++row) {
        for (int x = 0; x < kRichTextViewSize; ++x) {
            const uint8_t* p = &pixels[(size_t(row) * kRichTextViewSize + x) * 4];
            // The gap between the two thresholds leaves out faint glyph edges, and white matches
            // no channel because its other two are high as well. Alpha is not looked at.
            bool match = p[channel] > 100;
            for (int other = 0; other < 3; ++other)
                if (other != channel && p[other] >= 60) match = false;
            if (!match) continue;
            // glReadPixels returns the bottom row first, so row 0 becomes y 127 and row 127
            // becomes y 0.
            const int y = kRichTextViewSize - 1 - row;
            ++ink.count;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class RichTextDraw : public guitest::CGLDesktopTest {
protected:
    void SetUp() override
    {
        OpenDesktop(kRichTextViewSize, nullptr);
        // A skip or fatal failure inside OpenDesktop returns only from that call, so SetUp has to
        // stop here itself before it uses the desktop.
        if (IsSkipped() || HasFatalFailure()) return;
        renderer = desktop->GetTextRenderer();
        ASSERT_NE(renderer, nullptr);
        // The vertical limits run from 128 to 0, which makes y grow downwards as in the layout.
        gl_test::BeginOrthoFrame(kRichTextViewSize, 0, kRichTextViewSize, kRichTextViewSize, 0, -1, 1);
        glDisable(GL_DEPTH_TEST);
        // Turning y over also reverses the winding of the quads, so culling could drop them.
        glDisable(GL_CULL_FACE);
    }
    // Parses and lays out `markup` in `font` across the whole target.
    void LayOut(CRichTextRoot& root, const std::u16string& markup, int font)
    {
        root.SetWidth(kRichTextViewSize);
        root.SetRenderer(renderer);
        root.SetText(markup.data(), int(markup.size()));
        SRichTextStyle style;
        style.font = font;
        root.SetStyle(style);
        // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_GE(root.Parse(false), 0);
        ASSERT_TRUE(root.Layout(false));
    }

    // Obtained from the desktop and not released here.
    TextRenderer* renderer = nullptr;
};

TEST_F(RichTextDraw, RunsDrawInTheirColoursWhereTheLayoutPutsThem)
{
    const int mono = renderer->FindFont("Mono");
    ASSERT_GT(mono, 0);
    const std::u16string markup =
        u"<COLOR #FF0000>MM</COLOR><TABLE WIDTH=128><TR><TD WIDTH=64></TD><TD><COLOR #00FF00>MM</COLOR></TD></TR>"
        u"</TABLE>";
    CRichTextRoot root;
    ASSERT_NO_FATAL_FAILURE(LayOut(root, markup, mono));
    {
        jrx::DummyModel model(nullptr, desktop->GetMaterialManager(), desktop->GetMeshManager());
        ASSERT_TRUE(root.Draw(model, 0, 0));
        // One mesh for each run with text; the empty first cell adds none.
        ASSERT_EQ(model.GetMeshCount(), 2);
        for (int i = 0; i < model.GetMeshCount(); ++i)
            model.GetMesh(i)->Render(*model.GetMaterialManager(), 0, model.GetMaterialId(i), nullptr, 0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    const int line = renderer->GetLineHeight(mono);
    const int advance = renderer->GetFontManager()->GetFont(mono)->GetAdvance('M');
    const InkRichTextDraw red = ReadInk(0);
    ASSERT_GT(red.count, 20) << "the first run is drawn in red";
    EXPECT_GE(red.left, 0);
    // Two letters take two advances; the extra pixel allows for ink at the glyph's edge.
    EXPECT_LE(red.right, 2 * advance + 1);
    EXPECT_LT(red.bottom, line);
    const InkRichTextDraw green = ReadInk(1);
    ASSERT_GT(green.count, 20) << "the second cell's run is drawn in green";
    EXPECT_GE(green.left, 64) << "in the second column";
    EXPECT_LE(green.right, 64 + 2 * advance + 1);
    EXPECT_GE(green.top, line) << "below the line the table follows";
    EXPECT_LT(green.bottom, 2 * line);
}

TEST_F(RichTextDraw, WhiteRunsKeepTheFontsOwnMaterialAndColouredOnesGetTheirCopy)
{
    const int mono = renderer->FindFont("Mono");
    ASSERT_GT(mono, 0);
    FontManager& fonts = *renderer->GetFontManager();
    const float white[4] = {1, 1, 1, 1}, red[4] = {1, 0, 0, 1};
    // Both ids are fetched before drawing, so the comparisons below also show that Draw gets the
    // same copy again for an equal colour instead of a new one.
    const int own = fonts.GetColouredMaterial(mono, white);
    const int redCopy = fonts.GetColouredMaterial(mono, red);
    ASSERT_GT(own, 0);
    ASSERT_NE(redCopy, own);
    const std::u16string markup = u"ab<COLOR #FF0000>cd</COLOR>ef<COLOR #FFFFFF>gh</COLOR>";
    CRichTextRoot root;
    ASSERT_NO_FATAL_FAILURE(LayOut(root, markup, mono));
    jrx::DummyModel model(nullptr, desktop->GetMaterialManager(), desktop->GetMeshManager());
    ASSERT_TRUE(root.Draw(model, 0, 0));
    // The tags cut the text into the runs ab, cd, ef and gh, and runs of equal material are not
    // merged.
    ASSERT_EQ(model.GetMeshCount(), 4);
    EXPECT_EQ(model.GetMaterialId(0), own);
    EXPECT_EQ(model.GetMaterialId(1), redCopy);
    EXPECT_EQ(model.GetMaterialId(2), own);
    EXPECT_EQ(model.GetMaterialId(3), own) << "a colour tag naming white";
}

}  // namespace
