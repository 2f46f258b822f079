// The window program's main window as a user meets it: started on the
// content scene, F2 shows the 2D demo. One drawn frame shows the control
// gallery as a window of its own below the canvas demo's heading, with the
// looks of its controls where the controls are; its caption moves it. The
// frame is kept as "window_demo_2d.tga" in the tests' output folder of the
// build tree for whoever looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"
#include "tools/window/CanvasDemoWnd.h"
#include "tools/window/DemoWindow.h"
#include "tvk/vfs/FatVirtualFileSystem.h"
#include "tvk/vfs/OsFile.h"

namespace {

constexpr int kDemoWindowWidth = CCanvasDemoWnd::kGuiWidth, kDemoWindowHeight = CCanvasDemoWnd::kGuiHeight;
const char kScreenshot[] = VYX_TEST_OUTPUT "/window_demo_2d.tga";

using SPixel = std::array<int, 3>;
// Colours read back may differ from the ones drawn by a rounding step.
constexpr int kTolerance = 3;

bool IsNear(const SPixel& a, const SPixel& b, int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance) return false;
    return true;
}

testing::AssertionResult Near(const SPixel& got, const SPixel& expected)
{
    if (IsNear(got, expected, kTolerance)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got (" << got[0] << ", " << got[1] << ", " << got[2] << "), expected ("
                                       << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
}

// A frame as the window shows it: blue, green, red rows, bottom row first,
// as a TGA file keeps them.
struct SFrame {
    std::vector<uint8_t> bgr;

    // The pixel at GUI point (x, y) (the GUI is the window's size).
    SPixel At(int x, int y) const
    {
        const size_t i = (size_t(kDemoWindowHeight - 1 - y) * kDemoWindowWidth + size_t(x)) * 3;
        return {bgr[i + 2], bgr[i + 1], bgr[i]};
    }
    // The pixels of the GUI rectangle within `tolerance` of `colour`.
    int Count(int left, int top, int width, int height, const SPixel& colour, int tolerance) const
    {
        int count = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) count += IsNear(At(x, y), colour, tolerance);
        return count;
    }
};

SPixel Bytes(const float rgb[3])
{
    return {int(rgb[0] * 255 + 0.5f), int(rgb[1] * 255 + 0.5f), int(rgb[2] * 255 + 0.5f)};
}

SPixel InterfaceColour(const CGUIDrawable& drawable, int slot)
{
    float rgb[3];
    drawable.GetSystemColor(slot, rgb);
    return Bytes(rgb);
}

class DemoWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        plat::ClearMessageQueue();
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&archive);
        ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
        ASSERT_EQ(window.CreateWindowWithOptions(100.0f, 0, 0, 24, 0, true, false, true, true, nullptr), 0);
        // What the application gives the program's scene.
        jrx::SetMeshServices(window.GetVertexArrayManager(), window.GetProgramManager());
        jrx::SetSceneServices({window.GetMaterialManager(), window.GetDummyMaterialManager(), window.GetMeshManager(),
                               window.GetModelManager(), window.GetProgramManager(), nullptr});
        jrx::SetParticleServices({window.GetTextureManager(), window.GetTexAnimManager(), window.GetMaterialManager(),
                                  window.GetVertexArrayManager(), window.GetParticleManager()});
        window.Show();
        window.StartDrawing();
        gui = window.GetGUI();
        ASSERT_NE(gui, nullptr);
        Pump();
        gui->SetFrameCalls({{}, {}, [this] { ReadFrame(); }});
    }
    void TearDown() override
    {
        window.Destroy();
        jrx::SetParticleServices({});
        jrx::SetSceneServices({});
        jrx::SetMeshServices(nullptr, nullptr);
        tvk::SetGlobalFileSystem(previous);
        plat::ClearMessageQueue();
    }

    // A window that is raised or activated holds the GUI's input back until
    // the marker it posts comes back; the application's loop hands it to
    // the window between input events, and so does this (there is no
    // application here to find the window by its handle).
    void Pump()
    {
        plat::Message message;
        while (plat::PeekMessage(message, nullptr, 0, 0, plat::PM_REMOVE))
            if (message.message == kGUIInputMarkerMessage) window.OnAppMessage();
    }
    // Runs the program's frame (commands, passes, drawing); the frame it drew.
    const SFrame& Frame()
    {
        window.Update();
        return frame;
    }
    void ReadFrame()
    {
        frame.bgr.assign(size_t(kDemoWindowWidth * kDemoWindowHeight * 3), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kDemoWindowWidth, kDemoWindowHeight, GL_BGR_EXT, GL_UNSIGNED_BYTE, frame.bgr.data());
    }
    void KeepScreenshot() const
    {
        tvk::os::MakeDirectory(VYX_TEST_OUTPUT);
        jrx::CTgaWriter writer(kDemoWindowWidth, kDemoWindowHeight, 24, 0, 0, 0);
        std::copy(frame.bgr.begin(), frame.bgr.end(), writer.GetPixels());
        EXPECT_EQ(writer.WriteFile(kScreenshot), 0);
    }
    // The gallery's control `name` (below `within` when given); null when
    // there is none.
    CGUIWnd* Find(const char* name, CGUIWnd* within = nullptr) const
    {
        if (!within) within = window.GetGallery();
        return within ? dynamic_cast<CGUIWnd*>(within->FindChildRecursive(name)) : nullptr;
    }
    // A raised bevel around a face: the inner left edge in the button
    // highlight, the outer right edge in the dark shadow, and the face
    // between, each at the middle of the control's height.
    static void ExpectRaisedFace(const SFrame& shown, const CGUIDrawable* control)
    {
        ASSERT_NE(control, nullptr);
        const int x = control->GetAbsoluteX(), y = control->GetAbsoluteY() + control->GetHeight() / 2;
        const int w = control->GetWidth();
        EXPECT_TRUE(Near(shown.At(x + 1, y), InterfaceColour(*control, scButtonHighlight)));
        EXPECT_TRUE(Near(shown.At(x + w - 4, y), InterfaceColour(*control, scButtonFace)));
        EXPECT_TRUE(Near(shown.At(x + w - 1, y), InterfaceColour(*control, sc3DDarkShadow)));
    }
    // The gallery's clear colour at a place no control covers, between the
    // tool window and the right-hand column.
    void ExpectGalleryBackground(const SFrame& shown) const
    {
        const CGUIWnd* gallery = window.GetGallery();
        const SPixel place = shown.At(gallery->GetAbsoluteX() + 515, gallery->GetAbsoluteY() + 300);
        EXPECT_TRUE(Near(place, Bytes(gallery->GetClearColor())));
    }

    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    tvk::CVirtualFileSystem* previous = nullptr;
    CDemoWindow window{nullptr, VYX_LOCALIZATION_PACK, nullptr, 0, 0, kDemoWindowWidth, kDemoWindowHeight};
    CGUIWndManager* gui = nullptr;
    SFrame frame;
};

}  // namespace

