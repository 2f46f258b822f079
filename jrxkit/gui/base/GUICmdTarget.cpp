/*
 * Keeps the input state of a node in the GUI tree: hidden, disabled, active and focus flags, the
 * drag in progress, and the shortcuts and timers it has registered. Focus and drag are tree-wide,
 * so they live in the top-level object, and other nodes reach them through TopTarget. Activation
 * is held twice, as a flag on the child and as an index in its parent, and the two are updated
 * together. Taking a node out goes through RemoveChild, which ends focus or a drag inside it while
 * its parent links still stand. Timers, shortcuts and dialogs are passed to the window manager,
 * and without a manager these calls fall back to -1, 0, false or nothing.
 */
#include "jrxkit/gui/base/GUICmdTarget.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/keys/KeyNames.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kCmdTargetClassName[] = "CGUICmdTarget";

// An id that is not in the list is ignored. The removal paths rely on this: the manager may
// already have made the object forget the id by the time the object drops it itself.
void DropId(std::vector<int32_t>& ids, int id)
{
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) ids.erase(it);
}

}  // namespace

CGUICmdTarget::CGUICmdTarget(DesktopWnd* desktop) : CGUIHierarchyObject(desktop) {}

// Members missing from this list take their in-class initialisers, so a new field is not copied
// until it is added here. The id lists must stay out: their ids are registered for the source
// object, and a copy holding them would remove the source's timers and shortcuts when destroyed.
CGUICmdTarget::CGUICmdTarget(const CGUICmdTarget& other)
    : CGUIHierarchyObject(other),
      scrollPeriod(other.scrollPeriod),
      postLoadHook(other.postLoadHook),
      idleHook(other.idleHook),
      updateHook(other.updateHook),
      extraHook(other.extraHook),
      keepPositionOnMoveTo(other.keepPositionOnMoveTo),
      dropAtCentre(other.dropAtCentre),
      activeChild(other.activeChild),
      doubleClickTime(other.doubleClickTime),
      initialised(other.initialised),
      selected(other.selected),
      movable(other.movable),
      dragEnabled(other.dragEnabled),
      dragButton(other.dragButton),
      returnAfterDrop(other.returnAfterDrop),
      focus(other.focus),
      hidden(other.hidden),
      disabled(other.disabled),
      active(other.active),
      killTimersOnDeactivate(other.killTimersOnDeactivate)
{
    // The focus child is not copied: it would name a control of the source's
    // tree, which the copy does not own.
}

CGUICmdTarget::~CGUICmdTarget()
{
    if (CGUIWndManager* manager = GetManager()) {
        // Removing a shortcut or a timer makes this object forget its id:
        // walk copies.
        const std::vector<int32_t> shortcuts = acceleratorIds;
        for (const int32_t id : shortcuts) manager->RemoveAccelerator(id);
        const std::vector<int32_t> timers = timerIds;
        for (const int32_t id : timers) manager->RemoveTimer(id);
        // Cleared only when it is this object, so that deleting one window leaves the focus of
        // another alone.
        if (manager->GetFocusWindow() == this) manager->SetFocusWindow(nullptr);
    }
    // Nothing may keep pointing at a deleted object.
    if (CGUICmdTarget* top = IsTopLevel() ? nullptr : TopTarget()) {
        // A top-level object skips this step, since these fields are its own and go with it.
        if (top->focusChild == this) top->focusChild = nullptr;
        if (top->draggedControl == this) {
            top->draggedControl = nullptr;
            top->dragSourceParent = nullptr;
            top->dragSourceIndex = -1;
        }
    }
}

namespace {

// Whether `node` is `root` or lies below it.
bool IsWithin(const CGUIHierarchyObject* node, const CGUIHierarchyObject& root)
{
    // A null node answers false. The root is compared before the parent test because a top-level
    // object is its own parent: it can still match as the root, and the walk then stops instead of
    // looping on it.
    for (; node; node = node->GetParent()) {
        if (node == &root) return true;
        if (node->GetParent() == node) return false;
    }
    return false;
}

}  // namespace

