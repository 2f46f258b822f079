// The track bar's value, its layout, the pointer and key input and the
// parts' activation.
#include "jrxkit/gui/controls/GUITrackBar.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/window/VirtualKeys.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kTrackBarClassName[] = "CGUITrackBar";

// The integer part (towards zero), held to the int range: values come from
// window files and must not overflow.
int WholePart(double v)
{
    // The negated comparison also catches NaN, which fails every ordering test; v != v then tells
    // it apart and gives 0. Both bounds are checked before the cast because converting an
    // out-of-range double to int is undefined. Otherwise 2.9 gives 2 and -2.9 gives -2.
    if (!(v > double(INT_MIN))) return v != v ? 0 : INT_MIN;
    if (v >= double(INT_MAX)) return INT_MAX;
    return int(v);
}

// Adds in 64 bits and then clamps, so INT_MAX plus 1 stays INT_MAX instead of overflowing.
int Sum(int a, int64_t b) { return WholePart(double(int64_t(a) + b)); }

}  // namespace

CGUITrackBar::CGUITrackBar(CGUIWnd* parent) : CGUIScrollBar(parent)
{
    RegisterProperties();
    SetSliderLengthRaw(kMinSliderWidth);
}

CGUITrackBar::CGUITrackBar(const CGUITrackBar& other)
    : CGUIScrollBar(other),
      inversion(other.inversion),
      visibleTicks(other.visibleTicks),
      scrollButtons(other.scrollButtons),
      frequency(other.frequency),
      minTrackValue(other.minTrackValue),
      maxTrackValue(other.maxTrackValue),
      minValue(other.minValue),
      maxValue(other.maxValue),
      step(other.step)
{
    RegisterProperties();
}

CGUITrackBar::~CGUITrackBar() { DeletePropertyDescs(); }

void CGUITrackBar::GetClassName(tvk::CString& name) const { name = kTrackBarClassName; }

bool CGUITrackBar::IsClass(const char* name) const { return tvk::IsName(name, kTrackBarClassName); }

bool CGUITrackBar::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIScrollBar") || tvk::IsName(name, kTrackBarClassName) || CGUIScrollBar::IsKindOf(name);
}

CGUIControl* CGUITrackBar::Clone() const { return new CGUITrackBar(*this); }

void CGUITrackBar::PostLoad()
{
    CGUIScrollBar::PostLoad();
    // Sets the slider back to its minimum length after loading, before LayoutTrack compares that
    // length with the scroll area.
    SetSliderLengthRaw(kMinSliderWidth);
    LayoutTrack();
}

// Value -------------------------------------------------------------------------

int CGUITrackBar::GetMinimalTrackValue() const { return WholePart(minTrackValue); }

int CGUITrackBar::GetMaximalTrackValue() const { return WholePart(maxTrackValue); }

// Equal minimal and maximal values (read so from a file) put the slider at
// the start instead of dividing by zero.
int CGUITrackBar::OffsetOfValue() const
{
    // Maps the value linearly onto the room the slider can move in. A scroll area of 200 and a
    // slider of 20 leave a travel of 180; value 25 in 0 to 100 then gives offset 45. The range is
    // taken in doubles because the difference of two ints may not fit an int.
    const int travel = GetScrollAreaLength() - GetSliderLength();
    const double range = double(maxValue) - double(minValue);
    if (travel <= 0 || range == 0) return 0;
    const int offset = WholePart((double(value) - double(minValue)) / range * double(travel));
    // Track values outside the value range must not push the slider off
    // the track.
    return offset < 0 ? 0 : (offset > travel ? travel : offset);
}

void CGUITrackBar::SetValue(int v)
{
    // The limit is the track range, which can be narrower than the value range: with a track of 10
    // to 90, 95 becomes 90. No notification is sent from here; the input methods that want one
    // call NotifyChanged themselves.
    if (float(v) < minTrackValue)
        v = GetMinimalTrackValue();
    else if (float(v) > maxTrackValue)
        v = GetMaximalTrackValue();
    value = v;
    // OffsetOfValue reads the stored value, so the assignment above must come first.
    SetSliderOffset(OffsetOfValue());
    LayoutParts();
}

