/*
 * Draws text into a small real window, reads the pixels back and judges the renderer by where the
 * ink lies and which colour it has. The fixture writes the faces, the font table and the kerning
 * file before it creates the window, since the window's text renderer has already loaded them when
 * the fixture asks for it. A projection with y pointing down and a read-back that flips the rows
 * let the tests use one coordinate system for both. Tests that draw more than once clear the frame
 * in between, because ink would otherwise add up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/tests/fonts/FontFixture.h"
#include "platform/window/Window.h"

namespace {

constexpr int kWidth = 160, kHeight = 64;

// Both names use the same face, range and height, so any difference between Sans and Mono comes
// from the KERNING and ANTIALIASING flags.
const char* const kTable = R"(FONT_TABLE
  FONT "Sans" FILE "interface/fonts/sans.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 16 KERNING ANTIALIASING END_OF_FONT
  FONT "Mono" FILE "interface/fonts/sans.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 16 END_OF_FONT
END_OF_FONT_TABLE
)";

// Ink of the frame buffer: the pixels whose red is not 0, in GUI
// coordinates (y down).
struct Ink {
    int count = 0;
    // The limits start inverted so that the first pixel found sets all four. An empty frame keeps
    // bottom at -1 and would pass any upper bound, which is why tests check count as well.
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
};

Ink ReadInk()
{
    // Four bytes for each pixel; a row of 160 * 4 = 640 bytes is a multiple of 4, so the default
    // pack alignment adds no padding.
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Ink ink;
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            if (pixels[(size_t(row) * kWidth + x) * 4] == 0) continue;
            // glReadPixels delivers the bottom row first: row 0 becomes y 63 and row 63 becomes y
            // 0.
            const int y = kHeight - 1 - row;
            ++ink.count;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// A shown desktop window whose text renderer loaded the fixture's table,
// with the GUI's 2D projection set up.
class TextRendererGL : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping leaves SetUp at once, but TearDown still runs, so it has to cope with a null
        // window and handle.
        if (!font_test::FontFiles::Installed()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        font_test::FontFiles::CopyFace("DejaVuSans.ttf", FontManager::kDefaultFontFile);
        font_test::FontFiles::CopyFace("DejaVuSans.ttf", "interface/fonts/sans.ttf");
        ASSERT_TRUE(files.Write(TextRenderer::kFontTableFile, kTable));
        // 65 and 86 are the character codes of A and V, the pair that the first drawing test
        // writes.
        ASSERT_TRUE(files.Write(FontManager::kKerningFile, "KERNING_PAIRS 1 KPAIR 65 86 END_OF_KERNING_PAIRS"));
        ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
        plat::WindowDesc desc;
        desc.width = kWidth, desc.height = kHeight;
        handle = plat::CreateWindow(desc);
        ASSERT_NE(handle, nullptr) << plat::GetVideoError();
        window = std::make_unique<DesktopWnd>(nullptr, nullptr, nullptr, 0, 0, kWidth, kHeight);
        ASSERT_EQ(window->CreateOnWindowWithOptions(100.0f, handle, nullptr, 0, 0, 24, 0), 0);
        window->Show();
        renderer = window->GetTextRenderer();
        ASSERT_NE(renderer, nullptr);
        // The two fonts of kTable and the default font. A smaller number means that a file was not
        // found or the table was not read to its end.
        ASSERT_EQ(renderer->GetFontManager()->GetFontCount(), 3);
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Bottom is kHeight and top is 0, so y grows downwards and one unit is one pixel.
        glOrtho(0, kWidth, kHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        Clear();
    }
    void TearDown() override
    {
        // The DesktopWnd was created on the platform window, so it is taken down first, while the
        // handle is still valid.
        if (window) window->Destroy();
        window.reset();
        if (handle) plat::DestroyWindow(handle);
    }
    static void Clear()
    {
        // The background has red 0, which ReadInk takes as no ink.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    static TextRenderer::SDrawParams At(int font, int x, int y)
    {
        TextRenderer::SDrawParams p;
        p.font = font, p.x = x, p.y = y;
        return p;
    }

    font_test::FontFiles files;
    plat::Window* handle = nullptr;
    std::unique_ptr<DesktopWnd> window;
    // Borrowed from the window; it must not be used after the window is reset.
    TextRenderer* renderer = nullptr;
};

}  // namespace

TEST_F(TextRendererGL, DrawsInsideItsAdvanceAndLeavesTheStateAsFound)
{
    const int sans = renderer->FindFont("Sans");
    ASSERT_GT(sans, 0);
    // Runs with all three switches off and then on, because a renderer that simply left them in
    // one fixed state would pass one of the two rounds.
    for (const bool on : {false, true}) {
        const GLenum switches[] = {GL_TEXTURE_2D, GL_ALPHA_TEST, GL_BLEND};
        for (const GLenum s : switches) on ? glEnable(s) : glDisable(s);
        Clear();
        const int advance = renderer->DrawTextW(At(sans, 10, 10), u"AV");
        for (const GLenum s : switches) EXPECT_EQ(glIsEnabled(s) != 0, on) << std::hex << s;
        const Ink ink = ReadInk();
        // Without ink the bounds below would mean nothing.
        ASSERT_GT(ink.count, 20) << "AV is drawn";
        // The pen moves by left bearing plus advance for each glyph, while the text width leaves
        // the bearings out. The two results therefore differ by the bearings of A and V.
        EXPECT_EQ(advance, renderer->GetTextWidthW(sans, u"AV") + renderer->GetFontManager()->GetBitmapLeft(sans, 'A') +
                               renderer->GetFontManager()->GetBitmapLeft(sans, 'V'));
        EXPECT_GE(ink.left, 10);
        EXPECT_LT(ink.right, 10 + advance);
        EXPECT_GE(ink.top, 10);
        EXPECT_LT(ink.bottom, 10 + renderer->GetLineHeight(sans));
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextRendererGL, MultilineTextStopsAtItsHeightAndDropsCarriageReturns)
{
    const int line = renderer->GetLineHeight(0);
    renderer->DrawMultilineTextW(At(0, 4, 2), 0, u"Top\nBottom", 0);
    Ink ink = ReadInk();
    EXPECT_GT(ink.count, 0);
    // The second line would start at y = 2 + line, so ink above that belongs to the first line.
    EXPECT_LT(ink.bottom, 2 + line) << "maxHeight 0 draws the first line only";

    Clear();
    renderer->DrawMultilineTextW(At(0, 4, 2), 2 * line, u"Top\nBottom", 0);
    EXPECT_GE(ReadInk().bottom, 2 + line) << "both lines fit";

    Clear();
    renderer->DrawTextW(At(0, 4, 2), u"A");
    // The plain A serves as reference: a glyph drawn for the carriage return would add pixels to
    // it.
    const int plain = ReadInk().count;
    Clear();
    renderer->DrawMultilineTextW(At(0, 4, 2), 100, u"A\r\n", 0);
    EXPECT_EQ(ReadInk().count, plain) << "no carriage-return glyph";
    Clear();
    // The text has three code units, so start 3 is just past its end.
    renderer->DrawMultilineTextW(At(0, 4, 2), 100, u"A\r\n", 3);
    EXPECT_EQ(ReadInk().count, 0) << "a start at the end draws nothing";
}

TEST_F(TextRendererGL, ColouredMaterialsAreSharedPerColour)
{
    FontManager& fonts = *renderer->GetFontManager();
    const float white[4] = {1, 1, 1, 1}, red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 0.5f};
    const int own = fonts.GetFont(0)->GetMaterialId();
    ASSERT_GT(own, 0);
    // White needs no tint, so the font's own material is returned and no new one is made.
    EXPECT_EQ(fonts.GetColouredMaterial(0, white), own);
    const int r = fonts.GetColouredMaterial(0, red);
    EXPECT_GT(r, 0);
    EXPECT_NE(r, own);
    // Asking again for the same colour must find the existing material; a new one for each call
    // would pile up with every text drawn.
    EXPECT_EQ(fonts.GetColouredMaterial(0, red), r);
    EXPECT_NE(fonts.GetColouredMaterial(0, green), r);

    TextRenderer::SDrawParams p = At(0, 4, 4);
    // Red keeps its default, so the text should come out in pure red.
    p.green = p.blue = 0;
    renderer->DrawText(p, "Red");
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int reds = 0, others = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        reds += pixels[i] > 0;
        // A single pixel with green or blue would show that the colour was not applied.
        others += pixels[i + 1] > 0 || pixels[i + 2] > 0;
    }
    EXPECT_GT(reds, 0);
    EXPECT_EQ(others, 0);
}

TEST_F(TextRendererGL, MonochromeFontsRenderOnlyFullOrEmptyPixels)
{
    jrx::CTextureManager* textures = window->GetTextureManager();
    jrx::STexParams params;
    params.minFilter = 1;
    for (const char* name : {"Sans", "Mono"}) {
        // GL_ALPHA8 has one byte per pixel, so each byte of the image is the coverage of one
        // pixel.
        const int texture = textures->CreateTexture(name, 128, 32, 0, GL_ALPHA8, 0, false, params, false);
        ASSERT_GE(texture, 0);
        const int font = renderer->FindFont(name);
        const int width = renderer->GetFontManager()->RenderTextToImage(font, u"Wave", texture, 0, 2, 128);
        int measured = 0, top = 0;
        renderer->GetFontManager()->GetFont(font)->MeasureText(u"Wave", measured, top);
        // The rendered width is one more than the measured one; callers that size a texture from
        // MeasureText have to allow for it.
        EXPECT_EQ(width, measured + 1);
        const jrx::RawImageBase* image = textures->GetImage(texture);
        ASSERT_NE(image, nullptr);
        int full = 0, between = 0;
        for (int i = 0; i < image->dataSize; ++i) {
            full += image->data[size_t(i)] == 255;
            between += image->data[size_t(i)] != 0 && image->data[size_t(i)] != 255;
        }
        EXPECT_GT(full, 0) << name;
        // Works in both directions: Mono must have no value from 1 to 254, and Sans must have at
        // least one, or its antialiasing was lost.
        EXPECT_EQ(between == 0, std::string(name) == "Mono") << name;
        textures->Release(texture, true);
    }
}
