// The event entry, the command queue and the window list of the GUI window
// manager. Set-up, passes and services are in WndManagerServices.cpp, the
// timers in WndManagerTimers.cpp.
#include "jrxkit/gui/manager/WndManager.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIToolTip.h"
#include "jrxkit/gui/keys/GUIAccelerator.h"
#include "jrxkit/gui/console/GUIConsoleWnd.h"
#include "jrxkit/gui/system/Clipboard.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"

namespace {

bool IsPress(int kind) { return kind == geLeftDown || kind == geRightDown || kind == geMiddleDown; }
bool IsRelease(int kind) { return kind == geLeftUp || kind == geRightUp || kind == geMiddleUp; }

// The key-state code of a mouse button event (platform codes: 1 left,
// 2 right, 4 middle), 0 for other kinds.
int ButtonKey(int kind)
{
    switch (kind) {
    case geLeftDown:
    case geLeftUp: return plat::VK_LBUTTON;
    case geRightDown:
    case geRightUp: return plat::VK_RBUTTON;
    case geMiddleDown:
    case geMiddleUp: return plat::VK_MBUTTON;
    default: return 0;
    }
}

CGUIWnd* AsWindow(CGUICmdTarget* target)
{
    return target && target->IsKindOf("CGUIWnd") ? static_cast<CGUIWnd*>(target) : nullptr;
}

bool HasDraggedControl(const CGUIWnd* window) { return window->GetDraggedControl() != nullptr; }

}  // namespace

int CGUIWndManager::OnEvent(int kind, int p1, int p2, int flags, int, int)
{
    if (kind == geKeyDown && OnSystemKey(p1 & 0xFFFF, p2, flags) == 0) return 0;
    const bool underFocus = IsUnderFocus();
    if (!PrepareEvent(kind, p1, p2, flags)) return 0;
    // The cursor is converted once per routed event (a resize inside a
    // handler drops the cached value).
    ++routingDepth;
    cursorCached = false;
    const int result = RouteEvent(kind, p1, p2, flags, underFocus);
    if (--routingDepth == 0) cursorCached = false;
    // Key-up events always reach the accelerators and key bindings.
    if (kind == geKeyDown || kind == geKeyUp)
        if (result == 1 || kind == geKeyUp) OnUnhandledKey(p1, p2, flags, kind == geKeyDown);
    return 0;
}

bool CGUIWndManager::IsUnderFocus() const
{
    for (const CGUIWnd* window : windows)
        if (window->HasFocus() && !window->IsHidden()) return true;
    return false;
}

// The kind-specific step before routing; false when the event ends here.
bool CGUIWndManager::PrepareEvent(int kind, int& p1, int& p2, int flags)
{
    switch (kind) {
    case geRunCommand: RunOneCommand(); return false;
    case geQuit:
        if (CanQuit()) RequestQuit();
        return false;
    case geInputMarker: inputBlocked = false; return false;
    case geFocusLost: ResyncInput(); return false;
    case geSize:
        cursorCached = false;
        OnResize(p1, p2, flags);
        return false;
    case geShowChanged: OnShowChanged(p1 != 0); return false;
    case geMouseMove: return PrepareMove(p1, p2);
    case geKeyDown: SetKeyState(p1 & 0xFFFF, 1); return true;
    case geKeyUp: SetKeyState(p1, 0); return true;
    default: break;
    }
    if (IsPress(kind) || IsRelease(kind)) {
        SetKeyState(ButtonKey(kind), IsPress(kind) ? 1 : 0);
        // The routed position is the tracked one, not the event's.
        p1 = GetCursorX();
        p2 = GetCursorY();
        return true;
    }
    return kind != geNone && kind != 22;  // 22 is no event
}

bool CGUIWndManager::PrepareMove(int& p1, int& p2)
{
    rawMouseX += p1;
    rawMouseY += p2;
    const int x = GetCursorX(), y = GetCursorY();
    if (x == lastGuiX && y == lastGuiY) return false;
    p1 = x - lastGuiX;
    p2 = y - lastGuiY;
    lastGuiX = x;
    lastGuiY = y;
    UpdateMouseActivation();
    return true;
}

void CGUIWndManager::SetKeyState(int key, uint8_t down)
{
    if (key >= 0 && key < kKeyCount) keyState[key] = down;
}

