#pragma once
// What the strategic window fuzzers share: one desktop of 1280 x 960 on a
// basic window manager, a memory file system installed as the global one,
// and the split of an input into a window file and a GUI-state node (the
// first byte chooses where the window file ends; the rest is the node's
// text, which the readers take up to its first zero byte).
#include <cstddef>
#include <cstdint>
#include <string>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace stratfuzz {

inline constexpr int32_t kMergeAll = -1;

inline DesktopWnd& Desktop()
{
    static DesktopWnd desktop(new CVyxBasicWndManager("", ""), nullptr, nullptr, 0, 0, 1280, 960);
    return desktop;
}

inline vfstest::CMemoryFileSystem& Files()
{
    static vfstest::CMemoryFileSystem* const files = [] {
        auto* made = new vfstest::CMemoryFileSystem;
        tvk::SetGlobalFileSystem(made);
        return made;
    }();
    return *files;
}

// Writes the window-file part of a non-empty input as `windowFile` and
// answers the GUI-state text.
inline std::string SplitInput(const uint8_t* data, size_t size, const char* windowFile)
{
    const size_t split = 1 + size_t(data[0]) * (size - 1) / 255;
    Files().files[windowFile].assign(data + 1, data + split);
    return std::string(reinterpret_cast<const char*>(data + split), size - split);
}

// Commands the windows posted are dropped between inputs.
inline void EndInput() { Desktop().GetGUI()->GetCommandQueue().Clear(); }

}  // namespace stratfuzz
