// The tool control's life, notification path and actions.
#include "jrxkit/gui/controls/GUIToolControl.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kCodeClicked = 5;
constexpr int kCodeMouseLeft = 19;
constexpr int kCodeMouseEntered = 20;
constexpr int kCaptionStyleBit = 2;

constexpr const char* kButtonNames[] = {"_ButtonClose", "_ButtonMinimize", "_ButtonMaximize", "_ButtonPin"};

}  // namespace

CGUIToolControl::CGUIToolControl(CGUIWnd* parent) : CGUIControl(parent)
{
    idleHook = 1;
    RegisterHandlers();
}

CGUIToolControl::~CGUIToolControl()
{
    DeleteHandlers();
    if (minimized && side == sdStrip) LeaveStrip();
}

void CGUIToolControl::GetClassName(tvk::CString& name) const { name = "CGUIToolControl"; }

bool CGUIToolControl::IsClass(const char* name) const { return std::strcmp(name, "CGUIToolControl") == 0; }

bool CGUIToolControl::IsKindOf(const char* name) const
{
    return std::strcmp(name, "CGUIControl") == 0 || std::strcmp(name, "CGUIToolControl") == 0 ||
           CGUIControl::IsKindOf(name);
}

// ---- Handlers and notifications ----

void CGUIToolControl::AddHandler(const char* controlName, int code, void (CGUIToolControl::*action)())
{
    auto method = [this, action](CGUICmdTarget*) {
        (this->*action)();
        return 1;
    };
    handlers.push_back(std::make_unique<CGUIEventHandler>(this, method, code, controlName, false));
}

void CGUIToolControl::RegisterHandlers()
{
    AddHandler(kButtonNames[btClose], kCodeClicked, &CGUIToolControl::Close);
    AddHandler(kButtonNames[btMinimize], kCodeClicked, &CGUIToolControl::ToggleMinimize);
    AddHandler(kButtonNames[btMaximize], kCodeClicked, &CGUIToolControl::ToggleMaximize);
    AddHandler(kButtonNames[btPin], kCodeClicked, &CGUIToolControl::TogglePin);
    // The caption's own mouse enter and leave stay inside the tool window.
    AddHandler("_Caption", kCodeMouseLeft, &CGUIToolControl::Ignore);
    AddHandler("_Caption", kCodeMouseEntered, &CGUIToolControl::Ignore);
}

void CGUIToolControl::DeleteHandlers() { handlers.clear(); }

bool CGUIToolControl::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    if (IsInitialised())
        for (const auto& handler : handlers)
            if (handler->Matches(code, name)) {
                handler->Invoke(name, sender);
                return true;
            }
    return NotifyParent(name, code, sender);
}

bool CGUIToolControl::NotifyParent(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    if (hook && hook(hookData, name, code, sender)) return true;
    if (code == kCodeClicked) {
        static constexpr void (CGUIToolControl::*kActions[kButtonCount])() = {
            &CGUIToolControl::Close, &CGUIToolControl::ToggleMinimize, &CGUIToolControl::ToggleMaximize,
            &CGUIToolControl::TogglePin};
        for (int i = 0; i < kButtonCount; ++i) {
            const auto action = kActions[i];
            if (buttons[i] && buttons[i]->GetName().EqualsString(name)) {
                (this->*action)();
                return true;
            }
        }
    }
    return CGUIControl::NotifyParent(name, code, sender);
}

// ---- Loading ----

void CGUIToolControl::FindParts()
{
    caption = static_cast<CGUIWnd*>(FindChildRecursive("_Caption"));
    for (int i = 0; i < kButtonCount; ++i) {
        buttons[i] = static_cast<CGUIWnd*>(FindChildRecursive(kButtonNames[i]));
        loadedVisible[i] = buttons[i] && !buttons[i]->IsHidden();
        // Marked so that the caption layout places them.
        if (buttons[i]) buttons[i]->SetToolWindowInt(0, 1);
    }
}