// Must run while `removed` is still linked to its parent, because both TopTarget and the walk in
// IsWithin follow the parent links.
void CGUICmdTarget::ForgetSubtree(const CGUIHierarchyObject& removed)
{
    CGUICmdTarget* top = TopTarget();
    if (!top) return;
    // Comes before the drag tests, so focus inside a control is dropped even when that control is
    // merely being picked up for a drag.
    if (IsWithin(top->focusChild, removed)) top->focusChild = nullptr;
    if (!top->draggedControl) return;
    // A drag picking its control up takes it out of its source: that is no
    // end of the drag.
    if (top->pickingUp) return;
    // The dragged control is leaving the tree itself, so the drag is just forgotten and nothing
    // goes back to the source. SetDraggedControl also reaches this branch when it takes the
    // control out to end a drag.
    if (IsWithin(top->draggedControl, removed)) {
        top->draggedControl = nullptr;
        top->dragSourceParent = nullptr;
        top->dragSourceIndex = -1;
    } else if (IsWithin(top->dragSourceParent, removed)) {
        // The control goes back to its source and leaves with it.
        top->SetDraggedControl(nullptr, true);
    }
}

void CGUICmdTarget::GetClassName(tvk::CString& name) const { name = kCmdTargetClassName; }

bool CGUICmdTarget::IsClass(const char* name) const { return tvk::IsName(name, kCmdTargetClassName); }

bool CGUICmdTarget::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIHierarchyObject") || tvk::IsName(name, kCmdTargetClassName);
}

void CGUICmdTarget::DeleteChildren()
{
    CGUIHierarchyObject::DeleteChildren();
    activeChild = -1;
}

CGUIHierarchyObject* CGUICmdTarget::RemoveChild(CGUIHierarchyObject* child)
{
    // Has to precede the base call, which breaks the links that ForgetSubtree walks.
    if (child && child->GetParent() == this) ForgetSubtree(*child);
    // The slot at the child's index must really hold the child; otherwise the index says nothing
    // about this list and activeChild is left alone. It is read now because the removal changes
    // it.
    const bool mine = child && child->GetParent() == this && GetChild(child->GetIndexInParent()) == child;
    const int index = mine ? child->GetIndexInParent() : -1;
    CGUIHierarchyObject::RemoveChild(child);
    // With activeChild 3, removing index 1 moves it to 2, removing index 3 makes it -1, and
    // removing index 5 leaves it at 3.
    if (index >= 0 && index == activeChild)
        activeChild = -1;
    else if (index >= 0 && index < activeChild)
        --activeChild;
    if (activeChild >= GetChildCount()) activeChild = -1;
    return child;
}

void CGUICmdTarget::SendToParent(int code)
{
    if (CGUICmdTarget* parent = ParentTarget()) parent->OnNotify(GetName(), code, this);
}

// Unlike SendToParent, this stops at a top-level object instead of letting it notify itself, and
// it passes on the name and sender it was given.
bool CGUICmdTarget::NotifyParent(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    if (IsTopLevel()) return true;
    CGUICmdTarget* parent = ParentTarget();
    return parent ? parent->OnNotify(name, code, sender) : true;
}

bool CGUICmdTarget::OnNotify(const tvk::CString&, int, CGUICmdTarget*) { return false; }

void CGUICmdTarget::PostLoad()
{
    // Set before the hooks, so they already see IsInitialised answer true.
    initialised = 1;
    if (postLoadHook) PostLoadHook2();
    PostLoadHook();
}

// Does not touch the parent's activeChild; SetActiveChild and ActivateChain store that index
// themselves.
void CGUICmdTarget::Activate(bool notify)
{
    active = 1;
    if (notify) SendToParent(gnActivated);
    Refresh();
}

