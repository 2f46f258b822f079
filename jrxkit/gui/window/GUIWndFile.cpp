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
    // The request carries the innermost reading window; each level clears
    // the target it set once the parent has answered.
    parent->customControlOrigin = customControlOrigin ? customControlOrigin : this;
    const int result = parent->ReadCustomControl(stream);
    parent->customControlOrigin = nullptr;
    return result;
}
