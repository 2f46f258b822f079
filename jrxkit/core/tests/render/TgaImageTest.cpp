/*
 * Decodes TGA files built in memory, checks the resulting pixels and formats, and encodes images
 * back into bytes. A small builder makes the input, with each pixel byte telling its file row, so
 * a test can see from one byte which row landed where. Decode and Encode return 0 on success, and
 * Decode returns -1 for a file it refuses. Pixel data starts at byte 18 of a file without an id
 * field, which is why offsets from 18 on recur in the checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/TgaImage.h"

using jrx::TgaImage;

namespace {

// A TGA file whose pixel bytes are the row number, so row order is visible.
std::vector<uint8_t> File(int w, int h, int bits, uint8_t descriptor, uint8_t idLength = 0, uint8_t type = 2)
{
    // The 18-byte header stores width and height low byte first; 100 becomes 64 00 in hex.
    std::vector<uint8_t> f = {idLength,
                              0,
                              type,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              uint8_t(w),
                              uint8_t(w >> 8),
                              uint8_t(h),
                              uint8_t(h >> 8),
                              uint8_t(bits),
                              descriptor};
    // The filler sits between header and pixels. A decoder that forgot to skip it would read 0xEE
    // where row 1 should start.
    f.insert(f.end(), idLength, 0xEE);
    // File rows are written without padding: 4 pixels of 24 bits give 12 bytes per row. Row 0
    // holds the value 1, so 0 stays free to mean padding.
    for (int y = 0; y < h; ++y) f.insert(f.end(), size_t(w) * bits / 8, uint8_t(y + 1));
    return f;
}

}  // namespace

// Memory starts with the last file row when exactly one of the two is set, the origin bit 0x20 or
// the flip request. When both or neither are set, the file order is kept.
TEST(TgaImage, RowOrderFollowsTheOriginBitAndTheFlipRequest)
{
    struct Case {
        uint8_t descriptor;
        bool flip;
        uint8_t firstRowInMemory;  // file row number + 1
    } cases[] = {
        {0x00, false, 1},  // bottom-first file stays bottom-first
        {0x20, false, 4},  // top-first file: the top picture row ends up last
        {0x00, true, 4},
        {0x20, true, 1},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> f = File(4, 4, 24, c.descriptor);
        TgaImage img;
        ASSERT_EQ(img.Decode(f.data(), f.size(), false, 0, c.flip), 0);
        EXPECT_EQ(img.data[0], c.firstRowInMemory) << int(c.descriptor) << " " << c.flip;
        EXPECT_EQ(img.GetFlip(), c.flip);
    }
}

TEST(TgaImage, FormatsPaddingAndThePowerOfTwoRule)
{
    // The hint changes only the meaning of the 8-bit file here: 0 reads it as alpha, 4 as
    // luminance. Colour files keep their blue-first byte order in memory, hence GL_BGR and
    // GL_BGRA.
    struct Case {
        int bits, hint;
        uint32_t internalFormat, format;
    } cases[] = {
        {8, 0, GL_ALPHA8, GL_ALPHA}, {8, 4, GL_LUMINANCE8, GL_LUMINANCE}, {16, 0, GL_RGB5_A1, GL_BGRA},
        {24, 0, GL_RGB8, GL_BGR},    {32, 0, GL_RGBA8, GL_BGRA},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> f = File(2, 2, c.bits, 0);
        TgaImage img;
        ASSERT_EQ(img.Decode(f.data(), f.size(), false, c.hint, false), 0);
        EXPECT_EQ(img.internalFormat, c.internalFormat);
        EXPECT_EQ(img.format, c.format);
    }
    const std::vector<uint8_t> odd = File(3, 2, 24, 0);
    TgaImage img;
    EXPECT_EQ(img.Decode(odd.data(), odd.size(), false, 0, false), -1);
    // The same object is used again after its refusal, now with the rule switched off. A row of 3
    // * 3 = 9 bytes is padded to a pitch of 12, so byte 8 ends row 0, bytes 9 to 11 are padding
    // and byte 12 starts row 1.
    img.requirePowerOfTwo = false;
    ASSERT_EQ(img.Decode(odd.data(), odd.size(), false, 0, false), 0);
    EXPECT_EQ(img.pitch, 12u);
    EXPECT_EQ(img.data[8], 1);
    EXPECT_EQ(img.data[9], 0);  // padding
    EXPECT_EQ(img.data[12], 2);
    // 100 is a multiple of 4 but not a power of two, so a check of row alignment alone would let
    // this size through.
    const std::vector<uint8_t> hundred = File(100, 100, 8, 0);
    TgaImage strict;
    EXPECT_EQ(strict.Decode(hundred.data(), hundred.size(), false, 0, false), -1);
}

TEST(TgaImage, IdFieldIsSkippedAndBadFilesAreRefused)
{
    const std::vector<uint8_t> withId = File(2, 2, 8, 0, 5);
    TgaImage img;
    ASSERT_EQ(img.Decode(withId.data(), withId.size(), false, 0, false), 0);
    EXPECT_EQ(img.data[0], 1);

    std::vector<uint8_t> f = File(2, 2, 24, 0);
    // The whole file is 18 + 12 = 30 bytes. With 29 the header is intact, so the size it promises
    // must be compared with the bytes present; with 10 even the header is cut.
    EXPECT_EQ(img.Decode(f.data(), f.size() - 1, false, 0, false), -1);  // one byte short
    EXPECT_EQ(img.Decode(f.data(), 10, false, 0, false), -1);
    f[1] = 1;  // colour map
    EXPECT_EQ(img.Decode(f.data(), f.size(), false, 0, false), -1);
    // Type 10 is run-length encoded true colour, which Decode refuses; type 2 is the uncompressed
    // form.
    const std::vector<uint8_t> rle = File(2, 2, 24, 0, 0, 10);
    EXPECT_EQ(img.Decode(rle.data(), rle.size(), false, 0, false), -1);
    const std::vector<uint8_t> deep = File(2, 2, 15, 0);
    EXPECT_EQ(img.Decode(deep.data(), deep.size(), false, 0, false), -1);
}

TEST(TgaImage, MipmapsAreAveragedFromTheFile)
{
    std::vector<uint8_t> f = File(2, 2, 8, 0);
    // The mean of 1, 2, 2, 2 is 1.75. Level 1 must hold 2, so the average is rounded to nearest;
    // cutting it off would give 1.
    f[18] = 1, f[19] = 2, f[20] = 2, f[21] = 2;
    TgaImage img;
    ASSERT_EQ(img.Decode(f.data(), f.size(), true, 0, false), 0);
    EXPECT_TRUE(img.mipmapped);
    ASSERT_EQ(img.maxLevel, 1);
    EXPECT_EQ(img.GetLevelData(1)[0], 2);
}

TEST(TgaImage, EncodeRoundTripsAndSwapsRgbIntoFileOrder)
{
    TgaImage img;
    ASSERT_EQ(img.Create(2, 2, 1, 3, 3, false, GL_UNSIGNED_BYTE, 0, GL_RGB, GL_RGB8, false, false, false), 0);
    const uint8_t rgb[3] = {10, 20, 30};
    // Only the first pixel is given a colour, so only bytes 18 to 20 of the file and the first
    // byte read back are compared.
    std::memcpy(img.data.get(), rgb, 3);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(img.Encode(bytes), 0);
    EXPECT_EQ(bytes[18], 30);  // blue first in the file
    EXPECT_EQ(bytes[20], 10);
    EXPECT_EQ(img.data[0], 10);  // the image itself is unchanged
    TgaImage back;
    ASSERT_EQ(back.Decode(bytes.data(), bytes.size(), false, 0, false), 0);
    EXPECT_EQ(back.format, uint32_t(GL_BGR));
    EXPECT_EQ(back.data[0], 30);

    // A top-first file read without flip is written back bottom-first and
    // reads back to the same memory.
    const std::vector<uint8_t> top = File(2, 2, 32, 0x28);
    TgaImage loaded;
    ASSERT_EQ(loaded.Decode(top.data(), top.size(), false, 0, false), 0);
    // The vector still holds the file encoded above; Encode replaces that content, otherwise the
    // next Decode would read the old image.
    ASSERT_EQ(loaded.Encode(bytes), 0);
    TgaImage again;
    ASSERT_EQ(again.Decode(bytes.data(), bytes.size(), false, 0, false), 0);
    EXPECT_EQ(std::memcmp(again.data.get(), loaded.data.get(), loaded.dataSize), 0);
}

TEST(TgaImage, WriterFillsItsPixelsWithTheGivenColour)
{
    // The colour is given as red, green, blue, while the file stores blue, green, red. Two pixels
    // of 3 bytes follow the 18-byte header, so byte 23 is the red of the second pixel.
    jrx::CTgaWriter writer(2, 1, 24, 1, 2, 3);
    std::vector<uint8_t> bytes;
    writer.Encode(bytes);
    ASSERT_EQ(bytes.size(), 18u + 6);
    EXPECT_EQ(bytes[2], 2);
    EXPECT_EQ(bytes[12], 2);
    EXPECT_EQ(bytes[16], 24);
    EXPECT_EQ(bytes[18], 3);  // blue
    EXPECT_EQ(bytes[20], 1);  // red
    EXPECT_EQ(bytes[23], 1);
}
