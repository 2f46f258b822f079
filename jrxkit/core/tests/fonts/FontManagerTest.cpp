/*
 * The tests write font tables and font faces into a private folder, let the font manager build its
 * fonts from them and compare lookups, sizes, kerning and text widths. Index 0 is the default font
 * and also the answer for a name that is not found; table fonts follow from 1 in the order they
 * load. The text renderer tests go through the manager that the renderer holds, and measure line
 * heights and caret positions. The last test reads the shipped table from the game archive, which
 * replaces the global file system for that time.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/tests/fonts/FontFixture.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

constexpr const char* kTable = "interface/fonts/configs/fonttable.txt";

// The default font and two faces; "sans.ttf" and "bold.ttf" as table files.
struct TableFixture {
    // The members are built before this body runs, so the private folder already serves as the
    // global file system when the faces are copied.
    TableFixture()
    {
        font_test::FontFiles::CopyFace("DejaVuSans.ttf", FontManager::kDefaultFontFile);
        font_test::FontFiles::CopyFace("DejaVuSans.ttf", "interface/fonts/sans.ttf");
        font_test::FontFiles::CopyFace("DejaVuSans-Bold.ttf", "interface/fonts/bold.ttf");
        device.maxTextureSize = 4096;
    }
    font_test::FontFiles files;
    SFontDevice device;
};

// Each entry covers one rule. "Sans 14" names a variant that is defined after it, "Bold" gives two
// files and a width but no height, and "Broken" points at a file that is no font, which is skipped
// while reading goes on. "NoSize" ends the reading, so "Later" is never reached although it is
// well formed.
const char* const kFixtureTable = R"(FONT_TABLE
  FONT "Sans 14"
    FILE "interface/fonts/sans.ttf"
    CHAR_RANGE 32 126
    CHAR_RANGE 1024 1105
    CHAR_HEIGHT 14
    KERNING
    ANTIALIASING
    VARIANT_BOLD "Bold"
  END_OF_FONT
  FONT "Bold"
    FILE "interface/fonts/other.ttf"
    FILE "interface/fonts/bold.ttf"   ; the last FILE holds
    CHAR_RANGE 32 126
    CHAR_WIDTH 12
  END_OF_FONT
  FONT "Broken"
    FILE "interface/fonts/notafont.ttf"
    CHAR_HEIGHT 10
  END_OF_FONT
  FONT "Plain"
    FILE "interface/fonts/sans.ttf"
    CHAR_RANGE 32 126
    CHAR_HEIGHT 14
  END_OF_FONT
  FONT "NoSize"
    FILE "interface/fonts/sans.ttf"
  END_OF_FONT
  FONT "Later"
    FILE "interface/fonts/sans.ttf"
    CHAR_HEIGHT 10
  END_OF_FONT
END_OF_FONT_TABLE
)";

}  // namespace

TEST(FontManager, ReadsTheTableUpToAMalformedEntry)
{
    SKIP_WITHOUT_DEJAVU();
    TableFixture f;
    ASSERT_TRUE(f.files.Write(kTable, kFixtureTable));
    ASSERT_TRUE(f.files.Write("interface/fonts/notafont.ttf", "this is no font"));
    // Listed: A-V, T-o, V-A; the face also kerns A-T, which is not listed.
    ASSERT_TRUE(f.files.Write(FontManager::kKerningFile,
                              "KERNING_PAIRS 3\nKPAIR 65 86\nstray\nKPAIR 84 111\n"
                              "KPAIR 86 65\nEND_OF_KERNING_PAIRS\nKPAIR 1 2\n"));
    FontManager fonts(f.device);
    // False does not mean that no font was loaded: the entries before the malformed one stay
    // usable.
    EXPECT_FALSE(fonts.Init(kTable)) << "the entry without size ends the table";
    EXPECT_TRUE(fonts.Init(kTable)) << "a second call answers that start-up succeeded";
    ASSERT_EQ(fonts.GetFontCount(), 4);  // default, Sans 14, Bold, Plain
    // The pairs lie flat, left code then right code, in file order. The stray line is skipped, and
    // the pair 1 2 after the end mark is not read.
    EXPECT_EQ((std::vector<uint16_t>{65, 86, 84, 111, 86, 65}), fonts.GetKerningChars());

    const int sans = fonts.FindFont("Sans 14");
    const int bold = fonts.FindFont("Bold");
    const int plain = fonts.FindFont("Plain");
    EXPECT_EQ(sans, 1);
    EXPECT_EQ(bold, 2);
    EXPECT_EQ(plain, 3);
    // Names are compared with their case, so "sans 14" is unknown. The answer 0 is also the
    // default font, so a caller cannot tell the two apart by the index.
    for (const char* name : {"", "Broken", "NoSize", "Later", "sans 14"}) EXPECT_EQ(fonts.FindFont(name), 0) << name;
    EXPECT_STREQ(fonts.GetFontName(0), "default");
    EXPECT_STREQ(fonts.GetFontName(7), "");

    // Variant 0 is the bold one and 1 the italic one. A font without the variant and an invalid
    // index both answer 0.
    EXPECT_EQ(fonts.GetVariantFont(sans, 0), bold);
    EXPECT_TRUE(fonts.HasVariant(sans, 0));
    EXPECT_FALSE(fonts.HasVariant(sans, 1));
    EXPECT_EQ(fonts.GetVariantFont(sans, 1), 0);
    EXPECT_EQ(fonts.GetVariantFont(0, 0), 0);
    EXPECT_EQ(fonts.GetVariantFont(99, 0), 0);

    // Sizes: a missing height takes the width.
    EXPECT_EQ(fonts.GetCharHeight(0), 11);
    EXPECT_EQ(fonts.GetCharHeight(sans), 14);
    EXPECT_EQ(fonts.GetCharHeight(bold), 12);
    EXPECT_EQ(fonts.GetFont(bold)->GetCharWidth(), 12);

    // Both ranges load; codes between them do not.
    EXPECT_NE(fonts.GetGlyphIndex(sans, 'A'), 0);
    EXPECT_NE(fonts.GetGlyphIndex(sans, 0x416), 0);
    // 0x451 is 1105, the last code of the second range, so the end of a range is included. 0x3A9
    // is 937 and lies in the gap between 126 and 1024.
    EXPECT_NE(fonts.GetGlyphIndex(sans, 0x451), 0);
    EXPECT_EQ(fonts.GetGlyphIndex(sans, 0x3A9), 0);
    EXPECT_EQ(fonts.GetGlyphIndex(bold, 0x416), 0);
    EXPECT_NE(fonts.GetGlyphIndex(0, 0x416), 0) << "the default font carries 32..1400";

    // Kerning only where the font asks for it, only for listed pairs.
    // The built fonts released their faces: the face's own values come from
    // a font of the same face and size.
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    int faceTo = 0, faceAT = 0;
    {
        // The inner block destroys this font before FT_Done_FreeType, because its face belongs to
        // the library.
        Font face(&f.device);
        ASSERT_TRUE(face.Init(library, "interface/fonts/sans.ttf"));
        // The size must be that of "Sans 14", since kerning distances depend on it.
        ASSERT_TRUE(face.SetSize(14, 14, false));
        face.AddCharRange(32, 126, false);
        faceTo = face.GetKerning('T', 'o', true);
        faceAT = face.GetKerning('A', 'T', true);
    }
    FT_Done_FreeType(library);
    ASSERT_NE(faceTo, 0) << "the face kerns T-o";
    // A face that does not kern A-T would make the check of the unlisted pair below pass for the
    // wrong reason.
    ASSERT_NE(faceAT, 0) << "the face kerns A-T";
    const Font* sansFont = fonts.GetFont(sans);
    EXPECT_EQ(sansFont->GetKerning('T', 'o', true), 0) << "no face after the build";
    // The font itself answers 0 by now, so the manager must have taken the values of the listed
    // pairs while the face was still open.
    EXPECT_EQ(fonts.GetKerning(sans, 'T', 'o'), faceTo);
    EXPECT_EQ(fonts.GetKerning(sans, 'A', 'T'), 0) << "not listed";
    EXPECT_EQ(fonts.GetKerning(plain, 'T', 'o'), 0) << "no KERNING";
    EXPECT_EQ(fonts.GetKerning(0, 'T', 'o'), 0);
    // The end -1 stands for the end of the text. The kerning of a pair is added once, between its
    // two advances.
    EXPECT_EQ(fonts.GetTextWidthRange(sans, u"To", 0, -1),
              sansFont->GetAdvance('T') + sansFont->GetAdvance('o') + faceTo);

    // Every accessor answers 0 for an invalid index.
    EXPECT_EQ(fonts.GetLineHeight(-1), 0);
    // Four fonts have the indices 0 to 3, so 4 is the first invalid one.
    EXPECT_EQ(fonts.GetPenStep(4, 'A'), 0);
    EXPECT_EQ(fonts.GetTextWidthRange(4, u"A", 0, -1), 0);
    const float white[4] = {1, 1, 1, 1};
    EXPECT_EQ(fonts.GetColouredMaterial(4, white), 0);
}

TEST(FontManager, VariantsAndNamesResolveToTheFontsThereAreNow)
{
    SKIP_WITHOUT_DEJAVU();
    TableFixture f;
    ASSERT_TRUE(f.files.Write(kTable, R"(FONT_TABLE
  FONT "Sans" FILE "interface/fonts/sans.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 14 VARIANT_ITALIC "Slanted" END_OF_FONT
END_OF_FONT_TABLE
)"));
    FontManager fonts(f.device);
    ASSERT_TRUE(fonts.Init(kTable));
    const int sans = fonts.FindFont("Sans");
    ASSERT_EQ(sans, 1);
    // The view covers "Sans", but "ation" follows it in memory without a terminator. The lookup
    // must therefore go by the length and not search for a zero.
    EXPECT_EQ(fonts.FindFont(std::string_view("Sansation").substr(0, 4)), sans) << "a view ends where it says";
    // A mere beginning of a name is no match.
    EXPECT_EQ(fonts.FindFont(std::string_view("San")), 0);
    EXPECT_EQ(fonts.FindFont(static_cast<const char*>(nullptr)), 0);

    // A variant missing now may be added later: it is found then, and the
    // answer holds.
    EXPECT_EQ(fonts.GetVariantFont(sans, 1), 0);
    // The failed lookup just before must not be remembered, or the variant would stay missing
    // after this call.
    const int slanted = fonts.AddFont("Slanted", "interface/fonts/sans.ttf", false);
    ASSERT_EQ(slanted, 2);
    // Asking twice shows that the answer stays the same once the variant has been found.
    for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(fonts.GetVariantFont(sans, 1), slanted);
    // A name in use is accepted again and gets an index of its own, but lookups by that name keep
    // giving the earlier font.
    EXPECT_EQ(fonts.AddFont("Slanted", "interface/fonts/bold.ttf", false), 3);
    EXPECT_EQ(fonts.GetVariantFont(sans, 1), slanted) << "the first font of the name";
}

TEST(FontManager, TablesThatGiveOnlyTheDefaultFont)
{
    SKIP_WITHOUT_DEJAVU();
    // An empty table counts as success. The other tables fail at a wrong header, an unknown
    // keyword, a missing file, or an end that comes too early. The entry being read is then
    // dropped, so one font remains.
    const struct {
        const char* table;  // null: no table file
        bool result;
    } cases[] = {
        {nullptr, false},
        {"FONT_TABLE END_OF_FONT_TABLE", true},
        {"FONTS END_OF_FONT_TABLE", false},
        {"FONT_TABLE FONT \"A\" FILE \"interface/fonts/sans.ttf\" CHAR_HEIGHT 9 UNKNOWN END_OF_FONT "
         "END_OF_FONT_TABLE",
         false},
        {"FONT_TABLE FONT \"A\" CHAR_HEIGHT 9 END_OF_FONT END_OF_FONT_TABLE", false},
        {"FONT_TABLE FONT \"A\" FILE \"interface/fonts/sans.ttf\" CHAR_HEIGHT 9", false},
        {"FONT_TABLE FONT", false},
        {"FONT_TABLE", false},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, whose predecessor has removed the folder, so that no table
        // is left over from the case before.
        TableFixture f;
        if (c.table) {
            ASSERT_TRUE(f.files.Write(kTable, c.table));
        }
        TextRenderer renderer(f.device);
        FontManager& fonts = *renderer.GetFontManager();
        EXPECT_EQ(fonts.Init(kTable), c.result) << (c.table ? c.table : "(none)");
        EXPECT_EQ(fonts.GetFontCount(), 1) << (c.table ? c.table : "(none)");
        // GetFontNames appends to the string, which is why the text already in it must survive.
        std::string names = "fonts:";
        renderer.GetFontNames(names);
        EXPECT_EQ(names, "fonts:default");
    }
}

// Needs no installed faces, so it does not skip. FindFont still answers 0 although font 0 does not
// exist here; IsValidFont is what tells the difference.
TEST(FontManager, WithoutTheDefaultFontThereIsNoFont)
{
    font_test::FontFiles files;
    SFontDevice device;
    device.maxTextureSize = 4096;
    FontManager fonts(device);
    EXPECT_FALSE(fonts.Init(kTable));
    EXPECT_EQ(fonts.GetFontCount(), 0);
    EXPECT_FALSE(fonts.IsValidFont(0));
    EXPECT_EQ(fonts.FindFont("default"), 0);
    EXPECT_EQ(fonts.GetLineHeight(0), 0);
    EXPECT_EQ(fonts.GetTextWidthRange(0, u"abc", 0, -1), 0);
}

TEST(TextRenderer, MeasuresHeightsAndCarets)
{
    SKIP_WITHOUT_DEJAVU();
    TableFixture f;
    TextRenderer renderer(f.device);
    // No table was written, so only the default font is available, and the measurements below use
    // index 0.
    renderer.Init();
    const int line = renderer.GetLineHeight(0);
    ASSERT_GT(line, 0);
    // A line break ends a line and does not open a new one: "One\n" is one line high and "\n"
    // alone is one as well, while the empty text has no height.
    const struct {
        const char* text;
        int lines;
    } heights[] = {{"One", 1}, {"One\n", 1}, {"One\nTwo", 2}, {"", 0}, {"\n", 1}, {"a\n\nb", 3}};
    for (const auto& c : heights) EXPECT_EQ(renderer.GetTextHeight(0, c.text), c.lines * line) << c.text;

    const char16_t* text = u"Caret";
    const int full = renderer.GetTextWidthW(0, text);
    const int c = renderer.GetTextWidthRangeW(0, text, 0, 1);
    const int ca = renderer.GetTextWidthRangeW(0, text, 0, 2);
    ASSERT_GT(ca - c, 1);
    const struct {
        int x;
        int index, newX;
    } carets[] = {
        {full + 50, 5, full},  // past the end
        {-4, 0, 0},            // before the start
        {0, 0, 0},
        {c, 1, c},
        {c + 1, 1, c},    // nearer the left boundary
        {ca - 1, 2, ca},  // nearer the right one
    };
    for (const auto& k : carets) {
        // GetCaretIndex takes x by reference and moves it to the boundary it chose, so each case
        // works on a copy.
        int x = k.x;
        EXPECT_EQ(renderer.GetCaretIndex(0, text, x), k.index) << k.x;
        EXPECT_EQ(x, k.newX) << k.x;
    }
    // Exactly half-way between two boundaries goes to the later one.
    const FontManager& fonts = *renderer.GetFontManager();
    // An exact middle exists in whole pixels only for an even width, so the printable codes are
    // searched for such a glyph. Zero is even too and has to be excluded.
    int even = 33;
    while (even < 127 && (fonts.GetTextWidthRange(0, std::u16string(1, char16_t(even)).c_str(), 0, -1) % 2 != 0 ||
                          fonts.GetTextWidthRange(0, std::u16string(1, char16_t(even)).c_str(), 0, -1) == 0))
        ++even;
    ASSERT_LT(even, 127) << "no glyph of even width to test the tie";
    const std::u16string pair(2, char16_t(even));
    const int first = renderer.GetTextWidthRangeW(0, pair.c_str(), 0, 1);
    // With a width of 8, for example, x = 4 is equally far from 0 and 8; index 1 is expected and x
    // becomes 8.
    int half = first / 2;
    EXPECT_EQ(renderer.GetCaretIndex(0, pair.c_str(), half), 1);
    EXPECT_EQ(half, first);
    int x = 7;
    EXPECT_EQ(renderer.GetCaretIndex(0, u"", x), 0);
    EXPECT_EQ(x, 7) << "an empty text leaves x alone";

    // The narrow and the wide call must measure the same text alike.
    EXPECT_EQ(renderer.GetTextWidth(0, "Caret"), full);
    EXPECT_EQ(renderer.GetCharWidth(0, 'C'), renderer.GetFontManager()->GetPenStep(0, 'C'));
}

TEST(FontManager, TheShippedTableLoadsFromTheGameData)
{
    tvk::CFatVirtualFileSystem archive(VYX_GAME_DATA, tvk::afRead);
    // Kept so that it can be put back before the archive goes out of scope; the global pointer
    // would otherwise outlive its object.
    tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
    tvk::SetGlobalFileSystem(&archive);
    {
        // The inner block ends the renderer and its fonts while the archive is still the global
        // file system.
        SFontDevice device;
        device.maxTextureSize = 4096;
        TextRenderer renderer(device);
        FontManager& fonts = *renderer.GetFontManager();
        EXPECT_TRUE(fonts.Init(TextRenderer::kFontTableFile));
        EXPECT_EQ(fonts.GetFontCount(), 11);
        EXPECT_FALSE(fonts.GetKerningChars().empty());
        for (const char* name : {"Small", "Normal", "Title", "MenuTitle", "Console", "Titulky"}) {
            const int font = fonts.FindFont(name);
            // An index above 0 is required because 0 would mean that the name fell back to the
            // default font.
            EXPECT_GT(font, 0) << name;
            EXPECT_GT(fonts.GetTextWidthRange(font, u"Expedition", 0, -1), 0) << name;
        }
        EXPECT_EQ(fonts.GetVariantFont(fonts.FindFont("Normal"), 1), fonts.FindFont("NormalItalic"));
    }
    tvk::SetGlobalFileSystem(previous);
}