void CGUICmdTarget::Deactivate(bool notify)
{
    active = 0;
    if (notify) SendToParent(gnDeactivated);
    // Goes by each child's own flag and not by activeChild, so several active children are all
    // switched off. They notify this object even when `notify` is false, which covers only this
    // object's own code.
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUICmdTarget* child = ChildTarget(i);
        if (child && child->IsActive()) child->Deactivate(true);
    }
    activeChild = -1;
    if (IsTopLevel())
        OnTopLevelDeactivated();
    else if (CGUICmdTarget* parent = ParentTarget())
        parent->activeChild = -1;
    Refresh();
    if (killTimersOnDeactivate) KillLiveClickTimers();
}

void CGUICmdTarget::KillLiveClickTimers()
{
    // A slot can hold the id of a timer the manager no longer has, so the timer is killed only if
    // it still exists, while the slot returns to -1 either way.
    for (int32_t* slot : {&leftClickTimer, &middleClickTimer, &rightClickTimer}) {
        if (*slot >= 0 && HasTimer(*slot)) KillTimer(*slot);
        *slot = -1;
    }
}

void CGUICmdTarget::Hide()
{
    // A repeated call returns here, so the manager and OnHide hear of the change once. The flag is
    // set before both, so they see the new state.
    if (hidden) return;
    hidden = 1;
    if (CGUIWndManager* manager = IsTopLevel() ? GetManager() : nullptr) manager->OnWindowHidden(this);
    OnHide();
}

void CGUICmdTarget::Show()
{
    // KeepsHidden is asked only when the object is hidden; a veto leaves the flag, the manager and
    // OnShow untouched.
    if (!hidden || KeepsHidden()) return;
    hidden = 0;
    if (CGUIWndManager* manager = IsTopLevel() ? GetManager() : nullptr) {
        if (ActivatesWhenShown())
            manager->ActivateWindow(this);
        else
            manager->RaiseWindow(this);
    }
    OnShow();
}

bool CGUICmdTarget::Disable(bool)
{
    if (disabled) return true;
    disabled = 1;
    OnDisable();
    return false;
}

void CGUICmdTarget::Enable()
{
    if (!disabled) return;
    disabled = 0;
    OnEnable();
}

CGUICmdTarget* CGUICmdTarget::BeginDrag(bool notify)
{
    // A drag already running in the tree is answered first, even if this object is not
    // drag-enabled itself.
    if (CGUICmdTarget* dragged = GetDraggedControl()) return dragged;
    if (!dragEnabled) return nullptr;
    return BeginDragAt(GetMouseX(), GetMouseY(), notify) ? this : nullptr;
}

int CGUICmdTarget::OnDrop(CGUICmdTarget*) { return 1; }

int CGUICmdTarget::TestLeftRelease(int, int) { return 1; }
int CGUICmdTarget::TestLeftPress(int, int) { return 1; }
int CGUICmdTarget::TestLeftDouble(int, int) { return 1; }
int CGUICmdTarget::TestMiddleRelease(int, int) { return 1; }
int CGUICmdTarget::TestMiddlePress(int, int) { return 1; }
int CGUICmdTarget::TestMiddleDouble(int, int) { return 1; }
int CGUICmdTarget::TestRightRelease(int, int) { return 1; }
int CGUICmdTarget::TestRightPress(int, int) { return 1; }
int CGUICmdTarget::TestRightDouble(int, int) { return 1; }
void CGUICmdTarget::OnLeftPress(int, int) {}
void CGUICmdTarget::OnLeftRelease(int, int) {}
void CGUICmdTarget::OnLeftDouble(int, int) {}
void CGUICmdTarget::OnMiddlePress(int, int) {}
void CGUICmdTarget::OnMiddleRelease(int, int) {}
void CGUICmdTarget::OnMiddleDouble(int, int) {}
void CGUICmdTarget::OnRightPress(int, int) {}
void CGUICmdTarget::OnRightRelease(int, int) {}
void CGUICmdTarget::OnRightDouble(int, int) {}
int CGUICmdTarget::OnKeyUp(int) { return 1; }
int CGUICmdTarget::OnKeyDown(int, int, int) { return 1; }
int CGUICmdTarget::OnChar(int, int) { return 1; }
int CGUICmdTarget::OnWheelInside(int) { return 1; }
int CGUICmdTarget::OnWheel(int) { return 1; }

