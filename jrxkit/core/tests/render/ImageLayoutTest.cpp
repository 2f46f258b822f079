/*
 * Checks how RawImageBase lays out pixels in one buffer and how smaller levels are computed from
 * larger ones. Create turns size, pixel format and flags into pitches, level offsets and a filled
 * buffer; the accessors then find a level or slice through that table. BuildMipmaps and Downscale
 * work on an image that Create has laid out. AverageMipLevel is also called directly on small
 * arrays, where the rounding can be worked out by hand. Each test makes its own images.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/RawImageBase.h"

using jrx::RawImageBase;

// A row is the width times the bits per pixel, in bytes, and byte-sized or packed pixels are
// padded up to a multiple of 4.
TEST(ImageLayout, RowPitchRule)
{
    struct Case {
        int width, bitsPerPixel, components;
        bool packed;
        uint32_t pitch;
    } cases[] = {
        {3, 24, 3, false, 12},   // 9 bytes padded to 12
        {5, 8, 1, false, 8},     // 5 bytes padded to 8
        {3, 128, 4, false, 48},  // 4-byte float components: no padding
        {1, 16, 4, true, 4},     // one packed 16-bit pixel
        {4, 32, 4, false, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RawImageBase::RowPitch(c.width, c.bitsPerPixel, c.components, c.packed), c.pitch)
            << c.width << "x" << c.bitsPerPixel;
}

TEST(ImageLayout, MipmappedCreateLaysOutEveryLevel)
{
    RawImageBase img;
    // The 7 is the value that fills the whole buffer, which the check of the last byte relies on.
    // The longer side sets the number of levels: 256 halves to 1 in 8 steps, so there are 9.
    ASSERT_EQ(img.Create(256, 64, 1, 4, 4, false, GL_UNSIGNED_BYTE, 7, GL_RGBA, GL_RGBA8, true, false, false), 0);
    EXPECT_EQ(img.maxLevel, 8);
    ASSERT_EQ(img.levels.size(), 9u);
    EXPECT_EQ(img.GetLevelWidth(8), 1);
    EXPECT_EQ(img.GetLevelHeight(8), 1);
    EXPECT_EQ(img.GetLevelWidth(6), 4);
    // 64 has shrunk to 1 at level 6 and stays there while the width goes on from 4 to 1.
    EXPECT_EQ(img.GetLevelHeight(6), 1);
    EXPECT_EQ(img.GetLevelWidth(9), -1);
    uint32_t offset = 0;
    for (const auto& l : img.levels) {
        // Levels follow each other without gaps, so each offset is the sum of the sizes before it
        // and the final sum is the size of the buffer.
        EXPECT_EQ(l.offset, offset);
        offset += l.height * l.pitch;
    }
    EXPECT_EQ(uint32_t(img.dataSize), offset);
    EXPECT_EQ(img.GetLevelData(8), img.data.get() + img.levels[8].offset);
    EXPECT_EQ(img.data[img.dataSize - 1], 7);

    RawImageBase flat;
    // The last argument asks for the layout without a buffer: dataSize is still worked out, as 2
    // rows of 9 bytes padded to 12, but the data stays null.
    ASSERT_EQ(flat.Create(3, 2, 1, 3, 3, false, GL_UNSIGNED_BYTE, 0, GL_RGB, GL_RGB8, false, false, true), 0);
    EXPECT_TRUE(flat.levels.empty());
    EXPECT_EQ(flat.dataSize, 24);
    EXPECT_EQ(flat.data, nullptr);
    EXPECT_EQ(flat.GetLevelData(0), nullptr);
    // A width of zero and one of 20000 are both refused, even though no memory would be allocated.
    EXPECT_NE(flat.Create(0, 2, 1, 3, 3, false, GL_UNSIGNED_BYTE, 0, GL_RGB, GL_RGB8, false, false, true), 0);
    EXPECT_NE(flat.Create(20000, 2, 1, 3, 3, false, GL_UNSIGNED_BYTE, 0, GL_RGB, GL_RGB8, false, false, true), 0);
}

TEST(ImageLayout, VolumeSlicesAreAddressedPerLevel)
{
    RawImageBase vol;
    ASSERT_EQ(vol.Create(4, 4, 3, 1, 1, false, GL_UNSIGNED_BYTE, 0, GL_ALPHA, GL_ALPHA8, true, false, false), 0);
    EXPECT_TRUE(vol.volume);
    EXPECT_EQ(vol.maxLevel, 2);
    // Three levels of three slices each; every slice has its own entry on every level.
    ASSERT_EQ(vol.levels.size(), 9u);
    // Level by level, slice by slice: level 0 of slices 0..2 come first.
    EXPECT_EQ(vol.GetFaceData(1, 0) - vol.data.get(), 16);
    // Level 0 takes 3 * 16 = 48 bytes. A 2 x 2 slice on level 1 takes 8, two rows padded to 4, so
    // slice 2 starts at 48 + 16.
    EXPECT_EQ(vol.GetFaceData(0, 1) - vol.data.get(), 48);
    EXPECT_EQ(vol.GetFaceData(2, 1) - vol.data.get(), 48 + 2 * 8);
    EXPECT_EQ(vol.GetFaceData(3, 0), nullptr);
    EXPECT_EQ(vol.GetFaceData(0, 3), nullptr);
}

// Two samples are added and halved with the fraction dropped: (1 + 2) / 2 is 1. Four samples get 1
// added before the division: (7 + 1) / 4 is 2, while (1 + 1) / 4 is 0.
TEST(ImageLayout, AveragingRoundsAsTheMipFilter)
{
    struct Case {
        int w, h;
        uint8_t in[4];
        uint8_t out;
    } cases[] = {
        {2, 1, {1, 2}, 1},
        {2, 2, {1, 2, 2, 2}, 2},
        {2, 2, {0, 0, 0, 1}, 0},
        {1, 2, {255, 254}, 254},
    };
    for (const Case& c : cases) {
        // Rows of one or two bytes, padded to 4 as every level is.
        uint8_t source[8] = {};
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) source[y * 4 + x] = c.in[y * c.w + x];
        // 99 is no case's result, so an output that was never written is noticed.
        uint8_t out[4] = {99};
        ASSERT_EQ(jrx::AverageMipLevel(source, c.w, c.h, 4, out, 4, 1, 1, false, GL_UNSIGNED_BYTE), 0);
        EXPECT_EQ(out[0], c.out) << c.w << "x" << c.h;
    }
    // 4-byte components keep their carry.
    const uint32_t big[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t result = 0;
    ASSERT_EQ(jrx::AverageMipLevel(reinterpret_cast<const uint8_t*>(big), 2, 1, 8, reinterpret_cast<uint8_t*>(&result),
                                   4, 1, 4, false, GL_UNSIGNED_INT),
              0);
    // The sum 0x1FFFFFFFE needs 33 bits. Cut to 32 bits before halving, it would give 0x7FFFFFFF.
    EXPECT_EQ(result, 0xFFFFFFFFu);
}

TEST(ImageLayout, PackedPixelsAverageFieldByField)
{
    // 1-5-5-5 reversed: alpha survives only when three of four samples have it.
    const uint16_t a = 0x8000 | (31 << 10), b = 0x8000 | (1 << 10), c = 0x8000, d = 0;
    const uint16_t source[4] = {a, b, c, d};  // 2 x 2, pitch 4 bytes
    uint16_t out = 0;
    ASSERT_EQ(jrx::AverageMipLevel(reinterpret_cast<const uint8_t*>(source), 2, 2, 4, reinterpret_cast<uint8_t*>(&out),
                                   4, 4, 2, true, GL_UNSIGNED_SHORT_1_5_5_5_REV),
              0);
    // Three alpha bits give (3 + 1) / 4 = 1; the two set bits further down give (2 + 1) / 4 = 0.
    EXPECT_EQ(out >> 15, 1);
    EXPECT_EQ((out >> 10) & 31, (31 + 1 + 0 + 0 + 1) / 4);
    const uint16_t twoOfFour[4] = {0x8000, 0x8000, 0, 0};
    ASSERT_EQ(jrx::AverageMipLevel(reinterpret_cast<const uint8_t*>(twoOfFour), 2, 2, 4,
                                   reinterpret_cast<uint8_t*>(&out), 4, 4, 2, true, GL_UNSIGNED_SHORT_1_5_5_5_REV),
              0);
    EXPECT_EQ(out >> 15, 0);
    // 4-4-4-4 pixels keep their own field boundaries.
    const uint16_t nibbles[2] = {0xF0F0, 0x1010};
    ASSERT_EQ(jrx::AverageMipLevel(reinterpret_cast<const uint8_t*>(nibbles), 2, 1, 4, reinterpret_cast<uint8_t*>(&out),
                                   4, 4, 2, true, GL_UNSIGNED_SHORT_4_4_4_4_REV),
              0);
    // Each field is averaged by itself: (15 + 1) / 2 = 8 in two of the nibbles and 0 in the
    // others.
    EXPECT_EQ(out, 0x8080);
    // Three-field packed pixels are refused and leave the level alone.
    out = 0x1234;
    EXPECT_EQ(jrx::AverageMipLevel(reinterpret_cast<const uint8_t*>(nibbles), 2, 1, 4, reinterpret_cast<uint8_t*>(&out),
                                   4, 3, 2, true, GL_UNSIGNED_SHORT_5_6_5),
              -1);
    EXPECT_EQ(out, 0x1234);
}

TEST(ImageLayout, BuildMipmapsAndDownscale)
{
    RawImageBase img;
    ASSERT_EQ(img.Create(64, 64, 1, 1, 1, false, GL_UNSIGNED_BYTE, 200, GL_ALPHA, GL_ALPHA8, false, false, false), 0);
    // An image without a chain is averaged down and still has no chain afterwards. Equal samples
    // keep their value: (4 * 200 + 1) / 4 is 200.
    img.Downscale(2);
    EXPECT_EQ(img.width, 32);
    EXPECT_EQ(img.height, 32);
    EXPECT_TRUE(img.levels.empty());
    EXPECT_EQ(img.maxLevel, 0);
    EXPECT_EQ(img.dataSize, 32 * 32);
    EXPECT_EQ(img.data[0], 200);
    EXPECT_EQ(img.data[img.dataSize - 1], 200);

    RawImageBase mip;
    ASSERT_EQ(mip.Create(512, 512, 1, 4, 4, false, GL_UNSIGNED_BYTE, 9, GL_RGBA, GL_RGBA8, true, false, false), 0);
    ASSERT_EQ(mip.BuildMipmaps(), 0);
    const int levelsBefore = mip.maxLevel;
    // Going from 512 to 128 drops the two largest levels. The rest moves to the front of the
    // buffer, so the offsets start at 0 again and level 1 follows after 128 * 128 * 4 bytes.
    mip.Downscale(4);
    EXPECT_EQ(mip.width, 128);
    EXPECT_EQ(mip.height, 128);
    EXPECT_EQ(mip.maxLevel, levelsBefore - 2);
    EXPECT_EQ(mip.levels[0].offset, 0u);
    EXPECT_EQ(mip.levels[1].offset, 128u * 128 * 4);
    EXPECT_EQ(mip.GetLevelData(mip.maxLevel)[0], 9);
    mip.Downscale(3);  // counts as one halving
    EXPECT_EQ(mip.width, 64);

    RawImageBase cube;
    ASSERT_EQ(cube.Create(8, 8, 1, 1, 1, false, GL_UNSIGNED_BYTE, 0, GL_ALPHA, GL_ALPHA8, false, false, false), 0);
    // The flag is set by hand on a finished image. Downscale leaves a cube map at its size.
    cube.cubeMap = true;
    cube.Downscale(2);
    EXPECT_EQ(cube.width, 8);
}

// A copy gets its own buffer with the same bytes and the same levels, so the two images can change
// separately. The name is left empty in the copy.
TEST(ImageLayout, CopyKeepsLayoutAndData)
{
    RawImageBase img;
    img.name = "orig";
    ASSERT_EQ(img.Create(4, 4, 1, 4, 4, false, GL_UNSIGNED_BYTE, 3, GL_BGRA, GL_RGBA8, true, false, false), 0);
    RawImageBase copy(img);
    EXPECT_TRUE(copy.name.empty());
    EXPECT_EQ(copy.levels.size(), img.levels.size());
    ASSERT_EQ(copy.dataSize, img.dataSize);
    EXPECT_NE(copy.data.get(), img.data.get());
    EXPECT_EQ(std::memcmp(copy.data.get(), img.data.get(), img.dataSize), 0);
}
