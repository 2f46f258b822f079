#include <gtest/gtest.h>

#include <string>

#include "jrxkit/gui/richtext/RichTextRun.h"
#include "jrxkit/gui/richtext/RichTextTable.h"
#include "jrxkit/gui/tests/RichTextFixture.h"

namespace {

const char* const kKindNames[] = {"plain", "root", "block",  "run",  "font",  "color",      "style", "table",
                                  "row",   "cell", "centre", "left", "right", "properties", "loc"};

std::string Narrow(const std::u16string& text)
{
    std::string narrow;
    for (const char16_t unit : text) narrow += unit == u'\n' ? std::string("|") : std::string(1, char(unit));
    return narrow;
}

// The tree as text: a run as its characters in quotes (line breaks as
// "|"), any other element as its kind name and its children in brackets.
std::string Describe(const CRichTextElement& element)
{
    if (element.GetKind() == rkRun) {
        const tvk::CWString& text = element.GetText();
        return "\"" + Narrow(std::u16string(text.CStr(), size_t(element.GetTextLength()))) + "\"";
    }
    const auto& block = static_cast<const CRichTextBlock&>(element);
    std::string text = kKindNames[element.GetKind()];
    text += "(";
    for (size_t i = 0; i < block.GetChildCount(); ++i) text += (i ? " " : "") + Describe(*block.GetChild(i).element);
    return text + ")";
}

// The first element of `kind` in tree order.
const CRichTextElement* FindKind(const CRichTextElement& element, int kind)
{
    if (element.GetKind() == kind) return &element;
    if (element.GetKind() == rkRun) return nullptr;
    const auto& block = static_cast<const CRichTextBlock&>(element);
    for (size_t i = 0; i < block.GetChildCount(); ++i)
        if (const CRichTextElement* found = FindKind(*block.GetChild(i).element, kind)) return found;
    return nullptr;
}

class RichTextParse : public testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_MONO(); }
};

