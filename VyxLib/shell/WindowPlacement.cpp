// The desktop size and the placement of windows and tool windows in the
// configuration tree, below "editor/". Missing nodes and entries leave the
// windows as they are; nothing is reported.
#include "VyxLib/shell/VyxBasicWndManager.h"

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/config/StorageMasks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/controls/GUIToolTip.h"

namespace {

// FindStruct with this path does not create the node, while SaveDesktopSize and PlacementRoot make
// missing nodes through GetStruct with true.
constexpr const char* kEditorNode = "editor/";
constexpr const char* kPlacementNode = "editor/Wnd/";
constexpr const char* kDefaultsNode = "_DefaultWnd";
// Placement entries of tool controls inside a window's own state.
constexpr int32_t kToolControlMode = 0x4000;

// The window node's BOOL `name`, else the defaults node's, else false.
bool Flag(const ConfigFile& node, const ConfigFile* defaults, const char* name)
{
    // A value in the window's own node wins even when it is false: with "saveWndPos" false here
    // and true in the defaults, the answer is false. The type test comes first so that a missing
    // entry is not mistaken for false.
    if (node.IsBool(name)) return node.GetBool(name);
    return defaults && defaults->GetBool(name);
}

bool HasInts(const ConfigFile& node, const char* first, const char* second)
{
    // Both halves of a pair must be present, so a node with "posX" but no "posY" leaves the window
    // where it is instead of moving it along one axis.
    return node.IsInt(first) && node.IsInt(second);
}

// Writes INT `name` with the storage mode its namesake in `defaults` has
// (0 without one).
void SetWithDefaultMode(ConfigFile& node, const ConfigFile* defaults, const char* name, int32_t value)
{
    node.AddOrSetInt(name, value, defaults ? defaults->GetStorageMask(name, cftInt) : 0);
}

}  // namespace

void CVyxBasicWndManager::LoadDesktopSize()
{
    DesktopWnd* desktop = GetDesktop();
    ConfigFile* editor = configRoot ? configRoot->FindStruct(kEditorNode) : nullptr;
    if (!desktop || !editor) return;
    int width = desktop->GetWidth();
    int height = desktop->GetHeight();
    // Only a client width equal to the virtual GUI width is replaced by the stored size. A 1280 x
    // 1024 client with just "desktopWidth" = 1600 becomes 1600 x 960: the height falls back to
    // kGuiHeight, not to the current 1024. A 1600 x 900 client skips the entries altogether.
    if (width == kGuiWidth) {
        if (editor->IsInt("desktopWidth")) width = editor->GetInt("desktopWidth");
        height = editor->IsInt("desktopHeight") ? editor->GetInt("desktopHeight") : kGuiHeight;
        desktop->Resize(width, height, true);
    }
    // Runs on both paths, so the GUI is laid out again even when the desktop keeps its size.
    OnResize(width, height, 0);
}

void CVyxBasicWndManager::SaveDesktopSize()
{
    DesktopWnd* desktop = GetDesktop();
    if (!desktop || !configRoot) return;
    ConfigFile* editor = configRoot->GetStruct(kEditorNode, true);
    editor->AddOrSetInt("desktopWidth", desktop->GetWidth(), ommEdPers);
    editor->AddOrSetInt("desktopHeight", desktop->GetHeight(), ommEdPers);
}

ConfigFile* CVyxBasicWndManager::PlacementRoot()
{
    return configRoot ? configRoot->GetStruct(kPlacementNode, true) : nullptr;
}

// Showing a window reorders the list, so the pass goes over a copy.
std::vector<CGUIWnd*> CVyxBasicWndManager::PlacedWindows() const
{
    std::vector<CGUIWnd*> placed;
    for (int i = 0; i < GetWindowCount(); ++i)
        if (GetWindow(i) != GetToolTip()) placed.push_back(GetWindow(i));
    return placed;
}

void CVyxBasicWndManager::LoadWindowPlacement(CGUIWnd* window)
{
    if (window) {
        LoadOnePlacement(window);
        return;
    }
    // Loading can show windows and so reorder the manager's list; walking that list directly could
    // skip one window or visit another twice.
    for (CGUIWnd* each : PlacedWindows()) LoadOnePlacement(each);
}

void CVyxBasicWndManager::SaveWindowPlacement(CGUIWnd* window)
{
    if (window) {
        SaveOnePlacement(window);
        return;
    }
    for (CGUIWnd* each : PlacedWindows()) SaveOnePlacement(each);
}

