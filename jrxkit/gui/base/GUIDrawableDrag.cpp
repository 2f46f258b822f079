// Press bookkeeping, moving and dragging of drawables, and the drop test.
#include <cstdlib>

#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/manager/WndManager.h"

CGUIDrawable* CGUIDrawable::CaptionChild() const
{
    CGUIHierarchyObject* caption = FindChild("_Caption");
    return caption ? static_cast<CGUIDrawable*>(caption) : nullptr;
}

void CGUIDrawable::RecordLeftPress(int x, int y)
{
    drag.pressX = x;
    drag.pressY = y;
    drag.pressPosX = posX;
    drag.pressPosY = posY;
    drag.leftPress = true;
}

void CGUIDrawable::RecordRightPress(int x, int y)
{
    drag.pressX = x;
    drag.pressY = y;
    drag.pressPosX = posX;
    drag.pressPosY = posY;
    drag.rightPress = true;
}

// The control becomes the top-level window's dragged control and is drawn
// above everything at `depth` in a graphics root of its own.
void CGUIDrawable::LiftForMove(int depth)
{
    SetDraggedControl(this, true);
    savedDepthOffset = depthOffset;
    SetDepthOffset(depth);
    if (rootForGraphics) return;
    ReleaseGraphics(false, false, false);
    rootForGraphics = true;
    MarkForCollection(false, false);
    temporaryRoot = true;
}

void CGUIDrawable::TryBeginMove(int x, int y, bool notify)
{
    if (!IsMovable() || drag.moving || !drag.leftPress) return;
    CGUIDrawable* caption = nullptr;
    if (IsTopLevel()) {
        caption = CaptionChild();
        if (!caption || !caption->drag.leftPress) return;
    }
    const SDragState& press = caption ? caption->drag : drag;
    if (std::abs(press.pressX - x) < dragThreshold && std::abs(press.pressY - y) < dragThreshold) return;
    if (!IsTopLevel() && notify) SendToParent(gnMoveStarted);
    OnMoveStarted();
    drag.lastX = press.pressX;
    drag.lastY = press.pressY;
    drag.moving = true;
    if (caption) {
        caption->drag.lastX = caption->drag.pressX;
        caption->drag.lastY = caption->drag.pressY;
        return;
    }
    auto* top = static_cast<CGUIDrawable*>(GetTopLevel());
    LiftForMove(top ? top->GetMaxSubtreeZ() - layer : depthOffset);
    if (CGUIWndManager* manager = GetManager()) manager->SetDepthOrderDirty();
}

bool CGUIDrawable::BeginDragAt(int x, int y, bool notify)
{
    if (!IsDragEnabled() || drag.dragging) return false;
    CGUIDrawable* caption = nullptr;
    if (IsTopLevel()) {
        caption = CaptionChild();
        if (!caption || !caption->HitTest(x, y, true)) return false;
    }
    if (!IsTopLevel() && notify) SendToParent(gnMoveStarted);
    OnDragStarted();
    drag.dragStartPosX = posX;
    drag.dragStartPosY = posY;
    drag.lastX = x;
    drag.lastY = y;
    drag.dragging = true;
    if (caption) {
        caption->drag.lastX = x;
        caption->drag.lastY = y;
        return true;
    }
    auto* top = static_cast<CGUIDrawable*>(GetTopLevel());
    LiftForMove(top ? top->GetMaxSubtreeZ() : depthOffset);
    if (CGUIWndManager* manager = GetManager()) manager->UpdateDepths();
    return true;
}

void CGUIDrawable::BeginDragOnRelease(int kind, int x, int y, bool notify)
{
    const int button = GetDragButton();
    if ((kind == geLeftUp && button == 0) || (kind == geRightUp && button == 1)) BeginDragAt(x, y, notify);
}

void CGUIDrawable::OnMouseMove(int dx, int dy)
{
    if (IsDragEnabled() && drag.dragging) MoveBy(dx, dy, 0);
}

