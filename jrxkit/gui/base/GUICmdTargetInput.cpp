// Routing of input events through the window tree: every object offers an
// event to its children first, then acts on it itself.
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/base/GUICmdTarget.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "platform/window/Messages.h"

// What differs between the three buttons: the click-timer slot, the tests,
// hooks and codes, and what a press records.
struct CGUICmdTarget::SButtonRoute {
    // The two kinds are the keys of the table: RouteOfPress compares pressKind, RouteOfRelease
    // compares releaseKind.
    int pressKind;
    int releaseKind;
    // A pointer to member, so that one ProcessPress can run on three separate timer slots; a left
    // press followed by a right press is therefore not a double press.
    int32_t CGUICmdTarget::*clickTimer;
    int (CGUICmdTarget::*pressTest)(int, int);
    int (CGUICmdTarget::*doubleTest)(int, int);
    int (CGUICmdTarget::*releaseTest)(int, int);
    void (CGUICmdTarget::*pressHook)(int, int);
    void (CGUICmdTarget::*doubleHook)(int, int);
    void (CGUICmdTarget::*releaseHook)(int, int);
    void (CGUICmdTarget::*recordPress)(int, int);  // null: nothing recorded
    // The "Always" codes go to the parent even when a child took the event; the plain ones need an
    // event no child took and a passed test.
    int pressAlways, press, doubleAlways, doublePress, releaseAlways, release;
    bool changesActiveChild;
};

// The initialisers are positional. Neighbouring fields share a type, so two swapped hooks or codes
// would still compile and merely route wrongly; keep the order of SButtonRoute.
const CGUICmdTarget::SButtonRoute CGUICmdTarget::kButtonRoutes[3] = {
    {geLeftDown, geLeftUp, &CGUICmdTarget::leftClickTimer, &CGUICmdTarget::TestLeftPress,
     &CGUICmdTarget::TestLeftDouble, &CGUICmdTarget::TestLeftRelease, &CGUICmdTarget::OnLeftPress,
     &CGUICmdTarget::OnLeftDouble, &CGUICmdTarget::OnLeftRelease, &CGUICmdTarget::RecordLeftPress, gnLeftPressAlways,
     gnLeftPress, gnLeftDoubleAlways, gnLeftDouble, gnLeftReleaseAlways, gnLeftRelease, true},
    {geMiddleDown, geMiddleUp, &CGUICmdTarget::middleClickTimer, &CGUICmdTarget::TestMiddlePress,
     &CGUICmdTarget::TestMiddleDouble, &CGUICmdTarget::TestMiddleRelease, &CGUICmdTarget::OnMiddlePress,
     &CGUICmdTarget::OnMiddleDouble, &CGUICmdTarget::OnMiddleRelease, nullptr, gnMiddlePressAlways, gnMiddlePress,
     gnMiddleDoubleAlways, gnMiddleDouble, gnMiddleReleaseAlways, gnMiddleRelease, false},
    {geRightDown, geRightUp, &CGUICmdTarget::rightClickTimer, &CGUICmdTarget::TestRightPress,
     &CGUICmdTarget::TestRightDouble, &CGUICmdTarget::TestRightRelease, &CGUICmdTarget::OnRightPress,
     &CGUICmdTarget::OnRightDouble, &CGUICmdTarget::OnRightRelease, &CGUICmdTarget::RecordRightPress,
     gnRightPressAlways, gnRightPress, gnRightDoubleAlways, gnRightDouble, gnRightReleaseAlways, gnRightRelease, false},
};

// Null means the kind is not a press. ProcessInput relies on that to go on to the releases and
// then to its switch.
const CGUICmdTarget::SButtonRoute* CGUICmdTarget::RouteOfPress(int kind)
{
    for (const SButtonRoute& route : kButtonRoutes)
        if (route.pressKind == kind) return &route;
    return nullptr;
}

const CGUICmdTarget::SButtonRoute* CGUICmdTarget::RouteOfRelease(int kind)
{
    for (const SButtonRoute& route : kButtonRoutes)
        if (route.releaseKind == kind) return &route;
    return nullptr;
}

