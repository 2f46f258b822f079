/*
 * Builds cursor images in memory, as bitmaps through contentgen::EncodeDib and as PNG through
 * FreeImage, and checks what DecodeCursorImage makes of them. Good input must give the right size,
 * colours and alpha, with the rows running from the top. Damaged, cut or oversized input must be
 * refused.
 */
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <cstring>

#include "platform/window/CursorImage.h"
#include "tools/contentgen/CursorWriter.h"

namespace plat {
namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Packs one pixel as 0xRRGGBBAA, so the low byte is the alpha. Rows follow each other without
// padding: in a 9 wide image pixel (8, 1) starts at byte (1 * 9 + 8) * 4 = 68. The caller must
// keep x and y inside the image.
uint32_t PixelAt(const CursorImage& image, int x, int y)
{
    const uint8_t* p = image.rgba.data() + (size_t(y) * size_t(image.width) + size_t(x)) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// A 9 x 3 image (odd width: rows are padded) whose pixel (x, y) has palette
// index (x + y) % 2 and whose mask hides the last column.
TEST(CursorImage, EveryDepthDecodesColoursAndMask)
{
    const std::vector<uint32_t> palette = {0x102030, 0xF0E0D0};
    struct Case {
        int bits;
        bool paletted;
    } cases[] = {{1, true}, {4, true}, {8, true}, {24, false}, {32, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // Paletted depths store the index and the others the colour itself, so the same expected
        // values serve all five depths.
        const auto pixel = [&](int x, int y) {
            const uint32_t index = uint32_t(x + y) % 2;
            return c.paletted ? index : palette[index];
        };
        const std::string dib = contentgen::EncodeDib(c.bits, 9, 3, c.paletted ? palette : std::vector<uint32_t>{},
                                                      pixel, [](int x, int) { return x == 8; });
        CursorImage image;
        ASSERT_TRUE(DecodeCursorImage(Bytes(dib), dib.size(), image));
        ASSERT_EQ(image.width, 9);
        ASSERT_EQ(image.height, 3);
        EXPECT_EQ(PixelAt(image, 0, 0), 0x102030FFu);
        EXPECT_EQ(PixelAt(image, 1, 0), 0xF0E0D0FFu);
        EXPECT_EQ(PixelAt(image, 0, 2), 0x102030FFu);  // the top row comes first
        // Column 7 is the last one the mask leaves visible; (7 + 1) % 2 = 0 picks the first
        // colour.
        EXPECT_EQ(PixelAt(image, 7, 1), 0x102030FFu);
        // Only the alpha is checked, since a hidden pixel's colour does not matter.
        EXPECT_EQ(PixelAt(image, 8, 1) & 0xFF, 0u);
    }
}

TEST(CursorImage, ThirtyTwoBitsWithAlphaUsesItsOwnAlpha)
{
    // The source pixel is ARGB: 0x80FF0000 is half transparent red and must come out as
    // 0xFF000080. The mask hides nothing, so the second pixel's zero alpha can only come from the
    // pixel itself.
    const std::string dib = contentgen::EncodeDib(
        32, 2, 1, {}, [](int x, int) { return x == 0 ? 0x80FF0000u : 0x00000000u; }, [](int, int) { return false; });
    CursorImage image;
    ASSERT_TRUE(DecodeCursorImage(Bytes(dib), dib.size(), image));
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFF000080u);
    EXPECT_EQ(PixelAt(image, 1, 0), 0u);
}

TEST(CursorImage, DamagedBitmapsAreRefused)
{
    const auto pixel = [](int, int) { return 1u; };
    const auto none = [](int, int) { return false; };
    const std::string good = contentgen::EncodeDib(4, 8, 8, {0, 0xFFFFFF}, pixel, none);
    // Returns a copy of the good bitmap with the four bytes at `offset` overwritten; the offsets
    // used below are those of fields in the bitmap's info header.
    const auto patched = [&](size_t offset, uint32_t value) {
        std::string bytes = good;
        std::string field;
        contentgen::PutU32(field, value);
        bytes.replace(offset, 4, field);
        return bytes;
    };
    std::string planes = good;
    // Byte 12 is the low byte of the 16 bit plane count.
    planes[12] = 0;
    // The height field counts the colour rows and the mask rows together, so 8 rows are stored as
    // 16.
    const std::string cases[] = {
        good.substr(0, good.size() - 1),  // the mask's last byte missing
        good.substr(0, 39),               // a short header
        patched(0, 39),                   // header size below 40
        patched(0, 0x7FFFFFF0),           // header size past the data
        patched(4, 0),                    // no width
        patched(4, 257),                  // too wide
        patched(8, 15),                   // odd double height
        patched(8, uint32_t(-16)),        // top-down height
        patched(16, 1),                   // compressed
        patched(32, 17),                  // more colours than 4 bits hold
        planes,
        std::string(),
    };
    for (const std::string& bytes : cases) {
        // A new image for each case, so that the check for empty pixels is not met by leftovers.
        CursorImage image;
        EXPECT_FALSE(DecodeCursorImage(Bytes(bytes), bytes.size(), image));
        EXPECT_TRUE(image.rgba.empty());
    }
}

std::string EncodePng(int width, int height)
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 32);
    for (int y = 0; y < height; ++y) {
        // FreeImage keeps the bottom row first, so row y counted from the top is scan line height
        // - 1 - y.
        BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            BYTE* p = row + x * 4;
            p[FI_RGBA_RED] = BYTE(x * 10), p[FI_RGBA_GREEN] = BYTE(y * 10), p[FI_RGBA_BLUE] = 7;
            p[FI_RGBA_ALPHA] = BYTE(x == 0 ? 0 : 200);
        }
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_PNG, bitmap, memory, 0);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    // The acquired bytes belong to the memory stream, so they are copied before it is closed.
    std::string out(reinterpret_cast<const char*>(data), size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(bitmap);
    return out;
}

TEST(CursorImage, PngImagesDecodeAndOversizedOnesAreRefused)
{
    const std::string png = EncodePng(5, 4);
    CursorImage image;
    ASSERT_TRUE(DecodeCursorImage(Bytes(png), png.size(), image));
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 4);
    // Red 3 * 10 = 0x1E, green 2 * 10 = 0x14, blue 7 and alpha 200 = 0xC8.
    EXPECT_EQ(PixelAt(image, 3, 2), 0x1E1407C8u);
    EXPECT_EQ(PixelAt(image, 0, 1) & 0xFF, 0u);

    const std::string large = EncodePng(300, 2);
    EXPECT_FALSE(DecodeCursorImage(Bytes(large), large.size(), image));
    const std::string cut = png.substr(0, png.size() / 2);
    EXPECT_FALSE(DecodeCursorImage(Bytes(cut), cut.size(), image));
}

}  // namespace
}  // namespace plat
