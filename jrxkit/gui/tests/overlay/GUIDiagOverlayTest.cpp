/*
 * Draws a diagnostics overlay onto a real desktop window and checks what can be seen or queried
 * afterwards. The fixture builds fonts, window and overlay in that order and takes them down in
 * reverse. Results are read in three ways: from the row records, from the bytes of the overlay's
 * info image, and from the framebuffer. The toggles only show in the image after the next Render,
 * so each test renders before it counts ink.
 */
#include <gtest/gtest.h>

#include <memory>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/tests/fonts/FontFixture.h"
#include "jrxkit/gui/overlay/GUIDiagOverlay.h"
#include "platform/window/Window.h"

namespace {

constexpr int kWidth = 320, kHeight = 120;

// A shown desktop window whose font 0 is the DejaVu face, and an overlay
// on it.
class DiagOverlay : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip or a failed ASSERT leaves SetUp early, yet gtest still calls TearDown. That is
        // why TearDown must cope with a null window and handle.
        if (!font_test::FontFiles::Installed()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        font_test::FontFiles::CopyFace("DejaVuSans.ttf", FontManager::kDefaultFontFile);
        ASSERT_TRUE(files.Write(TextRenderer::kFontTableFile, "FONT_TABLE\nEND_OF_FONT_TABLE\n"));
        ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
        plat::WindowDesc desc;
        desc.width = kWidth, desc.height = kHeight;
        handle = plat::CreateWindow(desc);
        ASSERT_NE(handle, nullptr) << plat::GetVideoError();
        window = std::make_unique<DesktopWnd>(nullptr, nullptr, nullptr, 0, 0, kWidth, kHeight);
        ASSERT_EQ(window->CreateOnWindowWithOptions(100.0f, handle, nullptr, 0, 0, 24, 0), 0);
        window->Show();
        ASSERT_NE(window->GetFontManager(), nullptr);
        overlay = std::make_unique<CGUIDiagOverlay>(window.get());
        ASSERT_GT(overlay->GetLineHeight(), 0);
    }
    void TearDown() override
    {
        // The overlay was built on a raw pointer to the window, and the window on the platform
        // handle, so they go in the reverse order of their making.
        overlay.reset();
        if (window) window->Destroy();
        window.reset();
        if (handle) plat::DestroyWindow(handle);
    }

    // Inked bytes of the info image in columns [left, right).
    int InfoInk(int left, int right) const
    {
        // The image is walked with one byte per pixel, and rows start `pitch` bytes apart, which
        // need not equal the visible width.
        const jrx::RawImageBase* image = window->GetTextureManager()->GetImage(overlay->GetInfoTexture());
        int ink = 0;
        for (int y = 0; y < image->height; ++y)
            for (int x = left; x < right; ++x) ink += image->data[size_t(y) * image->pitch + size_t(x)] != 0;
        return ink;
    }

    font_test::FontFiles files;
    plat::Window* handle = nullptr;
    std::unique_ptr<DesktopWnd> window;
    std::unique_ptr<CGUIDiagOverlay> overlay;
};

TEST_F(DiagOverlay, RowsFillTheScreenAndOnlyTheHighestSlotIsReused)
{
    std::vector<int> keys;
    // AddRow answers -1 once no row fits, which ends the loop.
    for (int key; (key = overlay->AddRow(u"row", 0, -1)) != -1;) keys.push_back(key);
    const int line = overlay->GetLineHeight();
    // One line of the height is not available to rows: at a line height of 14, 120 / 14 - 1 gives
    // 7.
    ASSERT_EQ(int(keys.size()), kHeight / line - 1);
    EXPECT_FALSE(overlay->SetRowText(-1, u"x"));
    EXPECT_FALSE(overlay->SetRowVisible(-1, false));
    EXPECT_GT(overlay->GetRow(keys[0])->width, 0);

    const int highestSlot = overlay->GetRow(keys.back())->slot;
    ASSERT_TRUE(overlay->RemoveRow(keys[0]));  // a lower slot stays taken
    EXPECT_EQ(overlay->AddRow(u"again", 0, -1), -1);
    ASSERT_TRUE(overlay->RemoveRow(keys.back()));
    // The requested width of 40 is expected to give a texture 64 wide, the next power of two.
    const int reused = overlay->AddRow(u"again", 2, 40);
    ASSERT_NE(reused, -1);
    EXPECT_EQ(overlay->GetRow(reused)->slot, highestSlot);
    EXPECT_EQ(overlay->GetRow(reused)->textureWidth, 64);
    // The key was removed above, so a second removal fails. It also shows that the row added since
    // did not receive this old key.
    EXPECT_FALSE(overlay->RemoveRow(keys[0]));
}

TEST_F(DiagOverlay, FpsFigureLeavesNoPixelsWhenSwitchedOff)
{
    overlay->SetFps(59.5f);
    overlay->ToggleFps();
    overlay->Render();
    const int right = CGUIDiagOverlay::kInfoWidth;
    EXPECT_GT(InfoInk(right - 200, right), 20);
    EXPECT_EQ(InfoInk(0, right - 200), 0);  // right-aligned
    overlay->ToggleFps();
    overlay->Render();
    // Switching off has to wipe the figure from the image, not merely stop updating it.
    EXPECT_EQ(InfoInk(0, right), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(DiagOverlay, RowsAndInfoLineDrawAndKeepTheGLState)
{
    overlay->AddRow(u"Faces: 1234", 0, -1);
    overlay->ToggleRows();
    overlay->ToggleFps();
    overlay->SetFps(30.0f);
    glViewport(0, 0, kWidth, kHeight);
    // Depth testing on and blending off are set on purpose before Render, so that any change it
    // leaves behind shows in the two checks after it.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    overlay->Render();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The row's text is white on its half-black box, in the row's band.
    const int line = overlay->GetLineHeight();
    int white = 0;
    // glReadPixels delivers the bottom row first, so kHeight - 1 - y turns a row counted from the
    // top into the buffer's row. With a line height of 14 the band covers y 32 to 47. Only the red
    // byte is tested, and above 128 the dark box over the black background does not count.
    for (int y = 2 * (line + 2); y < 3 * (line + 2); ++y)
        for (int x = 0; x < kWidth / 2; ++x) white += pixels[(size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4] > 128;
    EXPECT_GT(white, 10);
}

TEST_F(DiagOverlay, TitleLineCarriesThePatchNoteAndTheBuildMarker)
{
    BasicApp app(nullptr, "");
    app.Init("", nullptr, 0, nullptr, 0, "VYX", "test");
    app.GetConfig()->AddOrSetBool("ispatch", true);
    overlay->SetTitleText(u"Title");
    overlay->SetTitleShown(true);
    overlay->Render();
    // Built from a pointer range of six characters, so the marker need not be terminated.
    const std::u16string marker(CGUIDiagOverlay::GetBuildMarker(), CGUIDiagOverlay::GetBuildMarker() + 6);
    EXPECT_EQ(overlay->GetComposedTitle(), u"Title (with data patch) " + marker);
    EXPECT_GT(InfoInk(0, 200), 20);
    overlay->ToggleTitle();
    overlay->Render();
    // The frame rate was not switched on in this test, so with the title hidden the whole info
    // line must be empty.
    EXPECT_EQ(InfoInk(0, CGUIDiagOverlay::kInfoWidth), 0);
}

}  // namespace
