#include "jrxkit/gui/controls/GUIDraggingEdge.h"

#include <cstring>

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kDraggingEdgeClassName[] = "CGUIDraggingEdge";

// Which border of the parent each edge holds, per axis (x, y): -1 the near
// border (left or top; moving it moves the parent), 1 the far border (right
// or bottom), 0 none (a strip along the other axis). The drag table, the
// following table and the centring of box edges all derive from it.
constexpr int kSides[CGUIDraggingEdge::kEdgeCount][2] = {
    {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1},
};

constexpr int kEdgeKeywords[CGUIDraggingEdge::kEdgeCount] = {
    gkTOP, gkBOTTOM, gkLEFT, gkRIGHT, gkTOP_LEFT, gkTOP_RIGHT, gkBOTTOM_LEFT, gkBOTTOM_RIGHT,
};

// The size limits as the drag resize applies them: below the minimum
// (never below 0) the minimum, above the maximum the maximum.
int LimitSize(int size, int minimum, int maximum)
{
    const int low = minimum > 0 ? minimum : 0, high = maximum > 0 ? maximum : 0;
    if (size < low) return low;
    return size > high ? high : size;
}

// The growth the parent really applies when its unclamped drag size grows by
// `growth`: the border follows the mouse only inside the limits.
int AppliedGrowth(int dragSize, int growth, int minimum, int maximum)
{
    return LimitSize(dragSize + growth, minimum, maximum) - LimitSize(dragSize, minimum, maximum);
}

}  // namespace

CGUIDraggingEdge::CGUIDraggingEdge(CGUIWnd* parent) : CGUIControl(parent) { SetAutoResize(true, false); }

CGUIDraggingEdge::~CGUIDraggingEdge() = default;

void CGUIDraggingEdge::GetClassName(tvk::CString& name) const { name = kDraggingEdgeClassName; }

bool CGUIDraggingEdge::IsClass(const char* name) const { return tvk::IsName(name, kDraggingEdgeClassName); }

bool CGUIDraggingEdge::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kDraggingEdgeClassName) || CGUIControl::IsKindOf(name);
}

void CGUIDraggingEdge::SetEdge(int value)
{
    if (value >= 0 && value < kEdgeCount) edge = value;
}

CGUIWnd* CGUIDraggingEdge::ParentWindow() const
{
    CGUIHierarchyObject* parent = GetParent();
    if (!parent || parent == this || !parent->IsKindOf("CGUIWnd")) return nullptr;
    return static_cast<CGUIWnd*>(parent);
}

void CGUIDraggingEdge::OnLeftPress(int x, int y)
{
    lastMouseX = x;
    lastMouseY = y;
    if (CGUIWnd* parent = ParentWindow()) parent->ResizeBy(0, 0, 0, 0, true);
}

void CGUIDraggingEdge::OnHover(int x, int y, bool)
{
    CGUIWnd* parent = ParentWindow();
    if (!parent) return;
    const int travel[2] = {x - lastMouseX, y - lastMouseY};
    lastMouseX = x;
    lastMouseY = y;
    const int dragSize[2] = {parent->GetDragWidth(), parent->GetDragHeight()};
    const int minimum[2] = {parent->GetMinWidth(), parent->GetMinHeight()};
    const int maximum[2] = {parent->GetMaxWidth(), parent->GetMaxHeight()};
    int move[2] = {}, growth[2] = {};
    for (int axis = 0; axis < 2; ++axis) {
        const int side = kSides[edge][axis];
        growth[axis] = side * travel[axis];
        // A near border moves the parent by what the size really changes,
        // so the far border stays put at a limit.
        if (side < 0) move[axis] = -AppliedGrowth(dragSize[axis], growth[axis], minimum[axis], maximum[axis]);
    }
    // The whole growth goes on: the unclamped drag size keeps following the
    // mouse beyond a limit.
    parent->ResizeBy(move[0], move[1], growth[0], growth[1], false);
}

bool CGUIDraggingEdge::ResizeBy(int, int, int dw, int dh, bool start)
{
    const int* side = kSides[edge];
    if (side[0] > 0) SetPosX(GetPosX() + dw);
    if (side[1] > 0) SetPosY(GetPosY() + dh);
    const CGUIWnd* parent = ParentWindow();
    if (side[0] == 0) {
        if (!boxEdge) return CGUIControl::ResizeBy(0, 0, dw, 0, start);
        if (parent) SetPosX(parent->GetWidth() / 2 - GetWidth() / 2);
    }
    if (side[1] == 0) {
        if (!boxEdge) return CGUIControl::ResizeBy(0, 0, 0, dh, start);
        if (parent) SetPosY(parent->GetHeight() / 2 - GetHeight() / 2);
    }
    return false;
}

int CGUIDraggingEdge::ReadProperty(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    if (keyword == gkBOX_EDGE) {
        boxEdge = true;
        return 1;
    }
    for (int value = 0; value < kEdgeCount; ++value) {
        if (kEdgeKeywords[value] != keyword) continue;
        edge = value;
        return 1;
    }
    stream.UnreadToken();
    return CGUIControl::ReadProperty(stream);
}

void CGUIDraggingEdge::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkDRAGGING_EDGE); }

int CGUIDraggingEdge::WriteProperties(jrx::CSaveStream& stream)
{
    if (boxEdge) stream.WriteKeywordLine(gkBOX_EDGE);
    stream.WriteKeywordLine(kEdgeKeywords[edge]);
    return CGUIControl::WriteProperties(stream);
}

CGUIControl* CGUIDraggingEdge::Clone() const { return new CGUIDraggingEdge(*this); }
