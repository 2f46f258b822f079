/*
 * Checks the narrow, wide and multi-language strings and the formatter behind their Format calls.
 * Two states recur: a null buffer, which is how cleared text is held, and a buffer of length zero,
 * which reads the same but is treated differently by QuoteEscape. A CMLString carries a plain
 * text, a wide text and a base64 form of the wide one; EncodeWide and DecodeWide go between the
 * last two and have to be called for one to follow the other.
 */
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"
#include "tvk/strings/WString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tvk::CMLString;
using tvk::CString;
using tvk::CWString;

TEST(String, AssignOwnBufferTruncatesInPlace)
{
    CString text("abcdef");
    const char* buffer = text.GetText();
    text.AssignN(text.GetText(), 3);
    // The same address shows that the text was cut where it stands, without a new buffer.
    EXPECT_EQ(text.GetText(), buffer);
    EXPECT_STREQ(text.GetText(), "abc");
    text.AssignN(text.GetText(), 0);
    // Cutting the own buffer to 0 keeps it, whereas assigning "" frees it, as the next test shows.
    EXPECT_EQ(text.GetText(), buffer);
    EXPECT_EQ(text.GetLength(), 0u);

    // A source inside the buffer but not at its start is copied first.
    CString tail("0123456789");
    tail.AssignN(tail.GetText() + 4, 3);
    EXPECT_STREQ(tail.GetText(), "456");
}

TEST(String, EmptyTextAndComparisons)
{
    CString text("abc");
    text.Assign("");
    EXPECT_EQ(text.GetText(), nullptr);
    EXPECT_TRUE(text.Equals(""));
    EXPECT_TRUE(text.EqualsOrEmpty(nullptr));
    // A null argument counts as empty text in these comparisons, so it differs from "x" but not
    // from a cleared string.
    EXPECT_FALSE(text.NotEquals(nullptr));
    text.Assign("x");
    EXPECT_TRUE(text.NotEquals(nullptr));
    EXPECT_TRUE(text == "x");
    EXPECT_FALSE(text.Equals("xy"));
    EXPECT_TRUE(CString("Abc-Z").EqualsNoCase(CString("aBC-z")));
    EXPECT_FALSE(CString("Abc").EqualsNoCase(CString("Abcd")));
}

TEST(String, QuoteEscape)
{
    CString empty;
    empty.QuoteEscape();
    EXPECT_EQ(empty.GetText(), nullptr);

    CString zeroLength;
    // Appending a zero character creates a buffer while the length stays 0, which is how a
    // non-null empty text comes about.
    zeroLength.AppendChar('\0');
    ASSERT_NE(zeroLength.GetText(), nullptr);
    zeroLength.QuoteEscape();
    // Only the null buffer is left alone by QuoteEscape; a zero-length text gets its quotes.
    EXPECT_STREQ(zeroLength.GetText(), "\"\"");

    CString text("a\"b\n");
    text.QuoteEscape();
    // The line end is kept as it is with a backslash before it; it does not turn into the letter
    // n.
    EXPECT_STREQ(text.GetText(), "\"a\\\"b\\\n\"");

    CWString wide(u"a\\b");
    wide.QuoteEscape();
    EXPECT_TRUE(wide.Equals(u"\"a\\\\b\""));
}

TEST(String, AppendAndBase64)
{
    CString text("ab");
    // The count limits the first append to "cd", and each call returns the string so that they
    // chain.
    text.Append("cdef", 2).AppendCStr("!").AppendChar('?').AppendString(CString("z"));
    EXPECT_STREQ(text.GetText(), "abcd!?z");
    text.Append(text.GetText(), 2);  // from its own buffer
    EXPECT_STREQ(text.GetText(), "abcd!?zab");
    CString encoded;
    encoded.AppendBase64("M", 1);
    EXPECT_STREQ(encoded.GetText(), "TQ==");
}

// One row of the formatter table. `run` makes the call itself, because each row passes other
// argument types; `result` is the return value of Format, and `name` labels a failure.
struct FormatCase {
    const char* name;
    const char* expected;
    int result;
    std::function<int(CString&)> run;
};