void CGUITrackBar::SetMinimalValue(int a)
{
    // The minimum must stay below the maximum: with a maximum of 100, asking for 120 gives 99.
    if (a >= maxValue) a = Sum(maxValue, -1);
    minValue = a;
    if (value < minValue) value = minValue;
    // The track minimum is reset along with it, so a narrower track has to be set after the value
    // range, not before.
    minTrackValue = float(minValue);
    LayoutTrack();
}

void CGUITrackBar::SetMaximalValue(int a)
{
    // Unlike the minimum, a maximum equal to the other end is accepted; OffsetOfValue copes with
    // the empty range. A smaller one becomes the minimum plus 1.
    if (a < minValue) a = Sum(minValue, 1);
    maxValue = a;
    if (value > maxValue) value = maxValue;
    maxTrackValue = float(maxValue);
    LayoutTrack();
}

void CGUITrackBar::SetMinimalTrackValue(int a)
{
    // Neither the value nor the slider is touched; the new bound takes effect at the next
    // SetValue.
    if (float(a) > maxTrackValue) a = WholePart(double(maxTrackValue) - 1);
    minTrackValue = float(a);
}

void CGUITrackBar::SetMaximalTrackValue(int a)
{
    if (float(a) < minTrackValue) a = WholePart(double(minTrackValue) + 1);
    maxTrackValue = float(a);
}

void CGUITrackBar::SetStep(int a)
{
    const int range = WholePart(double(maxValue) - double(minValue));
    // A step can't exceed the whole range: in 0 to 10, a step of 25 becomes 10.
    step = a < range ? a : range;
    LayoutTrack();
}

void CGUITrackBar::SetFrequency(int a)
{
    frequency = a;
    LayoutTrack();
}

void CGUITrackBar::SetInversion(bool on)
{
    inversion = on;
    LayoutTrack();
}

void CGUITrackBar::SetVisibleTicks(bool on)
{
    visibleTicks = on;
    LayoutTrack();
}

void CGUITrackBar::SetScrollButtons(bool on)
{
    scrollButtons = on;
    LayoutTrack();
}

void CGUITrackBar::SetSliderWidth(int a)
{
    if (a < kMinSliderWidth) {
        SetSliderLengthRaw(kMinSliderWidth);
        return;
    }
    // The slider may fill at most the room between the arrows. A bar 200 long with arrows of 20
    // caps a request of 500 at 160. Hidden arrows have length 0 after LayoutTrack and take nothing
    // away.
    int available = AlongLength(*this);
    for (int i = 0; i < 2; ++i)
        if (const CGUISBButton* arrow = GetScrollButton(i)) available -= AlongLength(*arrow);
    SetSliderLengthRaw(a < available ? a : available);
    LayoutTrack();
}

// Layout ----------------------------------------------------------------------------

void CGUITrackBar::LayoutTrack()
{
    // The setters call this at any time, so it has to do nothing while parts are still missing.
    if (!HasAllParts()) return;
    const int crossSize = IsVertical() ? GetWidth() : GetHeight();
    // A bar 40 across with ticks gets parts of 30 and arrows 22 long, and the parts start at 10
    // unless inverted.
    const int cross = visibleTicks ? crossSize * 3 / 4 : crossSize;
    const int arrow = cross * 3 / 4;
    // With ticks the parts keep to the far edge, leaving the ticks the near
    // side, unless inverted.
    const int crossPos = !inversion && visibleTicks ? crossSize - cross : 0;
    ForEachPart([&](CGUIButton& part) {
        SetCrossLength(part, cross);
        SetCrossPos(part, crossPos);
    });
    CGUISBButton& near = *GetScrollButton(0);
    CGUISBButton& far = *GetScrollButton(1);
    SetAlongPos(near, 0);
    for (CGUISBButton* button : {&near, &far}) {
        // Hidden arrows get length 0, so the sums below give their room to the scroll area without
        // a special case.
        SetAlongLength(*button, scrollButtons ? arrow : 0);
        if (scrollButtons)
            button->Show();
        else
            button->Hide();
    }
    // Needs the far arrow's new length, so it must follow the loop above.
    SetAlongPos(far, AlongLength(*this) - AlongLength(far));
    SetScrollAreaLengthRaw(AlongLength(*this) - AlongLength(far) - AlongLength(near));
    // The offset is recomputed only when the slider would run past the end of a shortened scroll
    // area.
    if (GetSliderOffset() + GetSliderLength() > GetScrollAreaLength()) SetSliderOffset(OffsetOfValue());
    SetAlongPos(*GetPageButton(0), AlongLength(near));
    LayoutParts();
    MarkLookChanged();
    Refresh();
}

