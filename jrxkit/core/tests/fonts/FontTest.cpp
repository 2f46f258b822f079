/*
 * Checks glyph packing, measuring and pen movement of Font with a real FreeType library but no
 * graphics context. The first test covers the size arithmetic that texture building rests on; the
 * others put a font file in place, open FreeType, describe a device and only then create a Font on
 * both. That order matters, because locals are destroyed in reverse and the fonts have to go
 * before the FreeType library. Results are compared mostly with other answers of the same font, so
 * few expectations depend on the exact shapes in the face.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <functional>
#include <iterator>

#include "jrxkit/core/fonts/Font.h"
#include "jrxkit/core/tests/fonts/FontFixture.h"

namespace {

// FreeType for one test.
struct Library {
    Library() { FT_Init_FreeType(&handle); }
    // FT_Done_FreeType also destroys the faces still open in the library, so a Font that outlived
    // this object would hold a dangling face. Tests therefore declare the Library before their
    // fonts.
    ~Library() { FT_Done_FreeType(handle); }
    FT_Library handle = nullptr;
};

// A device without managers: glyphs are packed and measured, nothing is
// registered.
SFontDevice CpuDevice(int maxTextureSize)
{
    // Only the size limit is set; the other members keep their defaults.
    SFontDevice device;
    device.maxTextureSize = maxTextureSize;
    return device;
}

bool Overlap(const Glyph& a, const Glyph& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

}  // namespace

TEST(Font, PowerOfTwoAndTextureSizes)
{
    // Rounding up never gives less than 2, even for 0 and 1, and rounding down gives half of the
    // rounded-up value. An exact power therefore stays when going up but is halved when going
    // down: 64 gives 64 and 32.
    const struct {
        unsigned value;
        unsigned up, down;
    } powers[] = {{0, 2, 1}, {1, 2, 1}, {2, 2, 1}, {3, 4, 2}, {64, 64, 32}, {65, 128, 64}};
    for (const auto& c : powers) {
        EXPECT_EQ(PowerOfTwoSize(c.value, true), c.up) << c.value;
        EXPECT_EQ(PowerOfTwoSize(c.value, false), c.down) << c.value;
    }
    // s = floor(sqrt(area)); width the power of two not below s; the height
    // half the next power above s when that covers the area.
    const struct {
        unsigned area, width, height;
    } sizes[] = {{0, 2, 1},    {3, 2, 2},     {4, 2, 2},      {5, 2, 4},       {9, 4, 4},        {16, 4, 4},
                 {100, 16, 8}, {129, 16, 16}, {4096, 64, 64}, {5000, 128, 64}, {16384, 128, 128}};
    for (const auto& c : sizes) {
        unsigned width = 0, height = 0;
        // Area 100 has s = 10, so the width is 16, and height 8 is enough because 16 * 8 = 128.
        // Area 129 has s = 11 and needs the full 16. Area 5 shows the effect of the floor: s = 2
        // gives width 2, but 2 * 2 = 4 is too small, so the height doubles once more to 4.
        FontTextureSize(c.area, width, height);
        EXPECT_EQ(width, c.width) << c.area;
        EXPECT_EQ(height, c.height) << c.area;
        // One factor is widened first so that the product cannot wrap in 32 bits.
        EXPECT_GE(uint64_t(width) * height, c.area) << c.area;
    }
}

TEST(Font, EveryGlyphIsPlacedApartAndMonochromeIsMonochrome)
{
    SKIP_WITHOUT_DEJAVU();
    font_test::FontFiles files;
    font_test::FontFiles::CopyFace("DejaVuSans.ttf", "sans.ttf");
    Library library;
    const SFontDevice device = CpuDevice(4096);
    for (const bool antialiasing : {true, false}) {
        Font font(&device);
        ASSERT_TRUE(font.Init(library.handle, "sans.ttf"));
        font.SetAntialiasing(antialiasing, false);
        // Large glyphs in a texture sized from the estimate: the shelves
        // leave gaps, so the texture has to grow for all of them to fit.
        ASSERT_TRUE(font.SetSize(40, 0, false));
        font.AddCharRange(32, 126, false);
        font.AddCharRange(1024, 1105, false);
        ASSERT_TRUE(font.BuildTexture(1));
        // Glyph 0 stands for missing characters, 32..126 adds 95 glyphs and 1024..1105 adds 82,
        // which makes 178.
        EXPECT_EQ(font.GetGlyphCount(), 1 + 95 + 82);
        const unsigned w = font.GetTextureWidth(), h = font.GetTextureHeight();
        for (int i = 0; i < font.GetGlyphCount(); ++i) {
            const Glyph& g = font.GetGlyph(i);
            EXPECT_EQ(g.pixelMode, antialiasing ? 2 : 1);
            if (g.width == 0 || g.rows == 0) continue;  // the blank
            // x1 and y1 are exclusive: they lie one past the last column and row of the glyph.
            EXPECT_EQ(g.x1 - g.x0, g.width) << "glyph " << i << " placed";
            EXPECT_EQ(g.y1 - g.y0, g.rows) << "glyph " << i << " placed";
            // Strictly less, although x1 is already exclusive, so at least one column stays free
            // at the right edge. In a texture 512 wide, x1 may be 511 at most and the last glyph
            // column is 510. The rows follow the same rule.
            EXPECT_LT(unsigned(g.x1), w);
            EXPECT_LT(unsigned(g.y1), h);
            // Comparing with lower indices only visits each pair once. An empty glyph j is not
            // skipped here and would count as overlapping if its point lay strictly inside g.
            for (int j = 0; j < i; ++j) EXPECT_FALSE(Overlap(g, font.GetGlyph(j))) << i << " and " << j;
        }
        float coords[8];
        font.GetTexCoords('W', coords);
        // Texture coordinates are fractions of the texture, so multiplying by its size gives back
        // texels. Entry 0 is the left edge and entry 3 the y1 edge of the glyph.
        EXPECT_FLOAT_EQ(coords[0] * float(w), float(font.GetGlyph(font.GetGlyphIndex('W')).x0));
        EXPECT_FLOAT_EQ(coords[3] * float(h), float(font.GetGlyph(font.GetGlyphIndex('W')).y1));
    }
}

TEST(Font, StepsFollowTheGlyphsThroughEveryChange)
{
    SKIP_WITHOUT_DEJAVU();
    font_test::FontFiles files;
    font_test::FontFiles::CopyFace("DejaVuSans.ttf", "sans.ttf");
    Library library;
    const SFontDevice device = CpuDevice(4096);
    Font font(&device);
    ASSERT_TRUE(font.Init(library.handle, "sans.ttf"));
    // The changes pile up on one font, so their order is part of the test: glyphs are added before
    // and after the resize, and the mode changes after the texture was built. An ASSERT inside a
    // lambda leaves only that lambda; the loop below goes on.
    const std::function<void()> changes[] = {
        [] {},
        [&] { font.AddCharRange(32, 126, false); },
        [&] { ASSERT_TRUE(font.SetSize(20, 0, false)); },
        [&] { font.AddCharRange(160, 1105, false); },
        [&] { ASSERT_TRUE(font.BuildTexture(1)); },
        [&] { font.SetAntialiasing(false, true); },
        [&] { font.AddCharRange(32, 126, true); },
    };
    // Codes of the table, at both its ends, and beyond it.
    const int codes[] = {0, u' ', u'W', u'j', 0xE9, 0xFF, 0x100, 0x416, 0xFFFF, 0x10000, -1};
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        for (const int code : codes) {
            // The combined answer has to equal the two single queries after each change, also for
            // codes no char16_t can hold, such as 0x10000 and -1.
            const Font::SSteps steps = font.GetSteps(code);
            EXPECT_EQ(steps.advance, font.GetAdvance(code)) << "change " << i << " code " << code;
            EXPECT_EQ(steps.pen, font.GetPenStep(code)) << "change " << i << " code " << code;
        }
    }
    // The comparisons above would also pass if every step were 0; these two lines rule that out.
    EXPECT_GT(font.GetSteps(u'W').advance, font.GetSteps(u'j').advance);
    EXPECT_GT(font.GetSteps(0xE9).advance, 0) << "Latin-1 loaded";
}

TEST(Font, AFontTooLargeForTheDeviceMeasuresButHasNoTexture)
{
    SKIP_WITHOUT_DEJAVU();
    font_test::FontFiles files;
    font_test::FontFiles::CopyFace("DejaVuSans.ttf", "sans.ttf");
    Library library;
    // A limit below the estimated size builds nothing: the font still
    // measures, and drawing only advances.
    const SFontDevice tiny = CpuDevice(8);
    Font small(&tiny);
    ASSERT_TRUE(small.Init(library.handle, "sans.ttf"));
    small.AddCharRange(32, 126, false);
    EXPECT_FALSE(small.BuildTexture(1));
    EXPECT_FALSE(small.HasTexture());
    // The width comes from the glyph metrics, which are there once the range is added, with or
    // without a texture.
    EXPECT_GT(small.GetTextWidthRange(u"Hello", 0, -1), 0);
    // The return value is the sum of the pen steps, with the step of l counted twice.
    EXPECT_EQ(small.DrawTextW(u"Hello"),
              small.GetPenStep('H') + small.GetPenStep('e') + 2 * small.GetPenStep('l') + small.GetPenStep('o'));
}

TEST(Font, MeasuresRangesAndTheMissingGlyph)
{
    SKIP_WITHOUT_DEJAVU();
    font_test::FontFiles files;
    font_test::FontFiles::CopyFace("DejaVuSans.ttf", "sans.ttf");
    Library library;
    const SFontDevice device = CpuDevice(4096);
    Font font(&device);
    ASSERT_TRUE(font.Init(library.handle, "sans.ttf"));
    ASSERT_TRUE(font.SetSize(16, 0, false));
    font.AddCharRange(32, 126, false);
    font.AddCharRange(200, 100, false);  // last < first: nothing
    // 150 lies between 100 and 200, so index 0 also shows that reversed bounds are not swapped.
    EXPECT_EQ(font.GetGlyphIndex(150), 0);
    EXPECT_EQ(font.GetCharHeight(), 16);
    EXPECT_GT(font.GetLineHeight(), 16);
    EXPECT_GT(font.GetAscender(), 0);

    // A character outside the ranges is glyph 0 with glyph 0's metrics.
    EXPECT_EQ(font.GetGlyphIndex(0x416), 0);
    // advanceX is in 26.6 fixed point, so shifting by 6 leaves whole pixels: 640 becomes 10.
    EXPECT_EQ(font.GetPenStep(0x416), font.GetGlyph(0).bitmapLeft + (font.GetGlyph(0).advanceX >> 6));
    // A code above 0xFFFF moves the pen by 0, unlike 0x416 above, which gets the step of glyph 0.
    EXPECT_EQ(font.GetPenStep(70000), 0);

    const int hello = font.GetTextWidthRange(u"Hello", 0, -1);
    // The end is exclusive: 1 to 3 measures e and l. An end equal to the start is an empty range,
    // while an end before the start means the rest of the text, so 4 to 2 measures only the final
    // o.
    const struct {
        const char16_t* text;
        int first, end, width;
    } ranges[] = {
        {u"", 0, -1, 0},
        {u"Hello", 0, 5, hello},
        {u"Hello", -3, 99, hello},               // clamped to the text
        {u"Hello", 4, 2, font.GetAdvance('o')},  // end before first: to the end
        {u"Hello", 2, 2, 0},
        {u"Hello", 1, 3, font.GetAdvance('e') + font.GetAdvance('l')},
        {nullptr, 0, -1, 0},
    };
    for (const auto& c : ranges) EXPECT_EQ(font.GetTextWidthRange(c.text, c.first, c.end), c.width) << c.first;
    EXPECT_EQ(font.DrawTextW(u""), 0);

    // Bytes above 127 are the code units of the same value.
    Font latin(&device);
    ASSERT_TRUE(latin.Init(library.handle, "sans.ttf"));
    // The range must reach 0xE9; otherwise both calls below would measure glyph 0 and agree
    // without proving anything.
    latin.AddCharRange(32, 255, false);
    // Where char is signed, the byte 0xE9 reads as -23 and has to be taken as 233 to find its
    // glyph.
    EXPECT_EQ(latin.DrawText("\xe9t\xe9"), latin.DrawTextW(u"\u00e9t\u00e9"));
}

TEST(Font, WhatIsNoFontOpensNoFace)
{
    font_test::FontFiles files;
    ASSERT_TRUE(files.Write("notafont.ttf", "FONT_TABLE END_OF_FONT_TABLE\n"));
    Library library;
    const SFontDevice device = CpuDevice(4096);
    // One file exists but holds plain text, the other does not exist. Both must leave a Font that
    // still accepts calls and answers 0.
    for (const char* name : {"notafont.ttf", "missing.ttf"}) {
        Font font(&device);
        EXPECT_FALSE(font.Init(library.handle, name)) << name;
        EXPECT_FALSE(font.HasFace());
        font.AddCharRange(32, 126, false);
        EXPECT_EQ(font.GetTextWidthRange(u"abc", 0, -1), 0);
        EXPECT_EQ(font.GetPenStep('a'), 0);
    }
}
