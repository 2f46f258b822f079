/*
 * Exercises the binary, text and memory output streams and the string and file input streams
 * against exact expected bytes. File output is read back through the same file system after the
 * stream's scope has ended. The last test covers files that cannot be opened, with and without a
 * log facility.
 */
#include <cstring>

#include "tvk/streams/InStream.h"
#include "tvk/streams/OutStream.h"
#include "tvk/tests/vfs/VfsTestSupport.h"

using namespace tvk;
using vfstest::ReadAll;

class StreamTest : public vfstest::TempDirTest {
protected:
    CVirtualFileSystem fs;
};

TEST_F(StreamTest, BinaryAndTextForms)
{
    {
        CBinOutStream out(&fs, "bin.dat", false);
        out.WriteInt(-2).WriteShort(258).WriteText("ab");
        out.WriteChar(0);
        EXPECT_STREQ(out.GetClassName(), "CBinOutStream");
        EXPECT_STREQ(out.GetClassRecord()->parent->name, "CFileOutStream");
    }
    // -2 is stored low byte first as FE FF FF FF and 258 (0x0102) as 02 01. The explicit length 10
    // keeps the zero bytes in the comparison.
    EXPECT_EQ(ReadAll(fs, "bin.dat"), std::string("\xFE\xFF\xFF\xFF\x02\x01"
                                                  "ab\0\0",
                                                  10));
    {
        CStrOutStream out(&fs, "text.txt", false);
        out.WriteByte(200).WriteShort(-3).WriteFloat(0.1f).WriteChar(0).WriteInt(-2147483647 - 1).WriteUInt(7);
        const uint8_t bytes[] = {0x00, 0xAB};
        out.WriteBytes(bytes, 2);
    }
    // The pieces are 200, -3, 0.1, -2147483648 and 7 with no separators; the zero character adds
    // nothing.
    EXPECT_EQ(ReadAll(fs, "text.txt"), "200-30.1-21474836487\n0x00 0xAB");
    {
        CStrOutStream out(&fs, "text.txt", true);  // appends
        out.WriteText("!");
        out.WriteWideText(u"A");
    }
    // 30 earlier characters, "!" and the two bytes of the wide "A" make 33.
    EXPECT_EQ(ReadAll(fs, "text.txt"), std::string("200-30.1-21474836487\n0x00 0xAB!A\0", 33));
}

TEST_F(StreamTest, MemoryStreamGrowsByWholeSteps)
{
    CMemStrOutStream out(false);
    EXPECT_EQ(out.GetCapacity(), 65536);
    const std::string piece(35000, 'x');
    out.WriteText(piece.c_str());
    EXPECT_EQ(out.GetCapacity(), 65536);
    out.WriteText(piece.c_str());
    // 70000 characters exceed one step of 65536, so the buffer takes two.
    EXPECT_EQ(out.GetCapacity(), 131072);
    EXPECT_EQ(out.GetLength(), 70000);
    EXPECT_EQ(out.GetBuffer()[70000], 0);
    const std::string huge(200000, 'y');
    out.WriteText(huge.c_str());  // grows until it fits
    EXPECT_EQ(out.GetLength(), 270000);
    EXPECT_GE(out.GetCapacity(), 270000);
    EXPECT_STREQ(out.GetClassName(), "CStrOutStream");
    out.WriteInt(5);
    // New text begins where the terminator stood.
    EXPECT_EQ(out.GetBuffer()[270000], '5');
}

TEST_F(StreamTest, InStreams)
{
    CStringInStream text("abc");
    char buffer[8] = {};
    EXPECT_EQ(text.Read(buffer, 5), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(text.Read(buffer, 5), 0);
    EXPECT_TRUE(text.AtEnd());

    vfstest::WritePlain("in.txt", "hello world");
    CFileInStream file(&fs, "in.txt", 4096);
    EXPECT_EQ(file.Read(buffer, 5), 5);
    file.Skip(1);
    EXPECT_EQ(file.Remaining(), 5);
    EXPECT_EQ(file.Read(buffer, 8), 5);
    // The read leaves no terminator, so the length is given.
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_TRUE(file.AtEnd());
}

TEST_F(StreamTest, FailuresNameTheFile)
{
    EXPECT_REPORT(CBinOutStream out(&fs, "missing/dir/x.bin", false), "ErrorOpenFile: missing/dir/x.bin");
    EXPECT_REPORT(CFileInStream in(&fs, "missing.txt", 16), "Error");
    // Without a log facility the stream goes on as if nothing happened.
    CBinOutStream out(&fs, "missing/dir/x.bin", false);
    // Passes as long as the write returns.
    out.WriteInt(1);
}