void CGUIWndManager::CacheCursor() const
{
    cursorCacheX = desktop ? desktop->WindowToGuiX(float(rawMouseX)) : rawMouseX;
    cursorCacheY = desktop ? desktop->WindowToGuiY(float(rawMouseY)) : rawMouseY;
    cursorCacheRawX = rawMouseX;
    cursorCacheRawY = rawMouseY;
    cursorCached = routingDepth > 0;
}

bool CGUIWndManager::SkipsWindow(const CGUIWnd* window, bool underFocus) const
{
    if (window->IsHidden()) return true;
    return underFocus && !(window->HasFocus() && window == focusWindow);
}

// Offers the event to the windows from the top of the list. Answers the last
// key-down result (1 when no window consumed the key).
int CGUIWndManager::RouteEvent(int kind, int p1, int p2, int flags, bool underFocus)
{
    int keyResult = 1;
    // Windows may unregister or register others while handling an event:
    // walk a copy and skip those that left the list. The copy lives on the
    // stack for the usual number of windows (events come at mouse rate).
    constexpr size_t kOnStack = 64;
    CGUIWnd* onStack[kOnStack];
    std::vector<CGUIWnd*> onHeap;
    CGUIWnd** order = onStack;
    const size_t count = windows.size();
    if (count > kOnStack) {
        onHeap = windows;
        order = onHeap.data();
    } else {
        std::copy(windows.begin(), windows.end(), onStack);
    }
    // While no window registers or leaves, every window of the copy is
    // still registered.
    const uint64_t listChanges = windowListChanges;
    bool moved = false;
    for (size_t i = 0; i < count; ++i) {
        CGUIWnd* window = order[i];
        if ((windowListChanges != listChanges && !IsRegistered(window)) || SkipsWindow(window, underFocus)) continue;
        if (IsPress(kind)) {
            if (RoutePress(window, kind, p1, p2, flags)) break;
            continue;
        }
        if (kind == geLeftUp || kind == geRightUp) {
            if (inputBlocked) break;
            RouteRelease(window, kind, p1, p2, flags);
            continue;
        }
        if (kind == geMouseMove) {
            if (window->IsActive()) RouteMove(window, p1, p2, flags);
            moved = true;
            continue;
        }
        if (kind == geMiddleUp && HasDraggedControl(window)) break;
        if (kind == geMiddleUp || kind == geWheel || kind == geKeyUp || kind == geKeyDown) {
            if (inputBlocked) break;
            if (!window->IsActive()) continue;
            const int answer = window->DispatchInput(kind, p1, p2, flags);
            if (kind == geKeyDown) keyResult = answer;
            continue;
        }
        break;  // kinds without routing end at the first window
    }
    if (moved) RestartToolTipAfterMove();
    return keyResult;
}

// A press: answers whether routing ends.
bool CGUIWndManager::RoutePress(CGUIWnd* window, int kind, int p1, int p2, int flags)
{
    if (inputBlocked || HasDraggedControl(window)) return true;
    if (window->HitTest(p1, p2, true)) {
        if (activeWindow && !window->IsActive() && window->CanActivateByClick()) {
            SetActiveWindow(window);
            RaiseAndActivate(window);
        }
        window->DispatchInput(kind, p1, p2, flags);
        return true;
    }
    if (window->HasFocus()) window->DispatchInput(gePressOutside, p1, p2, flags);
    return false;
}

// A left or right release reaches every active window.
bool CGUIWndManager::RouteRelease(CGUIWnd* window, int kind, int p1, int p2, int flags)
{
    if (!window->IsActive()) return false;
    if (window->IsMoving()) {
        window->StopMoving();
        window->AfterMoveRelease(kind, p1, p2, flags);
        return false;
    }
    if (window->IsDropRelease(kind)) {
        FinishDrag(window, flags);
        window->SetInDrop(true);
        window->DispatchInput(kind, p1, p2, flags);
        window->SetInDrop(false);
        return false;
    }
    if (HasDraggedControl(window)) return false;
    window->DispatchInput(kind, p1, p2, flags);
    if (kind == geRightUp && IsKeyDown(plat::VK_MENU) && IsKeyDown(plat::VK_CONTROL) &&
        window->GetName().Equals("_DebugWnd"))
        CopyDebugText(window);
    return false;
}

