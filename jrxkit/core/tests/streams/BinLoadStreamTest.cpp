/*
 * Feeds CBinLoadStream hand-built byte strings and checks each kind of read, including reads that
 * meet the end of the data. Values lie back to back without separators or type marks, so the reads
 * must follow the order in which the bytes were appended.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "jrxkit/core/streams/BinLoadStream.h"

namespace {

template <typename T>
void Put(std::string& bytes, T value)
{
    // Appends the value's bytes as they lie in memory, in the machine's own byte order.
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

TEST(BinLoadStream, ReadsValuesStringsAndIds)
{
    std::string bytes;
    // The explicit length keeps the terminating zero, which ends the string in the stream.
    bytes.append("name\0", 5);
    Put<int16_t>(bytes, 7);
    Put<int32_t>(bytes, -2);
    Put<float>(bytes, 0.1f);
    bytes.append("10", 2);  // bools
    bytes.append("\0", 1);  // empty string
    Put<char16_t>(bytes, u'h');
    Put<char16_t>(bytes, u'\x263A');
    Put<char16_t>(bytes, 0);
    Put<int16_t>(bytes, 3);  // keyword id
    Put<int16_t>(bytes, 9);  // id not in the table
    bytes.append("x", 1);    // one byte short of an int

    const char* names[] = {"A", "B"};
    const int ids[] = {3, 4};
    int counters[] = {0, 0};
    jrx::CBinLoadStream s(bytes.data(), bytes.size());
    EXPECT_STREQ(s.ReadString(), "name");
    EXPECT_EQ(s.ReadShort(), 7);
    EXPECT_EQ(s.ReadInt(), -2);
    EXPECT_EQ(s.ReadFloat(), 0.1f);
    EXPECT_TRUE(s.ReadBool());
    EXPECT_FALSE(s.ReadBool());
    EXPECT_EQ(s.ReadString(), nullptr);  // empty reads as null
    EXPECT_EQ(std::u16string(s.ReadWString()), u"h\x263A");
    s.SetKeywordsEx(names, ids, nullptr, counters, 2);
    EXPECT_EQ(s.ReadKeyword(), 3);
    // Steps back over the keyword, so the same id is read again and counted again; counters[0]
    // therefore ends at 2.
    s.UnreadToken();
    EXPECT_EQ(s.ReadKeyword(), 3);
    EXPECT_EQ(counters[0], 2);
    // The unknown id is still consumed, which leaves just the single byte for the next read.
    EXPECT_EQ(s.ReadKeyword(), -1);
    bool failed = false;
    // A short read gives 0, so only the flag tells it from a stored 0; afterwards the stream is at
    // its end.
    EXPECT_EQ(s.ReadInt(&failed), 0);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(s.ReadString(), nullptr);
}

TEST(BinLoadStream, ArraysAndSkipsStopAtTheEnd)
{
    std::string bytes;
    // Five ints and two bytes make 22 bytes: 12 are read, 4 skipped, and 6 remain.
    for (int i = 0; i < 5; ++i) Put<int32_t>(bytes, i);
    bytes.append("ab", 2);
    jrx::CBinLoadStream s(bytes.data(), bytes.size());
    int values[3];
    EXPECT_EQ(s.ReadInts(values, 3), 3);
    EXPECT_EQ(values[2], 2);
    EXPECT_EQ(s.SkipInts(1), 1);
    EXPECT_EQ(s.BytesLeft(), 6);
    EXPECT_EQ(s.ReadInts(values, 3), 1);  // 4 whole bytes, then 2 left over
    // Skips larger than the rest count 0. Two billion ints would be 8e9 bytes, beyond the range of
    // a 32-bit int.
    EXPECT_EQ(s.SkipBytes(1000000000), 0);
    EXPECT_EQ(s.SkipInts(2000000000), 0);
    // A matrix needs 16 floats, 64 bytes.
    float m[16];
    EXPECT_FALSE(s.ReadMatrix(m));
}

}  // namespace
