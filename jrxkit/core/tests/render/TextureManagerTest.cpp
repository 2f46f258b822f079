/*
 * Checks how texture handles are shared, counted, uploaded, lost and reloaded, against a real
 * OpenGL context. The fixture opens a hidden context and initialises one manager for each test, so
 * tests share no textures. A handle comes from CreateTexture or LoadTexture, its image is changed
 * in memory and announced with MarkChanged, and UploadTexture then sends it to OpenGL. Results are
 * read from two sides: the manager's own record through GetTexture, and the driver's state through
 * GL queries on the texture that the upload leaves bound. The format table test at the end of the
 * fixture's group needs no context.
 */
#include <gtest/gtest.h>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "platform/window/HiddenGLContext.h"

using jrx::CTextureManager;
using jrx::STexParams;
using jrx::kmImmutable;
using jrx::kmMutable;
using jrx::kmUntilUpload;

namespace {

class TextureManagerTest : public ::testing::Test {
protected:
    // A fatal assertion in SetUp makes gtest skip the test body, so no test makes GL calls without
    // a valid context. Init comes second for the same reason.
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        tm.Init(nullptr, 0);
    }
    // The 4 x 4 size and the format are fixed, so two calls can differ only in name, sampling
    // parameters, mipmaps and keep mode. It returns the handle from CreateTexture unchanged, and
    // each call that finds an existing texture adds one reference to it.
    int Create(const char* name, const STexParams& params, bool mipmaps = false, int keepMode = kmMutable)
    {
        return tm.CreateTexture(name, 4, 4, 0x40, GL_RGBA8, keepMode, false, params, mipmaps);
    }
    // Asks the driver about whatever is bound to GL_TEXTURE_2D, so it must directly follow the
    // UploadTexture call of the texture in question.
    GLint BoundMinFilter()
    {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        return value;
    }

    // Members are destroyed in reverse order, so the manager goes first, while the context it used
    // still exists. Swapping these two lines would end the context before the manager.
    plat::HiddenGLContext gl{16, 16};
    CTextureManager tm{false, false, 1};
};

}  // namespace

TEST_F(TextureManagerTest, SharesByNameIgnoringCaseAndByParameters)
{
    STexParams params;
    params.minFilter = 1;
    const int a = Create("Tex.rawImage", params);
    ASSERT_GE(a, 0);
    EXPECT_EQ(Create("tex.RAWIMAGE", params), a);
    EXPECT_EQ(tm.GetTexture(a)->refCount, 2);
    // Only the filter differs now. The name still matches, so a lookup by name alone would return
    // the first handle and the two users would fight over one filter setting.
    params.minFilter = 0;
    const int other = Create("Tex.rawImage", params);
    EXPECT_NE(other, a);
    // Nameless textures are never shared.
    EXPECT_NE(Create(nullptr, params), Create("", params));
    // The second request spelled the name differently, yet the spelling of the first creation is
    // the one kept.
    EXPECT_EQ(tm.GetFileName(a), std::string("Tex.rawImage"));
}

// Release returns the references left, or -1 when there was none to take. With false, a count of 0
// keeps the slot for a later request of the same name; with true, the slot is freed as soon as the
// count reaches 0.
TEST_F(TextureManagerTest, ReleaseKeepsACachedTextureUntilPurged)
{
    const int a = Create("cached", STexParams{});
    ASSERT_EQ(tm.Release(a, false), 0);
    EXPECT_EQ(tm.Release(a, false), -1);  // already at 0
    ASSERT_NE(tm.GetTexture(a), nullptr);
    EXPECT_EQ(Create("cached", STexParams{}), a);
    EXPECT_EQ(tm.GetTexture(a)->refCount, 1);
    // The count is back at 1 here, so the purge has to pass this texture over.
    tm.ReleaseUnused();
    EXPECT_NE(tm.GetTexture(a), nullptr);
    ASSERT_EQ(tm.Release(a, true), 0);
    EXPECT_EQ(tm.GetTexture(a), nullptr);
    EXPECT_EQ(tm.Release(a, false), -1);
    EXPECT_FALSE(tm.AddRef(a));
    EXPECT_EQ(tm.UploadTexture(a), 0);  // a free slot does nothing
}

