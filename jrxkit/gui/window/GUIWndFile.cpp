// The scroll timer's callback and the window-file hooks of the window base.
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/gui/window/GUIWnd.h"

void CGUIWnd::OnScrollTimer()
{
    const int x = GetMouseX(), y = GetMouseY();
    if (HitTest(x, y, true)) OnScrollTimerHit(x - GetAbsoluteX(), y - GetAbsoluteY());
}

int CGUIWnd::ReadCustomControl(jrx::CLoadStream& stream)
{
    CGUIHierarchyObject* parentObject = GetParent();
    if (!delegateCustomControls || IsTopLevel() || !parentObject || !parentObject->IsKindOf("CGUIWnd")) {
        stream.ReadString();
        return 0;
    }
    auto* parent = static_cast<CGUIWnd*>(parentObject);
    parent->customControlOrigin = customControlOrigin ? customControlOrigin : this;
    const int result = parent->ReadCustomControl(stream);
    parent->customControlOrigin = nullptr;
    return result;
}

int CGUIWnd::WriteChildren(jrx::CSaveStream& stream)
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (auto* child = static_cast<CGUIHierarchyObject*>(GetChild(i)); child && child->IsKindOf("CGUIWnd"))
            static_cast<CGUIWnd*>(child)->Write(stream);
    return 0;
}