TEST_F(RichTextParse, MarkupBecomesTreeAndWritesBack)
{
    richtext_test::Fonts fonts;
    struct Case {
        std::u16string markup;
        const char* tree;  // below root and its top-level block
        const char16_t* written;
    } cases[] = {
        {u"<CENTRE>one<BR>two</CENTRE>", "centre(\"one|two\")", u"<CENTRE>one<BR>two</CENTRE>"},
        {u"<B>bold</B> text", "style(\"bold\") \" text\"", u"bold text"},
        {u"a\\<b\\\\c", "\"a<b\\c\"", u"a<b\\c"},
        // A blank first in the text or after an escaped blank stays; units
        // whose low byte is "<", "\\" or "|" are plain.
        {u" a|bc  |\u013c\u015c\u017c\u0120\u0120 end", "\" a|bc |<\\|   end\"",
         u" a|bc |\u013c\u015c\u017c\u0120\u0120 end"},
        {u"<B  x\\  y and more", "style(\" x  y and more\")", u" x  y and more"},
        {u"one  \t\r\n two\r\n", "\"one two \"", u"one two "},
        {u"\r\n  lead", "\" lead\"", u" lead"},
        {u"<QUOTE>x</x>y", "plain(\"QUOTE>x\") \"y\"", u"QUOTE>xy"},
        {u"<UNDERLINED>x</x>", "style(\"DERLINED>x\")", u"DERLINED>x"},
        {u"a</B>b<B>c</B>", "\"a\"", u"a"},
        {u"<CENTRE>a</X>b", "centre(\"a\") \"b\"", u"<CENTRE>a</CENTRE>b"},
        {u"<BIG>x</BIG>", "style(\"G>x\")", u"G>x"},
        {u"<COLOR #FF8000>x</COLOR>", "color(\"x\")", u"<COLOR #ff8000>x</COLOR>"},
        {u"<PROPERTIES go there>x</PROPERTIES>", "properties(\"x\")", u"<PROPERTIES go there>x</PROPERTIES>"},
        {u"<LOC anything>x</LOC>", "loc(\"x\")", u"x"},
        {u"<TABLE WIDTH=200>\r\n <TR> <TD WIDTH=50>a</TD>\t<TD>b</TD> </TR>\n</TABLE>after",
         "table(row(cell(block(\"a\")) cell(block(\"b\")))) \"after\"",
         u"<TABLE WIDTH=200><TR><TD WIDTH=50>a</TD><TD>b</TD></TR></TABLE>after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.markup));
        int parsed = 0;
        auto root = fonts.Parse(c.markup, parsed);
        ASSERT_GE(parsed, 0);
        EXPECT_EQ(Describe(*root), "root(block(" + std::string(c.tree) + "))");
        std::u16string written = u"stale";
        EXPECT_TRUE(root->Write(written));
        EXPECT_EQ(written, c.written);
    }
}

// Plain characters are copied several at a time: every stop (a second
// blank, other whitespace, an escape, a line break, a tag) is tried at each
// offset from the start of a long run.
TEST_F(RichTextParse, RunsCollapseAlikeAtEveryOffset)
{
    richtext_test::Fonts fonts;
    const std::u16string tail = u"  b\t\r\nc d\\\\e<br>f  \\ g  <B>x</B>";
    const std::string expected = " b c d\\e|f  g \"";
    for (size_t offset = 0; offset < 20; ++offset) {
        SCOPED_TRACE(offset);
        const std::u16string lead(offset, u'a');
        int parsed = 0;
        auto root = fonts.Parse(lead + tail + lead + u"  ", parsed);
        ASSERT_GE(parsed, 0);
        const std::string run = "\"" + std::string(offset, 'a');
        EXPECT_EQ(Describe(*root), "root(block(" + run + expected + " style(\"x\") " + run + " \"))");
    }
}

TEST_F(RichTextParse, WidthsAreReadAsCNumbers)
{
    richtext_test::Fonts fonts;
    struct Case {
        const char16_t* number;
        const char16_t* written;
    } cases[] = {
        {u"120", u"120"},
        {u"123456789", u"123456789"},
        {u"1234567890", u"1234567890"},
        {u"99999999999", u"2147483647"},
        {u"010", u"8"},
        {u"0x1F", u"31"},
        {u"-7", u"-7"},
        {u"+7", u"7"},
        {u"12px", u"12"},
    };
    for (const Case& c : cases) {
        const std::u16string number = c.number, written = c.written;
        SCOPED_TRACE(Narrow(number));
        int parsed = 0;
        auto root =
            fonts.Parse(u"<TABLE WIDTH=" + number + u"><TR><TD WIDTH=" + number + u">x</TD></TR></TABLE>", parsed);
        ASSERT_GE(parsed, 0);
        std::u16string out;
        ASSERT_TRUE(root->Write(out));
        EXPECT_EQ(out, u"<TABLE WIDTH=" + written + u"><TR><TD WIDTH=" + written + u">x</TD></TR></TABLE>");
    }
}

TEST_F(RichTextParse, MalformedMarkupFailsTheWholeParse)
{
    richtext_test::Fonts fonts;
    const std::u16string deep64 = [] {
        std::u16string text;
        for (int i = 0; i < 64; ++i) text += u"<B>";
        return text + u"x";
    }();
    struct Case {
        std::u16string markup;
        bool fails;
    } cases[] = {
        {u"", true},
        {u"ok <COLOR #F80>x</COLOR>", true},
        {u"<COLOR #FF80001>x</COLOR>", true},
        {u"<COLOR #GG0000>x</COLOR>", false},  // six alphanumerics: the colour stays
        {u"<FONT Mono", true},
        {u"<B><PROPERTIES x", true},
        {u"<LOC", true},
        {u"<TABLE>x", true},
        {u"<TABLE><TD>x</TD></TABLE>", true},
        {u"<TABLE><TR><TX>x</TX></TR></TABLE>", true},
        {u"<TABLE><TR><TD WIDTH 5>x</TD></TR></TABLE>", true},
        {deep64, false},
        {u"<I>" + deep64, true},
        {u"<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.markup));
        int parsed = 0;
        auto root = fonts.Parse(c.markup, parsed);
        EXPECT_EQ(parsed < 0, c.fails);
        if (c.fails) {
            EXPECT_EQ(root->GetChildCount(), 0u);
        }
    }
}

TEST_F(RichTextParse, StylesColoursAndFonts)
{
    richtext_test::Fonts fonts;
    struct Case {
        std::u16string markup;
        int kind;  // the element whose style is checked
        const char* font;
        float red, green, blue;
        int alignment = raLeft;
    } cases[] = {
        {u"<COLOR #FF8000>x</COLOR>", rkColor, "Mono", 1.0f, 128.0f / 255.0f, 0.0f},
        {u"<COLOR ff8000>x</COLOR>", rkColor, "Mono", 1.0f, 128.0f / 255.0f, 0.0f},
        // Only ASCII letters and digits count, whatever their low byte.
        {u"<COLOR \u00e9F\u0161F8-0 \u014100>x</COLOR>", rkColor, "Mono", 1.0f, 128.0f / 255.0f, 0.0f},
        {u"<U>x</U>", rkStyle, "Mono", 1.0f, 0.0f, 0.0f},
        {u"<FONT Mono><B>x</B></FONT>", rkStyle, "MonoBold", 1, 1, 1},
        {u"<FONT Sans><B>x</B></FONT>", rkStyle, "Sans", 1, 1, 1},
        {u"<B><FONT Big>x</FONT></B>", rkFont, "Big", 1, 1, 1},
        {u"<FONT  No such font>x</FONT>", rkFont, nullptr, 1, 1, 1},
        // A name is its units' low bytes up to the first zero one, however long.
        {u"<FONT \u0142ig>x</FONT>", rkFont, "Big", 1, 1, 1},
        {u"<FONT Big\u0100tail>x</FONT>", rkFont, "Big", 1, 1, 1},
        {u"<FONT Big\u0100" + std::u16string(80, u'x') + u">x</FONT>", rkFont, "Big", 1, 1, 1},
        {u"<FONT " + std::u16string(80, u'B') + u">x</FONT>", rkFont, nullptr, 1, 1, 1},
        {u"<CENTRE>x</CENTRE>", rkCentre, "Mono", 1, 1, 1, raCentre},
        {u"<RIGHT>x</RIGHT>", rkRight, "Mono", 1, 1, 1, raRight},
        {u"<CENTRE><LEFT>x</LEFT></CENTRE>", rkLeft, "Mono", 1, 1, 1, raCentre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.markup));
        int parsed = 0;
        auto root = fonts.Parse(c.markup, parsed);
        ASSERT_GE(parsed, 0);
        const CRichTextElement* element = FindKind(*root, c.kind);
        ASSERT_NE(element, nullptr);
        const SRichTextStyle& style = element->GetStyle();
        EXPECT_EQ(style.font, c.font ? fonts.Font(c.font) : 0);
        EXPECT_FLOAT_EQ(style.red, c.red);
        EXPECT_FLOAT_EQ(style.green, c.green);
        EXPECT_FLOAT_EQ(style.blue, c.blue);
        EXPECT_EQ(style.alignment, c.alignment);
        // The run inside takes the style of its block.
        EXPECT_EQ(FindKind(*element, rkRun)->GetStyle().font, style.font);
    }
}

TEST_F(RichTextParse, PropertiesAreFoundByTheirText)
{
    richtext_test::Fonts fonts;
    int parsed = 0;
    auto root = fonts.Parse(u"a <B><PROPERTIES one>x</PROPERTIES></B><PROPERTIES two>y</PROPERTIES>", parsed);
    ASSERT_GE(parsed, 0);
    const CRichTextElement* two = root->FindProperties(tvk::CWString(u"two"));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetKind(), rkProperties);
    EXPECT_TRUE(two->GetStyle().properties.Equals(u"two"));
    EXPECT_NE(root->FindProperties(tvk::CWString(u"one")), nullptr);
    EXPECT_EQ(root->FindProperties(tvk::CWString(u"three")), nullptr);
    EXPECT_EQ(root->FindProperties(tvk::CWString()), nullptr);
}

