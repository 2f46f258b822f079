/*
 * Checks where rich text is placed, without a window, by comparing runs, lines, table cells and
 * quads with sums of the font's own metrics. SetUp loads the fonts, then Lay parses and lays out
 * markup into the shared root and returns its top-level block for the tests to walk. Tests of
 * geometry go on to draw that root into a model that has a mesh manager but no material manager,
 * and read the vertices back. Layout has to come before Draw. Each call of Lay replaces the root,
 * so references into the earlier tree must not be used after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/gui/richtext/RichTextRun.h"
#include "jrxkit/gui/richtext/RichTextTable.h"
#include "jrxkit/gui/tests/RichTextFixture.h"

namespace {

using Line = CRichTextRun::SLine;

// The x of the first vertex (the left edge plus bearing) of each character
// of the model's first mesh.
std::vector<float> QuadLefts(const jrx::DummyModel& model)
{
    std::vector<float> lefts;
    const jrx::MeshBase& mesh = *model.GetMesh(0);
    // A character has four vertices, the first at its top left corner. Blanks and line breaks get
    // quads too, so entry n belongs to unit n of a run that fits in one mesh.
    for (int v = 0; v < mesh.GetVertexCount(); v += 4) lefts.push_back(mesh.GetVertex(v)[0]);
    return lefts;
}

class RichTextLayout : public testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp before the fonts are created, so no test body runs with a
        // null fixture.
        SKIP_WITHOUT_MONO();
        fonts = std::make_unique<richtext_test::Fonts>();
        advance = fonts->Face("Mono").GetAdvance('a');
        lineHeight = fonts->Face("Mono").GetLineHeight();
        ASSERT_GT(advance, 0);
        // Blanks as wide as letters let the tests write widths as a number of columns times the
        // advance.
        ASSERT_EQ(fonts->Face("Mono").GetAdvance(' '), advance) << "a monospaced face";
    }

    // Parses and lays out `markup`; the top-level block.
    const CRichTextBlock& Lay(const std::u16string& markup, unsigned width, int alignment = raLeft)
    {
        int parsed = 0;
        root = fonts->Parse(markup, parsed, width, "Mono", alignment);
        EXPECT_GE(parsed, 0);
        EXPECT_TRUE(root->Layout(false));
        // The cast is unchecked; it relies on the root's first child being the top-level block.
        return static_cast<const CRichTextBlock&>(*root->GetChild(0).element);
    }
    // The child at this index must be a run, since the cast is unchecked. Coloured or font-tagged
    // text is a block of its own, with its run one level further down.
    static const CRichTextRun& RunOf(const CRichTextBlock& block, size_t index)
    {
        return static_cast<const CRichTextRun&>(*block.GetChild(index).element);
    }
    // Start and count of each line in units of the run's text; the trailing blank or line break is
    // part of the count.
    static std::vector<std::pair<int, int>> Spans(const CRichTextRun& run)
    {
        std::vector<std::pair<int, int>> spans;
        for (const Line& line : run.GetLines()) spans.emplace_back(line.start, line.count);
        return spans;
    }

    // Declared before the root, so it is destroyed after it: the root holds a plain pointer to the
    // renderer in here.
    std::unique_ptr<richtext_test::Fonts> fonts;
    std::unique_ptr<CRichTextRoot> root;
    int advance = 0, lineHeight = 0;
};

TEST_F(RichTextLayout, RunsWrapAtTheLastBlank)
{
    // "aaaa bbbb " fills ten advances; the third word moves down.
    const CRichTextRun& run = RunOf(Lay(u"aaaa bbbb cccc", unsigned(10 * advance + advance / 2)), 0);
    // The width is ten and a half advances. Units 0 to 9 are the two words and both blanks, and
    // the third word would need fourteen advances.
    EXPECT_EQ(Spans(run), (std::vector<std::pair<int, int>>{{0, 10}, {10, 4}}));
    EXPECT_EQ(run.GetLines()[1].y, float(lineHeight));
    EXPECT_EQ(run.GetLines()[1].x, 0.0f);
    // The height covers the lines above the last one, so two lines give one line height. The size
    // is the pen after the last line: four advances along and one line down, where a following
    // element carries on.
    EXPECT_EQ(run.GetHeight(), lineHeight);
    EXPECT_EQ(run.GetSize().x, 4 * advance);
    EXPECT_EQ(run.GetSize().y, lineHeight);
}

TEST_F(RichTextLayout, AWordWiderThanTheWidthStaysAloneAndWrappingGoesOn)
{
    const CRichTextRun& run = RunOf(Lay(u"aaaaaaaaaa bb cc dd ee", unsigned(5 * advance + 1)), 0);
    // The ten letters overflow five advances but are not split, and their blank makes eleven
    // units. Then "bb cc" fills five advances exactly and its blank hangs over the edge, giving
    // six units, which leaves five from unit 17.
    EXPECT_EQ(Spans(run), (std::vector<std::pair<int, int>>{{0, 11}, {11, 6}, {17, 5}}));
    EXPECT_EQ(run.GetLines()[2].y, float(2 * lineHeight));
}

TEST_F(RichTextLayout, LongRunsWrapGreedilyWhereverTheirWordsAndBlanksFall)
{
    // Words of every length up to seven, so that line ends and blanks land
    // at every offset within the characters measured together.
    std::u16string text;
    // Multiplying by 5 modulo 7 gives the lengths 1, 6, 4, 2, 7, 5, 3 and then repeats, so
    // neighbouring words differ in length.
    for (int word = 0; word < 40; ++word)
        text += std::u16string(size_t(1 + (word * 5) % 7), char16_t(u'a' + word % 26)) + u' ';
    text += u"end";
    const Font& mono = fonts->Face("Mono");
    // The narrowest width still holds the longest word of seven letters, so the fitting check
    // below holds for every full line. The extra half advance keeps the width away from an exact
    // fit.
    for (const int columns : {8, 9, 13, 20, 33, 64}) {
        const CRichTextRun& run = RunOf(Lay(text, unsigned(columns * advance + advance / 2)), 0);
        const auto& lines = run.GetLines();
        ASSERT_GT(lines.size(), 1u) << columns;
        int next = 0;
        for (size_t l = 0; l < lines.size(); ++l) {
            const Line& line = lines[l];
            // Each line starts where the one before it ended, so no unit is lost or laid out
            // twice; the check after the loop confirms that the last line reaches the end of the
            // text.
            EXPECT_EQ(line.start, next) << columns << " line " << l;
            next = line.start + line.count;
            int pens = 0, blanks = 0;
            for (int i = line.start; i < next; ++i) {
                if (text[size_t(i)] == u' ')
                    ++blanks;
                else
                    pens += mono.GetPenStep(text[size_t(i)]);
            }
            // The glyph width sums pen steps of visible characters only. Blanks are counted apart,
            // as gaps, because justification changes their width.
            EXPECT_EQ(line.glyphWidth, pens) << columns << " line " << l;
            if (l + 1 == lines.size()) continue;
            // A full line ends at a blank (the one that overflows kept on
            // it); its words fit, the word after it would not.
            const size_t following = text.find(u' ', size_t(next));
            // Length of the word that starts the next line, up to its blank or, for the last word,
            // the end of the text.
            const int nextWord = int((following == std::u16string::npos ? text.size() : following) - size_t(next));
            EXPECT_EQ(text[size_t(next - 1)], u' ') << columns << " line " << l;
            // The count less one leaves out the trailing blank. At 8 columns the first line holds
            // words of 1 and 6 letters with two blanks, 9 units: 8 columns fit, while the next
            // word of 4 would make 13.
            EXPECT_LE(line.count - 1, columns) << columns << " line " << l;
            EXPECT_GT(line.count + nextWord, columns) << columns << " line " << l;
            // The trailing blank is no gap, since no word follows it on the line: two blanks in
            // the example above make one gap.
            EXPECT_EQ(line.gaps, blanks - 1) << columns << " line " << l;
        }
        EXPECT_EQ(next, int(text.size())) << columns;
    }
}

TEST_F(RichTextLayout, ALineBreakEndingARunStartsTheNextElementOnANewLine)
{
    const CRichTextBlock& block = Lay(u"ab<BR><COLOR #00FF00>cd</COLOR>", 1000);
    const CRichTextRun& first = RunOf(block, 0);
    // The break takes one unit, so "ab" with it counts three, and an empty line is opened at unit
    // 3.
    EXPECT_EQ(Spans(first), (std::vector<std::pair<int, int>>{{0, 3}, {3, 0}}));
    EXPECT_TRUE(first.GetLines()[1].endedByBreak);
    // Unlike a wrapped run, this one reports no offset at all; the step down appears in the y the
    // block gives its next child.
    EXPECT_EQ(first.GetSize().x, 0);
    EXPECT_EQ(first.GetSize().y, 0);
    const auto& colour = static_cast<const CRichTextBlock&>(*block.GetChild(1).element);
    EXPECT_EQ(block.GetChild(1).y, float(lineHeight));
    const CRichTextRun& second = RunOf(colour, 0);
    ASSERT_EQ(second.GetLines().size(), 1u);
    // The line's position is relative to the colour block, which has already been moved down, so
    // it starts from zero again.
    EXPECT_EQ(second.GetLines()[0].x, 0.0f);
    EXPECT_EQ(second.GetLines()[0].y, 0.0f);
}

TEST_F(RichTextLayout, TextAfterALineBreakKeepsThePenForTheNextElement)
{
    const CRichTextBlock& block = Lay(u"<BR>ab <COLOR #00FF00>cd</COLOR>", 1000);
    const CRichTextRun& first = RunOf(block, 0);
    // Only the text after the break counts, and its trailing blank is included: "ab " is three
    // advances.
    EXPECT_EQ(first.GetSize().x, 3 * advance);
    EXPECT_EQ(first.GetSize().y, lineHeight);
    const auto& colour = static_cast<const CRichTextBlock&>(*block.GetChild(1).element);
    EXPECT_EQ(block.GetChild(1).y, float(lineHeight)) << "on the line after the break";
    // The block is moved down only; the pen's x is handed on to the first line of the run inside
    // it, which starts after the blank.
    EXPECT_EQ(RunOf(colour, 0).GetLines()[0].x, float(3 * advance));
}

TEST_F(RichTextLayout, CentredLinesStartAtHalfTheirFreeWidth)
{
    Lay(u"<CENTRE>aa</CENTRE>", unsigned(10 * advance));
    // Declared before the model that points at it, so that it outlives the model.
    jrx::MeshManager meshes;
    jrx::DummyModel model(nullptr, nullptr, &meshes);
    ASSERT_TRUE(root->Draw(model, 0, 0));
    const Font& font = fonts->Face("Mono");
    // The free width counts pen steps (bearing and advance) of the glyphs.
    const int free = 10 * advance - 2 * font.GetPenStep('a');
    // Half the free width is an integer division, so an odd width loses its half pixel and the
    // line starts on a whole one. The bearing is added because the vertex lies at the glyph's
    // edge, not at the pen.
    EXPECT_EQ(QuadLefts(model)[0], float(free / 2 + font.GetBitmapLeft('a')));
}

TEST_F(RichTextLayout, AContinuedRunWrapsBelowTheLargerFontsLine)
{
    const int bigAdvance = fonts->Face("Big").GetAdvance('A');
    const int bigLine = fonts->Face("Big").GetLineHeight();
    ASSERT_GT(bigLine, lineHeight);
    const CRichTextBlock& block = Lay(u"<FONT Big>AA</FONT> bb cc", unsigned(2 * bigAdvance + 4 * advance + 1));
    // Child 0 is the font block, so the plain text after it is child 1.
    const CRichTextRun& run = RunOf(block, 1);
    EXPECT_EQ(run.GetPosition().x, 2 * bigAdvance);
    // The position is the pen left by the larger text: x after its two letters, y the height of
    // the line being continued.
    EXPECT_EQ(run.GetPosition().y, bigLine);
    // The width leaves four small advances beside the large letters, just enough for " bb ", so
    // "cc" wraps.
    EXPECT_EQ(Spans(run), (std::vector<std::pair<int, int>>{{0, 4}, {4, 2}}));
    EXPECT_EQ(run.GetLines()[0].x, float(2 * bigAdvance));
    // Only the first line is indented by the larger text; wrapped lines return to the left edge,
    // one large line height down.
    EXPECT_EQ(run.GetLines()[1].x, 0.0f);
    EXPECT_EQ(run.GetLines()[1].y, float(bigLine));
}

TEST_F(RichTextLayout, TableColumnsShareTheRowWidth)
{
    struct Case {
        std::u16string markup;
        std::vector<unsigned> widths;
        std::vector<float> xs;
    } cases[] = {
        {u"<TABLE WIDTH=200><TR><TD WIDTH=50>a</TD><TD>b</TD></TR></TABLE>", {50, 150}, {0, 50}},
        {u"<TABLE WIDTH=200><TR><TD>a</TD><TD WIDTH=20>b</TD><TD>c</TD></TR></TABLE>", {90, 20, 90}, {0, 90, 110}},
        // Given widths beyond the row leave 0 for the automatic column.
        {u"<TABLE WIDTH=100><TR><TD WIDTH=150>a</TD><TD>b</TD></TR></TABLE>", {150, 0}, {0, 150}},
    };
    // Columns without a width share what the given ones leave. In the second case 200 less 20 is
    // split into 90 and 90, so the columns start at 0, 90 and 110.
    for (const Case& c : cases) {
        const CRichTextBlock& block = Lay(c.markup, 1000);
        const auto& table = static_cast<const CRichTextTable&>(*block.GetChild(0).element);
        const auto& row = static_cast<const CRichTextRow&>(*table.GetChild(0).element);
        // Fatal, because the loop indexes the row by the expected widths.
        ASSERT_EQ(row.GetChildCount(), c.widths.size());
        for (size_t i = 0; i < c.widths.size(); ++i) {
            // Widths are unsigned, so the case of 150 in a row of 100 also shows that the
            // remainder stops at 0 instead of wrapping round to a huge number.
            EXPECT_EQ(row.GetChild(i).element->GetWidth(), c.widths[i]) << i;
            EXPECT_EQ(row.GetChild(i).x, c.xs[i]) << i;
        }
        // A run's own height leaves out its last line, so a table built from that alone would be
        // one line too short and overlap what follows.
        EXPECT_EQ(table.GetHeight(), lineHeight) << "a cell counts its last line";
    }
}

TEST_F(RichTextLayout, JustifiedLinesWidenTheirBlanksButTheLastAndBrokenOnes)
{
    const CRichTextBlock& block = Lay(u"aa aa aa aa aa<BR>aa aa", unsigned(10 * advance), raJustified);
    const CRichTextRun& run = RunOf(block, 0);
    // Three words take eight advances and a fourth would need eleven of the ten. The second line
    // holds two words, the blank and the break, which makes six units.
    ASSERT_EQ(Spans(run), (std::vector<std::pair<int, int>>{{0, 9}, {9, 6}, {15, 5}}));
    jrx::MeshManager meshes;
    jrx::DummyModel model(nullptr, nullptr, &meshes);
    ASSERT_TRUE(root->Draw(model, 0, 0));
    const std::vector<float> lefts = QuadLefts(model);
    // One quad for each unit: 14 before the break, the break itself and 5 after it.
    ASSERT_EQ(lefts.size(), 20u);
    // Units 0 and 3 are the first letters of neighbouring words. Both are the same letter, so
    // their bearings cancel and the distance is the two letters plus the blank, three advances
    // when not stretched.
    EXPECT_GT(lefts[3] - lefts[0], float(3 * advance)) << "the wrapped line is stretched";
    EXPECT_EQ(lefts[12] - lefts[9], float(3 * advance)) << "the line ended by <BR>";
    EXPECT_EQ(lefts[18] - lefts[15], float(3 * advance)) << "the last line";
}

TEST_F(RichTextLayout, CodesBeyondLatin1AndControlCodesMeasureAsTheirGlyphs)
{
    // Sans loads 32..126 only: the other codes show glyph 0, with its own
    // advance and bearing.
    const Font& sans = fonts->Face("Sans");
    const std::u16string text = u"a\u00e9\u0416\x01z \u4e2dq";
    int parsed = 0;
    // Wide enough that nothing wraps, so the sums over the whole text belong to one line.
    root = fonts->Parse(text, parsed, 100000, "Sans");
    ASSERT_TRUE(root->Layout(false));
    const CRichTextRun& run = RunOf(static_cast<const CRichTextBlock&>(*root->GetChild(0).element), 0);
    int advances = 0, pens = 0;
    for (const char16_t unit : text) {
        advances += sans.GetAdvance(unit);
        // The blank adds to the advances but not to the glyph width, as it is a gap.
        if (unit != u' ') pens += sans.GetPenStep(unit);
    }
    ASSERT_EQ(run.GetLines().size(), 1u);
    EXPECT_EQ(run.GetSize().x, advances);
    EXPECT_EQ(run.GetLines()[0].glyphWidth, pens);

    // "\u0416\u0416 \u0416\u0416" exactly fills the first width; a pixel less
    // moves its second word down.
    const int zhe = sans.GetAdvance(u'\u0416');
    const int blank = sans.GetAdvance(u' ');
    ASSERT_GT(zhe, 0);
    const struct {
        int width;
        std::vector<std::pair<int, int>> spans;
    } cases[] = {{4 * zhe + blank, {{0, 6}, {6, 2}}}, {4 * zhe + blank - 1, {{0, 3}, {3, 3}, {6, 2}}}};
    for (const auto& c : cases) {
        root = fonts->Parse(u"\u0416\u0416 \u0416\u0416 \u0416\u0416", parsed, unsigned(c.width), "Sans");
        ASSERT_TRUE(root->Layout(false));
        const auto& block = static_cast<const CRichTextBlock&>(*root->GetChild(0).element);
        // An exact fit still counts as fitting, and the trailing blank is not held against the
        // width: the first line takes 6 units although only 5 were allowed for. One pixel less
        // gives one word to a line.
        EXPECT_EQ(Spans(RunOf(block, 0)), c.spans) << c.width;
    }
}

TEST_F(RichTextLayout, ARunGivenAShorterLengthLaysOutOnlyThoseUnits)
{
    // Words are scanned up to the unit after the run's length: here a
    // letter of the same word, not the text's end.
    CRichTextRun run;
    // This run has no root or block above it, so the test supplies the renderer, style and width
    // itself.
    run.SetRenderer(fonts->renderer.get());
    SRichTextStyle style;
    style.font = fonts->Font("Mono");
    run.SetStyle(style);
    run.SetWidth(1000);
    run.SetUnits(u"abcdef gh", 9);  // borrowed: the literal outlives the run
    // Set after the units, to shorten the run to "abc" while the buffer goes on with "d".
    run.SetTextLength(3);
    ASSERT_TRUE(run.Layout(false));
    EXPECT_EQ(Spans(run), (std::vector<std::pair<int, int>>{{0, 3}}));
    EXPECT_EQ(run.GetSize().x, 3 * advance);
}

TEST_F(RichTextLayout, OneSmallRunMakesOneQuadPerCharacter)
{
    Lay(u"ab", 1000);
    const Font& font = fonts->Face("Mono");
    // Whole and fractional origins: the quads are the same sums either way.
    const float origins[][2] = {{10, 0}, {10.5f, 0.25f}, {-3, 2.75f}};
    // The root is laid out once and drawn three times, so Draw must leave the layout as it was.
    // The manager and model are new each time to start from no meshes.
    for (const auto& origin : origins) {
        SCOPED_TRACE(testing::Message() << "origin " << origin[0] << ", " << origin[1]);
        jrx::MeshManager meshes;
        jrx::DummyModel model(nullptr, nullptr, &meshes);
        ASSERT_TRUE(root->Draw(model, origin[0], origin[1]));
        ASSERT_EQ(model.GetMeshCount(), 1);
        const jrx::MeshBase& mesh = *model.GetMesh(0);
        // Five floats for each vertex: x, y, z, then the two texture coordinates.
        EXPECT_EQ(mesh.GetVertexSize(), 5);
        ASSERT_EQ(mesh.GetVertexCount(), 8);
        ASSERT_EQ(mesh.GetGroupCount(), 1);
        const jrx::SPrimitiveGroup& group = mesh.GetGroup(0);
        EXPECT_EQ(group.type, jrx::gtList);
        EXPECT_EQ(group.indexSize, 2);
        // Corners go top left, bottom left, bottom right, top right. Each quad is the triangles 0
        // 1 3 and 1 2 3, and the second character adds 4 to every index.
        EXPECT_EQ(group.indices16, (std::vector<uint16_t>{0, 1, 3, 1, 2, 3, 4, 5, 7, 5, 6, 7}));

        const float baseline = origin[1] + float(font.GetAscender());
        for (int k = 0; k < 2; ++k) {
            const char16_t code = u"ab"[k];
            const float left = origin[0] + float(k * advance + font.GetBitmapLeft(code));
            // The bitmap's top is measured upwards from the baseline while y grows downwards,
            // hence the subtraction.
            const float top = baseline - float(font.GetBitmapTop(code));
            const float right = left + float(font.GetPlacementWidth(code));
            const float bottom = top + float(font.GetPlacementHeight(code));
            float uv[8];
            font.GetTexCoords(code, uv);
            const float corners[4][2] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
            for (int corner = 0; corner < 4; ++corner) {
                const float* v = mesh.GetVertex(k * 4 + corner);
                SCOPED_TRACE(testing::Message() << "character " << k << " corner " << corner);
                // Exact comparison works because the origins are multiples of a quarter, which
                // floats of this size hold without rounding.
                EXPECT_EQ(v[0], corners[corner][0]);
                EXPECT_EQ(v[1], corners[corner][1]);
                EXPECT_EQ(v[2], 0.0f);
                EXPECT_EQ(v[3], uv[corner * 2]);
                EXPECT_EQ(v[4], uv[corner * 2 + 1]);
            }
        }
        // The box spans the line, whatever the glyphs' ink.
        EXPECT_EQ(mesh.GetBoxMin().y, origin[1]);
        EXPECT_EQ(mesh.GetBoxMax().y, origin[1] + float(lineHeight));
    }
}

TEST_F(RichTextLayout, CodesTheFontLacksDrawGlyphZeroBelowAndBeyondTheFirst256)
{
    // Sans loads 32..126 only. Quads from templates (a whole origin) and
    // worked out one by one (a fractional one) show the same glyphs.
    const Font& sans = fonts->Face("Sans");
    const std::u16string text = u"a\u00e9\u0416\x01z\u4e2d\u00ffq";
    int parsed = 0;
    root = fonts->Parse(text, parsed, 100000, "Sans");
    ASSERT_TRUE(root->Layout(false));
    for (const float originX : {4.0f, 4.5f}) {
        SCOPED_TRACE(testing::Message() << "origin " << originX);
        jrx::MeshManager meshes;
        jrx::DummyModel model(nullptr, nullptr, &meshes);
        ASSERT_TRUE(root->Draw(model, originX, 0));
        ASSERT_EQ(model.GetMeshCount(), 1);
        const jrx::MeshBase& mesh = *model.GetMesh(0);
        // Characters the font lacks still get a quad each.
        ASSERT_EQ(mesh.GetVertexCount(), int(text.size()) * 4);
        const float baseline = float(sans.GetAscender());
        int pen = 0;
        for (size_t k = 0; k < text.size(); ++k) {
            const char16_t code = text[k];
            SCOPED_TRACE(testing::Message() << "character " << k);
            // The pen is summed in whole pixels and the origin is added last, so a fractional
            // origin shifts every quad equally.
            const float left = originX + float(pen + sans.GetBitmapLeft(code));
            const float top = baseline - float(sans.GetBitmapTop(code));
            float uv[8];
            sans.GetTexCoords(code, uv);
            const float* topLeft = mesh.GetVertex(int(k) * 4);
            // Vertices 0 and 2 are opposite corners and fix the rectangle; their texture
            // coordinates are pairs 0 and 2 of the eight values.
            const float* bottomRight = mesh.GetVertex(int(k) * 4 + 2);
            EXPECT_EQ(topLeft[0], left);
            EXPECT_EQ(topLeft[1], top);
            EXPECT_EQ(bottomRight[0], left + float(sans.GetPlacementWidth(code)));
            EXPECT_EQ(bottomRight[1], top + float(sans.GetPlacementHeight(code)));
            EXPECT_EQ(std::vector<float>(topLeft + 3, topLeft + 5), std::vector<float>(uv, uv + 2));
            EXPECT_EQ(std::vector<float>(bottomRight + 3, bottomRight + 5), std::vector<float>(uv + 4, uv + 6));
            pen += sans.GetAdvance(code);
        }
    }
}

TEST_F(RichTextLayout, LongRunsSplitIntoMeshesOf16384Characters)
{
    // Without a blank the text is a single word that stays on one line however narrow the width,
    // so the split into meshes comes from its length alone.
    Lay(std::u16string(20000, u'x'), 1000);
    jrx::MeshManager meshes;
    jrx::DummyModel model(nullptr, nullptr, &meshes);
    ASSERT_TRUE(root->Draw(model, 0, 0));
    ASSERT_EQ(model.GetMeshCount(), 2);
    // 16384 quads make 65536 vertices, the most that 16-bit indices can address.
    EXPECT_EQ(model.GetMesh(0)->GetVertexCount(), 16384 * 4);
    EXPECT_EQ(model.GetMesh(1)->GetVertexCount(), (20000 - 16384) * 4);
    const jrx::SPrimitiveGroup& last = model.GetMesh(0)->GetGroup(0);
    // The last triangle ends at corner 3 of quad 16383, and 16383 * 4 + 3 is 65535, the largest
    // 16-bit value.
    EXPECT_EQ(last.indices16[size_t(last.indexCount) - 1], 65535);
}

TEST_F(RichTextLayout, EmptyRunsAddNoMesh)
{
    Lay(u"\\", 1000);  // a lone backslash escapes nothing: an empty run
    jrx::MeshManager meshes;
    jrx::DummyModel model(nullptr, nullptr, &meshes);
    // Having nothing to draw still counts as success.
    ASSERT_TRUE(root->Draw(model, 0, 0));
    EXPECT_EQ(model.GetMeshCount(), 0);
}

}  // namespace
