#pragma once
// A desktop on a real GL window of size x size with the test fonts, for tests
// that draw and read pixels back. Meshes keep their blocks in this desktop's
// managers (there is no application main window). Skips without the Mono font.
#include <gtest/gtest.h>

#include <memory>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/gui/tests/RichTextFixture.h"
#include "platform/window/Window.h"

class CGUIWndManager;

namespace guitest {

class CGLDesktopTest : public testing::Test {
protected:
    // Opens the window and the desktop; `manager` (may be null) is the
    // desktop's window manager, which it then owns.
    void OpenDesktop(int size, CGUIWndManager* manager)
    {
        SKIP_WITHOUT_MONO();
        fonts = std::make_unique<richtext_test::Fonts>();
        ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
        plat::WindowDesc desc;
        desc.width = size, desc.height = size;
        handle = plat::CreateWindow(desc);
        ASSERT_NE(handle, nullptr) << plat::GetVideoError();
        desktop = std::make_unique<DesktopWnd>(manager, nullptr, nullptr, 0, 0, size, size);
        ASSERT_EQ(desktop->CreateOnWindowWithOptions(100.0f, handle, nullptr, 0, 0, 24, 0), 0);
        desktop->Show();
        jrx::SetMeshServices(desktop->GetVertexArrayManager(), desktop->GetProgramManager());
    }
    void TearDown() override
    {
        jrx::SetMeshServices(nullptr, nullptr);
        if (desktop) desktop->Destroy();
        desktop.reset();
        if (handle) plat::DestroyWindow(handle);
    }

    std::unique_ptr<richtext_test::Fonts> fonts;  // the font files the desktop reads
    plat::Window* handle = nullptr;
    std::unique_ptr<DesktopWnd> desktop;
};

}  // namespace guitest