// Rows come out of the parse with their columns: a table in a cell shares
// out the cell's column, not the width the cell had while its own row was
// incomplete, and a row the text ends in gets its columns too.
TEST_F(RichTextParse, RowsComeOutWithTheirColumns)
{
    richtext_test::Fonts fonts;
    int parsed = 0;
    auto root = fonts.Parse(
        u"<TABLE WIDTH=200><TR><TD WIDTH=50>a</TD><TD>"
        u"<TABLE><TR><TD WIDTH=30>x</TD><TD>y</TD></TR></TABLE></TD></TR></TABLE>"
        u"<TABLE WIDTH=100><TR><TD>b</TD><TD WIDTH=40>c",
        parsed);
    ASSERT_GE(parsed, 0);
    const auto child = [](const CRichTextElement& block, size_t index) -> const CRichTextElement& {
        return *static_cast<const CRichTextBlock&>(block).GetChild(index).element;
    };
    const CRichTextElement& outer = *FindKind(*root, rkRow);
    const struct {
        const CRichTextElement* row;
        unsigned widths[2];
    } cases[] = {
        {&outer, {50, 150}},
        {FindKind(child(outer, 1), rkRow), {30, 120}},
        {FindKind(child(child(*root, 0), 1), rkRow), {60, 40}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.row, nullptr);
        const auto& row = static_cast<const CRichTextRow&>(*c.row);
        ASSERT_EQ(row.GetChildCount(), 2u);
        EXPECT_EQ(row.GetChild(0).element->GetWidth(), c.widths[0]);
        EXPECT_EQ(row.GetChild(1).element->GetWidth(), c.widths[1]);
        EXPECT_EQ(row.GetChild(1).x, float(c.widths[0]));
    }
}