// A move on an active window (RouteEvent offers moves to active windows only).
void CGUIWndManager::RouteMove(CGUIWnd* window, int dx, int dy, int flags)
{
    if (flags & plat::MK_LBUTTON)
        window->DispatchInput(geMousePosition, lastGuiX, lastGuiY, flags);
    else
        CheckDragOnMove(window, geMouseMove, dx, dy, flags);
    window->DispatchInput(geMouseMove, dx, dy, flags);
    window->UpdateMouseOver();
}

// Restarting the delay sets the same expiry however often it runs, and
// hiding depends only on the cursor: once per move is enough, whatever the
// number of windows the move reached.
void CGUIWndManager::RestartToolTipAfterMove()
{
    if (!toolTip) return;
    toolTip->StartTimer();
    if (!toolTip->IsHidden()) toolTip->CheckMouseMoved();
}

void CGUIWndManager::RunOneCommand()
{
    FlushPendingDestroys();
    const SGUICommand* front = commands.Front();
    if (!front) return;
    const SGUICommand record = *front;
    commands.PopFront();
    switch (record.type) {
    case SGUICommand::ctCommand: RunCommand(record.command, record.target, record.argument); break;
    case SGUICommand::ctQuit: RequestQuit(); break;
    case SGUICommand::ctDestroyWindow: DestroyWindow(static_cast<CGUIWnd*>(record.target)); break;
    default: break;
    }
}

// A destroy request. A window inside its modal loop, or the owner of a
// running dialog, would be deleted under the loop that still uses it: the
// loop is ended and the deletion waits until the loop has returned.
void CGUIWndManager::DestroyWindow(CGUIWnd* window)
{
    if (!window || !IsRegistered(window)) return;
    window->Hide();
    if (window->IsModalRunning()) window->EndModal();
    if (MustWait(window)) {
        if (std::find(pendingDestroy.begin(), pendingDestroy.end(), window) == pendingDestroy.end())
            pendingDestroy.push_back(window);
        return;
    }
    UnregisterWindow(window);
    delete window;
}

bool CGUIWndManager::MustWait(const CGUIWnd* window) const
{
    return window->IsInsideModal() || std::find(dialogOwners.begin(), dialogOwners.end(), window) != dialogOwners.end();
}

void CGUIWndManager::FlushPendingDestroys()
{
    const std::vector<CGUIWnd*> pending = std::move(pendingDestroy);
    pendingDestroy.clear();
    for (CGUIWnd* window : pending) {
        if (!IsRegistered(window)) continue;
        if (MustWait(window)) {
            pendingDestroy.push_back(window);
            continue;
        }
        UnregisterWindow(window);
        delete window;
    }
}

void CGUIWndManager::OnUnhandledKey(int key, int, int, bool down)
{
    key &= 0xFFFF;
    const int mask = ModifierMask();
    if (down) {
        const CGUIAccelerator* match = nullptr;
        int matches = 0;
        for (const auto& entry : accelerators)
            if (entry->Matches(key, mask)) {
                match = entry.get();
                ++matches;
            }
        // Two shortcuts on one key: neither runs, nor does any key binding.
        if (matches > 1) return;
        if (matches == 1) {
            match->Fire();
            return;
        }
    }
    DispatchKeyBindings(key, mask, down);
}

int CGUIWndManager::ModifierMask() const
{
    int mask = 0;
    if (IsKeyDown(plat::VK_SHIFT)) mask |= 4;
    if (IsKeyDown(plat::VK_MENU)) mask |= 1;
    if (IsKeyDown(plat::VK_CONTROL)) mask |= 2;
    if (IsKeyDown(plat::VK_LWIN) || IsKeyDown(plat::VK_RWIN)) mask |= 8;
    return mask;
}

void CGUIWndManager::DispatchKeyBindings(int key, int mask, bool down)
{
    const std::vector<CGUIWnd*> order = windows;
    for (CGUIWnd* window : order) {
        if (!IsRegistered(window) || window->IsHidden() || window->IsDisabled()) continue;
        if (focusWindow && window != focusWindow) continue;
        window->HandleKeyBinding(key, mask, down);
    }
}