int CGUICmdTarget::ShowMessageKind4(const tvk::CMLString& caption, const tvk::CMLString& text, void* context)
{
    return ShowMessage(4, 0, caption, text, context);
}

CGUIHierarchyObject* CGUICmdTarget::GetLogicalParent()
{
    // During a drag the control's real parent is the top-level object, so the recorded source
    // stands in for it.
    const CGUICmdTarget* top = TopTarget();
    if (top && top->draggedControl == this) return top->dragSourceParent;
    return GetParent();
}

void CGUICmdTarget::SetFocus(bool flag)
{
    // The flag is stored on this object only; a previous holder keeps its own. Who receives
    // focused input is decided by the top-level object's focusChild or the manager's focus window,
    // not by HasFocus.
    focus = flag ? 1 : 0;
    if (IsTopLevel()) {
        if (CGUIWndManager* manager = GetManager()) manager->SetFocusWindow(flag ? this : nullptr);
    } else if (CGUICmdTarget* top = TopTarget()) {
        top->focusChild = flag ? this : nullptr;
    }
}

CGUICmdTarget* CGUICmdTarget::GetDraggedControl() const
{
    const CGUICmdTarget* top = TopTarget();
    return top ? top->draggedControl : nullptr;
}

CGUIHierarchyObject* CGUICmdTarget::GetDragSourceParent() const
{
    const CGUICmdTarget* top = TopTarget();
    return top ? top->dragSourceParent : nullptr;
}

bool CGUICmdTarget::IsInDrop() const
{
    const CGUICmdTarget* top = TopTarget();
    return top && top->inDrop;
}

bool CGUICmdTarget::IsDropRelease(int kind) const
{
    const CGUICmdTarget* dragged = GetDraggedControl();
    if (!dragged) return false;
    // Movable wins over drag-enabled: a movable control with drag button 1 still drops on the left
    // release, while one that is only drag-enabled drops on the right.
    if (dragged->movable) return kind == geLeftUp;
    if (dragged->dragEnabled) return kind == (dragged->dragButton == 0 ? geLeftUp : geRightUp);
    return false;
}

void CGUICmdTarget::SetDraggedControl(CGUICmdTarget* control, bool returnToSource)
{
    CGUICmdTarget* top = TopTarget();
    // The drag fields count only in the top-level object, so a call on another node is passed up
    // to it.
    if (top && top != this) {
        top->SetDraggedControl(control, returnToSource);
        return;
    }
    if (control) {
        // The control keeps its place on the screen in its new parent.
        const int x = control->GetAbsoluteX() - GetAbsoluteX();
        const int y = control->GetAbsoluteY() - GetAbsoluteY();
        // The parent and index are recorded before the control is taken out, as the removal would
        // lose them. A control at absolute x 120 in a top-level object at 100 gets x 20.
        draggedControl = control;
        dragSourceParent = control->GetParent();
        dragSourceIndex = control->GetIndexInParent();
        control->SetPosX(x);
        control->SetPosY(y);
        // draggedControl is already set here, so without this flag the RemoveChild below would
        // reach ForgetSubtree and wipe the drag that is just starting.
        pickingUp = 1;
        if (dragSourceParent && dragSourceParent != control) dragSourceParent->RemoveChild(control);
        pickingUp = 0;
        AddChild(control, false);
        return;
    }
    // Taking the dragged control out ends the drag, so its source is read
    // first.
    CGUICmdTarget* dragged = draggedControl;
    auto* source = static_cast<CGUICmdTarget*>(dragSourceParent);
    const int sourceIndex = dragSourceIndex;
    if (dragged) {
        RemoveChild(dragged);
        if (returnToSource && source) {
            // The index was taken while the control was still in the source. If it was last of
            // three, at index 2, the source now has two children, 2 < 2 fails, and AddChild puts
            // it back at the end.
            if (sourceIndex >= 0 && sourceIndex < source->GetChildCount())
                source->InsertChild(sourceIndex, dragged, false);
            else
                source->AddChild(dragged, false);
            // Turns the position from this object's coordinates into the source's. With the
            // control at 20, this object at 100 and the source at absolute 70, the result is 20 +
            // 100 - 70 = 50, still 120 on the screen.
            dragged->SetPosX(dragged->GetPosX() + GetPosX() - source->GetAbsoluteX());
            dragged->SetPosY(dragged->GetPosY() + GetPosY() - source->GetAbsoluteY());
        }
    }
    draggedControl = nullptr;
    dragSourceParent = nullptr;
    dragSourceIndex = -1;
}