void CVyxBasicWndManager::LoadOnePlacement(CGUIWnd* window)
{
    ConfigFile* placements = PlacementRoot();
    ConfigFile* node = placements ? placements->FindStruct(window->GetName().CStr()) : nullptr;
    if (!node) return;
    const ConfigFile* defaults = placements->FindStruct(kDefaultsNode);
    // The flag and the values are separate conditions: with "saveWndPos" true but no stored
    // coordinates, which is the state before the first save, the window keeps its position.
    if (Flag(*node, defaults, "saveWndPos") && HasInts(*node, "posX", "posY"))
        window->SetPos(node->GetInt("posX"), node->GetInt("posY"));
    if (Flag(*node, defaults, "saveWndSize") && HasInts(*node, "width", "height"))
        window->Resize(node->GetInt("width"), node->GetInt("height"), true);
    // Unlike position, size and visibility, this is set for every window that has a node: when
    // neither node has "moveable", the window becomes fixed.
    window->SetMovable(Flag(*node, defaults, "moveable"));
    // Visibility comes last, when position and size are already in place, and depends on neither
    // save flag. The defaults node is not consulted for it.
    if (node->IsBool("visible")) window->SetVisible(node->GetBool("visible"));
}

void CVyxBasicWndManager::SaveOnePlacement(CGUIWnd* window)
{
    ConfigFile* placements = PlacementRoot();
    ConfigFile* node = placements ? placements->FindStruct(window->GetName().CStr()) : nullptr;
    // Saving does not add window nodes, so a window takes part only once the configuration tree
    // names it.
    if (!node) return;
    const ConfigFile* defaults = placements->FindStruct(kDefaultsNode);
    // Updated only where the window's node already has the entry. Otherwise the value keeps coming
    // from the defaults node, and a later change there still reaches this window.
    if (node->IsBool("moveable")) node->SetBool("moveable", window->IsMovable());
    // Added when missing, whatever the save flags say, so the next load finds a visibility for
    // each window that has a node.
    node->AddOrSetBool("visible", !window->IsHidden(), ommApp);
    // The same flags gate loading and saving, so a window whose position is not restored does not
    // get one written either.
    if (Flag(*node, defaults, "saveWndPos")) {
        SetWithDefaultMode(*node, defaults, "posX", window->GetPosX());
        SetWithDefaultMode(*node, defaults, "posY", window->GetPosY());
    }
    if (Flag(*node, defaults, "saveWndSize")) {
        SetWithDefaultMode(*node, defaults, "width", window->GetWidth());
        SetWithDefaultMode(*node, defaults, "height", window->GetHeight());
    }
}

int CVyxBasicWndManager::LoadToolControlPlacement(CGUIDrawable* control, ConfigFile* node, bool withPosition,
                                                  bool withSize, bool withVisibility)
{
    if (!node) return -1;
    // A null control ends here as well, because `own` stays null; everything below may therefore
    // use `control` without another test.
    const ConfigFile* own = control ? node->FindStruct(control->GetName().CStr()) : nullptr;
    if (!own) return 0;
    if (withPosition && HasInts(*own, "posX", "posY")) control->SetPos(own->GetInt("posX"), own->GetInt("posY"));
    if (withSize && HasInts(*own, "width", "height"))
        control->SetRect(control->GetPosX(), control->GetPosY(), own->GetInt("width"), own->GetInt("height"));
    if (withVisibility && own->IsBool("visible")) control->SetVisible(own->GetBool("visible"));
    auto* tool = dynamic_cast<CGUIToolControl*>(control);
    // The minimized state has no switch among the parameters: it is applied to tool controls
    // whenever the entry exists, even with all three switches false.
    if (tool && own->IsBool("minimized")) {
        const bool minimized = own->GetBool("minimized");
        // Minimize and Restore are called only on a real change of state, so loading the same node
        // twice does not repeat them.
        if (minimized && !tool->IsMinimized()) tool->Minimize(true, false);
        if (!minimized && tool->IsMinimized()) tool->Restore(true, false);
    }
    return 0;
}

int CVyxBasicWndManager::SaveToolControlPlacement(CGUIDrawable* control, ConfigFile* node, bool withPosition,
                                                  bool withSize, bool withVisibility)
{
    if (!node) return -1;
    if (!control) return 0;
    // The control's node is made on demand here, unlike a window's node in SaveOnePlacement, so a
    // control needs no entry prepared in advance.
    ConfigFile* own = node->GetStruct(control->GetName().CStr(), true);
    if (withPosition) {
        own->AddOrSetInt("posX", control->GetPosX(), kToolControlMode);
        own->AddOrSetInt("posY", control->GetPosY(), kToolControlMode);
    }
    if (withSize) {
        own->AddOrSetInt("width", control->GetWidth(), kToolControlMode);
        own->AddOrSetInt("height", control->GetHeight(), kToolControlMode);
    }
    if (withVisibility) own->AddOrSetBool("visible", !control->IsHidden(), kToolControlMode);
    if (auto* tool = dynamic_cast<CGUIToolControl*>(control))
        own->AddOrSetBool("minimized", tool->IsMinimized(), kToolControlMode);
    return 0;
}
