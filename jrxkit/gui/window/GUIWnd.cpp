/*
 * Builds, copies and tears down windows, and answers the class-name tests that guard downcasts. A
 * copy takes its plain members first, then clones its child controls, loads its sounds, restarts a
 * running scroll timer and prepares its tooltips. Destruction keeps a fixed order: leave the
 * manager, end a drag that involves the window, release the sounds, delete the children. Console
 * lines go to an optional command table that the window owns.
 */
#include "jrxkit/gui/window/GUIWnd.h"

#include <cstring>

#include "jrxkit/core/CmdTerminal.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/properties/GUIPropertyDesc.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "tvk/strings/TextOps.h"

namespace {

// Other code passes this same text to IsKindOf before casting to CGUIWnd, so a change here alone
// would make it skip real windows.
const char kWndClassName[] = "CGUIWnd";

}  // namespace

CGUIWnd::CGUIWnd(DesktopWnd* desktop) : CGUIDrawable(desktop)
{
    SetMinSize(50, 50);
    SetMaxSize(4096, 4096);
    visualState = vsDefault;
}

CGUIWnd::CGUIWnd(const CGUIWnd& other)
    : CGUIDrawable(other),
      componentName(other.componentName),
      resizeTypeX(other.resizeTypeX),
      resizeTypeY(other.resizeTypeY),
      tooltip(other.tooltip),
      longTooltip(other.longTooltip),
      selectionManual(other.selectionManual),
      clearColorSet(other.clearColorSet),
      alwaysOnTop(other.alwaysOnTop),
      docked(other.docked),
      dockEdge(other.dockEdge),
      stretchVertically(other.stretchVertically),
      stretchHorizontally(other.stretchHorizontally),
      autoResize(other.autoResize),
      toolWindowInts{other.toolWindowInts[0], other.toolWindowInts[1]},
      delegateCustomControls(other.delegateCustomControls),
      customControlOrigin(other.customControlOrigin)
{
    for (int i = 0; i < other.GetChildCount(); ++i) {
        CGUIHierarchyObject* child = other.GetChild(i);
        if (child && child->IsKindOf("CGUIControl")) AddChild(static_cast<CGUIControl*>(child)->Clone(), false);
    }
    // Inherited from the drawable, so it cannot stand in the initializer list above.
    visualState = other.visualState;
    SetMinSize(other.GetMinWidth(), other.GetMinHeight());
    SetMaxSize(other.GetMaxWidth(), other.GetMaxHeight());
    // Each copy loads its own sound instances.
    SetSoundFile(soundMouseOverGained, other.soundMouseOverGained.fileName);
    SetSoundFile(soundDrop, other.soundDrop.fileName);
    // StartScrollTimer sets scrollTimerRunning itself, which is why the flag is missing from the
    // initializer list: copying it alone would claim a timer the copy does not have.
    if (other.scrollTimerRunning) StartScrollTimer();
    const bool asWritten = GetNoLocalize() != 0;
    for (tvk::CMLString* tip : {&tooltip, &longTooltip}) {
        if (tip->GetLength() == 0) continue;
        if (asWritten) {
            tip->WidenPlain();
            continue;
        }
        const CGUIHierarchyObject* top = GetTopLevel();
        const DesktopWnd* desktop = GetDesktop();
        tip->Localize(top ? top->GetName().CStr() : "", desktop ? desktop->GetLocalizationPack() : nullptr, true);
    }
}

CGUIWnd::~CGUIWnd()
{
    // A window deleted by its owner leaves the manager's list first, so no
    // event or frame reaches it afterwards.
    if (CGUIWndManager* manager = IsTopLevel() ? GetManager() : nullptr) manager->UnregisterWindow(this);
    EndDragBeforeDestroy();
    CNewSoundEngine* engine = GetSoundEngine();
    ReleaseGUISound(soundMouseOverGained, engine);
    ReleaseGUISound(soundDrop, engine);
    // Done in the destructor body, so the children go while this window's own members still exist.
    DeleteChildren();
}

bool CGUIWnd::ExecuteCommand(const char* line) { return commandTable && commandTable->Execute(line) == 0; }

void CGUIWnd::SetCommandTable(std::unique_ptr<CmdTerminal> table) { commandTable = std::move(table); }

void CGUIWnd::EndDragBeforeDestroy()
{
    CGUICmdTarget* dragged = GetDraggedControl();
    if (!dragged) return;
    if (IsTopLevel()) {
        // The control goes back to its source inside this tree and is
        // deleted with it.
        SetDraggedControl(nullptr, true);
        return;
    }
    // Only the drag is cleared here; deleting the control would destroy this window twice.
    if (dragged == this) {
        SetDraggedControl(nullptr, false);
        return;
    }
    // The dragged control came out of this window: it has nowhere to go back
    // to, so it goes with the window.
    for (const CGUIHierarchyObject* source = GetDragSourceParent(); source; source = source->GetParent()) {
        if (source == this) {
            // Cleared before the delete, so the top-level window does not keep a pointer to a
            // deleted control.
            SetDraggedControl(nullptr, false);
            delete dragged;
            return;
        }
        if (source->IsTopLevel()) return;
    }
}

void CGUIWnd::GetClassName(tvk::CString& name) const { name = kWndClassName; }

bool CGUIWnd::IsClass(const char* name) const { return tvk::IsName(name, kWndClassName); }

bool CGUIWnd::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIDrawable") || tvk::IsName(name, kWndClassName) || CGUIDrawable::IsKindOf(name);
}