// Lists of records grow by moving their strings: the text goes along, the
// source is left empty and safe to destroy or assign again.
TEST(String, MovesHandTheTextOver)
{
    std::vector<tvk::CString> names;
    // As the vector grows its earlier elements are relocated, so the first name has to survive
    // several rounds.
    for (int i = 0; i < 100; ++i) names.emplace_back(std::to_string(i).c_str());
    EXPECT_STREQ(names[0].CStr(), "0");
    EXPECT_STREQ(names[99].CStr(), "99");

    tvk::CString source("text");
    tvk::CString moved(std::move(source));
    EXPECT_STREQ(moved.CStr(), "text");
    EXPECT_EQ(source.GetText(), nullptr);  // NOLINT: a moved-from string is empty
    source = "again";
    moved = std::move(source);
    EXPECT_STREQ(moved.CStr(), "again");
    tvk::CString& self = moved;
    // Moving a string onto itself must keep the text; freeing the target before taking the source
    // would lose it.
    moved = std::move(self);
    EXPECT_STREQ(moved.CStr(), "again");

    tvk::CWString wide(u"wide");
    tvk::CWString wideMoved(std::move(wide));
    EXPECT_EQ(std::u16string(wideMoved.CStr()), u"wide");
    EXPECT_EQ(std::u16string(wide.CStr()), u"");  // NOLINT

    tvk::CMLString text("plain");
    text.SetWide(tvk::CWString(u"Wide"));
    tvk::CMLString textMoved(std::move(text));
    tvk::CMLString assigned;
    // The wide text has now passed through both the move constructor and the move assignment.
    assigned = std::move(textMoved);
    EXPECT_EQ(std::u16string(assigned.GetWide().CStr()), u"Wide");
}

TEST(Formatter, Cases)
{
    // The quote inside shows the difference between %S, which copies the text, and %Q, which
    // escapes it.
    const CString word("w\"x");
    // The rows fix some uncommon rules. A zero pad stays on for later conversions, so %3d after
    // %05d prints 002. A failure returns -1 but keeps what was appended before it, as with "ab".
    // %M consumes no argument, %m takes a pointer and a byte count, and %i and flags such as '-'
    // are refused.
    const FormatCase cases[] = {
        {"zero pad", "007::name", 0, [](CString& s) { return s.Format("%03d::name", 7); }},
        {"width and precision", " 3.14", 0, [](CString& s) { return s.Format("%5.2f", 3.14159); }},
        {"percent pair", "100%", 0, [](CString& s) { return s.Format("100%%"); }},
        {"unsupported conversion", "", -1, [](CString& s) { return s.Format("%i", 1); }},
        {"pad kept", "a 00001 002", 0, [](CString& s) { return s.Format("a %05d %3d", 1, 2); }},
        {"negative", "-12", 0, [](CString& s) { return s.Format("%d", -12); }},
        {"M takes nothing", "xz", 0, [](CString& s) { return s.Format("x%Mz"); }},
        {"texts", "a/b.tga", 0, [](CString& s) { return s.Format("%s/%s.tga", "a", "b"); }},
        {"quoted text", "\"a\\\"b\"", 0, [](CString& s) { return s.Format("%q", "a\"b"); }},
        {"string objects", "w\"x|\"w\\\"x\"", 0, [&word](CString& s) { return s.Format("%S|%Q", &word, &word); }},
        {"null object quoted", "\"\"", 0,
         [](CString& s) { return s.Format("%Q", static_cast<const CString*>(nullptr)); }},
        {"base64", "QUI=", 0, [](CString& s) { return s.Format("%m", "AB", 2); }},
        {"g", "0.5", 0, [](CString& s) { return s.Format("%g", 0.5); }},
        {"precision only", "2.5", 0, [](CString& s) { return s.Format("%.1f", 2.5); }},
        {"escaped plain letter", "ab", -1, [](CString& s) { return s.Format("ab\\c"); }},
        {"escape appends nothing", "", 0, [](CString& s) { return s.Format("\\d\\"); }},
        {"plain dots and zeros", "1.5 0", 0, [](CString& s) { return s.Format("1.5 0"); }},
        {"minus flag", "", -1, [](CString& s) { return s.Format("%-5d", 1); }},
    };
    for (const FormatCase& test : cases) {
        // Starting from "old" shows that the former text is dropped, even when the first
        // conversion already fails.
        CString out("old");
        EXPECT_EQ(test.run(out), test.result) << test.name;
        // CStr is needed here: an empty result may have a null buffer, which would not compare
        // equal to "".
        EXPECT_STREQ(out.CStr(), test.expected) << test.name;
    }
}