void CGUIToolControl::PostLoad()
{
    restingLayer = GetLayer();
    FindParts();
    if (caption) SetDummyStyle(GetDummyStyle() | kCaptionStyleBit);
    LayoutCaption();
    CGUIControl::PostLoad();
}

// ---- Actions ----

void CGUIToolControl::SetSlideSide(int newSide)
{
    if (newSide == side) return;
    if (minimized && side == sdStrip) LeaveStrip();
    side = newSide;
}

void CGUIToolControl::SetSlideHandle(CGUIWnd* handle)
{
    if (buttons[btMinimize]) buttons[btMinimize]->Hide();
    buttons[btMinimize] = handle;
    if (handle) handle->Show();
}

void CGUIToolControl::Close()
{
    if (IsHidden()) return;
    Hide();
    OnClosed();
}

void CGUIToolControl::TogglePin()
{
    pinned = !pinned;
    LayoutCaption();
    if (pinned)
        OnPinned();
    else
        OnUnpinned();
}

void CGUIToolControl::RememberGeometry()
{
    rememberedWidth = GetWidth();
    rememberedHeight = GetHeight();
    rememberedX = GetAbsoluteX();
    rememberedY = GetAbsoluteY();
}

void CGUIToolControl::Minimize(bool jump, bool alwaysRemember)
{
    if (minimized) return;
    if (!maximized || alwaysRemember) RememberGeometry();
    minimized = true;
    maximized = false;
    ApplyMinimizedSize();
    LayoutCaption();
    int x = 0, y = 0;
    GetHiddenPosition(x, y);
    MoveTo(x, y, jump);
    if (side == sdStrip) JoinStrip();
    SetLayer(restingLayer);
    OnMinimized();
}

void CGUIToolControl::RestoreSteps(bool jump)
{
    if (minimized && side == sdStrip) LeaveStrip();
    minimized = false;
    maximized = false;
    ApplyRestoredSize();
    LayoutCaption();
    int x = 0, y = 0;
    GetDockedPosition(x, y, true);
    MoveTo(x, y, jump);
    LiftAboveSiblings();
    OnRestored();
}

void CGUIToolControl::LiftAboveSiblings()
{
    const auto* parent = IsTopLevel() ? nullptr : dynamic_cast<const CGUIDrawable*>(GetParent());
    if (!parent) return;
    int deepest = 0;
    for (int i = 0; i < parent->GetChildCount(); ++i) {
        const auto* sibling = dynamic_cast<const CGUIDrawable*>(parent->GetChild(i));
        if (sibling && sibling != this) deepest = std::max(deepest, sibling->GetMaxSubtreeZ());
    }
    SetLayer(std::max(restingLayer, deepest + 1 - GetDepthOffset()));
}

void CGUIToolControl::Restore(bool jump, bool force)
{
    if (maximized || minimized || force) RestoreSteps(jump);
}

void CGUIToolControl::ToggleMinimize()
{
    if (minimized)
        RestoreSteps(false);
    else
        Minimize(false, false);
}

void CGUIToolControl::ToggleMaximize()
{
    if (maximized) {
        RestoreSteps(false);
        return;
    }
    if (minimized && side == sdStrip) LeaveStrip();
    if (!minimized) RememberGeometry();
    minimized = false;
    maximized = true;
    ApplyMaximizedSize();
    LayoutCaption();
    int x = 0, y = 0;
    GetMaximizedPosition(x, y);
    MoveTo(x, y, false);
    OnMaximized();
}

void CGUIToolControl::Activate(bool notify)
{
    CGUIControl::Activate(notify);
    if (minimized && restoreOnActivation == 1) RestoreSteps(false);
}

void CGUIToolControl::Deactivate(bool notify)
{
    CGUIControl::Deactivate(notify);
    if (!minimized && !pinned && minimizeOnDeactivation == 1) Minimize(false, false);
}