// Answers 0 when the event was consumed and 1 when it is still free, the convention of the whole
// routing. With a focusChild set, input goes to that child alone and the other children see none
// of it.
int CGUICmdTarget::DispatchInput(int kind, int x, int y, int flags)
{
    // Done before any routing, so the press record ends whichever object the release is routed to.
    // The middle button has no press record (its recordPress is null) and is left out.
    if (kind == geLeftUp || kind == geRightUp) ReleaseButton(kind, x, y, flags);
    if (!focusChild) return ProcessInput(kind, x, y, flags);
    const bool press = kind == geLeftDown || kind == geRightDown || kind == geMiddleDown;
    // A press beside the focus child is swallowed: the child hears gePressOutside instead of the
    // press, and 0 is answered. Releases and other kinds are passed on without a hit test.
    if (press && !focusChild->HitTest(x, y, true)) {
        focusChild->ProcessInput(gePressOutside, x, y, flags);
        return 0;
    }
    return focusChild->ProcessInput(kind, x, y, flags);
}

int CGUICmdTarget::ProcessInput(int kind, int x, int y, int flags)
{
    if (hidden || disabled) return 1;
    if (kind == geMousePosition) {
        // A new move may begin only while the top target has neither a dragged control nor a drop
        // in progress.
        const CGUICmdTarget* top = TopTarget();
        if (top && !top->draggedControl && !top->inDrop) TryBeginMove(x, y, true);
    }
    // Every child is asked, also after one consumed the event.
    int result = 1;
    for (int i = 0; i < GetChildCount(); ++i)
        if (DispatchToChild(i, ChildTarget(i), kind, x, y, flags) == 0) result = 0;

    // Reached after the children have answered, so `result` tells the handlers whether something
    // below already took the event.
    if (const SButtonRoute* route = RouteOfPress(kind)) return ProcessPress(*route, result, x, y);
    if (const SButtonRoute* route = RouteOfRelease(kind)) return ProcessRelease(*route, result, x, y);
    switch (kind) {
    case geMouseMove: ProcessMove(x, y); return 1;
    case geMousePosition: ProcessPosition(x, y); return 1;
    case geWheel: return ProcessWheel(result, x);
    case geKeyDown: return ProcessKeyDown(result, x, y, flags);
    case geKeyUp:
        if (result != 0) OnKeyUp(x);
        return result;
    case geDrop: return ProcessDrop(result, x, y);
    // DispatchToChild does not pass this kind down, so only the object that received it reacts.
    case gePressOutside: OnMouseLeave(); return result;
    default: return result;
    }
}

int CGUICmdTarget::ProcessPress(const SButtonRoute& route, int result, int x, int y)
{
    const bool handledBelow = result == 0;
    // Call this once per press, as it changes the timer slot. Three quick presses give single,
    // double, single: the first starts the timer, the second uses it up, the third starts a new
    // one.
    const bool doublePress = IsDoubleClick(this->*route.clickTimer);
    if (doublePress) {
        (this->*route.doubleHook)(x, y);
        SendToParent(route.doubleAlways);
        if (!handledBelow && (this->*route.doubleTest)(x, y)) SendToParent(route.doublePress);
    }
    // A left press that hit no child clears the activation. This comes before pressHook, which
    // therefore already finds activeChild at -1; doubleHook has run earlier and still sees the old
    // child.
    if (route.changesActiveChild && !handledBelow) {
        if (CGUICmdTarget* child = ChildTarget(activeChild)) child->Deactivate(true);
        activeChild = -1;
    }
    if (!doublePress) {
        (this->*route.pressHook)(x, y);
        SendToParent(route.pressAlways);
        if (!handledBelow && (this->*route.pressTest)(x, y)) SendToParent(route.press);
    }
    // Recorded last, so the hooks and the parent's handlers run before the new press is noted.
    if (route.recordPress) (this->*route.recordPress)(x, y);
    return result;
}

int CGUICmdTarget::ProcessRelease(const SButtonRoute& route, int result, int x, int y)
{
    // The test and its notification come before the hook, so both see the state that the press
    // left behind, not what releaseHook makes of it.
    if (result != 0 && (this->*route.releaseTest)(x, y)) SendToParent(route.release);
    (this->*route.releaseHook)(x, y);
    SendToParent(route.releaseAlways);
    return result;
}

void CGUICmdTarget::ProcessMove(int dx, int dy)
{
    // A release that happened outside every window still ends the press.
    const DesktopWnd* desktop = GetDesktop();
    // The desktop's button state is consulted only while a left press is pending on an object that
    // cannot be dragged.
    if (desktop && IsLeftPressPending() && !dragEnabled) {
        if (!(desktop->GetButtons() & plat::MK_LBUTTON)) ReleaseButton(geLeftUp, 0, 0, 0);
        if (!(desktop->GetButtons() & plat::MK_RBUTTON)) ReleaseButton(geRightUp, 0, 0, 0);
    }
    OnMouseMove(dx, dy);
}