TEST(Formatter, NullFormatLeavesTargetAndWideFormats)
{
    CString out("keep");
    // A default string has no format text at all. That is refused before the target is touched,
    // unlike a bad conversion, which has already cleared it.
    EXPECT_EQ(out.Format(CString()), -1);
    EXPECT_STREQ(out.GetText(), "keep");

    CWString wide;
    const CWString name(u"n\u00e9");
    // In a wide format %S takes the address of a CWString and %s takes UTF-16 text.
    EXPECT_EQ(wide.Format(u"%04d %S %s", 42, &name, u"x"), 0);
    EXPECT_TRUE(wide.Equals(u"0042 n\u00e9 x"));
}

TEST(WString, CompareEraseFill)
{
    EXPECT_EQ(CWString(u"ab").Compare(u"abc"), -1);
    EXPECT_EQ(CWString(u"b").Compare(u"abc"), 1);
    EXPECT_EQ(CWString(u"\uffff").Compare(u"a"), 1);  // units compare unsigned
    EXPECT_EQ(CWString().Compare(nullptr), 0);
    EXPECT_TRUE(CWString(u"a") < CWString(u"b"));

    CWString text(u"abcdef");
    text.Erase(1, 2);
    EXPECT_TRUE(text.Equals(u"adef"));
    // Only two units follow position 2, so the count of 100 is cut to 2.
    text.Erase(2, 100);
    EXPECT_TRUE(text.Equals(u"ad"));
    text.Erase(0, 2);
    EXPECT_EQ(text.GetText(), nullptr);
    text.Fill(u'z', 3);
    EXPECT_TRUE(text.Equals(u"zzz"));
    text.Fill(u'z', 0);
    EXPECT_EQ(text.GetText(), nullptr);
}

TEST(MLString, EncodeAndDecodeWide)
{
    CMLString text;
    text.SetWide(CWString(u"AB"));
    text.EncodeWide();
    // Two units are the four bytes 41 00 42 00, low byte first and without a terminator, which
    // makes two base64 groups.
    EXPECT_STREQ(text.GetEncoded().GetText(), "QQBCAA==");

    CMLString loaded;
    loaded.GetEncoded().Assign("QQBCAA==");
    EXPECT_EQ(loaded.DecodeWide(), 0);
    EXPECT_TRUE(loaded.GetWide().Equals(u"AB"));

    // Units beyond one byte keep their byte order, a unit of zero ends the
    // text, and an odd last byte is the low byte of a last unit.
    const struct {
        const char16_t* wide;
        const char* encoded;
    } texts[] = {{u"\u0416\u4e2d\u00e9z", "FgQtTukAegA="}, {u"AB", "QQBCAAAAQwA="}, {u"ABC", "QQBCAEM="}};
    // The second text decodes to 41 00 42 00 00 00 43 00 and stops at the zero unit before 'C'.
    // The third ends in a single byte 43, which becomes the unit 'C'.
    for (const auto& t : texts) {
        loaded.GetEncoded().Assign(t.encoded);
        EXPECT_EQ(loaded.DecodeWide(), 0) << t.encoded;
        EXPECT_TRUE(loaded.GetWide().Equals(t.wide)) << t.encoded;
    }
    text.SetWide(CWString(texts[0].wide));
    text.EncodeWide();
    EXPECT_STREQ(text.GetEncoded().GetText(), texts[0].encoded);

    // A cleared text is saved cleared, and an empty saved text reads cleared.
    text.SetWide(CWString());
    text.EncodeWide();
    // The longer encoding from the step before must not be left behind.
    EXPECT_EQ(text.GetEncoded().GetLength(), 0u);
    loaded.GetEncoded().Assign("");
    EXPECT_EQ(loaded.DecodeWide(), 0);
    EXPECT_EQ(loaded.GetWide().GetLength(), 0u);

    // Outside the alphabet: a failure, never a stray read.
    loaded.SetWide(CWString(u"old"));
    loaded.GetEncoded().Assign("QQ*CAA==");
    EXPECT_EQ(loaded.DecodeWide(), -1);
    EXPECT_EQ(loaded.GetWide().GetLength(), 0u);
}

