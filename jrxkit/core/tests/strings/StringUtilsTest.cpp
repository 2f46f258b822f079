/*
 * Checks the string helpers: formatting, quoting, base64, splitting and the lookup of localized
 * texts. Most cases are pairs of input and expected output. The formatter and AppendBase64 are run
 * repeatedly on one string, which shows that the first replaces its target and the second extends
 * it.
 */
#include "jrxkit/core/strings/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FormatStdString, ConversionsAndFaults)
{
    std::string out = "old";
    EXPECT_EQ(jrx::FormatStdString(out, "unit %d", 7), 0);
    EXPECT_EQ(out, "unit 7");
    EXPECT_EQ(jrx::FormatStdString(out, "%05d", 42), 0);
    EXPECT_EQ(out, "00042");
    EXPECT_EQ(jrx::FormatStdString(out, "[% 4d]", 42), 0);
    EXPECT_EQ(out, "[  42]");
    EXPECT_EQ(jrx::FormatStdString(out, "%.2f", 2.5), 0);
    EXPECT_EQ(out, "2.50");
    EXPECT_EQ(jrx::FormatStdString(out, "%6.1f|%g", 3.14159, 0.5), 0);
    EXPECT_EQ(out, "   3.1|0.5");
    EXPECT_EQ(jrx::FormatStdString(out, "100%%"), 0);
    EXPECT_EQ(out, "100%");
    EXPECT_EQ(jrx::FormatStdString(out, "d s f"), 0) << "letters outside a conversion are text";
    EXPECT_EQ(out, "d s f");

    const std::string name = "a\"b";
    // The small letters take a C string and the capitals a pointer to a std::string; q and Q add
    // quotes and escape what is inside.
    EXPECT_EQ(jrx::FormatStdString(out, "%s=%S %q %Q", "x", &name, "y", &name), 0);
    EXPECT_EQ(out, "x=a\"b \"y\" \"a\\\"b\"");

    // The bytes contain zeros, so %m needs the length as a second argument.
    const unsigned char bytes[] = {0x41, 0x00, 0x42, 0x00};
    EXPECT_EQ(jrx::FormatStdString(out, "<%m>", bytes, 4), 0);
    EXPECT_EQ(out, "<QQBCAA==>") << "text after base64 stays readable";

    // printf knows these, but here they are faults: the result is -1 instead of a guess at the
    // argument's type.
    for (const char* bad : {"%i", "%c", "%x", "%u", "%e", "%-5d"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(jrx::FormatStdString(out, bad, 1), -1);
    }
    EXPECT_EQ(jrx::FormatStdString(out, "ab%i", 1), -1);
    EXPECT_EQ(out, "ab") << "what came before the fault stays";
    EXPECT_EQ(jrx::FormatStdString(out, nullptr), -1);
}

TEST(QuoteString, EscapesAndEmpty)
{
    // An empty text stays empty, without quotes. A line break stays in the text with a backslash
    // before it, not turned into a letter.
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"plain", "\"plain\""},
        {"a\"b\n", "\"a\\\"b\\\n\""},
        {"c:\\x\r", "\"c:\\\\x\\\r\""},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        QuoteString(text);
        EXPECT_EQ(text, c.out);
    }
}

TEST(AppendBase64, AppendsTheDigits)
{
    std::string text = "x";
    const char one = 'M';
    AppendBase64(text, &one, 1);
    EXPECT_EQ(text, "xTQ==");
    // The second call starts a group of its own after the padding, so the result is two encodings
    // side by side, not one of the joined bytes.
    AppendBase64(text, "Man", 3);
    EXPECT_EQ(text, "xTQ==TWFu");
}

std::vector<std::string> Split(const char* text, const char* separator)
{
    std::vector<tvk::CString> list;
    SplitString(tvk::CString(text), separator, list);
    std::vector<std::string> pieces;
    for (const tvk::CString& piece : list) pieces.emplace_back(piece.CStr());
    return pieces;
}

TEST(SplitString, Pieces)
{
    using V = std::vector<std::string>;
    // Empty pieces at the start and in the middle are kept, while one after a final separator is
    // dropped. An empty or null separator leaves the text whole.
    EXPECT_EQ(Split("a,b,,c", ","), (V{"a", "b", "", "c"}));
    EXPECT_EQ(Split(",a", ","), (V{"", "a"}));
    EXPECT_EQ(Split("a,", ","), (V{"a"}));
    EXPECT_EQ(Split("a::b", "::"), (V{"a", "b"}));
    EXPECT_EQ(Split("", ","), V{});
    EXPECT_EQ(Split("abc", ""), V{"abc"});
    EXPECT_EQ(Split("abc", nullptr), V{"abc"});
    EXPECT_EQ(Split("ab", "abc"), V{"ab"});
}

TEST(LocalizeString, DebugKeysAndMissingPackGiveTheKey)
{
    // Both lookups fall back to the key itself, so a caller gets readable text even when no
    // translation is found.
    const tvk::CMLString debug = jrx::LocalizeString("ID_DEBUG_TEXT", "Diplomacy");
    EXPECT_TRUE(debug.GetWide().Equals(u"ID_DEBUG_TEXT"));
    const tvk::CMLString missing = jrx::LocalizeString("ID_ALIEN_OFFER", "Diplomacy");
    EXPECT_TRUE(missing.GetWide().Equals(u"ID_ALIEN_OFFER"));
    EXPECT_STREQ(missing.CStr(), "ID_ALIEN_OFFER");
}

}  // namespace
