#include "jrxkit/gui/controls/GUIScrollBarParts.h"

#include <cstring>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "platform/SystemColors.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kSliderClass[] = "CGUISlider";
const char kButtonClass[] = "CGUISBButton";

}  // namespace

// Slider ----------------------------------------------------------------------

// Every slider, read from a file or made for a missing part, moves with the
// mouse: the scroll bar's whole drag path relies on it.
CGUISlider::CGUISlider(CGUIWnd* parent) : CGUIButton(parent)
{
    SetMovable(true);
    SetDragThreshold(0);
    // The scroll bar places the slider; a drop must not put it back where
    // the press found it.
    keepPositionOnMoveTo = 1;
}

CGUISlider::~CGUISlider() = default;

void CGUISlider::GetClassName(tvk::CString& name) const { name = kSliderClass; }

bool CGUISlider::IsClass(const char* name) const { return tvk::IsName(name, kSliderClass); }

bool CGUISlider::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIButton") || tvk::IsName(name, kSliderClass) || CGUIButton::IsKindOf(name);
}

CGUIControl* CGUISlider::Clone() const { return new CGUISlider(*this); }

void CGUISlider::OnLeftPress(int x, int y)
{
    pressX = x;
    pressY = y;
    movedSincePress = false;
    CGUIButton::OnLeftPress(x, y);
}

void CGUISlider::OnMoveDrag(int x, int y, bool inside)
{
    // The move that lifts the slider into the top-level window reaches it
    // there once more at the same place: one report is enough.
    if (movedSincePress && dragOffsetX == x - pressX && dragOffsetY == y - pressY) return;
    movedSincePress = true;
    dragOffsetX = x - pressX;
    dragOffsetY = y - pressY;
    if (IsPressed() && !inside)
        Release();
    else if (!IsPressed() && inside)
        Press();
    NotifyScrollBar();
}

void CGUISlider::StopMoving()
{
    const bool wasMoving = IsMoving();
    CGUIButton::StopMoving();
    if (!wasMoving) return;
    dragOffsetX = 0;
    dragOffsetY = 0;
    NotifyScrollBar();
}

// While moved the slider is a child of the top-level window; the scroll bar
// it belongs to is its logical parent.
void CGUISlider::NotifyScrollBar()
{
    CGUIHierarchyObject* owner = GetLogicalParent();
    if (owner && owner != this) static_cast<CGUICmdTarget*>(owner)->OnNotify(GetName(), gnPositionChanged, this);
}

CMemoryStats& CGUISlider::ReportMemory(CMemoryStats& stats) const
{
    CGUIButton::ReportMemory(stats);
    stats.Add(int32_t(sizeof(CGUISlider) - sizeof(CGUIButton)), "GUISlider");
    return stats;
}

// Arrow and page buttons ------------------------------------------------------

CGUISBButton::CGUISBButton(CGUIWnd* parent) : CGUIButton(parent) { SetAutoRepeat(0, kRepeatPeriod); }

CGUISBButton::~CGUISBButton() = default;

void CGUISBButton::GetClassName(tvk::CString& name) const { name = kButtonClass; }

bool CGUISBButton::IsClass(const char* name) const { return tvk::IsName(name, kButtonClass); }

bool CGUISBButton::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIButton") || tvk::IsName(name, kButtonClass) || CGUIButton::IsKindOf(name);
}

CGUIControl* CGUISBButton::Clone() const { return new CGUISBButton(*this); }

void CGUISBButton::Press()
{
    NotifyParent(GetName(), gnPositionChanged, this);
    CGUIButton::Press();
}

void CGUISBButton::Click(CGUICmdTarget* sender) { NotifyParent(GetName(), gnPositionChanged, sender); }

// The press ends wherever the button goes up: the repeat stops, and the
// release over the button then finds it up and clicks nothing.
void CGUISBButton::OnLeftDragEnd()
{
    CGUIControl::OnLeftDragEnd();
    if (IsPressed()) Release();
}

bool CGUISBButton::IsPageArea() const { return GetName().Equals("_PageButton0") || GetName().Equals("_PageButton1"); }

void CGUISBButton::BuildFallbackLook(jrx::Canvas& canvas) const
{
    if (!IsPageArea()) {
        CGUIButton::BuildFallbackLook(canvas);
        return;
    }
    canvas.Rewind();
    const int type = GetControlType();
    if ((type == ctControl || type == ctCustomControl) && GetDummyStyle() == CGUIDrawable::kNoDummyStyle) return;
    // The system colour is read at every rebuild.
    const plat::SColorBytes bytes = plat::GetSysColor(plat::COLOR_SCROLLBAR);
    const jrx::Canvas::SColor scrollBar{bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f};
    canvas.SetColor(IsPressed() ? jrx::Canvas::SColor{0, 0, 0} : scrollBar);
    const float w = float(GetWidth()), h = float(GetHeight());
    canvas.AddQuad({0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0});
    canvas.Upload();
}