TEST_F(TextureManagerTest, MipmapFiltersFallBackToLinearWithoutMipmaps)
{
    STexParams params;
    // The two GL queries below show how the filter numbers map: 5 is GL_LINEAR_MIPMAP_LINEAR and 1
    // is GL_LINEAR. A mipmap filter on a texture without mipmaps makes it incomplete in OpenGL, so
    // the manager stores 1 instead of the requested 5.
    params.minFilter = 5;
    const int plain = Create("plain", params, false);
    EXPECT_EQ(tm.GetTexture(plain)->params.minFilter, 1);
    tm.UploadTexture(plain);
    EXPECT_EQ(BoundMinFilter(), GL_LINEAR);
    const int mipped = Create("mipped", params, true);
    tm.UploadTexture(mipped);
    EXPECT_EQ(BoundMinFilter(), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureManagerTest, UploadsPixelsAndResendsChangedMutableTextures)
{
    const int handle = tm.CreateTexture("pixels", 2, 2, 0, GL_RGBA8, kmMutable, false, STexParams{}, false);
    jrx::RawImageBase* image = tm.GetImage(handle);
    ASSERT_NE(image, nullptr);
    // Writing to the image does not tell the manager anything; MarkChanged has to follow before
    // the next upload.
    image->data[0] = 200;
    tm.MarkChanged(handle);
    glEnable(GL_TEXTURE_2D);
    tm.UploadTexture(handle);
    // 2 x 2 pixels of 4 bytes make exactly 16. A row takes 8 bytes, a multiple of OpenGL's default
    // pack alignment of 4, so no row padding is written past the array.
    uint8_t pixels[16] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    EXPECT_EQ(pixels[0], 200);
    EXPECT_NE(image->data, nullptr);  // mutable: the data stays

    image->data[0] = 17;
    tm.MarkChanged(handle);
    tm.UploadTexture(handle);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    EXPECT_EQ(pixels[0], 17);

    // An inline image handed over once (keep mode 2) is dropped after upload
    // and then behaves as immutable.
    const int once = tm.CreateTexture("once", 2, 2, 5, GL_RGBA8, kmUntilUpload, false, STexParams{}, false);
    tm.MarkChanged(once);
    tm.UploadTexture(once);
    EXPECT_EQ(tm.GetTexture(once)->keepMode, kmImmutable);
    EXPECT_EQ(tm.GetImage(once)->data, nullptr);
    // The pixels are gone, so there is nothing to send again and the mark must not leave an upload
    // pending.
    tm.MarkChanged(once);
    EXPECT_FALSE(tm.GetTexture(once)->uploadPending);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureManagerTest, InvalidationKeepsTheOpenGLName)
{
    const int handle = Create("kept", STexParams{});
    tm.UploadTexture(handle);
    const unsigned name = tm.GetGLName(handle);
    ASSERT_NE(name, 0u);
    tm.InvalidateTextures();
    // Both halves matter: the record asks for a new creation, while the driver no longer knows the
    // texture.
    EXPECT_TRUE(tm.GetTexture(handle)->needsCreate);
    EXPECT_FALSE(glIsTexture(name));
    // Another texture created meanwhile must not take the reserved name.
    const int other = Create("other", STexParams{});
    tm.UploadTexture(other);
    EXPECT_NE(tm.GetGLName(other), name);
    // The next upload creates the texture again under its old number, so a GL name that was stored
    // elsewhere stays usable across the loss.
    tm.UploadTexture(handle);
    EXPECT_EQ(tm.GetGLName(handle), name);
    EXPECT_TRUE(glIsTexture(name));
}

TEST_F(TextureManagerTest, TheTableGrowsToItsLimitAndThenPurgesUnusedTextures)
{
    EXPECT_EQ(tm.GetTableCapacity(), 1024);
    int first = -1;
    for (int i = 0; i < CTextureManager::kMaxTextures; ++i) {
        // No name means no sharing, so each pass takes a new slot, and slots are handed out in
        // rising order from 0. One byte per texture keeps the full table cheap.
        const int handle = tm.CreateTexture(nullptr, 1, 1, 0, GL_ALPHA8, kmImmutable, false, STexParams{}, false);
        ASSERT_EQ(handle, i);
        if (i == 0) first = handle;
    }
    EXPECT_EQ(tm.GetTableCapacity(), 4096);
    // Full of used textures: the failure report returns while no log
    // facility exists, and the request fails.
    EXPECT_EQ(tm.CreateTexture(nullptr, 1, 1, 0, GL_ALPHA8, kmImmutable, false, STexParams{}, false), -1);
    // With one texture unused, the purge frees its slot for the new one.
    tm.Release(first, false);
    EXPECT_EQ(tm.CreateTexture(nullptr, 1, 1, 0, GL_ALPHA8, kmImmutable, false, STexParams{}, false), first);
}

TEST(TextureFormats, SizedFormatLayouts)
{
    // The flag bgr asks for blue-first layouts where one exists. For the S3TC row the 16 bytes
    // count a 4 x 4 block, not a pixel, and an unknown format answers zeros throughout.
    struct Case {
        uint32_t sized;
        bool bgr;
        uint32_t format, type;
        int components, bytes;
        bool packed;
    } cases[] = {
        {GL_RGB8, true, GL_BGR, GL_UNSIGNED_BYTE, 3, 3, false},
        {GL_RGBA4, false, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 4, 2, true},
        {GL_RGB5_A1, true, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 4, 2, true},
        {GL_DEPTH_COMPONENT24, false, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, 1, 3, false},
        {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, false, GL_RGBA, GL_UNSIGNED_BYTE, 4, 16, false},
        {GL_RGBA16F_ARB, false, GL_RGBA, GL_FLOAT, 4, 8, true},
        {GL_LUMINANCE16F_ARB, false, GL_INTENSITY, GL_FLOAT, 1, 2, true},
        {12345, false, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const jrx::SFormatInfo f = CTextureManager::GetFormatInfo(c.sized, c.bgr);
        EXPECT_EQ(f.format, c.format) << std::hex << c.sized;
        EXPECT_EQ(f.type, c.type) << std::hex << c.sized;
        EXPECT_EQ(f.components, c.components);
        EXPECT_EQ(f.bytesPerPixel, c.bytes);
        EXPECT_EQ(f.packed, c.packed);
    }
}

namespace {

// A DXT1 DDS of `w` x `h` with its whole mip chain.
std::vector<uint8_t> Dxt1File(int w, int h)
{
    std::vector<uint8_t> f(128, 0);
    const uint32_t fields[][2] = {{0, 0x20534444}, {4, 124}, {8, 0xA1007},     {12, uint32_t(h)}, {16, uint32_t(w)},
                                  {76, 32},        {80, 4},  {84, 0x31545844}, {108, 0x401008}};
    // Splits each value low byte first: 124 at offset 4 becomes 7C 00 00 00.
    for (const auto& field : fields)
        for (int i = 0; i < 4; ++i) f[field[0] + i] = uint8_t(field[1] >> (8 * i));
    // A block covers 4 x 4 pixels in 8 bytes, and the division rounds up, so a 2 x 1 level still
    // takes one block. The 512 x 256 level gives 128 * 64 * 8 = 65536 bytes. The exit test follows
    // the resize, so the 1 x 1 level is included.
    for (int lw = w, lh = h;; lw = std::max(1, lw / 2), lh = std::max(1, lh / 2)) {
        f.resize(f.size() + size_t((lw + 3) / 4) * ((lh + 3) / 4) * 8, 0x33);
        if (lw == 1 && lh == 1) break;
    }
    return f;
}

}  // namespace

TEST_F(TextureManagerTest, LoadedFilesAreScaledAndCompressedOnesStayImmutable)
{
    render_test::FolderFixture files;
    const std::vector<uint8_t> dds = Dxt1File(512, 256);
    ASSERT_TRUE(files.Write("tm_big.dds", dds.data(), dds.size()));
    // Must be set before the load, since it is applied there: 512 x 256 becomes 128 x 64.
    tm.scaleFactor = 4;
    const int scaled = tm.LoadTexture("tm_big.dds", kmMutable, true, 0, STexParams{}, false, false, false);
    ASSERT_GE(scaled, 0);
    EXPECT_EQ(tm.GetTexture(scaled)->width, 128);
    EXPECT_EQ(tm.GetTexture(scaled)->height, 64);
    EXPECT_EQ(tm.GetTexture(scaled)->keepMode, kmImmutable);  // asked mutable, compressed: immutable
    // Different parameters keep this load from sharing the scaled texture. Its last argument,
    // true, exempts it from scaling, so the width stays 512.
    STexParams other;
    other.magFilter = 0;
    const int full = tm.LoadTexture("tm_big.dds", kmImmutable, true, 0, other, false, false, true);
    EXPECT_EQ(tm.GetTexture(full)->width, 512);
    EXPECT_EQ(tm.LoadTexture("tm_missing.dds", kmImmutable, true, 0, other, false, false, true), -1);
    EXPECT_EQ(tm.LoadTexture("tm_big.bmp", kmImmutable, true, 0, other, false, false, true), -1);
    tm.UploadTexture(scaled);
    EXPECT_EQ(tm.GetImage(scaled)->data, nullptr);  // dropped after upload
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The pixels are back in memory, but only until the next upload: the keep mode passes through
    // kmUntilUpload and returns to kmImmutable.
    tm.ReloadAll();
    EXPECT_EQ(tm.GetTexture(scaled)->keepMode, kmUntilUpload);
    EXPECT_NE(tm.GetImage(scaled)->data, nullptr);
    tm.UploadTexture(scaled);
    EXPECT_EQ(tm.GetTexture(scaled)->keepMode, kmImmutable);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