bool CGUITrackBar::ResizeBy(int dx, int dy, int dw, int dh, bool start) { return ResizeParts(dx, dy, dw, dh, start); }

// Input ---------------------------------------------------------------------------------

// The pointer sets the slider's leading edge: the value under it is taken
// over the travel left to the slider's start.
void CGUITrackBar::ValueFromPointer()
{
    const int pointer = IsVertical() ? GetMouseY() : GetMouseX();
    const int origin = IsVertical() ? GetAbsoluteY() : GetAbsoluteX();
    const int near = AlongLength(*GetScrollButton(0)), far = AlongLength(*GetScrollButton(1));
    // With a bar of 200, arrows of 20 and a slider of 20 the travel is 140. If the bar starts at
    // 100 and the pointer is at 190, the fraction is 70 / 140, or value 50 in 0 to 100.
    const double travel = double(AlongLength(*this)) - far - near - GetSliderLength();
    // No travel at all gives the start.
    const double fraction = travel > 0 ? (double(pointer) - near - origin) / travel : 0;
    // A pointer beyond either end gives a fraction outside 0 to 1; SetValue brings the result back
    // into the track range.
    SetValue(WholePart(fraction * (double(maxValue) - double(minValue)) + double(minValue)));
    NotifyChanged();
}

void CGUITrackBar::OnSliderMoved()
{
    // Without room to move, a drag leaves the value alone instead of resetting it to the minimum.
    if (GetScrollAreaLength() - GetSliderLength() > 0) ValueFromPointer();
}

void CGUITrackBar::OnPageUp()
{
    // A click on the track jumps to the pointer rather than moving by a page, which is why both
    // page handlers do the same.
    if (!IsLocked()) ValueFromPointer();
}

void CGUITrackBar::OnPageDown()
{
    if (!IsLocked()) ValueFromPointer();
}

void CGUITrackBar::StepValue(int delta)
{
    if (IsLocked()) return;
    SetValue(Sum(value, delta));
    // Sent after every unlocked step, even when SetValue held the value at its limit.
    NotifyChanged();
}

void CGUITrackBar::OnLineUp() { StepValue(-int64_t(step)); }

void CGUITrackBar::OnLineDown() { StepValue(step); }

int CGUITrackBar::OnKeyDown(int key, int, int)
{
    const bool vertical = IsVertical();
    switch (key) {
    // The step is negated in 64 bits, since negating INT_MIN as an int would overflow.
    case plat::VK_PRIOR: SetValue(Sum(value, -int64_t(step))); return 0;
    case plat::VK_NEXT: SetValue(Sum(value, step)); return 0;
    case plat::VK_END: SetValue(GetMaximalTrackValue()); return 0;
    case plat::VK_HOME: SetValue(GetMinimalTrackValue()); return 0;
    case plat::VK_LEFT:
    case plat::VK_RIGHT:
        // Arrow keys move by 1, not by the step. Those across the bar's direction change nothing
        // but still return 0; only keys not listed here return 1.
        if (!vertical) SetValue(Sum(value, key == plat::VK_LEFT ? -1 : 1));
        return 0;
    case plat::VK_UP:
    case plat::VK_DOWN:
        if (vertical) SetValue(Sum(value, key == plat::VK_UP ? -1 : 1));
        return 0;
    default: return 1;
    }
}

void CGUITrackBar::RefreshParts()
{
    ForEachPart([](CGUIButton& part) { part.Refresh(); });
}

void CGUITrackBar::Activate(bool notify)
{
    CGUIScrollBar::Activate(notify);
    RefreshParts();
}

void CGUITrackBar::Deactivate(bool notify)
{
    // The parts are released before the base class deactivates and refreshed after it, so they are
    // redrawn in their final state.
    ForEachPart([](CGUIButton& part) { part.Release(); });
    CGUIScrollBar::Deactivate(notify);
    RefreshParts();
}
