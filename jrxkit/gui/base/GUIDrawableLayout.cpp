// Clipping, edge-drag resizing and the viewport conversions of drawables.
#include <algorithm>
#include <cmath>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/model/GUIModel.h"

namespace {

int RoundHalfAway(float value) { return int(value < 0 ? value - 0.5f : value + 0.5f); }

int Clamp(int value, int lo, int hi) { return std::min(std::max(value, lo), hi); }

}  // namespace

void CGUIDrawable::SetClippingArea(int x, int y, int w, int h)
{
    clipX = x;
    clipY = y;
    clipWidth = w;
    clipHeight = h;
    if (clippingEnabled) UpdateClipRecordsRecursive();
}

void CGUIDrawable::SetClippingAreaEnabled(bool on)
{
    if (clippingEnabled == on) return;
    clippingEnabled = on;
    ReleaseGraphics(false, true, false);
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->MarkForCollection(false, false);
}

void CGUIDrawable::SetNeverClip(bool on)
{
    if (neverClip == on) return;
    neverClip = on;
    if (!HasClippingAncestor()) return;
    ReleaseGraphics(false, false, false);
    MarkForCollection(false, false);
}

void CGUIDrawable::SetRootForGraphics(bool on)
{
    if (rootForGraphics == on) return;
    ReleaseGraphics(false, false, false);
    // A drawable that stops being a root gives its collection back: its
    // geometry goes to the enclosing root.
    if (!on && !IsTopLevel()) DropRootData(false);
    rootForGraphics = on;
    temporaryRoot = false;
    MarkForCollection(false, false);
}

bool CGUIDrawable::MovesUnclipped() const { return (IsMoving() || IsDragging()) && !clipWhileDragging; }

bool CGUIDrawable::ComputeClipRect(SClipRect& rect) const
{
    const CGUIDrawable* parent = IsTopLevel() ? nullptr : ParentDrawable();
    const bool fromParent = parent && parent->ComputeClipRect(rect);
    if (!clippingEnabled) return fromParent;
    const int left = GetAbsoluteX() + clipX, top = GetAbsoluteY() + clipY;
    const SClipRect own{left, top, left + clipWidth, top + clipHeight};
    if (!fromParent) {
        rect = own;
        return true;
    }
    rect = SClipRect{std::max(rect.left, own.left), std::max(rect.top, own.top), std::min(rect.right, own.right),
                     std::min(rect.bottom, own.bottom)};
    return true;
}

bool CGUIDrawable::HasClippingAncestor() const
{
    if (IsTopLevel()) return false;
    for (const CGUIDrawable* drawable = this; drawable && !drawable->IsTopLevel();
         drawable = drawable->ParentDrawable()) {
        if (drawable->MovesUnclipped()) return false;
        const CGUIDrawable* parent = drawable->ParentDrawable();
        if (parent && parent->clippingEnabled) return true;
    }
    return false;
}

bool CGUIDrawable::GetClipRecord(SClipRecord& record) const
{
    record = SClipRecord{};
    if (MovesUnclipped()) return false;
    for (const CGUIDrawable* drawable = this; drawable && !drawable->IsTopLevel();
         drawable = drawable->ParentDrawable()) {
        if (drawable->neverClip || drawable->rootForGraphics) return false;
        const CGUIDrawable* parent = drawable->ParentDrawable();
        if (parent && parent->clippingEnabled) {
            record = SClipRecord{true, parent->GetAbsoluteX() + parent->clipX, parent->GetAbsoluteY() + parent->clipY,
                                 parent->clipWidth, parent->clipHeight};
            return true;
        }
    }
    return false;
}

bool CGUIDrawable::SetScissorFromClip(SClipRect& rect) const
{
    if (!ComputeClipRect(rect)) return false;
    CGUIWndManager* manager = GetManager();
    const DesktopWnd* desktop = GetDesktop();
    if (rect.right <= rect.left || rect.bottom <= rect.top || !desktop) {
        if (manager) manager->Scissor(0, 0, 0, 0);
        return true;
    }
    const int in[4] = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    int out[4] = {};
    desktop->GuiRectToWindow(in, out, true);
    if (manager) manager->Scissor(out[0], out[1], out[2], out[3]);
    return true;
}

bool CGUIDrawable::ApplyClipForDrawing(SClipRect& rect) const
{
    if (IsTopLevel() || neverClip || MovesUnclipped()) return false;
    const CGUIDrawable* parent = ParentDrawable();
    return parent && parent->SetScissorFromClip(rect);
}

