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
        {16, 128, 128, 0, 0, 0, 0},        {235, 128, 128, 0, 255, 255, 255},
        {16, 128, 128, 1, 0, 0, 0},        {235, 128, 128, 1, 255, 255, 255},
        {81, 90, 240, 0, 0, 0, 255},       // BT.601 red
        {63, 102, 240, 1, 0, 0, 255},      // BT.709 red
        {0, 0, 0, 0, 0, 135, 0},           // below the range: clamped, green takes the chroma
        {128, 128, 128, 0, 130, 130, 130}, // grey: 1.164 x 112 = 130.4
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
        100, 128, 100, 128, 100, 228, 100, 28,  // row 0
        16,  128, 235, 128, 16,  128, 235, 128, // row 1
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
    EXPECT_EQ(ConvertYuy2ToBgr(source.data(), untouched.data(), source.data() + 3000, 1000, 1000, 0, 1500 * 3 - 1),
              -1)
        << "a picture larger than its texture is refused";
    EXPECT_EQ(ConvertYuy2ToBgr(source.data(), untouched.data(), source.data() + 3000, 1000, 998, 1, 4500), -1)
        << "row bytes must hold whole pairs";
    EXPECT_EQ(ConvertYuy2ToBgr(source.data(), untouched.data(), source.data() + 3000, 500, 1000, 0, 4500), -1)
        << "stride shorter than the row";
    for (uint8_t b : untouched)
        ASSERT_EQ(b, 0xEE);
}
