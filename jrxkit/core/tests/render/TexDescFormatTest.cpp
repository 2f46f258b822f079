/*
 * Checks the text form of texture descriptions and of raw images by reading, writing and reading
 * back through streams in memory, and once through a file. Descriptions are corrected while they
 * are read, so some tests look at single fields, others at a full round trip or the exact text.
 * Readers return 0 on success and -1 when the text ends early or does not fit, and they must not
 * trust sizes found in it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <cstring>
#include <string>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/textures/TexDesc.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"

using jrx::STexDesc;
using jrx::kmImmutable;
using jrx::kmMutable;
using jrx::kmUntilUpload;

namespace {

// The stream wraps the given text. The anisotropy limit belongs to the call because the text holds
// a relative level, so reading and writing have to use the same limit to agree.
int ReadDesc(const char* text, STexDesc& d, int maxAnisotropy = 8)
{
    std::unique_ptr<jrx::CLoadStream> s(jrx::CLoadStream::CreateLoadStream(text, 0));
    return d.Read(*s, maxAnisotropy);
}

std::string WriteDesc(const STexDesc& d, int slot, int maxAnisotropy = 8)
{
    jrx::CMemSaveStream s(false);
    d.Write(s, slot, maxAnisotropy);
    return std::string(s.GetBuffer(), s.GetSize());
}

}  // namespace

TEST(TexDescFormat, ReadsItemsWithTheirCorrections)
{
    STexDesc d;
    ASSERT_EQ(ReadDesc("FILE_NAME \"a/b.dds\" U_WRAP V_CLAMP W_WRAP MIN_FILTER LINEAR_MIPMAP_LINEAR "
                       "MAG_FILTER NEAREST ANISO_LEVEL 0.5 MIPMAP_OFF TEX_GEN_S SPHERE_MAP "
                       "TEX_GEN_S_KOEFS 1 2 3 4 TEX_GEN_T REFLECTION_MAP TEXFORMAT MUTABLE "
                       "MODE REPLACE END_OF_TEXTURE",
                       d),
              0);
    EXPECT_EQ(d.fileName, "a/b.dds");
    // The wrap fields hold 1 for WRAP and 0 for CLAMP.
    EXPECT_EQ(d.wrapS, 1);
    EXPECT_EQ(d.wrapT, 0);
    EXPECT_EQ(d.wrapR, 1);
    EXPECT_EQ(d.magFilter, 0);
    EXPECT_EQ(d.minFilter, 1);  // no mipmaps: the mipmap filter falls back
    // A level of 0.5 under a limit of 8 becomes 5, while GoldenText shows that a stored 1 is
    // written as 0.
    EXPECT_EQ(d.anisotropy, 5);
    // The four TEX_GEN_S_KOEFS numbers still have to be consumed, or the next item would be read
    // from the wrong place.
    EXPECT_EQ(d.texGen[0], 3);
    EXPECT_EQ(d.planes[0], nullptr);  // a sphere map has no plane
    EXPECT_EQ(d.texGen[1], 4);
    EXPECT_EQ(d.textureFormat, 0);       // "MUTABLE" is no format: consumed, nothing changes...
    EXPECT_EQ(d.keepMode, kmImmutable);  // ...and not applied as an item either
    EXPECT_EQ(d.envMode, 0);
}

TEST(TexDescFormat, RefusesWhatDoesNotBelong)
{
    // The last three texts end inside the combiner block, after two of the four colour values, and
    // start with an unknown word.
    const char* cases[] = {
        "FILE_NAME \"x.tga\"",                         // end of input
        "MODE SHINY END_OF_TEXTURE",                   // not a mode
        "TEX_GEN_Q LINEAR END_OF_TEXTURE",             // not a generation mode
        "RAW_IMAGE RAW_IMAGE WIDTH 4 END_OF_TEXTURE",  // a broken inline image
        "MODE COMBINE COMBINE_PARAMS_BEGIN COMBINE_RGB ADD",
        "TEX_ENV_COLOR 1 2",
        "BOGUS END_OF_TEXTURE",
    };
    for (const char* text : cases) {
        // A fresh description per text keeps what one failed read left behind out of the next
        // case.
        STexDesc d;
        EXPECT_EQ(ReadDesc(text, d), -1) << text;
    }
}

TEST(TexDescFormat, WrittenDescriptionReadsBackEqual)
{
    STexDesc d;
    d.fileName = "scenes/textures/water.tga";
    d.wrapS = 1;
    d.minFilter = 3;
    d.anisotropy = 5;
    d.envColour = {0.25f, 0.5f, 0.75f, 1};
    d.keepMode = kmMutable;
    d.textureFormat = 4;
    // The entries stand for S, T, R and Q. The first two carry planes, and 0 means that nothing is
    // generated for R.
    d.texGen = {1, 2, 0, 5};
    d.planes[0] = std::make_unique<jrx::SPlane>(jrx::SPlane{1, 0, 0, 0.5f});
    d.planes[1] = std::make_unique<jrx::SPlane>(jrx::SPlane{0, 1, 0, 0});
    d.cubeMap = true;
    d.dontScale = true;
    d.texMatrix = std::make_unique<jrx::STexMatrix>();
    // Sixteen different values make a swapped row or column show up in the comparison.
    for (int i = 0; i < 16; ++i) (*d.texMatrix)[i] = float(i);
    d.envMode = 5;
    d.combiner = std::make_unique<jrx::SCombinerSetup>();
    d.combiner->combineRGB = GL_INTERPOLATE_ARB;
    d.combiner->source1RGB = GL_TEXTURE0_ARB + 2;
    d.combiner->operand2Alpha = GL_ONE_MINUS_SRC_ALPHA;
    d.combiner->scaleRGB = 2.0f;
    const std::string text = WriteDesc(d, 3);
    STexDesc back;
    std::unique_ptr<jrx::CLoadStream> s(jrx::CLoadStream::CreateLoadStream(text.c_str(), 0));
    // Write puts the slot number in front, but Read starts after it, so the caller takes it off
    // first.
    EXPECT_EQ(s->ReadInt(), 3);
    ASSERT_EQ(back.Read(*s, 8), 0) << text;
    EXPECT_TRUE(back.IsEqual(d)) << text;
}

TEST(TexDescFormat, GoldenText)
{
    STexDesc d;
    d.fileName = "t.dds";
    // wrapR keeps its default, which comes out as W_CLAMP.
    d.wrapS = d.wrapT = 1;
    d.anisotropy = 1;
    const std::string text = WriteDesc(d, 0, 4);
    // The full text is compared, so the order of items, the indentation and the CR LF line ends
    // are part of the format.
    EXPECT_EQ(text,
              "0\r\n"
              "  FILE_NAME \"t.dds\"\r\n"
              "  U_WRAP V_WRAP W_CLAMP\r\n"
              "  MAG_FILTER LINEAR\r\n"
              "  MIN_FILTER LINEAR_MIPMAP_LINEAR\r\n"
              "  ANISO_LEVEL 0\r\n"
              "  MIPMAP_ON\r\n"
              "  IMMUTABLE\r\n"
              "  MODE MODULATE\r\n"
              "END_OF_TEXTURE\r\n");
}

TEST(RawImageRecord, WrittenAndReadBack)
{
    jrx::RawImageBase img;
    // A 4 x 2 image shrinks to 2 x 1 and 1 x 1, so levels[2], compared below, is the smallest one.
    ASSERT_EQ(img.Create(4, 2, 1, 3, 3, false, GL_UNSIGNED_BYTE, 0, GL_RGB, GL_RGB8, true, false, false), 0);
    // Since 5 is odd, byte values repeat only after 256 bytes, and a shifted or lost byte is
    // noticed.
    for (int i = 0; i < img.dataSize; ++i) img.data[i] = uint8_t(i * 5);
    jrx::CMemSaveStream out(false);
    ASSERT_EQ(img.Write(out), 0);
    const std::string text(out.GetBuffer(), out.GetSize());
    jrx::RawImageBase back;
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(text.c_str(), 0));
    in->ReadType();  // streams over files consume the header themselves
    ASSERT_EQ(back.Read(*in), 0) << text;
    EXPECT_EQ(back.width, 4);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pitch, img.pitch);
    EXPECT_EQ(back.internalFormat, uint32_t(GL_RGB8));
    EXPECT_EQ(back.maxLevel, img.maxLevel);
    ASSERT_EQ(back.levels.size(), img.levels.size());
    EXPECT_EQ(back.levels[2].offset, img.levels[2].offset);
    ASSERT_EQ(back.dataSize, img.dataSize);
    EXPECT_EQ(std::memcmp(back.data.get(), img.data.get(), img.dataSize), 0);
}

TEST(RawImageRecord, DamagedRecordsAreRefused)
{
    // The second record has 4 rows of 4 bytes, 16 in all, but brings 4. In the third a row takes 4
    // x 32 / 8 = 16 bytes while its ALGN_BYTE_WIDTH says 4. Accepting either would let later code
    // read past the data.
    const char* cases[] = {
        // a level index beyond the table
        "RAW_IMAGE BITS_PER_PIXEL 8 COMPONENTS 1 WIDTH 2 HEIGHT 2 ALGN_BYTE_WIDTH 4 MIPMAPPED TRUE MAX_LEVEL 1 "
        "MIPMAPS MM_LEVEL 5",
        // data shorter than the layout
        "RAW_IMAGE BITS_PER_PIXEL 8 COMPONENTS 1 WIDTH 4 HEIGHT 4 ALGN_BYTE_WIDTH 4 IMG_DATA 4 00000000 "
        "IMG_DATA_END RAW_IMAGE_END",
        // a row pitch shorter than a row
        "RAW_IMAGE BITS_PER_PIXEL 32 COMPONENTS 4 WIDTH 4 HEIGHT 1 ALGN_BYTE_WIDTH 4 IMG_DATA 16 "
        "00000000000000000000000000000000 IMG_DATA_END RAW_IMAGE_END",
        // sizes beyond any texture
        "RAW_IMAGE BITS_PER_PIXEL 8 COMPONENTS 1 WIDTH 20000 HEIGHT 1 ALGN_BYTE_WIDTH 20000 RAW_IMAGE_END",
        // a negative data size, and the end of input
        "RAW_IMAGE IMG_DATA -5",
        "RAW_IMAGE BITS_PER_PIXEL 8",
        "WIDTH 4",
    };
    for (const char* text : cases) {
        jrx::RawImageBase img;
        std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(text, 0));
        EXPECT_EQ(img.Read(*in), -1) << text;
        // A refused record must not leave a buffer that could be taken for an image.
        EXPECT_EQ(img.data, nullptr);
    }
}

TEST(RawImageRecord, SavedAndLoadedThroughTheFileSystem)
{
    // Save and Load go through the global file system, which is this folder while the object
    // lives.
    render_test::FolderFixture files;
    jrx::RawImageBase img;
    ASSERT_EQ(img.Create(2, 2, 1, 4, 4, false, GL_UNSIGNED_BYTE, 9, GL_BGRA, GL_RGBA8, false, false, false), 0);
    // 2 x 2 pixels of 4 bytes make 16, so this marks the last byte. The others keep the 9 given to
    // Create, and checking both ends shows that the data came back whole.
    img.data[15] = 77;
    ASSERT_EQ(img.Save("ri_saved.rawImage"), 0);
    // Save wrote this file without the fixture's Write, so it has to be named here to be removed
    // at the end.
    files.Track("ri_saved.rawImage");
    jrx::RawImageBase back;
    ASSERT_EQ(back.Load("ri_saved.rawImage", true, 4, true), 0);
    EXPECT_EQ(back.name, "ri_saved.rawImage");
    EXPECT_EQ(back.format, uint32_t(GL_BGRA));
    ASSERT_EQ(back.dataSize, 16);
    EXPECT_EQ(back.data[15], 77);
    EXPECT_EQ(back.data[0], 9);
}