void CGUIWndManager::UpdateMouseActivation()
{
    if (activeWindow && (activeWindow->GetMouseOverActivation() == 0 || activeWindow->HasFocus())) return;
    if (IsKeyDown(plat::VK_LBUTTON) || IsKeyDown(plat::VK_RBUTTON) || IsKeyDown(plat::VK_MBUTTON)) return;
    const int x = GetCursorX(), y = GetCursorY();
    CGUIWnd* candidate = nullptr;
    for (CGUIWnd* window : windows)
        if (!window->IsHidden() && window->GetMouseOverActivation() != 0 && window->HitTest(x, y, true)) {
            candidate = window;
            break;
        }
    if (!candidate || candidate == activeWindow) return;
    if (activeWindow && !ChainAllowsLosingActivation(activeWindow)) return;
    if (candidate->GetMouseOverActivation() == 1)
        SetActiveWindow(candidate);
    else
        ActivateWindow(candidate);
}

bool CGUIWndManager::ChainAllowsLosingActivation(CGUICmdTarget* window) const
{
    for (CGUICmdTarget* link = window; link;) {
        if (!link->CanLoseActivation()) return false;
        const int index = link->GetActiveChild();
        link = index >= 0 ? static_cast<CGUICmdTarget*>(link->GetChild(index)) : nullptr;
    }
    return true;
}

void CGUIWndManager::ResyncInput()
{
    if (desktop) {
        rawMouseX = desktop->GetMouseX();
        rawMouseY = desktop->GetMouseY();
    }
    for (int key = 0; key < kKeyCount; ++key) keyState[key] = (plat::GetKeyState(key) & 0x8000) ? 1 : 0;
}

void CGUIWndManager::FinishDrag(CGUIWnd* window, int flags)
{
    auto* top = static_cast<CGUICmdTarget*>(window->GetTopLevel());
    CGUICmdTarget* dragged = top ? top->GetDraggedControl() : nullptr;
    if (!dragged) return;
    const int x = GetCursorX(), y = GetCursorY();
    dragged->MoveTo(x, y);
    if (dragged->ReturnsAfterDrop()) dragged->StopMoving();
    window->DispatchInput(geDrop, x, y, flags);
    if (CGUICmdTarget* still = top->GetDraggedControl(); still && still->ReturnsAfterDrop())
        top->SetDraggedControl(nullptr, true);
}

// Only a move that a held button started ends here (its button went up
// outside every window). A control picked up by a click follows moves
// without a button until the next click drops it.
void CGUIWndManager::CheckDragOnMove(CGUIWnd* window, int kind, int dx, int dy, int flags)
{
    const bool moving = window->IsMoving();
    const CGUICmdTarget* dragged = window->GetDraggedControl();
    if (!moving && !(dragged && dragged->IsMoving())) return;
    if (moving) {
        window->StopMoving();
        window->AfterMoveRelease(kind, dx, dy, flags);
        return;
    }
    FinishDrag(window, flags);
}

void CGUIWndManager::CopyDebugText(CGUIWnd* window)
{
    auto* first = static_cast<CGUIDrawable*>(window->GetChild(0));
    if (!first) return;
    std::string text;
    for (const char* c = first->GetCaption().CStr(); c && *c; ++c) {
        if (*c == '\n') text += '\r';
        text += *c;
    }
    SetClipboardText(tvk::CString(text.c_str()));
}

void CGUIWndManager::RequestQuit()
{
    if (desktop) plat::PostMessage(desktop->GetHandle(), kGUIQuitMessage, 0, 0);
}

// ---- Window list ----

void CGUIWndManager::RegisterWindow(CGUIWnd* window)
{
    if (!window) return;
    window->UpdateTexts("", false);
    windows.push_back(window);
    ++windowListChanges;
    SetActiveWindow(window);
    RaiseAndActivate(window);
    UpdateDepths();
}

CGUIWnd* CGUIWndManager::UnregisterWindow(CGUIWnd* window)
{
    const auto it = std::find(windows.begin(), windows.end(), window);
    if (it == windows.end()) return nullptr;
    windows.erase(it);
    ++windowListChanges;
    if (activeWindow == window) activeWindow = nullptr;
    if (focusWindow == window) focusWindow = nullptr;
    if (toolTip == window) toolTip = nullptr;
    if (consoleWindow == window) consoleWindow = nullptr;
    for (CGUIDialogWnd*& dialog : dialogs)
        if (dialog == window) dialog = nullptr;
    return window;
}

void CGUIWndManager::SetActiveWindow(CGUIWnd* window)
{
    if (window == activeWindow) return;
    if (activeWindow) activeWindow->Deactivate(true);
    activeWindow = window;
    if (window) window->Activate(true);
    if (toolTip && !toolTip->IsHidden() && window != toolTip) toolTip->Hide();
}