bool CGUIDrawable::IsClippedAway() const
{
    if (MovesUnclipped() || neverClip || IsTopLevel()) return false;
    const CGUIDrawable* parent = ParentDrawable();
    SClipRect rect;
    if (!parent || !parent->ComputeClipRect(rect)) return false;
    if (rect.right <= rect.left || rect.bottom <= rect.top) return true;
    const int x = GetAbsoluteX(), y = GetAbsoluteY();
    return x + width < rect.left || x > rect.right || y + height < rect.top || y > rect.bottom;
}

bool CGUIDrawable::DragResize(int dx, int dy, int& widthDelta, int& heightDelta, bool start)
{
    MoveBy(dx, dy, 0);
    if (start) {
        dragWidth = width;
        dragHeight = height;
    }
    dragWidth += widthDelta;
    dragHeight += heightDelta;
    const auto limit = [](int size, int lo, int hi) {
        if (size < lo) return lo;
        if (size < 0) return 0;
        return size > hi ? hi : size;
    };
    const int newWidth = limit(dragWidth, minWidth, maxWidth);
    const int newHeight = limit(dragHeight, minHeight, maxHeight);
    widthDelta = newWidth - width;
    heightDelta = newHeight - height;
    SetWidth(newWidth, false);
    const int orientation = GetModelOrientation();
    if (modelHolder && orientation == CGUIModel::moLeftRight) SetLengthInComponents(newWidth, orientation);
    SetHeight(newHeight, false);
    if (modelHolder && orientation == CGUIModel::moTopDown) SetLengthInComponents(newHeight, orientation);
    if (modelHolder && (orientation == CGUIModel::moNone || modelScaleType != 0)) FitSizeToModels();
    const bool widthOutside = dragWidth < minWidth || dragWidth > maxWidth;
    const bool heightOutside = dragHeight < minHeight || dragHeight > maxHeight;
    return widthOutside && heightOutside && widthDelta == 0 && heightDelta == 0;
}

void CGUIDrawable::ClampResizeDeltas(int& widthDelta, int& heightDelta) const
{
    const auto clampDelta = [](int accumulated, int delta, int minimum, int maximum) {
        const int lo = std::max(minimum, 0), hi = std::max(maximum, 0);
        return Clamp(accumulated, lo, hi) - Clamp(accumulated - delta, lo, hi);
    };
    widthDelta = clampDelta(dragWidth, widthDelta, minWidth, maxWidth);
    heightDelta = clampDelta(dragHeight, heightDelta, minHeight, maxHeight);
}

void CGUIDrawable::ViewportRect(int rect[4]) const
{
    const int in[4] = {posX, posY, width, height};
    if (const DesktopWnd* desktop = GetDesktop()) {
        desktop->GuiRectToWindow(in, rect, true);
        return;
    }
    std::copy(in, in + 4, rect);
}

int CGUIDrawable::GuiToViewportX(int x) const
{
    int rect[4];
    ViewportRect(rect);
    const DesktopWnd* desktop = GetDesktop();
    return (desktop ? desktop->GuiToWindowX(float(x)) : x) - rect[0];
}

int CGUIDrawable::GuiToViewportY(int y, bool fromBottom) const
{
    int rect[4];
    ViewportRect(rect);
    const DesktopWnd* desktop = GetDesktop();
    const int windowHeight = desktop ? desktop->GetHeight() : 0;
    const int p = (desktop ? desktop->GuiToWindowY(float(y)) : y) + rect[1] + rect[3] - windowHeight;
    return fromBottom ? rect[3] - p : p;
}

float CGUIDrawable::GetRelativeX(int x) const
{
    int rect[4];
    ViewportRect(rect);
    return rect[2] ? float(GuiToViewportX(x)) / float(rect[2]) : 0.0f;
}

float CGUIDrawable::GetRelativeY(int y, bool invert) const
{
    int rect[4];
    ViewportRect(rect);
    const float relative = rect[3] ? float(GuiToViewportY(y, false)) / float(rect[3]) : 0.0f;
    return invert ? 1.0f - relative : relative;
}

int CGUIDrawable::ViewportToGuiX(int px) const
{
    int rect[4];
    ViewportRect(rect);
    const DesktopWnd* desktop = GetDesktop();
    return desktop ? desktop->WindowToGuiX(float(rect[0] + px)) : rect[0] + px;
}