void CGUICmdTarget::ProcessPosition(int x, int y)
{
    // A movable object gets OnMoveDrag, and only once it is moving; it never gets OnHover here.
    // The flag passed to either tells whether the cursor is still over the object.
    if (movable) {
        if (IsMoving()) OnMoveDrag(x, y, HitTest(x, y, true));
    } else if (IsLeftPressPending()) {
        OnHover(x, y, HitTest(x, y, true));
    }
}

bool CGUICmdTarget::IsCursorInside() { return HitTest(GetMouseX(), GetMouseY(), true); }

int CGUICmdTarget::ProcessWheel(int result, int delta)
{
    // Three chances in order: a child, then OnWheelInside if the cursor is over this object, then
    // OnWheel if it is active. An answer of 0 ends the chain.
    if (result == 0) return result;
    if (IsCursorInside() && OnWheelInside(delta) == 0) return 0;
    return IsActive() ? OnWheel(delta) : result;
}

int CGUICmdTarget::ProcessKeyDown(int result, int x, int y, int flags)
{
    if (result == 0) return result;
    // The folded character travels in the high half of the key.
    const uint32_t packed = uint32_t(x);
    // For x = 0x00410041 OnChar gets 0x41, and if it does not answer 0, OnKeyDown gets 0x41 too.
    // For x = 0x25 there is no character and only OnKeyDown runs. Bit 0 of flags becomes bit 1 of
    // the second argument: y = 1 with flags = 1 gives 3.
    if (packed > 0xFFFF && OnChar(int(packed >> 16), y | (flags & 1) << 1) == 0) return 0;
    return OnKeyDown(int(packed & 0xFFFF), y, flags);
}

int CGUICmdTarget::ProcessDrop(int result, int x, int y)
{
    CGUICmdTarget* dragged = GetDraggedControl();
    // CanDrop is asked last, so it does not run when a child already took the drop.
    if (!dragged || result == 0 || !CanDrop(dragged, x, y)) return result;
    if (!IsTopLevel()) SendToParent(gnDropped);
    return OnDrop(dragged);
}

bool CGUICmdTarget::IsBeingMoved() const
{
    if (!movable) return false;
    // A top-level window counts as moved only if it has a "_Caption" child. DispatchToChild
    // withholds mouse positions from the children for as long as this is true.
    if (IsTopLevel()) return FindChild("_Caption") && IsMoving();
    return IsMoving();
}

void CGUICmdTarget::ActivateClickedChild(int index, CGUICmdTarget* child, int x, int y)
{
    CGUICmdTarget* old = ChildTarget(activeChild);
    if (old == child) return;
    // A press on the old child's dropped-down part keeps it active.
    if (old && old->HitTest(x, y, true) && !old->HitTest(x, y, false)) return;
    if (old) old->Deactivate(true);
    // Set between the two calls, so the old child is deactivated while activeChild still names it
    // and the new one is activated when it is already recorded.
    activeChild = index;
    child->Activate(true);
}

// Chooses who hears what: buttons go to children under the cursor, relative moves to every
// visible, enabled child, and kinds without a rule of their own to active children only.
int CGUICmdTarget::DispatchToChild(int index, CGUICmdTarget* child, int kind, int x, int y, int flags)
{
    if (!child || child->hidden || child->disabled) return 1;
    switch (kind) {
    case geLeftDown:
    case geLeftUp:
    case geRightDown:
    case geRightUp:
    case geMiddleDown:
    case geMiddleUp:
        if (!child->HitTest(x, y, true)) return 1;
        // Activation comes first, so the child is normally active by the time it handles the
        // press.
        if (kind == geLeftDown) ActivateClickedChild(index, child, x, y);
        child->ProcessInput(kind, x, y, flags);
        // The child's own answer is dropped: being hit is enough to consume a button event.
        return 0;
    case geMouseMove: child->ProcessInput(kind, x, y, flags); return 1;
    case geMousePosition:
        if (!IsBeingMoved()) child->ProcessInput(kind, x, y, flags);
        return 1;
    case geWheel:
        // A child away from the cursor is not ruled out; it falls to the last line and still gets
        // the wheel if it is active.
        if (child->IsCursorInside()) return child->ProcessInput(kind, x, y, flags);
        break;
    case geDrop:
        // A control is never dropped on itself or on its own children.
        if (child == GetDraggedControl()) return 1;
        return child->ProcessInput(kind, x, y, flags);
    case gePressOutside: return 1;
    default: break;
    }
    return child->IsActive() ? child->ProcessInput(kind, x, y, flags) : 1;
}
