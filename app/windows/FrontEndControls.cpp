/*
 * Small helpers with which windows enable controls, ask the player, post commands and colour list
 * rows. They keep no state, and a null control or list, or a window without a manager or desktop,
 * makes them do nothing or answer false or 0.
 */
#include "app/windows/FrontEndControls.h"

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {

}  // namespace

void SetControlEnabled(CGUIWnd* control, bool enabled)
{
    // A control already in the wanted state is left alone, so Enable and Disable are called only
    // on a real change.
    if (!control || enabled == !control->IsDisabled()) return;
    if (enabled)
        control->Enable();
    else
        control->Disable(false);
}

bool IsControlEnabled(const CGUIWnd* control) { return control && !control->IsDisabled(); }

int AskPlayer(CGUIWnd& window, int style, const char* captionId, const char* textId)
{
    CGUIWndManager* manager = window.GetManager();
    if (!manager) return 0;
    return manager->ShowDialog(style, CVyxBasicWndManager::kGameMessageDialog, tvk::CMLString(captionId),
                               tvk::CMLString(textId), &window, nullptr);
}

void PostWindowCommand(CGUIWnd& window, int command)
{
    if (DesktopWnd* desktop = window.GetDesktop()) desktop->PostCommand(command, &window);
}

void ShowPickedRow(CGUIListBox* list)
{
    if (!list) return;
    const int picked = list->GetSelectedIndex();
    for (int row = 0; row < list->GetItemCount(); ++row) {
        CGUIControl* item = list->GetItem(row);
        if (!item) continue;
        // Every row is recoloured, not just the picked one, so the previous pick loses its
        // highlight. Call this again after the selection changes.
        const CGUIDrawable::SColor& face = item->GetSystemColorBytes(row == picked ? scHighlight : scWindow);
        item->SetSystemColor(scButtonFace, face.r, face.g, face.b);
    }
}
