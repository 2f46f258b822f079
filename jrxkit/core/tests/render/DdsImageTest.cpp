/*
 * Builds DDS files in memory and checks how DdsImage reads and writes them. A file starts as a
 * 128-byte header; pixel bytes are appended behind it, and single header fields are then
 * overwritten in place to describe a cube map, a volume or damage. Decode turns such a buffer into
 * an image and returns 0, or -1 when it refuses. The round trips pass the image on through Encode
 * and decode the result into a second image, so that both directions have to agree. No state is
 * shared between the tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/DdsImage.h"

using jrx::DdsImage;

namespace {

// Writes v with its lowest byte first, as DDS stores its fields, whatever the byte order of the
// host. The four bytes from `at` must already exist, since nothing grows the vector: 0x1007 at 8
// gives 07 10 00 00 in bytes 8 to 11.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A DDS header; offsets count from the start of the file.
std::vector<uint8_t> Header(int w, int h, uint32_t pfFlags, const char* fourCC, uint32_t bits, uint32_t r, uint32_t g,
                            uint32_t b, uint32_t a)
{
    // Fields that are not set below stay 0, so the header states no pitch, depth or level count
    // until a test adds them.
    std::vector<uint8_t> f(128, 0);
    std::memcpy(f.data(), "DDS ", 4);
    Put32(f, 4, 124);
    Put32(f, 8, 0x1007);
    Put32(f, 12, h);
    Put32(f, 16, w);
    Put32(f, 76, 32);
    Put32(f, 80, pfFlags);
    // Exactly four characters are copied, without a terminator. Uncompressed formats pass null and
    // leave the code zero.
    if (fourCC) std::memcpy(f.data() + 84, fourCC, 4);
    Put32(f, 88, bits);
    Put32(f, 92, r);
    Put32(f, 96, g);
    Put32(f, 100, b);
    Put32(f, 104, a);
    Put32(f, 108, 0x1000);
    return f;
}

// Appends a pattern that runs through all 256 byte values before it repeats, because 7 is odd;
// shifted or lost bytes therefore show up in a comparison.
void Fill(std::vector<uint8_t>& f, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i) f.push_back(uint8_t(i * 7 + 1));
}

}  // namespace

// The header gives no level count, so the chain follows from the size and the mipmap argument.
// Each 4 x 4 block takes 8 bytes: 32768 + 8192 + 2048 + 512 + 128 + 32, then 8 for each of the
// levels 4, 2 and 1, makes 43704.
TEST(DdsImage, Dxt1WithMipmapsHasTheChainSize)
{
    std::vector<uint8_t> f = Header(256, 256, 0x4, "DXT1", 0, 0, 0, 0, 0);
    Fill(f, 43704);
    DdsImage img;
    ASSERT_EQ(img.Decode(f.data(), f.size(), true), 0);
    EXPECT_EQ(img.internalFormat, uint32_t(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT));
    EXPECT_EQ(img.bitsPerPixel, 4);
    EXPECT_EQ(img.blockBytes, 8);
    EXPECT_EQ(img.dataSize, 43704);
    EXPECT_EQ(img.maxLevel, 8);
    // The 1 x 1 level still takes one whole block, which is the last 8 bytes of the data.
    EXPECT_EQ(img.levels[8].offset, 43704u - 8);
    // One byte short of the chain is a short read.
    f.pop_back();
    // The same object held a good image a moment ago. A refused Decode has to clear it, not leave
    // the old size and pixels behind.
    EXPECT_EQ(img.Decode(f.data(), f.size(), true), -1);
    EXPECT_EQ(img.width, 0);
    EXPECT_EQ(img.height, 0);
    EXPECT_EQ(img.data, nullptr);
}

TEST(DdsImage, PixelFormatsOfTheHeader)
{
    struct Case {
        uint32_t flags;
        const char* fourCC;
        uint32_t bits, r, g, b, a;
        uint32_t internalFormat;  // 0: refused
        uint32_t format;
    } cases[] = {
        {0x41, nullptr, 16, 0x7C00, 0x3E0, 0x1F, 0x8000, GL_RGB5_A1, GL_BGRA},
        {0x41, nullptr, 16, 0xF00, 0xF0, 0xF, 0xF000, GL_RGBA4, GL_BGRA},
        {0x40, nullptr, 16, 0xF800, 0x7E0, 0x1F, 0, 0, 0},
        {0x40, nullptr, 24, 0xFF0000, 0xFF00, 0xFF, 0, GL_RGB8, GL_BGR},
        {0x41, nullptr, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, GL_RGBA8, GL_BGRA},
        {0x40, nullptr, 8, 0, 0, 0, 0, 0, 0},
        {0x4, "DXT3", 0, 0, 0, 0, 0, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_RGBA},
        {0x4, "DXT5", 0, 0, 0, 0, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_RGBA},
        {0x4, "ATI2", 0, 0, 0, 0, 0, 0, 0},
        {0x2, nullptr, 8, 0, 0, 0, 0xFF, GL_ALPHA8, GL_ALPHA},
        {0x3, nullptr, 8, 0xFF, 0, 0, 0, GL_LUMINANCE8, GL_LUMINANCE},  // alpha mask 0: luminance
        {0x20000, nullptr, 16, 0xFFFF, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> f = Header(8, 8, c.flags, c.fourCC, c.bits, c.r, c.g, c.b, c.a);
        // 8 x 8 pixels at 32 bits need exactly 256 bytes and the other accepted formats need less,
        // so those cases never run short of data.
        Fill(f, 256);
        DdsImage img;
        const int result = img.Decode(f.data(), f.size(), false);
        if (c.internalFormat == 0) {
            EXPECT_EQ(result, -1) << std::hex << c.flags << " " << c.bits;
            // A refused file has no formats to compare.
            continue;
        }
        ASSERT_EQ(result, 0) << std::hex << c.internalFormat;
        EXPECT_EQ(img.internalFormat, c.internalFormat);
        EXPECT_EQ(img.format, c.format);
    }
}

// GL_BGR and GL_RGB share the internal format GL_RGB8, so only the format check can tell whether
// the channel order survived the file.
TEST(DdsImage, WrittenAndReadBackInEveryFormat)
{
    struct Case {
        int components, bytes;
        bool packed;
        uint32_t type, format, internalFormat;
    } cases[] = {
        {4, 2, true, GL_UNSIGNED_SHORT_1_5_5_5_REV, GL_BGRA, GL_RGB5_A1},
        {4, 2, true, GL_UNSIGNED_SHORT_4_4_4_4_REV, GL_BGRA, GL_RGBA4},
        {3, 3, false, GL_UNSIGNED_BYTE, GL_BGR, GL_RGB8},
        {3, 3, false, GL_UNSIGNED_BYTE, GL_RGB, GL_RGB8},
        {4, 4, false, GL_UNSIGNED_BYTE, GL_BGRA, GL_RGBA8},
        {1, 1, false, GL_UNSIGNED_BYTE, GL_ALPHA, GL_ALPHA8},
        {1, 1, false, GL_UNSIGNED_BYTE, GL_LUMINANCE, GL_LUMINANCE8},
    };
    for (bool mipmaps : {false, true}) {
        for (const Case& c : cases) {
            DdsImage img;
            // With mipmaps, 8 x 2 gives the levels 8 x 2, 4 x 1, 2 x 1 and 1 x 1, so the height
            // reaches 1 before the width does.
            ASSERT_EQ(img.Create(8, 2, 1, c.components, c.bytes, c.packed, c.type, 0, c.format, c.internalFormat,
                                 mipmaps, false, false),
                      0);
            for (int i = 0; i < img.dataSize; ++i) img.data[i] = uint8_t(i * 13 + 5);
            std::vector<uint8_t> bytes;
            ASSERT_EQ(img.Encode(bytes), 0);
            DdsImage back;
            ASSERT_EQ(back.Decode(bytes.data(), bytes.size(), mipmaps), 0) << std::hex << c.internalFormat;
            EXPECT_EQ(back.internalFormat, c.internalFormat);
            EXPECT_EQ(back.format, c.format);
            EXPECT_EQ(back.type, c.type);
            ASSERT_EQ(back.maxLevel, img.maxLevel);
            for (int level = 0; level <= img.maxLevel; ++level) {
                // Create without mipmaps leaves `levels` empty and the pitch in the image itself,
                // while Decode fills `levels` even for a single level.
                const uint32_t pitch = img.levels.empty() ? img.pitch : img.levels[level].pitch;
                ASSERT_EQ(back.levels[level].pitch, pitch);
                // Only the pixels of a row are compared, not its padding: two GL_BGR pixels are 6
                // bytes in a pitch of 8.
                const size_t row = size_t(img.GetLevelWidth(level)) * c.bytes;
                for (int y = 0; y < img.GetLevelHeight(level); ++y)
                    EXPECT_EQ(
                        std::memcmp(img.GetLevelData(level) + y * pitch, back.GetLevelData(level) + y * pitch, row), 0)
                        << "format " << std::hex << c.internalFormat << " level " << level;
            }
        }
    }
}

TEST(DdsImage, CompressedImagesRoundTrip)
{
    for (const char* code : {"DXT1", "DXT3", "DXT5"}) {
        std::vector<uint8_t> f = Header(8, 4, 0x4, code, 0, 0, 0, 0, 0);
        // 8 x 4 pixels are two blocks, of 8 bytes each for DXT1 and 16 for the other two.
        const size_t bytes = std::strcmp(code, "DXT1") == 0 ? 2 * 8 : 2 * 16;
        Fill(f, bytes);
        DdsImage img;
        ASSERT_EQ(img.Decode(f.data(), f.size(), false), 0);
        std::vector<uint8_t> written;
        ASSERT_EQ(img.Encode(written), 0);
        DdsImage back;
        ASSERT_EQ(back.Decode(written.data(), written.size(), false), 0) << code;
        EXPECT_EQ(back.internalFormat, img.internalFormat);
        ASSERT_EQ(back.dataSize, int(bytes));
        // The comparison goes back to the bytes of the first file, so neither Decode nor Encode
        // may change the blocks.
        EXPECT_EQ(std::memcmp(back.data.get(), f.data() + 128, bytes), 0);
    }
}

TEST(DdsImage, CubeMapsAndVolumes)
{
    // A cube map without mipmaps: six consecutive blocks of one face each.
    std::vector<uint8_t> f = Header(4, 4, 0x41, nullptr, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    Put32(f, 108, 0x1008);
    // The cube map flag together with the flags of all six faces.
    Put32(f, 112, 0xFE00);
    for (int face = 0; face < 6; ++face) f.insert(f.end(), 64, uint8_t(face + 1));
    DdsImage cube;
    ASSERT_EQ(cube.Decode(f.data(), f.size(), false), 0);
    EXPECT_TRUE(cube.cubeMap);
    for (int face = 0; face < 6; ++face) EXPECT_EQ(cube.GetFaceData(face, 0)[10], face + 1);
    std::vector<uint8_t> written;
    ASSERT_EQ(cube.Encode(written), 0);
    DdsImage back;
    ASSERT_EQ(back.Decode(written.data(), written.size(), false), 0);
    EXPECT_TRUE(back.cubeMap);
    EXPECT_EQ(back.GetFaceData(5, 0)[0], 6);

    // A cube map whose file carries each face's mipmap chain, read without
    // mipmaps: every face's first level is read and the rest of its chain
    // (2 x 2 and 1 x 1, 20 bytes) is stepped over.
    std::vector<uint8_t> chained = Header(4, 4, 0x41, nullptr, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    Put32(chained, 8, 0x21007);
    Put32(chained, 28, 3);
    // Adds the mipmap flag to the flags of the cube map above; the level count of 3 stands for 4 x
    // 4, 2 x 2 and 1 x 1.
    Put32(chained, 108, 0x401008);
    Put32(chained, 112, 0xFE00);
    for (int face = 0; face < 6; ++face) {
        chained.insert(chained.end(), 64, uint8_t(face + 1));
        // 0xEE is no face's value. A reader that moved on by 64 bytes instead of 84 would find it
        // at the start of the second face.
        chained.insert(chained.end(), 20, uint8_t(0xEE));
    }
    DdsImage firstLevels;
    ASSERT_EQ(firstLevels.Decode(chained.data(), chained.size(), false), 0);
    EXPECT_EQ(firstLevels.maxLevel, 0);
    for (int face = 0; face < 6; ++face) {
        EXPECT_EQ(firstLevels.GetFaceData(face, 0)[0], face + 1) << face;
        EXPECT_EQ(firstLevels.GetFaceData(face, 0)[63], face + 1) << face;
    }
    // Nothing is read after the last face's first level, so the file may
    // end there; one byte less is refused.
    EXPECT_EQ(firstLevels.Decode(chained.data(), chained.size() - 20, false), 0);
    // The file has 128 + 6 * 84 = 632 bytes. The last face starts at 548 and its first level ends
    // at 612, so 611 bytes cut into it.
    EXPECT_EQ(firstLevels.Decode(chained.data(), chained.size() - 21, false), -1);

    // A mipmapped volume: every slice of every level is read.
    DdsImage vol;
    ASSERT_EQ(vol.Create(4, 4, 2, 1, 1, false, GL_UNSIGNED_BYTE, 0, GL_LUMINANCE, GL_LUMINANCE8, true, false, false),
              0);
    for (int level = 0; level <= vol.maxLevel; ++level)
        for (int slice = 0; slice < 2; ++slice) vol.GetFaceData(slice, level)[0] = uint8_t(10 * level + slice + 1);
    // `written` still holds the cube map's file. Encode has to replace it, as Decode reads the
    // header from the start of the buffer.
    ASSERT_EQ(vol.Encode(written), 0);
    DdsImage volBack;
    ASSERT_EQ(volBack.Decode(written.data(), written.size(), true), 0);
    EXPECT_TRUE(volBack.volume);
    EXPECT_EQ(volBack.depth, 2);
    for (int level = 0; level <= vol.maxLevel; ++level)
        for (int slice = 0; slice < 2; ++slice) EXPECT_EQ(volBack.GetFaceData(slice, level)[0], 10 * level + slice + 1);
}

// Every damaged copy starts again from `good`, so a refusal comes from the one thing changed in
// it. The undamaged file is decoded first to show that it is accepted.
TEST(DdsImage, DamagedFilesAreRefused)
{
    std::vector<uint8_t> good = Header(8, 8, 0x41, nullptr, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    Fill(good, 256);
    DdsImage img;
    ASSERT_EQ(img.Decode(good.data(), good.size(), false), 0);
    EXPECT_EQ(img.Decode(good.data(), 100, false), -1);  // shorter than the header
    std::vector<uint8_t> f = good;
    f[0] = 'X';
    EXPECT_EQ(img.Decode(f.data(), f.size(), false), -1);
    f = good;
    Put32(f, 16, 0x40000000);  // width far beyond any texture
    EXPECT_EQ(img.Decode(f.data(), f.size(), false), -1);
    f = good;
    Put32(f, 12, 0);
    EXPECT_EQ(img.Decode(f.data(), f.size(), false), -1);
    f = good;
    Put32(f, 8, 0x100F);
    // The flags now announce a pitch; a row of 8 pixels at 32 bits needs 32 bytes.
    Put32(f, 20, 4);  // a stated pitch shorter than a row
    EXPECT_EQ(img.Decode(f.data(), f.size(), false), -1);
    f = good;
    Put32(f, 8, 0x801007);  // a volume of 4096 slices with no bytes for them
    Put32(f, 24, 4096);
    Put32(f, 112, 0x200000);
    // 4096 slices of 256 bytes would take 1 MiB, and the file holds 256 bytes of pixels.
    EXPECT_EQ(img.Decode(f.data(), f.size(), false), -1);
    // The chain of 8 x 8 pixels would take 256 + 64 + 16 + 4 = 340 bytes.
    EXPECT_EQ(img.Decode(good.data(), good.size(), true), -1);  // no chain in the file
}
