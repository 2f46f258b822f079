// Reads arbitrary bytes as the window file of each game window that mods
// replace: the message dialog (every button asked for, its texts set), the
// tooltip (a hint placed by the cursor), the tutorial window (built and
// registered, then taken back), the developers' menu (built from the file,
// refreshed and its items evaluated), a strategic window (its navigation
// bar bound and a frame run), the battle window (its seven custom control
// keywords, its controls bound, a frame without a battle, its system menu
// opened and closed) and the equipment windows' base (the battle equipment
// window's file: its controls, scene panels and grids set up, a full
// refresh, the vehicle panel and a drop on the window). Each checks the
// controls it uses while it is
// built; a missing one is a failure report naming the file, which counts as
// a clean end, and the window goes on without it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "TactGameLib/Gui/TactGameWnd.h"
#include "VyxLib/editor/EditorMenuWnd.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/BasicEquipmentWnd.h"
#include "VyxLib/windows/BasicGeosphereWnd.h"
#include "VyxLib/windows/TooltipWndVYX.h"
#include "VyxLib/windows/TutorialWnd.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kTutorialFile = "Interface/Configs/Common/TutorialWnd_opt.txt";
constexpr const char* kEditorMenuFile = "Interface/Configs/Editor/EditorMenuWnd.txt";
constexpr const char* kEquipmentFile = "Interface/Configs/Tactical/TactEquipmentWnd_opt.txt";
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

void BuildSharedWindows()
{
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
}

// The equipment windows' base without a unit, reading its window file.
class CFuzzEquipmentWnd : public CBasicEquipmentWnd {
public:
    CFuzzEquipmentWnd() : CBasicEquipmentWnd(&Desktop()) { Load(kEquipmentFile); }
    CVYXUnit* GetUnit() override { return nullptr; }
    Inventory* GetUnitInventory() override { return nullptr; }
    Inventory* GetVehicleInventory() override { return nullptr; }
    void RefreshUnitList(bool) override {}
    void SetVehiclePanel(const char* name) { vehiclePanel1 = GetControl(this, name); }
};

void BuildEquipmentWindow()
{
    CFuzzEquipmentWnd window;
    window.SetVehiclePanel("SheetVyx");
    window.RefreshAll();
    window.RefreshVehiclePanel1(false);
    window.OnItemDrop(&window);
    window.Update();
}

void BuildModdedWindows(const uint8_t* data, size_t size)
{
    {
        CEditorMenuWnd menu(kEditorMenuFile, &Desktop());
        menu.Refresh(true);
        menu.Update();
        Desktop().GetGUI()->UnregisterWindow(&menu);
    }
    // The text stream reads to the first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    CBasicGeosphereWnd window(&Desktop());
    window.LoadFromString(text.c_str());
    window.PostLoad();
    window.Show();
    window.Update();
    // The advisor bar over whatever controls the bytes gave: its first wait,
    // a speech, a click on the video and the cut.
    window.RegisterAdvisorComment("AdvisorVehicleReturn", 3, false);
    for (const int32_t now : {1, 10000}) window.UpdateAdvisor(now);
    window.OnAdvisorVideoClicked();
    window.UpdateAdvisor(10020);
    window.Hide();
    // A custom block that fails fails the load; the window goes on with
    // what it read.
    auto* battle = new CTactGameWnd(CTactGameWnd::kWindowFile, &Desktop());
    battle->Show();
    battle->Update();
    battle->SetSystemMenuOpen(true);
    battle->Update();
    battle->SetSystemMenuOpen(false);
    delete Desktop().GetGUI()->UnregisterWindow(battle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vfstest::CMemoryFileSystem& files = Files();
    for (const char* name : {CVyxBasicWndManager::kGameDialogFile, CVyxBasicWndManager::kTooltipFile, kTutorialFile,
                             kEditorMenuFile, CTactGameWnd::kWindowFile, kEquipmentFile})
        files.files[name].assign(data, data + size);
    BuildSharedWindows();
    BuildEquipmentWindow();
    BuildModdedWindows(data, size);
    Desktop().GetGUI()->GetCommandQueue().Clear();
    return 0;
}
