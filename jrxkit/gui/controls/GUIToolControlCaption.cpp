// The caption layout of the tool control: the caption buttons from the
// right, with texts and tooltips for the current state.
#include "jrxkit/gui/controls/GUIToolControl.h"

namespace {

constexpr int kFirstButtonFromRight = 25;
constexpr int kButtonStep = 19;
constexpr int kButtonY = 6;

void SetLook(CGUIWnd& button, const char* text, const char* tooltip)
{
    button.SetCaption(tvk::CMLString(text), false);
    button.SetTooltipText(tooltip);
}

}  // namespace

bool CGUIToolControl::TakesPartInCaption(const CGUIWnd* button) const
{
    return button && !button->IsHidden() && button->GetToolWindowInt(0) == 1;
}

void CGUIToolControl::LayoutCaption()
{
    // Only the placeholder look has room for these buttons; a model brings
    // its own.
    if (GetModelHolder()) return;
    CGUIWnd* const inOrder[] = {buttons[btClose], buttons[btPin], buttons[btMaximize], buttons[btMinimize]};
    int x = GetWidth() - kFirstButtonFromRight;
    for (CGUIWnd* button : inOrder) {
        if (!TakesPartInCaption(button)) continue;
        button->SetPosX(x);
        button->SetPosY(kButtonY);
        x -= kButtonStep;
        if (button == buttons[btPin]) {
            SetLook(*button, pinned ? "!" : "/", "Autohide");
            if (!pinned) button->SetName("_ButtonPin");
        } else if (button == buttons[btMaximize]) {
            SetLook(*button, maximized ? "^" : "#", maximized ? "Restore" : "Maximize");
            if (!maximized) button->SetName("_ButtonMaximize");
        } else if (button == buttons[btMinimize]) {
            SetLook(*button, minimized ? "^" : "_", minimized ? "Restore" : "Minimize");
            button->SetTextY(minimized ? 2 : 0);
            if (!minimized) button->SetName("_ButtonMinimize");
        }
    }
}