TEST_F(RichTextParse, PlainTextIsOneRunWithoutLineEnds)
{
    richtext_test::Fonts fonts;
    auto root = std::make_unique<CRichTextRoot>();
    root->SetRenderer(fonts.renderer.get());
    const std::u16string text = u"<B>a</B>\r\n  b";
    root->SetText(text.data(), int(text.size()));
    EXPECT_EQ(root->Parse(true), int(text.size()));
    EXPECT_EQ(Describe(*root), "root(block(\"<B>a</B>  b\"))");
}

}  // namespace

// A root parsed again drops its old tree before the room it lived in is
// reused: a long text (its top block's child list larger than any block of
// element storage) and then a short one each come out whole.
TEST_F(RichTextParse, ParsingAgainReplacesTheTreeWhole)
{
    richtext_test::Fonts fonts;
    std::u16string longText;
    for (int i = 0; i < 3000; ++i)
        longText += u"<CENTRE>" + std::u16string(1, char16_t(u'a' + i % 26)) + u"</CENTRE>, ";
    const std::u16string shortText = u"<CENTRE>one</CENTRE> two";
    CRichTextRoot root;
    root.SetRenderer(fonts.renderer.get());
    const std::u16string* const texts[] = {&longText, &shortText, &longText};
    for (const std::u16string* text : texts) {
        root.SetText(text->data(), int(text->size()));
        ASSERT_EQ(root.Parse(false), int(text->size()));
        const auto& block = static_cast<const CRichTextBlock&>(*root.GetChild(0).element);
        EXPECT_EQ(block.GetChildCount(), text == &shortText ? 2u : 6000u);
        std::u16string written;
        ASSERT_TRUE(root.Write(written));
        EXPECT_EQ(written, *text);
    }
}

// What the elements of a tree hold (properties texts, many lines, an
// element added to the root) is freed once, whether the tree goes by a new
// parse or with the root. Leaks and double frees show in the sanitizer
// build.
TEST_F(RichTextParse, TreesHoldingMoreThanTheirStorageAreFreedWhole)
{
    richtext_test::Fonts fonts;
    const std::u16string text =
        u"<PROPERTIES p>one two three four five six seven eight nine ten <B>eleven twelve thirteen "
        u"fourteen</B></PROPERTIES><TABLE><TR><TD><PROPERTIES q>r</PROPERTIES></TD></TR></TABLE>";
    CRichTextRoot root;
    root.SetWidth(40);
    root.SetRenderer(fonts.renderer.get());
    root.SetText(text.data(), int(text.size()));
    for (int parse = 0; parse < 2; ++parse) {
        ASSERT_EQ(root.Parse(false), int(text.size()));
        ASSERT_TRUE(root.Layout(false));
        const auto* run = static_cast<const CRichTextRun*>(FindKind(root, rkRun));
        EXPECT_GT(run->GetLines().size(), 2u);
        EXPECT_NE(root.FindProperties(tvk::CWString(u"q")), nullptr);
    }
    root.AddChild(std::make_unique<CRichTextRun>());
    EXPECT_EQ(root.GetChildCount(), 2u);
}
