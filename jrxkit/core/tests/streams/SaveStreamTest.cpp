/*
 * Checks the save streams by the exact output they produce. The first tests write into a memory
 * stream and compare its whole buffer, or feed that buffer to a text load stream. The fixture
 * tests write a file through the virtual file system, destroy the writer, then check the raw
 * bytes, read the file back with a load stream, or both. Binary reads repeat the writes call for
 * call, so a step added on one side needs its partner at the same place on the other.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "jrxkit/core/streams/BinSaveStream.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/tests/streams/StreamTestSupport.h"
#include "tvk/strings/String.h"

namespace {

using jrx::CMemSaveStream;

// Copies by the stream's own size instead of looking for a terminator, so the comparison covers
// exactly what was written.
std::string TextSaveStream(const CMemSaveStream& stream)
{
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

TEST(TextSaveStream, IndentationAndSeparators)
{
    CMemSaveStream s(false);
    // One step in is two columns. The prefix comes with the first word of a line, and later words
    // get a single space, so A and B share one prefix.
    s.IndentIn();
    s.WriteWord("A");
    s.WriteWord("B");
    s.EndLine();
    s.WriteWord("C");
    s.EndLine();
    const struct {
        int columns;
        const char* prefix;
    } widths[] = {{8, "        "}, {9, "\t "}, {10, "\t  "}, {16, "\t        "}, {17, "\t\t "}};
    for (const auto& w : widths) {
        // Indent takes a change, not a target, so the present indent is subtracted: the first pass
        // starts at 2 and adds 6 to reach 8.
        s.Indent(w.columns - s.GetIndent());
        s.WriteInt(w.columns);
        s.EndLine();
    }
    // A group of eight columns becomes a tab once at least one more column follows, so the prefix
    // has (columns - 1) / 8 tabs and the rest in spaces: 16 gives one tab and eight spaces, 17
    // gives two tabs and one space.
    EXPECT_EQ(TextSaveStream(s), "  A B\r\n  C\r\n        8\r\n\t 9\r\n\t  10\r\n\t        16\r\n\t\t 17\r\n");
}

TEST(TextSaveStream, WordsQuotesAndValues)
{
    CMemSaveStream s(false);
    s.WriteWord("abc");
    // A space, a leading semicolon or a backslash forces quotes, because bare text would be split,
    // taken for a comment or read as an escape.
    s.WriteWord("a b");
    s.WriteWord(";x");
    s.WriteWord("a\\b");
    s.WriteWord("");  // nothing at all
    s.WriteWord(nullptr);
    // A quoted text escapes both its quotes and its backslashes, so three characters grow to seven
    // with the enclosing pair.
    s.WriteQuoted("q\"\\");
    s.EndLine();
    s.WriteFloat(0.1f);
    s.WriteFloat(1234567.0f);
    s.WriteFloat(12345678.0f);
    s.WriteBool(true);
    s.WriteBool(false);
    // WriteChar prints the value as an unsigned byte, so -1 becomes 255, while WriteShort and
    // WriteInt keep their sign.
    s.WriteChar(-1);
    s.WriteShort(-3);
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    s.WriteInt(-2147483647 - 1);
    // An empty string object still writes a pair of quotes, unlike the empty word above, and the
    // hex digits that follow are joined to it without a space.
    s.WriteString(tvk::CString());
    s.WriteBytes(reinterpret_cast<const unsigned char*>("\x0a\xff"), 2);
    s.EndLine();
    s.WriteComment("note");
    EXPECT_EQ(TextSaveStream(s),
              "abc \"a b\" \";x\" \"a\\\\b\" \"q\\\"\\\\\"\r\n"
              "0.1 1234567 12345678 TRUE FALSE 255 -3 -2147483648 \"\"0aff\r\n"
              ";note\r\n");
}

TEST(TextSaveStream, HeaderOnceAndKeywords)
{
    const char* names[] = {"MODEL", "MESH"};
    const int ids[] = {1, 2};
    int counters[] = {0, 0};
    CMemSaveStream s(false);
    // The arrays run in parallel: id 2 is found at index 1, which selects the name MESH and raises
    // counters[1]. The unknown id 99 raises no counter.
    s.SetKeywords(names, ids, nullptr, counters, 2);
    s.WriteHeader("MODEL_FILE");
    s.WriteHeader("AGAIN");
    s.WriteKeywordIntLine(2, 5);
    s.WriteKeyword(99);  // not in the table: nothing but the prefix
    s.WriteKeywordFloat3Line(1, 1.0f, 2.5f, -3.0f);
    EXPECT_EQ(TextSaveStream(s), "#!TXT#MODEL_FILE#\r\nMESH 5\r\nMODEL 1 2.5 -3\r\n");
    EXPECT_EQ(counters[0], 1);
    EXPECT_EQ(counters[1], 1);
}

TEST(TextSaveStream, WrittenTokensReadBackUnchanged)
{
    const char* texts[] = {"plain", "two words", "q\"uote",   "back\\slash", "C:\\data\\x",
                           "",      ";semi",     "tab\there", "\\\"\\"};
    CMemSaveStream s(false);
    for (const char* text : texts) {
        s.WriteWord(text);
        s.WriteQuoted(text);
        s.EndLine();
    }
    const std::string written = TextSaveStream(s);
    jrx::CTextLoadStream load(written.data(), written.size());
    for (const char* text : texts) {
        // An empty word leaves nothing in the output, so for "" there is just the quoted form to
        // read. Asking for two tokens here would shift every later comparison by one.
        if (*text) {
            EXPECT_STREQ(load.ReadString(), text) << "word";
        }
        EXPECT_STREQ(load.ReadString(), text) << "quoted";
    }
    EXPECT_EQ(load.ReadString(), nullptr);
}

TEST(TextSaveStream, DateTimeIsTheLocalTimeQuotedWithoutLeadingZeros)
{
    // The stream's time lies between the two readings around the write.
    auto fields = [](std::time_t t) {
        std::tm local{};
        // localtime_r fills the caller's own struct. Months count from 0 and years from 1900,
        // hence the additions below.
        localtime_r(&t, &local);
        char text[64];
        std::snprintf(text, sizeof text, "\"%d-%d-%d %d:%d:%d\"", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                      local.tm_hour, local.tm_min, local.tm_sec);
        return std::string(text);
    };
    const std::time_t before = std::time(nullptr);
    CMemSaveStream s(false);
    s.WriteDateTime();
    const std::time_t after = std::time(nullptr);
    const std::string written = TextSaveStream(s);
    bool matched = false;
    // The clock may tick between the readings, so each second from before to after is tried, and
    // one match is enough.
    for (std::time_t t = before; t <= after; ++t) matched = matched || written == fields(t);
    EXPECT_TRUE(matched) << written;
    // Finds a padded month such as 5-03; padding in the other fields already fails the comparison
    // above.
    EXPECT_EQ(written.find("-0"), std::string::npos) << "no leading zeros: " << written;
}

TEST(TextSaveStream, QuotedTextsFarLongerThan64KRoundTrip)
{
    std::string script;
    // Each round adds quotes, a backslash and a real line break, so characters that need escaping
    // are spread over the whole 300000 and fall at many offsets within any internal buffer.
    for (int i = 0; script.size() < 300000; ++i) script += "x = \"v" + std::to_string(i) + "\\n\"\r\n";
    CMemSaveStream s(false);
    s.WriteQuoted(script.c_str());
    const std::string written = TextSaveStream(s);
    jrx::CTextLoadStream load(written.data(), written.size());
    EXPECT_EQ(std::string(load.ReadString()), script);
}

// Gives each test a file system and removes the files it named. TearDown also runs after a failed
// ASSERT, so an aborted test still cleans up.
class StreamFileTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (const std::string& name : names) fs.Remove(name.c_str());
    }
    // Records the name before the caller creates the file, so cleanup knows of it whatever happens
    // next. Within one test the same suffix gives the same name, and the list then holds it more
    // than once.
    std::string Name(const char* suffix)
    {
        names.push_back(streamtest::FixtureName(suffix));
        return names.back();
    }
    tvk::CVirtualFileSystem fs;
    std::vector<std::string> names;
};

TEST_F(StreamFileTest, BinaryRoundTripOfEveryValueType)
{
    const char* names[] = {"KW_A", "KW_B"};
    const int ids[] = {7, 8};
    int counters[] = {0, 0};
    const std::string file = Name(".bin");
    const float matrix[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16.5f};
    const float floats[3] = {0.25f, -1.0f, 3.0e-8f};
    const int ints[2] = {-5, 1 << 30};
    const short shorts[2] = {-2, 300};
    const unsigned char bytes[3] = {0, 0xAB, 0xFF};
    {
        // The third argument selects binary output. The braces destroy the writer before the load
        // stream opens the file; reading inside them could meet an unfinished file.
        std::unique_ptr<jrx::CSaveStream> out(jrx::CSaveStream::CreateSaveStream(&fs, file.c_str(), true, false));
        ASSERT_TRUE(out->IsBinary());
        out->WriteHeader("TYPE");
        out->SetKeywords(names, ids, nullptr, counters, 2);
        out->WriteKeyword(8);
        out->SetKeywordsEx(names, ids, nullptr, counters, 2);
        out->WriteKeyword(7);
        out->WriteChar(200);
        out->WriteShortLine(-300);
        out->WriteInt(-123456789);
        out->WriteFloat(0.1f);
        out->WriteBool(true);
        out->WriteBool(false);
        out->WriteString(tvk::CString("text"));
        out->WriteWord("word");
        out->WriteWString(u"wide \x263A");
        // Comments leave no trace in binary output: the reader goes straight from the wide string
        // to the matrix.
        out->WriteComment("ignored");
        out->WriteMatrix(matrix);
        out->WriteFloats(floats, 3);
        out->WriteInts(ints, 2);
        out->WriteShorts(shorts, 2);
        out->WriteBytes(bytes, 3);
        out->WriteQuoted("last");
    }
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(&fs, file.c_str()));
    ASSERT_NE(in, nullptr);
    EXPECT_STREQ(in->GetTypeName(), "#!BIN#TYPE#");
    in->SetKeywords(names, ids, nullptr, counters, 2);
    EXPECT_EQ(in->ReadKeyword(), 8);
    // The reader changes its kind of table at the same point as the writer did, so each keyword is
    // read under the setup it was written with.
    in->SetKeywordsEx(names, ids, nullptr, counters, 2);
    EXPECT_EQ(in->ReadKeyword(), 7);
    // Plain char may be signed, where 200 would come back as -56; the cast makes the comparison
    // independent of that.
    EXPECT_EQ(static_cast<unsigned char>(in->ReadChar()), 200);
    EXPECT_EQ(in->ReadShort(), -300);
    EXPECT_EQ(in->ReadInt(), -123456789);
    EXPECT_EQ(in->ReadFloat(), 0.1f);
    EXPECT_TRUE(in->ReadBool());
    EXPECT_FALSE(in->ReadBool());
    EXPECT_STREQ(in->ReadString(), "text");
    EXPECT_STREQ(in->ReadString(), "word");
    EXPECT_EQ(std::u16string(in->ReadWString()), u"wide \x263A");
    float m[16];
    ASSERT_TRUE(in->ReadMatrix(m));
    EXPECT_EQ(0, std::memcmp(m, matrix, sizeof m));
    float f[3];
    int i[2];
    short sh[2];
    unsigned char b[3];
    EXPECT_EQ(in->ReadFloats(f, 3), 3);
    EXPECT_EQ(in->ReadInts(i, 2), 2);
    EXPECT_EQ(in->ReadShorts(sh, 2), 2);
    EXPECT_EQ(in->ReadBytes(b, 3), 3);
    EXPECT_EQ(0, std::memcmp(f, floats, sizeof f));
    EXPECT_EQ(0, std::memcmp(i, ints, sizeof i));
    EXPECT_EQ(0, std::memcmp(sh, shorts, sizeof sh));
    EXPECT_EQ(0, std::memcmp(b, bytes, sizeof b));
    EXPECT_STREQ(in->ReadString(), "last");
    // Being at the end proves that the reads consumed everything the writes produced, with no
    // bytes left over.
    EXPECT_TRUE(in->AtEnd());
}

TEST_F(StreamFileTest, TextFileRoundTripThroughTheFileSystem)
{
    const std::string file = Name(".txt");
    {
        std::unique_ptr<jrx::CSaveStream> out(
            jrx::CSaveStream::CreateSaveStream(&fs, tvk::CString(file.c_str()), false, false));
        out->WriteHeader("CFG_FILE");
        out->WriteWord("size");
        out->WriteInt(3);
        out->EndLine();
        // The temporary array lives until the end of the full statement, so the pointer stays
        // valid during the call.
        out->WriteMatrixLine(std::array<float, 16>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}.data());
    }
    // The text lists the matrix transposed: elements 0, 4, 8 and 12 come first, giving 1 5 9 13.
    // ReadMatrix turns it back, so below m[k] is k + 1 again.
    EXPECT_EQ(streamtest::ReadBytes(fs, file),
              "#!TXT#CFG_FILE#\r\nsize 3\r\n1 5 9 13 2 6 10 14 3 7 11 15 4 8 12 16\r\n");
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(&fs, file.c_str()));
    ASSERT_NE(in, nullptr);
    EXPECT_STREQ(in->GetTypeName(), "#!TXT#CFG_FILE#");
    EXPECT_STREQ(in->GetFileName(), file.c_str());
    EXPECT_STREQ(in->ReadString(), "size");
    EXPECT_EQ(in->ReadInt(), 3);
    float m[16];
    ASSERT_TRUE(in->ReadMatrix(m));
    for (int k = 0; k < 16; ++k) EXPECT_EQ(m[k], static_cast<float>(k + 1));
}

TEST_F(StreamFileTest, WideOperationsWriteUtf16ThatReadsBack)
{
    const char* names[] = {"NAME", "END_OF_NAME"};
    const int ids[] = {7, 8};
    int counters[] = {0, 0};
    const std::string file = Name(".txt");
    {
        std::unique_ptr<jrx::CSaveStream> s(jrx::CSaveStream::CreateSaveStream(&fs, file.c_str(), false, false));
        ASSERT_NE(s, nullptr);
        s->SetKeywords(names, ids, nullptr, counters, 2);
        // Wide mode is set first so that the header also comes out as UTF-16, and the mark is
        // written before the header because it must be the first two bytes of the file.
        s->SetWide(true);
        s->WriteByteOrderMark();
        s->WriteHeader("NAMES");
        s->WriteKeywordW(7);
        s->WriteWString(u"Zo\u00eb \"quoted\" \\ \u4e2d");
        s->EndLineW();
        s->WriteKeywordW(8);
        s->EndLineW();
    }
    const std::string bytes = streamtest::ReadBytes(fs, file);
    const std::u16string expected = u"#!TXT#NAMES#\r\nNAME \"Zo\u00eb \\\"quoted\\\" \\\\ \u4e2d\"\r\nEND_OF_NAME\r\n";
    // Two bytes of mark plus two for each UTF-16 unit. A wrong size stops the test here, before
    // memcmp could run past the end of bytes.
    ASSERT_EQ(bytes.size(), 2 + expected.size() * 2);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(std::memcmp(bytes.data() + 2, expected.data(), expected.size() * 2), 0);
    // Checked before the load stream gets the same array, since reading keywords raises the
    // counters too.
    EXPECT_EQ(counters[0], 1);
    EXPECT_EQ(counters[1], 1);

    std::unique_ptr<jrx::CLoadStream> load(jrx::CLoadStream::CreateLoadStream(&fs, file.c_str()));
    ASSERT_NE(load, nullptr);
    load->SetKeywords(names, ids, nullptr, counters, 2);
    EXPECT_STREQ(load->GetTypeName(), "#!TXT#NAMES#");
    EXPECT_EQ(load->ReadKeywordW(), 7);
    EXPECT_EQ(std::u16string(load->ReadWString()), u"Zo\u00eb \"quoted\" \\ \u4e2d");
    EXPECT_EQ(load->ReadKeywordW(), 8);

    // The memory stream has no wide output.
    CMemSaveStream memory(false);
    memory.SetWide(true);
    memory.WriteWString(u"x");
    memory.EndLineW();
    EXPECT_EQ(memory.GetSize(), 0);
}

TEST_F(StreamFileTest, DetectsTextWideTextAndBinaryFiles)
{
    std::u16string wideHeader = u"#!TXT#MYTYPE#\r\nword";
    const std::string wideBytes =
        std::string("\xFF\xFE") + std::string(reinterpret_cast<const char*>(wideHeader.data()), wideHeader.size() * 2);
    // The binary case passes its length, 13, because a plain literal would end at its first zero.
    // "#!BIX" counts as a type name but still as a text file, while "#!B" gives no type name and
    // stays an ordinary token.
    const struct {
        std::string bytes;
        const char* typeName;  // null: none
        bool binary;
        const char* firstToken;
    } cases[] = {
        {wideBytes, "#!TXT#MYTYPE#", false, "word"},
        {"#!BIX rest", "#!BIX", false, "rest"},
        {std::string("#!BINX#\0tail\0", 13), "#!BINX#", true, "tail"},
        {"abc", nullptr, false, "abc"},
        {"#!B", nullptr, false, "#!B"},
        {"plain ;comment", nullptr, false, "plain"},
        {"", nullptr, false, nullptr},
    };
    for (const auto& c : cases) {
        const std::string file = Name(".dat");
        SCOPED_TRACE(c.bytes);
        streamtest::WriteBytes(fs, file, c.bytes);
        std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(&fs, file.c_str()));
        ASSERT_NE(in, nullptr) << c.bytes;
        if (c.typeName)
            EXPECT_STREQ(in->GetTypeName(), c.typeName);
        else
            EXPECT_EQ(in->GetTypeName(), nullptr);
        // The cast yields null for a stream that is not a text stream, so the comparison is true
        // exactly when another kind was created.
        EXPECT_EQ(dynamic_cast<jrx::CTextLoadStream*>(in.get()) == nullptr, c.binary) << c.bytes;
        // The wide flag only changes how the header is read: wide text is
        // read with the wide operations.
        const bool wide = c.bytes.size() > 1 && c.bytes[0] == '\xFF';
        const char* token = wide ? in->ReadStringW() : in->ReadString();
        if (c.firstToken)
            EXPECT_STREQ(token, c.firstToken);
        else
            EXPECT_EQ(token, nullptr);
        // One token is all that each case holds; in "plain ;comment" the rest is skipped as a
        // comment.
        EXPECT_EQ(wide ? in->ReadStringW() : in->ReadString(), nullptr);
    }
    // A missing file gives no stream at all, unlike the empty file above, which gives a stream
    // without tokens.
    EXPECT_EQ(jrx::CLoadStream::CreateLoadStream(&fs, "no_such_file.txt"), nullptr);
}

}  // namespace