void CGUIDrawable::OnMoveDrag(int x, int y, bool)
{
    MoveBy(x - drag.lastX, y - drag.lastY, 0);
    drag.lastX = x;
    drag.lastY = y;
}

void CGUIDrawable::MoveTo(int x, int y)
{
    drag.lastX = drag.pressX;
    drag.lastY = drag.pressY;
    drag.dropX = x;
    drag.dropY = y;
    drag.dropAbsX = GetAbsoluteX();
    drag.dropAbsY = GetAbsoluteY();
    if (IsTopLevel() || keepPositionOnMoveTo) return;
    // The start and press places were taken in the source parent; while the
    // control hangs in its top-level window they are turned into that
    // window's frame, so that going back to the source restores them exactly.
    int shiftX = 0, shiftY = 0;
    const auto* source = static_cast<const CGUIDrawable*>(GetDragSourceParent());
    const CGUIHierarchyObject* top = GetTopLevel();
    if (GetDraggedControl() == this && source && top && GetParent() == top && source != top) {
        const auto* window = static_cast<const CGUIDrawable*>(top);
        shiftX = source->GetAbsoluteX() - window->GetAbsoluteX();
        shiftY = source->GetAbsoluteY() - window->GetAbsoluteY();
    }
    if (drag.dragging) {
        SetPosX(drag.dragStartPosX + shiftX);
        SetPosY(drag.dragStartPosY + shiftY);
    }
    if (drag.moving) {
        SetPosX(drag.pressPosX + shiftX);
        SetPosY(drag.pressPosY + shiftY);
    }
}

bool CGUIDrawable::CanDrop(CGUICmdTarget* dragged, int x, int y)
{
    if (dropAtCentre && dragged) {
        const auto* control = static_cast<const CGUIDrawable*>(dragged);
        x = control->drag.dropAbsX + width / 2;
        y = control->drag.dropAbsY + height / 2;
    }
    if (IsTopLevel()) return HitTest(x, y, true);
    for (CGUIDrawable* node = this; node && !node->IsTopLevel(); node = node->ParentDrawable())
        if (!node->HitTest(x, y, true)) return false;
    return true;
}

void CGUIDrawable::StopMoving()
{
    // Only a lifted drawable has a depth to give back: a stray call must not
    // wipe the depth offset of one that never moved.
    if (!IsTopLevel() && (drag.moving || drag.dragging)) {
        depthOffset = savedDepthOffset;
        if (!rootForGraphics) MarkTransformDirty();
        if (temporaryRoot) {
            ReleaseGraphics(false, false, false);
            DropRootData(false);
            rootForGraphics = false;
            MarkForCollection(false, false);
            temporaryRoot = false;
        }
        if (CGUIWndManager* manager = GetManager()) manager->UpdateDepths();
    }
    drag.moving = false;
    drag.dragging = false;
}

void CGUIDrawable::ReleaseButton(int kind, int x, int y, int flags)
{
    const bool left = drag.leftPress && kind == geLeftUp;
    const bool right = drag.rightPress && kind == geRightUp;
    if ((left || right) && IsDragEnabled() && !GetDraggedControl() && !IsInDrop() && HitTest(x, y, true))
        BeginDragOnRelease(kind, x, y, true);
    if (left) {
        drag.leftPress = false;
        OnLeftDragEnd();
    }
    if (right) drag.rightPress = false;
    // A pick-up can move a control into this object's child list: the count
    // is read on every step.
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* child = ChildDrawable(i);
        if (child && !child->IsHidden() && !child->IsDisabled()) child->ReleaseButton(kind, x, y, flags);
    }
}

void CGUIDrawable::CenterOnMouse()
{
    SetPosX(GetMouseX() + posX - width / 2 - GetAbsoluteX());
    SetPosY(GetMouseY() + posY - height / 2 - GetAbsoluteY());
}
