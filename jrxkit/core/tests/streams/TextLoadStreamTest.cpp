/*
 * Pins down how the text load stream cuts its input into tokens and turns them into numbers,
 * keywords, matrices and bytes. Streams run over plain memory or over a reader that hands out
 * small pieces, and the grammar cases must give the same tokens either way. Keyword tests install
 * parallel arrays of names, ids and counters, and two later tests question the keyword table
 * directly, without a stream. Reads within a test depend on each other, because each one starts
 * where the one before stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "jrxkit/core/streams/TextLoadStream.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"
#include "tvk/tests/StderrReport.h"

namespace {

using jrx::CTextLoadStream;

// Hands out the text a few bytes at a time, so tokens straddle refills.
class CPieceReader : public jrx::CChunkReader {
public:
    // A piece must be above zero: with 0 the first Read would return 0, the same answer as at the
    // end of the text.
    CPieceReader(std::string text, int piece) : text(std::move(text)), piece(piece) {}
    int Read(void* buffer, int count) override
    {
        // The smallest of the request, the piece and what is left. "abc" in pieces of 2 gives 2,
        // then 1, then 0 for the end.
        const int n = std::min({count, piece, static_cast<int>(text.size() - pos)});
        std::memcpy(buffer, text.data() + pos, n);
        pos += n;
        return n;
    }
    int64_t Remaining() override { return static_cast<int64_t>(text.size() - pos); }

private:
    std::string text;
    size_t pos = 0;
    int piece;
};

// Drains the stream into copies, so that the comparison does not depend on the stream's own token
// buffer.
std::vector<std::string> Tokens(CTextLoadStream& stream)
{
    std::vector<std::string> out;
    // The bound turns a stream that fails to end into a failed comparison instead of an endless
    // loop; the grammar cases have far fewer than 100 tokens.
    for (int guard = 0; guard < 100; ++guard) {
        const char* token = stream.ReadString();
        if (!token) break;
        out.emplace_back(token);
    }
    return out;
}

struct SGrammarCase {
    const char* text;
    std::vector<std::string> tokens;
};

// A semicolon starts a comment at the beginning of a token but is plain text inside one, as in
// a;b. Quotes inside a token join their content to it, and a missing closing quote ends with the
// input. Outside quotes, the double backslash in x\\y becomes one, whereas c:\\a\b is kept as it
// stands.
const SGrammarCase kGrammar[] = {
    {"", {}},
    {"   \t\r\n", {}},
    {"abc", {"abc"}},
    {"a b\tc\r\nd", {"a", "b", "c", "d"}},
    {"a;b", {"a;b"}},
    {";x\r\ny", {"y"}},
    {";x\ny", {"y"}},  // a comment also ends at a line feed
    {";only a comment", {}},
    {"\"a b\"", {"a b"}},
    {"\"\" x", {"", "x"}},
    {"ab\"c d\"e", {"abc de"}},
    {"x\\\\y", {"x\\y"}},
    {"c:\\\\a\\b", {"c:\\\\a\\b"}},
    {"C:\\data\\x", {"C:\\data\\x"}},
    {"\"a\\\"b\"", {"a\"b"}},
    {"\\x\\\"y", {"\\x\\\"y"}},  // literal: a backslash before a quote stores both
    {"a\\", {"a\\"}},
    {"\"open quote", {"open quote"}},
    {"a\0b", {"a"}},
};

TEST(TextLoadStream, TokenGrammar)
{
    for (const SGrammarCase& c : kGrammar) {
        // strlen stops at the first zero, so in the last case just "a" reaches either stream.
        // Zeros inside the input are covered by the next test, which passes a length.
        CTextLoadStream memory(c.text, std::strlen(c.text));
        EXPECT_EQ(Tokens(memory), c.tokens) << "memory: " << c.text;
        // Different piece sizes move the cut points: with 1, the two characters of an escape or of
        // a line end come from separate reads.
        for (int piece : {1, 2, 3}) {
            CTextLoadStream pieces(std::make_unique<CPieceReader>(c.text, piece), "pieces.txt");
            EXPECT_EQ(Tokens(pieces), c.tokens) << "pieces of " << piece << ": " << c.text;
        }
    }
}

TEST(TextLoadStream, ZeroCharacterInFileEndsOneSearchOnly)
{
    // The explicit length keeps both zeros in the text: a, zero, b, space, zero, c.
    const std::string text("a\0b \0c", 6);
    CTextLoadStream stream(std::make_unique<CPieceReader>(text, 2), "z.txt");
    EXPECT_STREQ(stream.ReadString(), "a");  // a zero ends a token
    EXPECT_STREQ(stream.ReadString(), "b");
    // After b the search skips the space, meets the second zero and gives up there. The next call
    // starts behind that zero and finds c, so null does not have to mean the end of a file.
    EXPECT_EQ(stream.ReadString(), nullptr);  // and the search for one
    EXPECT_STREQ(stream.ReadString(), "c");
    EXPECT_EQ(stream.ReadString(), nullptr);
}

TEST(TextLoadStream, TokensLongerThan64KReadWhole)
{
    std::string longText(200000, 'q');
    const std::string text = "\"" + longText + "\" tail";
    // The text has 200007 bytes, so pieces of 4096 need at least 49 reads, and the token has to be
    // carried across nearly all of them.
    CTextLoadStream stream(std::make_unique<CPieceReader>(text, 4096), "long.txt");
    const char* token = stream.ReadString();
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(std::string(token), longText);
    EXPECT_STREQ(stream.ReadString(), "tail");
}

TEST(TextLoadStream, NumbersAndBooleans)
{
    const char* text = "12 -7 abc 99999999999 70000 300 2.5 1e3 True 0 yes 1 t FALSE";
    CTextLoadStream s(text, std::strlen(text));
    // Starts as true so that the check below proves that a successful read clears the flag, not
    // merely leaves it alone.
    bool failed = true;
    EXPECT_EQ(s.ReadInt(&failed), 12);
    EXPECT_FALSE(failed);
    EXPECT_EQ(s.ReadInt(), -7);
    EXPECT_EQ(s.ReadInt(&failed), 0);  // not a number: 0 without failure
    EXPECT_FALSE(failed);
    EXPECT_EQ(s.ReadInt(), 2147483647);  // clamped
    // Small types wrap where ReadInt clamps: 70000 becomes 4464 as a 16-bit short and 300 becomes
    // 44 as a char.
    EXPECT_EQ(s.ReadShort(), static_cast<short>(70000));
    EXPECT_EQ(s.ReadChar(), static_cast<char>(300));
    EXPECT_FLOAT_EQ(s.ReadFloat(), 2.5f);
    EXPECT_FLOAT_EQ(s.ReadFloat(), 1000.0f);
    // The six tokens are True, 0, yes, 1, t and FALSE. A lone t is enough for true, but yes is
    // not.
    EXPECT_TRUE(s.ReadBool());
    EXPECT_FALSE(s.ReadBool());
    EXPECT_FALSE(s.ReadBool());
    EXPECT_TRUE(s.ReadBool());
    EXPECT_TRUE(s.ReadBool());
    EXPECT_FALSE(s.ReadBool());
    // At the end of input the value is 0 as well, so the flag is what tells this case from the
    // token abc above.
    EXPECT_EQ(s.ReadInt(&failed), 0);
    EXPECT_TRUE(failed);
    EXPECT_FLOAT_EQ(s.ReadFloat(&failed), 0.0f);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(s.AtEnd());
}

// Numbers read exactly as strtof and strtoll (clamped) read them, whatever
// path takes them: signs, hex, exponents, out-of-range values, trailing text.
TEST(TextLoadStream, NumbersReadAsTheCLibraryReadsThem)
{
    // Holds values at the edges of both types: 16777217 is the first whole number a float cannot
    // hold, and 2147483648 and -2147483649 lie one past either end of int.
    const char* const tokens[] = {
        "0.1",        "+2.5",   "-0",   "0x1p3", "1e40", "1e-50",     "3.4028235e38", "1.17549435e-38", "16777217",
        "0.30000001", "1.5abc", ".5",   "5.",    "inf",  "-nan",      "2147483648",   "-2147483649",    "007",
        "+12",        "12abc",  "0x1F", "-",     "e5",   "999999999", "9999999999",   "0000000007",     "12 "};
    for (const char* token : tokens) {
        CTextLoadStream asFloat(token, std::strlen(token));
        const float expected = std::strtof(token, nullptr);
        const float value = asFloat.ReadFloat();
        // Comparing bytes tells -0 from 0, which == would not. NaN is unequal to itself, so two
        // NaNs pass whatever their bits.
        EXPECT_TRUE(std::memcmp(&value, &expected, sizeof value) == 0 || (value != value && expected != expected))
            << token;
        // ReadFloat has consumed the token, so the integer check needs a stream of its own.
        CTextLoadStream asInt(token, std::strlen(token));
        const long long wide = std::strtoll(token, nullptr, 10);
        // strtoll reads base 10, so 0x1F gives 0 and 12abc gives 12. Its wider result is clamped
        // before the cast, which would otherwise lose the high bits.
        EXPECT_EQ(asInt.ReadInt(), static_cast<int>(std::clamp<long long>(wide, INT_MIN, INT_MAX))) << token;
    }
}

TEST(TextLoadStream, KeywordsCountUsesAndPushBack)
{
    const char* names[] = {"MODEL", "MESH", "END_OF_MODEL"};
    const int ids[] = {10, 20, 30};
    int counters[] = {0, 0, 0};
    const char* text = "MESH MODEL model \"\" MESH";
    CTextLoadStream s(text, std::strlen(text));
    s.SetKeywords(names, ids, nullptr, counters, 3);
    EXPECT_EQ(s.ReadKeyword(), 20);
    EXPECT_EQ(s.ReadKeyword(), 10);
    s.UnreadToken();
    s.UnreadToken();  // one level only
    EXPECT_EQ(s.ReadKeyword(), 10);
    EXPECT_EQ(s.ReadKeyword(), -1);  // names compare byte-exactly
    EXPECT_STREQ(s.GetToken(), "model");
    EXPECT_EQ(s.ReadKeyword(), -1);  // empty token
    char buffer[3];
    // The buffer has room for two letters and the terminator. The id is still that of MESH, since
    // the lookup uses the whole token and not the cut copy.
    EXPECT_EQ(s.ReadKeyword(buffer, sizeof buffer), 20);
    EXPECT_STREQ(buffer, "ME");  // cut to the caller's capacity
    EXPECT_EQ(s.ReadKeyword(), -1);
    // MODEL stands once in the text but counts 2, because the pushed-back token is looked up again
    // and that lookup counts like any other.
    EXPECT_EQ(counters[0], 2);
    EXPECT_EQ(counters[1], 2);
    EXPECT_EQ(counters[2], 0);
}

// A token read again after UnreadToken is looked up in the table installed
// now, as the token it is now (a wide read replaces the 8-bit token).
TEST(TextLoadStream, PushedBackKeywordFollowsTheTableAndTheToken)
{
    const char* names[] = {"M", "ESH", "MESH"};
    const int ids[] = {1, 2, 3};
    int counters[] = {0, 0, 0};
    const char* other[] = {"MESH"};
    const int otherIds[] = {7};

    const char* text = "MESH";
    CTextLoadStream narrow(text, std::strlen(text));
    narrow.SetKeywords(names, ids, nullptr, counters, 3);
    EXPECT_EQ(narrow.ReadKeyword(), 3);
    narrow.UnreadToken();
    // The counters may be null, in which case the lookup works without counting.
    narrow.SetKeywords(other, otherIds, nullptr, nullptr, 1);
    EXPECT_EQ(narrow.ReadKeyword(), 7);

    // Read as 8-bit text, the UTF-16 "MESH" gives "M" (its zero byte ends
    // the token); the wide read then takes the rest.
    const std::u16string wideText = u"MESH";
    const std::string bytes(reinterpret_cast<const char*>(wideText.data()), wideText.size() * 2);
    CTextLoadStream wide(bytes.data(), bytes.size());
    wide.SetKeywords(names, ids, nullptr, counters, 3);
    EXPECT_EQ(wide.ReadKeyword(), 1);
    // The 8-bit read has consumed M together with its zero byte, so the wide read starts on a
    // whole unit, at E.
    EXPECT_STREQ(wide.ReadStringW(), "ESH");
    wide.UnreadToken();
    // The token pushed back is now ESH, so a lookup that still remembered the earlier M would give
    // 1.
    EXPECT_EQ(wide.ReadKeyword(), 2);
    EXPECT_EQ(counters[0], 1);
    EXPECT_EQ(counters[1], 1);
    EXPECT_EQ(counters[2], 1);
}

TEST(TextLoadStream, KeywordLookupOverALargeTableAndAReinstalledOne)
{
    // Enough names that many share a hash slot; "K5" twice, the first wins.
    std::vector<std::string> storage;
    for (int i = 0; i < 300; ++i) storage.push_back("K" + std::to_string(i));
    storage.push_back("K5");
    std::vector<const char*> names;
    std::vector<int> ids;
    // Pointers are taken after storage has its final size; taken earlier, they would dangle when
    // the vector grew and moved its strings.
    for (size_t i = 0; i < storage.size(); ++i) {
        names.push_back(storage[i].c_str());
        ids.push_back(1000 + int(i));
    }
    std::vector<int> counters(names.size(), 0);
    const char* text = "K0 K299 K5 K57 K300 k1 K K0";
    CTextLoadStream s(text, std::strlen(text));
    s.SetKeywords(names.data(), ids.data(), nullptr, counters.data(), int(names.size()));
    // Seven of the eight tokens are read here. The last K0 is left for the check after the table
    // changes, where its former id would be 1000.
    for (const int expected : {1000, 1299, 1005, 1057, -1, -1, -1})
        EXPECT_EQ(s.ReadKeyword(), expected) << s.GetToken();
    EXPECT_EQ(counters[5], 1);
    // Entry 300 is the second K5. It stays at 0 because the use was counted at entry 5.
    EXPECT_EQ(counters[300], 0);

    const char* other[] = {"K299"};
    const int otherIds[] = {1};
    s.SetKeywords(other, otherIds, nullptr, nullptr, 1);
    EXPECT_EQ(s.ReadKeyword(), -1) << "the former table is gone";
    CTextLoadStream again("K299 K0", 7);
    again.SetKeywords(other, otherIds, nullptr, nullptr, 1);
    EXPECT_EQ(again.ReadKeyword(), 1);
    EXPECT_EQ(again.ReadKeyword(), -1);
}

TEST(TextLoadStream, KeywordsDifferingOnlyInTheMiddleStayApart)
{
    // Same length, same first, second, middle and last bytes.
    const char* names[] = {"COLOR_A_END", "COLOR_B_END"};
    const int ids[] = {1, 2};
    // The third token matches the names in length and at both ends, so a lookup that skipped the
    // differing byte would wrongly find one of them.
    const char* text = "COLOR_B_END COLOR_A_END COLOR_C_END";
    CTextLoadStream s(text, std::strlen(text));
    s.SetKeywords(names, ids, nullptr, nullptr, 2);
    for (const int expected : {2, 1, -1}) EXPECT_EQ(s.ReadKeyword(), expected) << s.GetToken();
}

// Names of every length up to well past what the index holds in place, each
// a prefix of the next, and tokens differing from one of them in one byte,
// wherever that byte is.
TEST(KeywordTable, EveryByteOfEveryLengthCounts)
{
    std::vector<std::string> storage;
    // The name of length n is entry n - 1 with id n + 99. Letters repeat after Z, so lengths above
    // 26 hold the same letters twice.
    for (size_t length = 1; length <= 40; ++length) {
        std::string name;
        for (size_t i = 0; i < length; ++i) name += char('A' + i % 26);
        storage.push_back(name);
    }
    std::vector<const char*> names;
    std::vector<int> ids;
    for (const std::string& name : storage) {
        names.push_back(name.c_str());
        ids.push_back(int(ids.size()) + 100);
    }
    jrx::CKeywordTable table;
    table.Set(names.data(), ids.data(), nullptr, nullptr, int(names.size()), 0, false);
    for (size_t entry = 0; entry < storage.size(); ++entry) {
        const std::string& name = storage[entry];
        EXPECT_EQ(table.EntryOf(name.data(), name.size()), int(entry));
        for (size_t i = 0; i < name.size(); ++i) {
            std::string changed = name;
            // The names hold capitals only, so a small a differs from whatever letter it replaces,
            // and no changed name can equal another entry.
            changed[i] = 'a';
            EXPECT_EQ(table.EntryOf(changed.data(), changed.size()), -1) << changed;
        }
    }
    // This name has 29 letters, so it is entry 28 and its id is 128.
    EXPECT_EQ(table.IdOf("ABCDEFGHIJKLMNOPQRSTUVWXYZABC"), 128);
    EXPECT_EQ(table.EntryOf("", 0), -1);
}

// A format's table builds its index when the compiler makes the table; its
// lookups agree with the index a table set at run time builds for the same
// names: short, long, sharing prefixes and suffixes, and named twice (the
// first is found).
TEST(KeywordTable, AFormatsPrebuiltIndexFindsWhatARunTimeOneFinds)
{
    // constexpr makes the compiler build the table. The ids count up from 10 in the order of the
    // names, so the first NAME, at index 2, has id 12.
    static constexpr jrx::SKeywordTable<8> kFormat(
        {"A", "END", "NAME", "END_OF_MATERIAL", "END_OF_MATERIALS", "TEXTURE_COORDINATE_SET_AND_PRESSED",
         "TEXTURE_COORDINATE_SET_AND_FOCUSED", "NAME"},
        10);
    jrx::CKeywordTable prebuilt;
    prebuilt.Set(kFormat.names, kFormat.ids, nullptr, nullptr, 8, 0, false);
    // An index leads to positions in the name array, so it has to come from the same names in the
    // same order as those given to Set.
    prebuilt.UseIndex(kFormat.Index());
    jrx::CKeywordTable runTime;
    runTime.Set(kFormat.names, kFormat.ids, nullptr, nullptr, 8, 0, false);
    for (const char* name : kFormat.names) {
        std::string token = name;
        EXPECT_EQ(prebuilt.EntryOf(token.data(), token.size()), runTime.EntryOf(token.data(), token.size())) << name;
        // Needed besides the equality above, which two lookups that both failed with -1 would also
        // satisfy.
        EXPECT_GE(prebuilt.EntryOf(token.data(), token.size()), 0) << name;
        token.back() = 'x';
        EXPECT_EQ(prebuilt.EntryOf(token.data(), token.size()), -1) << token;
    }
    EXPECT_EQ(prebuilt.IdOf("NAME"), 12) << "the first of equal names";
    EXPECT_EQ(prebuilt.IdOf("NAM"), -1);
}

TEST(TextLoadStream, LatitudeLongitudeMatrixAndBytes)
{
    const char* text = "12.5 s 12.5 S 3 n 4 w 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 \n 0aff10 7";
    CTextLoadStream s(text, std::strlen(text));
    // Each read takes two tokens, the number and its letter, so the next starts at the right place
    // even after a result of 0. The small s and w negate the value, while n keeps it.
    EXPECT_FLOAT_EQ(s.ReadLatitude(), -12.5f);
    EXPECT_FLOAT_EQ(s.ReadLatitude(), 0.0f);
    EXPECT_FLOAT_EQ(s.ReadLatitude(), 3.0f);
    EXPECT_FLOAT_EQ(s.ReadLongitude(), -4.0f);
    float m[16];
    ASSERT_TRUE(s.ReadMatrix(m));
    EXPECT_FLOAT_EQ(m[0], 1.0f);
    // The second number read lands in m[4] and the fifth in m[1].
    EXPECT_FLOAT_EQ(m[4], 2.0f);  // the text lists the matrix transposed
    EXPECT_FLOAT_EQ(m[1], 5.0f);
    EXPECT_FLOAT_EQ(m[15], 16.0f);
    unsigned char bytes[3];
    // Two hex digits make a byte, so 0aff10 fills all three and the following ReadInt starts
    // cleanly at 7.
    EXPECT_EQ(s.ReadBytes(bytes, 3), 3);
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0x10);
    EXPECT_EQ(s.ReadInt(), 7);
    EXPECT_EQ(s.ReadBytes(bytes, 3), 0);  // stops at the end of input
    // Returns how many were skipped, so a huge count ends at once when the input is used up.
    EXPECT_EQ(s.SkipInts(1000000), 0);
}

TEST(TextLoadStream, WideTokens)
{
    // There is no byte order mark here; the calls ending in W or named for wide strings are what
    // make the stream read two bytes at a time. Quotes, comments and escapes follow the 8-bit
    // rules.
    const std::u16string wideText = u"\"a b\" ;c\r\nx\\\\y K";
    const std::string bytes(reinterpret_cast<const char*>(wideText.data()), wideText.size() * 2);
    const char* names[] = {"K"};
    const int ids[] = {5};
    int counters[] = {0};
    CTextLoadStream s(bytes.data(), bytes.size());
    s.SetKeywords(names, ids, nullptr, counters, 1);
    EXPECT_EQ(std::u16string(s.ReadWString()), u"a b");
    EXPECT_STREQ(s.ReadStringW(), "x\\y");
    EXPECT_EQ(s.ReadKeywordW(), 5);
    EXPECT_EQ(s.ReadWString(), nullptr);
}

using tvk::test::PrintReport;

TEST(TextLoadStreamDeathTest, StreamOverAHandleNotOpenIsFatal)
{
    tvk::CVirtualFileSystem fileSystem;
    {
        CTextLoadStream stream(&fileSystem, 5, "never.txt");  // no facility: an empty stream
        EXPECT_EQ(stream.ReadString(), nullptr);
    }
    // The statement runs in a child process, since the report ends it with code 66. With the
    // facility in place, the same kind of handle that gave an empty stream above is fatal, and the
    // message has to appear on the error output.
    EXPECT_EXIT(
        {
            tvk::LogFacility facility(nullptr, PrintReport, "v", nullptr);
            CTextLoadStream stream(&fileSystem, 7, "never.txt");
        },
        ::testing::ExitedWithCode(66), "invalid file handle");
}

}  // namespace
