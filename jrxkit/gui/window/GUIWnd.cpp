#include "jrxkit/gui/window/GUIWnd.h"

#include <cstring>

#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/properties/GUIPropertyDesc.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

const char kClassName[] = "CGUIWnd";

bool Named(const char* name, const char* wanted) { return name && std::strcmp(name, wanted) == 0; }

}  // namespace

CGUIWnd::CGUIWnd(DesktopWnd* desktop) : CGUIDrawable(desktop)
{
    SetMinSize(50, 50);
    SetMaxSize(4096, 4096);
    visualState = vsDefault;
    RegisterProperties();
}

CGUIWnd::CGUIWnd(const CGUIWnd& other) : CGUIDrawable(other), tooltip(other.tooltip)
{
    for (int i = 0; i < other.GetChildCount(); ++i) {
        CGUIHierarchyObject* child = other.GetChild(i);
        if (child && child->IsKindOf("CGUIControl")) AddChild(static_cast<CGUIControl*>(child)->Clone(), false);
    }
    RegisterProperties();
}

CGUIWnd::~CGUIWnd()
{
    // A window deleted by its owner leaves the manager's list first, so no
    // event or frame reaches it afterwards.
    if (CGUIWndManager* manager = IsTopLevel() ? GetManager() : nullptr) manager->UnregisterWindow(this);
    CNewSoundEngine* engine = GetSoundEngine();
    ReleaseGUISound(soundMouseOverGained, engine);
    ReleaseGUISound(soundDrop, engine);
    DeleteChildren();
}

void CGUIWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CGUIWnd::IsClass(const char* name) const { return Named(name, kClassName); }

bool CGUIWnd::IsKindOf(const char* name) const
{
    return Named(name, "CGUIDrawable") || Named(name, kClassName) || CGUIDrawable::IsKindOf(name);
}
