// The base management window's file and its saved GUI state come from mods
// and saves: arbitrary bytes read as the window file (a window built from
// them, entered, updated for a few frames and hidden) and as the GUI-state
// node the window restores its report panels from, then saves again. The
// first byte splits the input between the two. Missing controls become
// placeholders; no game runs, so every game-dependent step has nothing to do.
#include <cstddef>
#include <cstdint>
#include <string>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kWindowFile = "Interface/Configs/Strategic/BaseManagementWnd_opt.txt";
constexpr int kFrames = 6;
constexpr int32_t kMergeAll = -1;

DesktopWnd& Desktop()
{
    static DesktopWnd desktop(new CVyxBasicWndManager("", ""), nullptr, nullptr, 0, 0, 1280, 960);
    return desktop;
}

vfstest::CMemoryFileSystem& Files()
{
    static vfstest::CMemoryFileSystem* const files = [] {
        auto* made = new vfstest::CMemoryFileSystem;
        tvk::SetGlobalFileSystem(made);
        return made;
    }();
    return *files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const size_t split = 1 + size_t(data[0]) * (size - 1) / 255;
    Files().files[kWindowFile].assign(data + 1, data + split);
    // The text readers stop at the first zero byte.
    const std::string state(reinterpret_cast<const char*>(data + split), size - split);
    {
        CBaseManagementWnd window(kWindowFile, &Desktop());
        window.Show();
        window.DismissAdvisor();
        for (int frame = 0; frame < kFrames; ++frame) {
            window.Update();
            window.UpdateCamera();
        }
        ConfigFile node;
        node.LoadFromString(state.c_str(), kMergeAll);
        window.LoadSettings(&node);
        window.RebuildSlotPanels();
        ConfigFile saved;
        window.SaveSettings(&saved);
        window.Hide();
    }
    Desktop().GetGUI()->GetCommandQueue().Clear();
    return 0;
}