TEST(MLString, WidenNarrowAndLocalizeWithoutPack)
{
    CMLString text("a\xe9");
    text.WidenPlain();
    // The byte 0xe9 is widened as a signed char, so its sign fills the upper half: 0xffe9 and not
    // 0x00e9.
    EXPECT_TRUE(text.GetWide().Equals(u"a\uffe9"));
    CString narrow;
    text.GetWideAsNarrow(narrow);
    // Narrowing keeps the low byte, so the round trip gives 0xe9 back.
    EXPECT_STREQ(narrow.GetText(), "a\xe9");

    CMLString debug("DEBUG_key");
    // Text starting with DEBUG_ counts as localized and is shown as it stands.
    EXPECT_TRUE(debug.Localize("Section", nullptr, true));
    EXPECT_TRUE(debug.GetWide().Equals(u"DEBUG_key"));
    CMLString key("ID_KEY");
    EXPECT_FALSE(key.Localize("Section", nullptr, true));
    // A key that is not found returns false, yet the wide text is set to the key so there is
    // something to show.
    EXPECT_TRUE(key.GetWide().Equals(u"ID_KEY"));
}

TEST(MLString, EditingTheWideText)
{
    CMLString text;
    text.InsertWideChar(u'x', 5);  // empty: appends
    text.AppendWideChar(u'y');
    // The text is "xy" here, so position 2 puts 'z' before 'y'; AppendWideChar is the way to add
    // at the end.
    text.InsertWideChar(u'z', 2);  // position = length inserts before the last unit
    EXPECT_TRUE(text.GetWide().Equals(u"xzy"));
    // A negative position counts from the end: -3 in three units is the first one.
    text.DeleteWideChar(-3);
    EXPECT_TRUE(text.GetWide().Equals(u"zy"));
    // A count of -1 erases everything from the position to the end.
    text.EraseWide(1, -1);
    EXPECT_TRUE(text.GetWide().Equals(u"z"));
    // A position past the end changes nothing.
    text.EraseWide(4, 1);
    EXPECT_TRUE(text.GetWide().Equals(u"z"));

    CMLString copy("plain");
    copy.SetWide(CWString(u"w"));
    // Source and target are one object, so the length to copy must not grow while the text is
    // being appended; both plain and wide text double once.
    copy.Append(copy);
    EXPECT_STREQ(copy.GetText(), "plainplain");
    EXPECT_TRUE(copy.GetWide().Equals(u"ww"));
}

TEST(MLString, SplitWide)
{
    CMLString text;
    text.SetWide(CWString(u"a,,b,"));
    std::vector<CMLString> pieces;
    text.SplitWide(pieces, u",");
    // Two separators in a row give an empty piece, but the one at the end opens no further piece,
    // so there are three and not four.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(pieces[0].GetWide().Equals(u"a"));
    EXPECT_EQ(pieces[1].GetWide().GetLength(), 0u);
    EXPECT_TRUE(pieces[2].GetWide().Equals(u"b"));

    pieces.clear();
    text.SplitWide(pieces, u"");
    // An empty separator never splits: the whole text is one piece.
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0].GetWide().Equals(u"a,,b,"));

    pieces.clear();
    CMLString().SplitWide(pieces, u",");
    // Empty text gives no pieces, not one empty piece.
    EXPECT_TRUE(pieces.empty());
}

}  // namespace