CGUICmdTarget* CGUICmdTarget::DropDraggedControl(bool returnToSource)
{
    CGUICmdTarget* top = TopTarget();
    CGUICmdTarget* dragged = top ? top->draggedControl : nullptr;
    if (!dragged) return nullptr;
    // Moved while the drag still stands, so the conversion back to the source's coordinates starts
    // from the drop point. The local pointer is needed because ending the drag clears the
    // top-level object's field.
    dragged->MoveTo(GetMouseX(), GetMouseY());
    dragged->StopMoving();
    top->SetDraggedControl(nullptr, returnToSource);
    if (!returnToSource) dragged->SetParent(nullptr);
    return dragged;
}

void CGUICmdTarget::SetActiveChild(CGUICmdTarget* child, bool notify)
{
    if (!child || child->GetParent() != this || GetChild(child->GetIndexInParent()) != child) return;
    if (activeChild == child->GetIndexInParent()) return;
    // Deactivate sets this object's activeChild to -1, so the new index has to be stored after it.
    if (CGUICmdTarget* old = ChildTarget(activeChild)) old->Deactivate(notify);
    activeChild = child->GetIndexInParent();
    child->Activate(notify);
}

// Recurses to the top first, so ancestors are activated from the outside in. The IsTopLevel test
// ends the recursion, as a top-level object is its own parent. Unlike SetActiveChild, it activates
// this object again even if it is already the active child.
void CGUICmdTarget::ActivateChain(bool notify)
{
    CGUICmdTarget* parent = ParentTarget();
    if (IsTopLevel() || !parent) {
        Activate(notify);
        return;
    }
    parent->ActivateChain(notify);
    CGUICmdTarget* old = parent->ChildTarget(parent->activeChild);
    if (old && old != this) old->Deactivate(notify);
    parent->activeChild = GetIndexInParent();
    Activate(notify);
}

void CGUICmdTarget::SetSelected(bool flag)
{
    selected = flag ? 1 : 0;
    Refresh();
}

int CGUICmdTarget::GetMouseX() const
{
    const CGUIWndManager* manager = GetManager();
    return manager ? manager->GetCursorX() : 0;
}

int CGUICmdTarget::GetMouseY() const
{
    const CGUIWndManager* manager = GetManager();
    return manager ? manager->GetCursorY() : 0;
}

int CGUICmdTarget::AddAccelerator(int key, int modifiers, AcceleratorCallback callback, bool runWhenDisabled)
{
    CGUIWndManager* manager = GetManager();
    if (!manager) return -1;
    const int id = manager->AddAccelerator(key, modifiers, this, std::move(callback), runWhenDisabled);
    // Kept so the destructor can remove the shortcut; its callback would otherwise outlive the
    // object it is bound to.
    acceleratorIds.push_back(id);
    return id;
}

