/*
 * Checks how a desktop window maps between GUI and window coordinates, turns platform input into
 * GUI events, and creates, uses and drops its rendering managers. The coordinate tests only
 * construct the window, because the mapping needs no context, and the input test replaces the GUI
 * manager and one GUI window with recording versions. The last test creates a real window, fills
 * it with one colour and follows that colour through the screenshot files. Key states and the
 * message queue belong to the platform and not to a window, so the input test clears them itself.
 */
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"
#include "jrxkit/core/tests/FileBytes.h"
#include "tvk/vfs/OsFile.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A GUI manager that counts the quit requests it decides.
struct QuitCountingGUI : CGUIWndManager {
    bool CanQuit() override
    {
        // Counts the request and then refuses it, so RequestQuit can be exercised without a quit
        // going ahead.
        ++quitRequests;
        return false;
    }
    int quitRequests = 0;
};

// A top-level GUI window that records the input events it receives.
struct RecordingWnd : CGUIWnd {
    using CGUIWnd::CGUIWnd;
    int DispatchInput(int kind, int x, int y, int flags) override
    {
        // Keeps the argument order, so each entry of the expected list reads as kind, x, y, flags.
        events.push_back({kind, x, y, flags});
        return 1;
    }
    std::vector<std::array<int, 4>> events;
};

}  // namespace

