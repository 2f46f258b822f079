// Reads arbitrary bytes as the window file of the game windows that mods
// replace: the developers' menu (built through its constructor from the
// file, then refreshed and its items evaluated) and a strategic window
// (its navigation bar bound and a frame run). Failure reports of the
// reader count as a clean end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "VyxLib/editor/EditorMenuWnd.h"
#include "VyxLib/windows/BasicGeosphereWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kFile = "Interface/Configs/Editor/EditorMenuWnd.txt";

DesktopWnd& Desktop()
{
    static DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480);
    return desktop;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vfstest::CMemoryFileSystem files;
    files.files[kFile].assign(data, data + size);
    tvk::SetGlobalFileSystem(&files);
    {
        CEditorMenuWnd menu(kFile, &Desktop());
        menu.Refresh(true);
        menu.Update();
        Desktop().GetGUI()->UnregisterWindow(&menu);
    }
    {
        // The text stream reads to the first zero byte.
        const std::string text(reinterpret_cast<const char*>(data), size);
        CBasicGeosphereWnd window(&Desktop());
        window.LoadFromString(text.c_str());
        window.PostLoad();
        window.Show();
        window.Update();
        window.Hide();
    }
    tvk::SetGlobalFileSystem(nullptr);
    Desktop().GetGUI()->GetCommandQueue().Clear();
    return 0;
}