int CGUIDrawable::ViewportToGuiY(int py, bool fromBottom) const
{
    int rect[4];
    ViewportRect(rect);
    const DesktopWnd* desktop = GetDesktop();
    const int q = fromBottom ? rect[3] - py : py;
    const int value = (desktop ? desktop->GetHeight() : 0) + q - rect[1] - rect[3];
    return desktop ? desktop->WindowToGuiY(float(value)) : value;
}

int CGUIDrawable::RelativeToGuiX(float fx) const
{
    int rect[4];
    ViewportRect(rect);
    const int value = RoundHalfAway(float(rect[0]) + float(rect[2]) * fx);
    const DesktopWnd* desktop = GetDesktop();
    return desktop ? desktop->WindowToGuiX(float(value)) : value;
}

int CGUIDrawable::RelativeToGuiY(float fy, bool invert) const
{
    int rect[4];
    ViewportRect(rect);
    const DesktopWnd* desktop = GetDesktop();
    const int windowHeight = desktop ? desktop->GetHeight() : 0;
    const int value =
        RoundHalfAway(float(windowHeight - rect[3] - rect[1]) + float(rect[3]) * (invert ? 1.0f - fy : fy));
    return desktop ? desktop->WindowToGuiY(float(value)) : value;
}

bool CGUIDrawable::IsMouseOver() { return IsMouseOverAt(GetMouseX(), GetMouseY()); }

bool CGUIDrawable::IsMouseOverAt(int x, int y)
{
    for (CGUIDrawable* drawable = this; drawable; drawable = drawable->ParentDrawable())
        if (!drawable->HitTest(x, y, true)) return false;
    return true;
}

void CGUIDrawable::OnTopLevelDeactivated() { UpdateMouseLeave(); }

void CGUIDrawable::UpdateMouseLeave()
{
    if (IsHidden()) return;
    if (mouseOver && !IsMouseOver()) {
        SetMouseOverState(mcLeft);
        if (!IsTopLevel()) SendToParent(gnMouseLeft);
    }
    // A child that is not over and has no children has nothing to leave.
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* child = ChildDrawable(i);
        if (child->mouseOver || child->GetChildCount() > 0) child->UpdateMouseLeave();
    }
}

void CGUIDrawable::UpdateMouseEnter()
{
    if (IsHidden()) return;
    CGUIDrawable* drawable = this;
    for (;;) {
        if (drawable->IsDisabled()) return;
        if (!drawable->mouseOver && drawable->IsMouseOver()) {
            drawable->SetMouseOverState(mcEntered);
            if (!drawable->IsTopLevel()) drawable->SendToParent(gnMouseEntered);
        }
        auto* focusChild = drawable->IsTopLevel() ? static_cast<CGUIDrawable*>(drawable->GetFocusChild()) : nullptr;
        if (!focusChild) break;
        if (focusChild->IsHidden()) return;
        drawable = focusChild;
    }
    // After the mouse-leave update the flag tells whether the mouse is over
    // the drawable; a child is over only when its parent is, so none of the
    // children of a drawable the mouse is not over can enter.
    if (drawable->mouseOver) drawable->UpdateChildrenMouseEnter();
}

// Every child's mouse-enter step, then its children's. The cursor, and
// whether this drawable is under it, are worked out once for all children:
// hit tests only read, so both hold until a notification lets other code run
// (which may move the cursor, or move, hide or resize anything). A child is
// never top level, so it has no focus-child chain to follow.
void CGUIDrawable::UpdateChildrenMouseEnter()
{
    int x = 0, y = 0;
    int selfOver = -1;  // not known yet
    const auto readCursor = [&]() {
        x = GetMouseX();
        y = GetMouseY();
        selfOver = -1;
    };
    readCursor();
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* child = ChildDrawable(i);
        if (child->IsHidden() || child->IsDisabled()) continue;
        if (!child->mouseOver && child->HitTest(x, y, true)) {
            if (selfOver < 0) selfOver = IsMouseOverAt(x, y) ? 1 : 0;
            if (selfOver) {
                child->SetMouseOverState(mcEntered);
                child->SendToParent(gnMouseEntered);
                readCursor();
            }
        }
        if (child->mouseOver && child->GetChildCount() > 0) {
            child->UpdateChildrenMouseEnter();
            readCursor();
        }
    }
}

void CGUIDrawable::UpdateMouseOver()
{
    OnTopLevelDeactivated();
    UpdateMouseEnter();
}
