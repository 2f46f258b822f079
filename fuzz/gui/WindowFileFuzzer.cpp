// Reads arbitrary bytes as a window file with every control keyword whose
// class exists, and the tool windows a game window makes from its own
// keyword (the window program's gallery window), writes the window back
// and reads that again. A read that fails keeps what it read, so the
// written form of a half-read window is exercised too. Failure reports of
// the reader count as a clean end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "tools/window/ControlGallery.h"

namespace {

DesktopWnd& Desktop()
{
    static DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480);
    return desktop;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The text stream reads to the first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    CControlGalleryWnd window(&Desktop());
    window.LoadFromString(text.c_str());
    window.PostLoad();
    const tvk::CString written = window.WriteToString();
    CControlGalleryWnd again(&Desktop());
    again.LoadFromString(written);
    return 0;
}
