#include "jrxkit/core/video/YuvConversion.h"

#include <gtest/gtest.h>

#include <vector>

using jrx::ConvertYuy2ToBgr;

TEST(YuvConversion, StudioRangeExtremesAndPrimaries)
{
    struct Case {
        uint8_t y, u, v;
        int flags;
        uint8_t b, g, r;
    };
    const Case cases[] = {
        {16, 128, 128, 0, 0, 0, 0},        {235, 128, 128, 0, 255, 255, 255}, {16, 128, 128, 1, 0, 0, 0},
        {235, 128, 128, 1, 255, 255, 255}, {81, 90, 240, 0, 0, 0, 255},  // BT.601 red
        {63, 102, 240, 1, 0, 0, 255},                                    // BT.709 red
        {0, 0, 0, 0, 0, 135, 0},            // below the range: clamped, green takes the chroma
        {128, 128, 128, 0, 130, 130, 130},  // grey: 1.164 x 112 = 130.4
    };
    for (const Case& c : cases) {
        const uint8_t row[4] = {c.y, c.u, c.y, c.v};
        uint8_t out[6] = {};
        ASSERT_EQ(ConvertYuy2ToBgr(row, out, row + 4, 4, 4, c.flags, sizeof(out)), 0);
        for (int p = 0; p < 2; ++p) {
            EXPECT_NEAR(out[p * 3], c.b, 1) << int(c.y) << "/" << int(c.u) << "/" << int(c.v) << " set " << c.flags;
            EXPECT_NEAR(out[p * 3 + 1], c.g, 1) << int(c.y) << "/" << int(c.u) << "/" << int(c.v);
            EXPECT_NEAR(out[p * 3 + 2], c.r, 1) << int(c.y) << "/" << int(c.u) << "/" << int(c.v);
        }
    }
}

TEST(YuvConversion, RowsComeOutBottomUpWithAveragedChroma)
{
    // Two rows of two pairs; the second pixel of the first pair averages
    // its chroma with the next pair's.
    const std::vector<uint8_t> source = {
        100, 128, 100, 128, 100, 228, 100, 28,   // row 0
        16,  128, 235, 128, 16,  128, 235, 128,  // row 1
    };
    std::vector<uint8_t> out(12 + 12, 0xEE);
    ASSERT_EQ(ConvertYuy2ToBgr(source.data(), out.data(), source.data() + 16, 8, 8, 0, out.size()), 0);
    EXPECT_EQ(out[0], 0) << "row 1 first";
    EXPECT_EQ(out[3], 255);
    const uint8_t* row0 = out.data() + 12;
    EXPECT_EQ(row0[0], row0[2]) << "neutral chroma gives grey";
    EXPECT_NE(row0[3], row0[5]) << "the averaged chroma of the second pixel is not neutral";
}

TEST(YuvConversion, RowSizesAndRefusals)
{
    std::vector<uint8_t> source(1000 * 3, 128);
    std::vector<uint8_t> out(1500 * 3 + 1, 0xEE);
    ASSERT_EQ(ConvertYuy2ToBgr(source.data(), out.data(), source.data() + 3000, 1000, 1000, 0, 1500 * 3), 0);
    EXPECT_EQ(out[1500 * 3], 0xEE) << "three 1,000-byte rows give exactly 4,500 bytes";

    std::vector<uint8_t> untouched(out.size(), 0xEE);
    EXPECT_EQ(ConvertYuy2ToBgr(source.data(), untouched.data(), source.data() + 3000, 1000, 1000, 0, 1500 * 3 - 1), -1)
        << "a picture larger than its texture is refused";
    EXPECT_EQ(ConvertYuy2ToBgr(source.data(), untouched.data(), source.data() + 3000, 1000, 998, 1, 4500), -1)
        << "row bytes must hold whole pairs";
    EXPECT_EQ(ConvertYuy2ToBgr(source.data(), untouched.data(), source.data() + 3000, 500, 1000, 0, 4500), -1)
        << "stride shorter than the row";
    for (uint8_t b : untouched) ASSERT_EQ(b, 0xEE);
}

TEST(YuvConversion, FastPathGivesThePortableBytes)
{
    // Rows of 256 pairs: in the first half every row has one chroma, so all
    // 2^24 luma and chroma triples appear in both pixels of a pair; in the
    // second half chroma changes from pair to pair, so the averaging with
    // the neighbour and the row ends are compared too. Row widths that are
    // not whole blocks leave tails of every length to the portable code.
    constexpr int kRowBytes = 1024;
    constexpr size_t kRows = 65536 + 4096;
    std::vector<uint8_t> source(size_t(kRowBytes) * kRows);
    uint32_t noise = 1;
    for (size_t row = 0; row < kRows; ++row) {
        uint8_t* p = source.data() + row * kRowBytes;
        for (int pair = 0; pair < 256; ++pair, p += 4) {
            noise = noise * 1664525u + 1013904223u;
            const bool varied = row >= 65536;
            p[0] = uint8_t(pair);
            p[1] = varied ? uint8_t(noise >> 24) : uint8_t(row >> 8);
            p[2] = uint8_t(255 - pair);
            p[3] = varied ? uint8_t(noise >> 16) : uint8_t(row);
        }
    }
    EXPECT_TRUE(jrx::HasSse2YuvConversion() || !__builtin_cpu_supports("sse2"));
    for (const int rowBytes : {kRowBytes, 36, 40, 68, 100, 4, 8, 32}) {
        // The narrow rows take 1,024 of the varied rows.
        const ptrdiff_t stride = kRowBytes;
        const uint8_t* start = source.data() + (rowBytes == kRowBytes ? 0 : 65536 * stride);
        const uint8_t* end = rowBytes == kRowBytes ? source.data() + source.size() : start + 1024 * stride;
        const size_t outBytes = size_t(end - start) / kRowBytes * size_t(rowBytes) / 2 * 3;
        for (const int flags : {0, 1}) {
            std::vector<uint8_t> fast(outBytes), portable(outBytes);
            ASSERT_EQ(ConvertYuy2ToBgr(start, fast.data(), end, stride, rowBytes, flags, outBytes), 0);
            ASSERT_EQ(jrx::ConvertYuy2ToBgrPortable(start, portable.data(), end, stride, rowBytes, flags, outBytes), 0);
            ASSERT_TRUE(fast == portable) << "row bytes " << rowBytes << " set " << flags;
        }
    }
}
