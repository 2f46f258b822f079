#include "StratGameLib/Gui/ControlDrag.h"

#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/window/GUIWnd.h"

void EndControlDrag(CGUIWnd* window)
{
    auto* top = window ? dynamic_cast<CGUICmdTarget*>(window->GetTopLevel()) : nullptr;
    CGUICmdTarget* dragged = top ? top->GetDraggedControl() : nullptr;
    if (!dragged) return;
    dragged->Deactivate(false);
    top->DropDraggedControl(true);
    if (auto* drawable = dynamic_cast<CGUIDrawable*>(dragged)) drawable->SetPos(0, 0);
}

bool IsSecondClickOfADoubleClick(const CGUICmdTarget& dragged)
{
    // The first press started the double-click timer; it runs out after the
    // double-click time.
    const int32_t timer = dragged.GetLeftClickTimer();
    return timer >= 0 && dragged.HasTimer(timer);
}