void CGUIWndManager::BringToFront(CGUIWnd* window)
{
    const auto it = std::find(windows.begin(), windows.end(), window);
    if (it == windows.end()) return;
    windows.erase(it);
    if (window->IsAlwaysAtBottom()) {
        // Directly after the last window that is not at the bottom.
        auto last = std::find_if(windows.rbegin(), windows.rend(),
                                 [](const CGUIWnd* other) { return !other->IsAlwaysAtBottom(); });
        windows.insert(last.base(), window);
    } else if (window->IsAlwaysOnTop()) {
        windows.insert(windows.begin(), window);
    } else {
        auto first =
            std::find_if(windows.begin(), windows.end(), [](const CGUIWnd* other) { return !other->IsAlwaysOnTop(); });
        windows.insert(first, window);
    }
    UpdateDepths();
}

void CGUIWndManager::RaiseAndActivate(CGUIWnd* window)
{
    BringToFront(window);
    SetActiveWindow(window);
    DiscardPendingInput();
}

void CGUIWndManager::ActivateWindow(CGUICmdTarget* target)
{
    CGUIWnd* window = AsWindow(target);
    if (!window || !IsRegistered(window)) return;
    SetActiveWindow(window);
    RaiseAndActivate(window);
}

void CGUIWndManager::RaiseWindow(CGUICmdTarget* target)
{
    CGUIWnd* window = AsWindow(target);
    if (window && IsRegistered(window)) BringToFront(window);
}

void CGUIWndManager::OnWindowHidden(CGUICmdTarget* target)
{
    while (commands.RemoveFor(target)) {
    }
    CGUIWnd* window = AsWindow(target);
    if (window && window == activeWindow) {
        const auto it = std::find(windows.begin(), windows.end(), window);
        const auto next = std::find_if(it == windows.end() ? it : it + 1, windows.end(),
                                       [](const CGUIWnd* other) { return !other->IsHidden(); });
        if (next != windows.end()) {
            CGUIWnd* successor = *next;
            SetActiveWindow(successor);
            RaiseAndActivate(successor);
        }
    }
    UpdateDepths();
}

void CGUIWndManager::UpdateDepths()
{
    depthOrderDirty = false;
    int sum = 0;
    for (CGUIWnd* window : windows) {
        if (window->IsHidden()) continue;
        sum -= window->GetMaxSubtreeZ() + 2;
        window->SetDepthOffset(sum);
    }
}

CGUIWnd* CGUIWndManager::GetWindow(int index) const
{
    return index >= 0 && index < int(windows.size()) ? windows[size_t(index)] : nullptr;
}

bool CGUIWndManager::IsRegistered(const CGUICmdTarget* window) const
{
    return window && std::find(windows.begin(), windows.end(), window) != windows.end();
}

void CGUIWndManager::HoldHidden(CGUIWnd* window)
{
    if (!window) return;
    // A window its constructor already hid was still made active by its
    // registration: hand the activation back as a hide would, or a window
    // made while the player uses another would take that window's keys.
    if (window->IsHidden())
        OnWindowHidden(window);
    else
        window->Hide();
}

void CGUIWndManager::SetFocusWindow(CGUICmdTarget* window)
{
    if (window) {
        focusWindow = window;
        return;
    }
    // Another window still holding its flag keeps the GUI under focus; it
    // takes the focus, or no window could receive anything.
    focusWindow = nullptr;
    for (CGUIWnd* other : windows)
        if (other->HasFocus() && !other->IsHidden()) {
            focusWindow = other;
            return;
        }
}

void CGUIWndManager::DiscardPendingInput()
{
    if (!desktop) return;
    if (plat::PostMessage(desktop->GetHandle(), kGUIInputMarkerMessage, 0, 0)) {
        inputBlocked = true;
        return;
    }
    RemoveQueuedInput();
}

// Without the marker, the input waiting for the desktop window is dropped.
void CGUIWndManager::RemoveQueuedInput()
{
    plat::Message message;
    plat::Window* handle = desktop->GetHandle();
    while (plat::PeekMessage(message, handle, plat::WM_KEYDOWN, 0x108, plat::PM_REMOVE)) {
    }
    while (plat::PeekMessage(message, handle, plat::WM_MOUSEMOVE, plat::WM_MOUSEWHEEL, plat::PM_REMOVE)) {
    }
}
