// Reads arbitrary bytes as the window file of each shared game window: the
// message dialog (every button asked for, its texts set), the
// tooltip (a hint placed by the cursor) and the tutorial window (built and
// registered, then taken back). Each checks the controls it uses while it
// is built; a missing one is a failure report naming the file, which
// counts as a clean end, and the window goes on without it.
#include <cstddef>
#include <cstdint>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/TooltipWndVYX.h"
#include "VyxLib/windows/TutorialWnd.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr const char* kTutorialFile = "Interface/Configs/Common/TutorialWnd_opt.txt";
// Every request and result flag of the dialog.
constexpr int kAllButtons = 0x1FC1E;

DesktopWnd& Desktop()
{
    static DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 1280, 960);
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
    vfstest::CMemoryFileSystem& files = Files();
    for (const char* name : {CVyxBasicWndManager::kGameDialogFile, CVyxBasicWndManager::kTooltipFile, kTutorialFile})
        files.files[name].assign(data, data + size);
    {
        CVYXDialogWnd dialog(CVyxBasicWndManager::kGameDialogFile, &Desktop());
        dialog.SetButtons(kAllButtons);
        dialog.SetTexts(440, 380, "CAPTION", "A question that is long enough to grow the dialog by a line or two");
    }
    {
        CTooltipWndVYX tooltip(CVyxBasicWndManager::kTooltipFile, &Desktop());
        tooltip.SetCaption("A hint", false);
        tooltip.PlaceAtCursor();
    }
    auto* tutorial = new CTutorialWnd(kTutorialFile, &Desktop());
    delete Desktop().GetGUI()->UnregisterWindow(tutorial);
    return 0;
}