TEST(DesktopWnd, VirtualResolutionLettersTheGuiIntoTheScreen)
{
    DesktopWnd window(nullptr, nullptr, nullptr, 1280, 1024);  // full-screen form, never created
    EXPECT_EQ(window.GetScaleX(), 1.0f);
    EXPECT_EQ(window.GuiToWindowX(37.4f), 37);
    EXPECT_EQ(window.WindowToGuiY(-2.5f), -3) << "half away from zero";

    // The smaller ratio wins: 1280 / 1024 = 1.25 against 1024 / 768 = 1.33. The view is therefore
    // 1280 x 960, and the 64 rows left over are split into 32 above and 32 below.
    window.SetVirtualResolution(1024, 768, 0, -1, -1);
    EXPECT_EQ(window.GetViewWidth(), 1280);
    EXPECT_EQ(window.GetViewHeight(), 960);
    EXPECT_EQ(window.GetOffsetX(), 0);
    EXPECT_EQ(window.GetOffsetY(), 32);
    EXPECT_FLOAT_EQ(window.GetScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(window.GetScaleY(), 1.25f);
    EXPECT_EQ(window.GuiToWindowY(0), 32);
    // Going back divides by the scale after removing the offset: (640 - 0) / 1.25 = 512.
    EXPECT_EQ(window.WindowToGuiX(640), 512);
    const int rect[4] = {100, 100, 200, 50};
    int out[4];
    // The rectangle is x, y, width, height. The height 50 * 1.25 = 62.5 rounds to 63, and the top
    // is 100 * 1.25 + 32 = 157. The last argument has y counted from the bottom edge, as OpenGL
    // does, which gives 1024 - 63 - 157 = 804.
    window.GuiRectToWindow(rect, out, true);
    EXPECT_EQ(out[0], 125);
    EXPECT_EQ(out[2], 250);
    EXPECT_EQ(out[3], 63);
    EXPECT_EQ(out[1], 1024 - 63 - 157);
    EXPECT_EQ(window.GetOrthoTop(), 0);
    // Without the clamp the projection takes in the bars as well: 32 / 1.25 = 25.6 GUI units above
    // 0 and below 768.
    window.SetClampOrtho(false, false);
    EXPECT_DOUBLE_EQ(window.GetOrthoTop(), -25.6);
    EXPECT_DOUBLE_EQ(window.GetOrthoBottom(), 793.6);

    // Switching the virtual resolution off drops the offset along with the scale, so 10 maps to
    // 10.
    window.SetVirtualOn(false);
    EXPECT_EQ(window.GetScaleX(), 1.0f);
    EXPECT_EQ(window.GuiToWindowY(10), 10);
}

// The 1280 x 960 GUI in the largest 4:3 area of each shape of display:
// with clampOrthoX cleared the 2D pass spans the window's width, and the
// projection puts every GUI point, inside the 4:3 area or beside it, on
// the pixel the conversions (and so the scissor rectangles and the input)
// give it; the clamped axis keeps the 4:3 area's rows.
TEST(DesktopWnd, AClearedClampSpansTheProjectionOverTheWindowsWidth)
{
    // The list covers displays wider than 4:3, one that is taller, and an exact fit. For 1920 x
    // 1080 the scale is 1.125, the view is 1440 wide and the bars are 240 each; 1280 x 1024 has
    // its bars above and below; 1024 x 768 has none.
    const struct {
        int width, height;
    } sizes[] = {{1920, 1080}, {1366, 768}, {1280, 800}, {1280, 1024}, {1024, 768}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        DesktopWnd window(nullptr, nullptr, nullptr, size.width, size.height);  // never created
        window.SetVirtualResolution(1280, 960, 0, -1, -1);
        int view[4] = {};
        window.GetGuiViewport(view);
        // The viewport counts y from the bottom while the offset counts from the top, hence the
        // subtraction. For 1280 x 1024 it gives 1024 - 32 - 960 = 32.
        const int boxed[4] = {window.GetOffsetX(), size.height - window.GetOffsetY() - window.GetViewHeight(),
                              window.GetViewWidth(), window.GetViewHeight()};
        EXPECT_EQ(std::vector<int>(view, view + 4), std::vector<int>(boxed, boxed + 4)) << "both axes clamped";

        window.SetClampOrtho(false, true);
        window.GetGuiViewport(view);
        EXPECT_EQ(view[0], 0);
        EXPECT_EQ(view[2], size.width);
        EXPECT_EQ(view[1], boxed[1]);
        EXPECT_EQ(view[3], boxed[3]);
        const double left = window.GetOrthoLeft(), right = window.GetOrthoRight();
        const double top = window.GetOrthoTop(), bottom = window.GetOrthoBottom();
        EXPECT_EQ(top, 0.0);
        EXPECT_EQ(bottom, 960.0);
        const float scaleX = window.GetScaleX(), scaleY = window.GetScaleY();
        for (const double x : {left, -100.0, 0.0, 640.0, 1280.0, 1400.0, right}) {
            // Repeats what the projection and viewport do to a point. At 1920 x 1080 the left edge
            // is -240 / 1.125 = -213.33 and the range is 1706.67 wide, so GUI x 0 lands on pixel
            // 240, the same as the offset.
            const double drawn = view[0] + (x - left) / (right - left) * view[2];
            EXPECT_NEAR(drawn, x * scaleX + window.GetOffsetX(), 1e-3) << "GUI x " << x;
        }
        for (const double y : {0.0, 480.0, 960.0}) {
            const double drawn = (size.height - view[1] - view[3]) + (y - top) / (bottom - top) * view[3];
            EXPECT_NEAR(drawn, y * scaleY + window.GetOffsetY(), 1e-3) << "GUI y " << y;
        }
        // WindowToGuiX rounds to whole units, -213 for -213.33, so the edges can agree only to
        // within half a unit.
        EXPECT_NEAR(left, window.WindowToGuiX(0.0f), 0.5) << "the window's left edge";
        EXPECT_NEAR(right, window.WindowToGuiX(float(size.width)), 0.5) << "the window's right edge";
    }
}

TEST(DesktopWnd, InputBecomesGuiEvents)
{
    auto* gui = new QuitCountingGUI;
    DesktopWnd window(gui, nullptr, nullptr, 0, 0, 320, 200);  // the window deletes the manager
    auto* recording = new RecordingWnd(&window);
    gui->RegisterWindow(recording);
    gui->OnEvent(geInputMarker, 0, 0, 0, 0, 1);  // the registration's input marker came back
    plat::ClearKeyStates();
    // Both side keys are set before OnKeyDown, which reads them to turn the single key 16 into
    // three events: 16, 160 and 161.
    plat::SetKeyDown(160, true);
    plat::SetKeyDown(161, true);
    window.OnKeyDown(16, 0x40000001, 0x1FF);
    // Shift and both side keys are down in the GUI's key table.
    EXPECT_TRUE(gui->IsKeyDown(16));
    EXPECT_TRUE(gui->IsKeyDown(160));
    EXPECT_TRUE(gui->IsKeyDown(161));
    // Leaves no entry in the expected list, unlike the wheel step after it, which arrives as kind
    // 13 with -1 in x.
    window.OnChar(0x10041, 0x30002);
    window.OnMouseWheel(-1, 0);
    window.RequestQuit();
    window.OnKeyUp(16);
    plat::ClearKeyStates();

    // The key-down flags 0x1FF arrive as 0xFF, so only the low eight bits are passed on.
    const std::vector<std::array<int, 4>> want = {
        {14, 16, 1, 0xFF}, {14, 160, 1, 0xFF}, {14, 161, 1, 0xFF}, {13, -1, 0, 0},
        {15, 16, 0, 0},    {15, 160, 0, 0},    {15, 161, 0, 0},
    };
    EXPECT_EQ(recording->events, want) << "characters reach no window; the key table brings both sides up";
    EXPECT_EQ(gui->quitRequests, 1);
    EXPECT_FALSE(gui->IsKeyDown(160));
    // The queue is shared by the whole process, so messages left by this test would otherwise
    // reach the next one.
    plat::ClearMessageQueue();
}

TEST(DesktopWndGL, CreatesItsManagersAndSavesScreenshots)
{
    ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
    DesktopWnd window(nullptr, nullptr, nullptr, 0, 0, 64, 48);
    ASSERT_EQ(window.CreateWindowWithOptions(100.0f, 0, 0, 24, 0, true, false, true, false, nullptr), 0);
    ASSERT_NE(window.GetTextureManager(), nullptr);
    ASSERT_NE(window.GetTexAnimManager(), nullptr);
    ASSERT_NE(window.GetVertexArrayManager(), nullptr);
    ASSERT_NE(window.GetProgramManager(), nullptr);
    ASSERT_NE(window.GetMaterialManager(), nullptr);
    ASSERT_NE(window.GetDummyMaterialManager(), nullptr);
    // The materials draw with the window's own animations and programs.
    EXPECT_EQ(window.GetMaterialManager()->GetTexAnimManager(), window.GetTexAnimManager());
    EXPECT_EQ(window.GetMaterialManager()->GetProgramManager(), window.GetProgramManager());
    EXPECT_EQ(window.GetDummyMaterialManager()->GetTextures(), window.GetTextureManager());
    EXPECT_TRUE(window.GetMaterialManager()->GetMarkMissingCombinations()) << "errorize_mats defaults to true";
    {
        jrx::CMaterialDesc unused(window.GetTextureManager(), window.GetProgramManager());
        unused.unique = true;
        const int id = window.GetMaterialManager()->AddMaterial(unused);
        ASSERT_GT(id, 0);
        window.PurgeUnreferenced();
        EXPECT_FALSE(window.GetMaterialManager()->IsValidMaterial(id)) << "the purge drops unreferenced materials";
    }
    EXPECT_GT(window.GetMaxTextureSize(), 0);
    // OpenGL guarantees at least eight fixed-function lights, so 8 is a lower bound and not an
    // expected value.
    EXPECT_GE(window.GetMaxLights(), 8);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Waits until the clear has been carried out, so the screenshots read a finished red picture.
    glFinish();
    std::string first, second;
    ASSERT_EQ(window.SaveScreenshot(1, &first), 0);
    ASSERT_EQ(window.SaveScreenshot(1, &second), 0);
    EXPECT_NE(first, second) << "a shot in the same second keeps the earlier one";
    EXPECT_EQ(first.rfind("screenshots/sshot_", 0), 0u) << first;
    EXPECT_EQ(first.substr(first.size() - 4), ".tga");

    const std::vector<uint8_t> tga = testfiles::ReadWholeFile(first);
    // An 18-byte header and 64 * 48 * 3 = 9216 bytes of pixels make 9234, so nothing may follow
    // the picture data.
    ASSERT_EQ(tga.size(), 18u + 64 * 48 * 3);
    EXPECT_EQ(tga[2], 2) << "uncompressed true colour";
    EXPECT_EQ(tga[12] | tga[13] << 8, 64);
    EXPECT_EQ(tga[14] | tga[15] << 8, 48);
    EXPECT_EQ(tga[16], 24);
    // Byte 0 is the length of an optional ID field that sits between header and pixels, so it is
    // added to the offset. Pixels are stored blue, green, red.
    EXPECT_EQ(tga[18 + tga[0]], 0) << "blue";
    EXPECT_EQ(tga[18 + tga[0] + 1], 0) << "green";
    EXPECT_EQ(tga[18 + tga[0] + 2], 255) << "red";

    // Format 0 is a JPEG file of the same picture (lossy: red within a few
    // levels).
    std::string jpeg;
    ASSERT_EQ(window.SaveScreenshot(0, &jpeg), 0);
    EXPECT_EQ(jpeg.substr(jpeg.size() - 4), ".jpg");
    const std::vector<uint8_t> jpegBytes = testfiles::ReadWholeFile(jpeg);
    ASSERT_GT(jpegBytes.size(), 4u);
    EXPECT_EQ(jpegBytes[0], 0xFF);
    EXPECT_EQ(jpegBytes[1], 0xD8) << "JPEG start of image";
    FIBITMAP* decoded = FreeImage_Load(FIF_JPEG, jpeg.c_str(), 0);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(decoded), 64u);
    EXPECT_EQ(FreeImage_GetHeight(decoded), 48u);
    RGBQUAD centre{};
    ASSERT_TRUE(FreeImage_GetPixelColor(decoded, 32, 24, &centre));
    EXPECT_GE(centre.rgbRed, 240);
    EXPECT_LE(centre.rgbGreen, 15);
    EXPECT_LE(centre.rgbBlue, 15);
    FreeImage_Unload(decoded);

    // The directory goes last, once the three files in it have been removed.
    for (const std::string& shot : {first, second, jpeg}) tvk::os::RemoveFile(shot.c_str());
    tvk::os::RemoveDirectory("screenshots");
    window.Destroy();
    EXPECT_EQ(window.GetVertexArrayManager(), nullptr);
    EXPECT_EQ(window.GetMaterialManager(), nullptr);
    EXPECT_EQ(window.GetDummyMaterialManager(), nullptr);
    EXPECT_EQ(window.GetProgramManager(), nullptr);
}