int CGUICmdTarget::AddAcceleratorText(const char* text, AcceleratorCallback callback, bool runWhenDisabled)
{
    int key = -1, modifiers = 0;
    if (!ParseKeyString(text, key, modifiers)) return -1;
    return AddAccelerator(key, modifiers, std::move(callback), runWhenDisabled);
}

void CGUICmdTarget::RemoveAccelerator(int id)
{
    if (CGUIWndManager* manager = GetManager()) manager->RemoveAccelerator(id);
    ForgetAccelerator(id);
}

void CGUICmdTarget::ForgetAccelerator(int id) { DropId(acceleratorIds, id); }

int CGUICmdTarget::RegisterTimer(int period, const char* name, TimerCallback callback, bool repeating)
{
    CGUIWndManager* manager = GetManager();
    if (!manager) return -1;
    const int id = manager->AddTimer(period, this, std::move(callback), name, repeating);
    // Kept for the destructor as with shortcuts, for repeating and one-shot timers alike.
    timerIds.push_back(id);
    return id;
}

int CGUICmdTarget::AddTimer(int period, const char* name, TimerCallback callback)
{
    return RegisterTimer(period, name, std::move(callback), true);
}

int CGUICmdTarget::AddTimerOnce(int period, const char* name, TimerCallback callback)
{
    return RegisterTimer(period, name, std::move(callback), false);
}

void CGUICmdTarget::RestartTimer(int period, int id)
{
    if (CGUIWndManager* manager = GetManager()) manager->RestartTimer(period, id, true);
}

void CGUICmdTarget::RestartTimerOnce(int period, int id)
{
    if (CGUIWndManager* manager = GetManager()) manager->RestartTimer(period, id, false);
}

// The id stays in timerIds, so the destructor still removes the timer. KillTimer removes it from
// the manager and drops the id at once.
void CGUICmdTarget::StopTimer(int id)
{
    if (CGUIWndManager* manager = GetManager()) manager->StopTimer(id);
}

void CGUICmdTarget::KillTimer(int id)
{
    if (CGUIWndManager* manager = GetManager()) manager->RemoveTimer(id);
    ForgetTimer(id);
}

bool CGUICmdTarget::HasTimer(int id) const
{
    // Asks the manager and not timerIds, so a timer that is listed here but gone there counts as
    // missing.
    const CGUIWndManager* manager = GetManager();
    return manager && manager->HasTimer(id);
}

void CGUICmdTarget::ForgetTimer(int id) { DropId(timerIds, id); }

int CGUICmdTarget::ShowMessage(int kind, int dialog, const tvk::CMLString& caption, const tvk::CMLString& text,
                               void* context)
{
    CGUIWndManager* manager = GetManager();
    const int answer = manager ? manager->ShowDialog(kind, dialog, caption, text, this, context) : 0;
    // Runs after the dialog has answered, and also without a manager, where the answer is 0. It
    // changes nothing if this object is not hidden.
    Show();
    return answer;
}

int CGUICmdTarget::ShowMessageAt(int kind, int dialog, int x, int y, const tvk::CMLString& caption,
                                 const tvk::CMLString& text, void* context)
{
    CGUIWndManager* manager = GetManager();
    const int answer = manager ? manager->RunDialog(kind, dialog, x, y, caption, text, this, context) : 0;
    Show();
    return answer;
}

int CGUICmdTarget::MessageBox(int kind, int dialog, const char* captionKey, const char* textKey, void* context,
                              bool localise)
{
    CGUIWndManager* manager = GetManager();
    return manager ? manager->MessageBox(kind, dialog, captionKey, textKey, this, context, localise) : 0;
}

bool CGUICmdTarget::ParseKeyString(const char* text, int& key, int& modifiers)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::ParseKeyString(text, key, modifiers);
}