TEST_F(DemoWindowTest, F2ShowsTheGalleryWithEveryLookBelowTheHeading)
{
    ASSERT_FALSE(window.IsShowing2D()) << "the content scene comes first";
    window.OnKeyDown(plat::VK_F1 + 1, 0, 0);
    ASSERT_TRUE(window.IsShowing2D());
    CGUIWnd* gallery = window.GetGallery();
    ASSERT_NE(gallery, nullptr);
    Frame();
    const SFrame& shown = Frame();
    KeepScreenshot();

    {
        SCOPED_TRACE("the heading");
        int heading[4];
        window.GetCanvasDemo()->GetHeadingRect(heading);
        EXPECT_GT(shown.Count(heading[0], heading[1], heading[2], heading[3], Bytes(CCanvasDemoWnd::kHeadingColor), 24),
                  heading[2])
            << "the heading's letters show";
    }
    {
        SCOPED_TRACE("the gallery's own background");
        ExpectGalleryBackground(shown);
    }
    {
        SCOPED_TRACE("the button's face");
        ExpectRaisedFace(shown, Find("Step"));
    }
    {
        SCOPED_TRACE("the scroll bar's slider");
        CGUIWnd* list = Find("LongList");
        ASSERT_NE(list, nullptr);
        ExpectRaisedFace(shown, Find("_Slider", list));
    }
    {
        SCOPED_TRACE("the check box's mark");
        const auto* box = dynamic_cast<CGUICheckBox*>(Find("Running"));
        ASSERT_TRUE(box && box->IsChecked());
        // The box of the side's length less 3 on each side, in the window
        // colour, with the black mark in it.
        const int side = std::min(box->GetWidth(), box->GetHeight()) - 6;
        const int x = box->GetAbsoluteX() + 3, y = box->GetAbsoluteY() + 3;
        EXPECT_GT(shown.Count(x, y, side, side, InterfaceColour(*box, scWindow), kTolerance), side * side / 2);
        EXPECT_GE(shown.Count(x, y, side, side, {0, 0, 0}, kTolerance), side / 2);
    }
}

TEST_F(DemoWindowTest, TheGalleryMovesByItsCaption)
{
    window.OnKeyDown(plat::VK_F1 + 1, 0, 0);
    CGUIWnd* gallery = window.GetGallery();
    ASSERT_NE(gallery, nullptr);
    Frame();
    const CGUIDrawable* caption = Find("_Caption");
    ASSERT_NE(caption, nullptr);
    const int x = gallery->GetPosX(), y = gallery->GetPosY();
    int mouseX = 0, mouseY = 0;
    window.GetGuiCursor(mouseX, mouseY);
    const int grabX = caption->GetAbsoluteX() + caption->GetWidth() / 2, grabY = caption->GetAbsoluteY() + 10;
    Pump();
    window.OnMouseMove(grabX - mouseX, grabY - mouseY, 0);
    window.OnLButtonDown(plat::MK_LBUTTON);
    Pump();
    window.OnMouseMove(-40, -30, plat::MK_LBUTTON);
    window.OnLButtonUp(0);
    EXPECT_EQ(gallery->GetPosX(), x - 40);
    EXPECT_EQ(gallery->GetPosY(), y - 30);

    // Its background went along.
    ExpectGalleryBackground(Frame());
}
