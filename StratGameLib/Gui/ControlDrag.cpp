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
