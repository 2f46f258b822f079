/*
 * Checks the MD5 digest and the base64 codec against known results. The MD5 helpers run Reset,
 * Update in pieces and Final in that order and turn the digest into hex for comparison. The base64
 * tests look at the returned counts as much as at the data, since padding and capacity both change
 * them.
 */
#include "tvk/codec/Base64.h"
#include "tvk/codec/Md5Sum.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Two lowercase digits for each byte; the third char of the pair buffer holds the terminator.
std::string Hex(const uint8_t* digest)
{
    std::string text;
    char pair[3];
    for (int i = 0; i < tvk::Cmd5sum::kDigestSize; ++i) {
        std::snprintf(pair, sizeof(pair), "%02x", digest[i]);
        text += pair;
    }
    return text;
}

// Feeds the input in steps of `piece`, which must not be 0 or the loop would never advance. Empty
// input makes no Update call, so Final then digests nothing at all.
std::string Digest(tvk::Cmd5sum& md5, const std::string& input, size_t piece)
{
    md5.Reset();
    for (size_t i = 0; i < input.size(); i += piece) md5.Update(input.data() + i, std::min(piece, input.size() - i));
    uint8_t digest[16];
    md5.Final(digest);
    return Hex(digest);
}

TEST(Md5, Rfc1321Vectors)
{
    const struct {
        const char* input;
        const char* digest;
    } vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // One object serves each vector and piece size, so state left over from an earlier run would
    // show as a wrong digest.
    tvk::Cmd5sum md5;
    for (const auto& vector : vectors) {
        // Whole, byte by byte and in odd pieces across block borders.
        for (size_t piece : {size_t(1000), size_t(1), size_t(7), size_t(63)})
            EXPECT_EQ(Digest(md5, vector.input, piece), vector.digest) << vector.input << " / " << piece;
    }
}

TEST(Md5, FinalNeedsReset)
{
    tvk::Cmd5sum md5;
    uint8_t digest[16];
    md5.Final(digest);
    EXPECT_EQ(Hex(digest), "d41d8cd98f00b204e9800998ecf8427e");
    md5.Final(digest);
    // Final changes the running state, so a second call without Reset no longer gives the digest
    // of empty input.
    EXPECT_NE(Hex(digest), "d41d8cd98f00b204e9800998ecf8427e");
    md5.Reset();
    md5.Final(digest);
    EXPECT_EQ(Hex(digest), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Base64, SizesAndCapacities)
{
    const tvk::CBase64& codec = tvk::GetBase64();
    char out[16];
    EXPECT_EQ(codec.Encode("M", 1, out, 16), 4);
    EXPECT_EQ(std::string(out, 4), "TQ==");
    // The capacity cuts inside the group of four, and the return value is the number of characters
    // written.
    EXPECT_EQ(codec.Encode("M", 1, out, 2), 2);
    EXPECT_EQ(std::string(out, 2), "TQ");
    EXPECT_EQ(codec.Encode("Ma", 2, out, 16), 4);
    EXPECT_EQ(std::string(out, 4), "TWE=");
    EXPECT_EQ(codec.Encode("Man", 3, out, 16), 4);
    EXPECT_EQ(std::string(out, 4), "TWFu");
    // Seven bytes fill three groups, the last one partly: 3 * 4 = 12.
    EXPECT_EQ(tvk::CBase64::EncodedLength(7), 12u);

    uint8_t bytes[8];
    std::memset(bytes, 0xAA, sizeof(bytes));
    // A capacity of -1 sets no limit. A padded group still counts as three bytes with zeros for
    // the missing ones, so the result is 3 and not 1.
    EXPECT_EQ(codec.Decode("TQ==", 4, bytes, -1), 3);
    EXPECT_EQ(bytes[0], 'M');
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0);
    std::memset(bytes, 0xAA, sizeof(bytes));
    EXPECT_EQ(codec.Decode("TQ==", 4, bytes, 1), 1);
    // The fill value survives, which shows that nothing is written past the capacity.
    EXPECT_EQ(bytes[1], 0xAA);
    EXPECT_EQ(codec.Decode("TWFuTQ", 6, bytes, -1), 6);  // a short last group counts as padded
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), "ManM");
}

TEST(Base64, RoundTripAndForeignCharacters)
{
    std::string data;
    for (int i = 0; i < 256; ++i) data.push_back(static_cast<char>(i));
    const tvk::CBase64& codec = tvk::GetBase64();
    std::string text(tvk::CBase64::EncodedLength(data.size()), '\0');
    ASSERT_EQ(codec.Encode(data.data(), data.size(), text.data(), static_cast<int>(text.size())),
              static_cast<int>(text.size()));
    // 256 bytes make 86 groups, or 344 characters, which would decode to 258 bytes; the capacity
    // of 256 stops the two padding zeros.
    std::string back(text.size(), '\0');
    ASSERT_EQ(codec.Decode(text.data(), text.size(), back.data(), static_cast<int>(data.size())), 256);
    EXPECT_EQ(back.substr(0, 256), data);

    // Line breaks, blanks, bytes above 127 and the URL variant's '-' and '_' each fail the whole
    // call.
    for (const char* bad : {"TQ=\n", "T Q=", "TQ\xff=", "-_=="})
        EXPECT_EQ(codec.Decode(bad, std::strlen(bad), back.data(), -1), -1) << bad;
}

}  // namespace
