// The scroll bar's position, its layout, the parts' notifications and its
// resize.
#include "jrxkit/gui/controls/GUIScrollBar.h"

#include <cstring>

#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kScrollBarClassName[] = "CGUIScrollBar";
// Indexed by the part constants, so the order has to match them. FindParts looks the children up
// by these names and the handlers are registered for them, so a part with another name is neither
// found nor heard.
const char* const kPartNames[] = {"_Slider", "_ScrollButton0", "_ScrollButton1", "_PageButton0", "_PageButton1"};

// A model with a middle piece tiles along its axis.
bool HasTiledModel(const CGUIDrawable& part)
{
    const CGUIModel* holder = part.GetModelHolder();
    return holder && holder->GetModel(1);
}

}  // namespace

CGUIScrollBar::CGUIScrollBar(CGUIWnd* parent) : CGUIControl(parent)
{
    // The parts do not exist yet; handlers go by part name, so they can be registered before
    // PostLoad creates the children.
    RegisterHandlers();
    RegisterProperties();
}

CGUIScrollBar::CGUIScrollBar(const CGUIScrollBar& other)
    : CGUIControl(other),
      orientation(other.orientation),
      position(other.position),
      dragOrigin(other.dragOrigin),
      lineStep(other.lineStep),
      pageStep(other.pageStep),
      scrollAreaLength(other.scrollAreaLength),
      sliderOffset(other.sliderOffset),
      sliderLength(other.sliderLength)
{
    // The pointers of the other bar lead to its own children, so the clones are looked up by name.
    // The handlers capture this and are therefore registered anew.
    FindParts();
    RegisterHandlers();
    RegisterProperties();
}

CGUIScrollBar::~CGUIScrollBar()
{
    DeleteHandlers();
    DeletePropertyDescs();
}

void CGUIScrollBar::GetClassName(tvk::CString& name) const { name = kScrollBarClassName; }

bool CGUIScrollBar::IsClass(const char* name) const { return tvk::IsName(name, kScrollBarClassName); }

bool CGUIScrollBar::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kScrollBarClassName) || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUIScrollBar::Clone() const { return new CGUIScrollBar(*this); }

// Parts -----------------------------------------------------------------------

CGUIButton* CGUIScrollBar::MakePart(int part)
{
    // The classes made here have to agree with the kinds FindParts accepts, else a copy would lose
    // its parts.
    if (part == ptSlider) return new CGUISlider(this);
    return new CGUISBButton(this);
}

void CGUIScrollBar::ReplacePart(int part, CGUIButton* replacement)
{
    // The slot is emptied by hand because the base RemoveChild is called directly, past the
    // override that would do it. The replacement must not be null.
    if (CGUIButton* old = parts[part]) {
        parts[part] = nullptr;
        delete CGUIControl::RemoveChild(old);
    }
    replacement->SetName(kPartNames[part]);
    parts[part] = replacement;
}

void CGUIScrollBar::FindParts()
{
    for (int part = 0; part < kPartCount; ++part) {
        CGUIHierarchyObject* child = FindChild(kPartNames[part]);
        const char* kind = part == ptSlider ? "CGUISlider" : "CGUISBButton";
        // A child with the right name but another kind counts as absent, which keeps the cast
        // valid.
        parts[part] = child && child->IsKindOf(kind) ? static_cast<CGUIButton*>(child) : nullptr;
    }
}

bool CGUIScrollBar::HasAllParts() const
{
    for (const CGUIButton* part : parts)
        if (!part) return false;
    return true;
}

void CGUIScrollBar::CreateDefaultParts()
{
    for (int part = 0; part < kPartCount; ++part) {
        // Parts that are already there are kept; only gaps are filled.
        if (parts[part]) continue;
        CGUIButton* made = MakePart(part);
        made->SetName(kPartNames[part]);
        AddChild(made, true);
        parts[part] = made;
    }
}

CGUIHierarchyObject* CGUIScrollBar::RemoveChild(CGUIHierarchyObject* child)
{
    // A slider being dragged leaves this control for the top-level window but remains its slider,
    // so its pointer is kept. For other children the slot is cleared.
    if (child != GetDraggedControl())
        for (CGUIButton*& part : parts)
            if (part == child) part = nullptr;
    return CGUIControl::RemoveChild(child);
}

void CGUIScrollBar::DeleteChildren()
{
    for (CGUIButton*& part : parts) part = nullptr;
    CGUIControl::DeleteChildren();
}

void CGUIScrollBar::PostLoad()
{
    CGUIControl::PostLoad();
    // Has to precede the sizing, because LayoutParts does nothing until all five parts exist.
    CreateDefaultParts();
    SetSliderSize(1);
    SetPosition(0);
    dragOrigin = position;
}

// Handlers --------------------------------------------------------------------

void CGUIScrollBar::DeleteHandlers() { handlers.DeleteEventHandlers(); }

void CGUIScrollBar::RegisterHandlers()
{
    using Step = void (CGUIScrollBar::*)();
    // Each part reports gnPositionChanged under its own name, and the table assigns it the step to
    // run.
    const struct {
        int part;
        Step step;
    } kSteps[] = {{ptSlider, &CGUIScrollBar::OnSliderMoved},
                  {ptScrollButton0, &CGUIScrollBar::OnLineUp},
                  {ptScrollButton1, &CGUIScrollBar::OnLineDown},
                  {ptPageButton0, &CGUIScrollBar::OnPageUp},
                  {ptPageButton1, &CGUIScrollBar::OnPageDown}};
    for (const auto& entry : kSteps) {
        const Step step = entry.step;
        handlers.Add(
            this,
            [this, step](CGUICmdTarget*) {
                (this->*step)();
                return 0;
            },
            gnPositionChanged, kPartNames[entry.part], false);
    }
    // Both codes lead to the same step, which uses the sender to tell the slider from the other
    // parts.
    for (const int code : {int(gnButtonPressCancelled), int(gnLeftRelease)})
        handlers.Add(
            this,
            [this](CGUICmdTarget* sender) {
                OnPartReleased(sender);
                return 0;
            },
            code, "", false);
}

bool CGUIScrollBar::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

void CGUIScrollBar::OnSliderMoved()
{
    // The pixels the slider can travel. When it fills the area there is nothing to scroll, and
    // leaving here also avoids a division by zero.
    const int range = scrollAreaLength - sliderLength;
    const CGUISlider* moved = GetSlider();
    if (range <= 0 || !moved) return;
    // The offset counts from the start of the drag, so it is added to dragOrigin and not to the
    // current position. With an area of 200, a slider of 50 and an origin of 0.2, a drag of 30
    // gives 0.2 + 30 / 150 = 0.4. As the origin stays unclamped by the drag, moving back from
    // beyond an end follows the pointer again.
    if (moved->IsMoving()) {
        const int travel = IsVertical() ? moved->GetDragOffsetY() : moved->GetDragOffsetX();
        SetPosition(dragOrigin + float(travel) / float(range));
    } else {
        // Once the slider rests, its position becomes the start of the next drag.
        dragOrigin = position;
    }
    NotifyChanged();
}

void CGUIScrollBar::StepBy(float delta)
{
    if (locked) return;
    SetPosition(position + delta);
    // Keeps a later drag from starting at the position before this step. SetPosition has already
    // clamped the sum to 0 to 1.
    dragOrigin = position;
    NotifyChanged();
}

void CGUIScrollBar::OnLineUp() { StepBy(-lineStep); }

void CGUIScrollBar::OnLineDown() { StepBy(lineStep); }

void CGUIScrollBar::OnPageUp() { StepBy(-pageStep); }

void CGUIScrollBar::OnPageDown() { StepBy(pageStep); }

void CGUIScrollBar::OnPartReleased(CGUICmdTarget* sender)
{
    CGUISlider* held = GetSlider();
    // Letting go over another part also ends the slider's drag. Its own release is left out, so it
    // is not released again in answer to itself.
    if (held && sender != held) held->Release();
}

// Position and layout -----------------------------------------------------------

int CGUIScrollBar::OffsetOfPosition() const
{
    // Area 200 and slider 50 leave a range of 150, so position 0.5 gives offset 75. The ends are
    // handled apart, so 1 reaches the full range without rounding.
    const int range = scrollAreaLength - sliderLength;
    if (range <= 0 || position <= 0) return 0;
    if (position >= 1) return range;
    return int(position * float(range));
}

void CGUIScrollBar::SetPosition(float fraction)
{
    // Not-a-number fails both tests and would stay; it counts as 0.
    position = fraction > 0 ? (fraction < 1 ? fraction : 1) : 0;
    // The offset is derived from the position and has to be renewed before the parts are placed by
    // it.
    sliderOffset = OffsetOfPosition();
    LayoutParts();
}

void CGUIScrollBar::SetSliderSize(float fraction)
{
    // The fraction is the slider's share of the area: 0.25 of 200 gives 50. Zero, negative values
    // and not-a-number leave 0, which the minimum below raises for a slider without a tiled model.
    int length = 0;
    if (fraction >= 1)
        length = scrollAreaLength;
    else if (fraction > 0)
        length = int(float(scrollAreaLength) * fraction);
    const CGUISlider* part = GetSlider();
    // A tiled slider takes the length SnapLength answers, and the minimum is not applied to it.
    if (part && HasTiledModel(*part))
        length = part->SnapLength(length, IsVertical() ? CGUIModel::moTopDown : CGUIModel::moLeftRight);
    else if (length < kMinSliderLength)
        length = kMinSliderLength;
    sliderLength = length;
    // The same fraction is set again because the range has changed: at 0.5 in an area of 200, a
    // slider growing from 50 to 100 moves its offset from 75 to 50.
    SetPosition(position);
}

void CGUIScrollBar::LayoutParts()
{
    // The references below need every part, so nothing is placed while one is absent.
    if (!HasAllParts()) return;
    CGUISlider& sliderPart = *GetSlider();
    if (!HasTiledModel(sliderPart) && sliderLength < kMinSliderLength) sliderLength = kMinSliderLength;
    CGUIButton& page0 = *parts[ptPageButton0];
    CGUIButton& page1 = *parts[ptPageButton1];
    // The first page button begins the track, and the three parts lie end to end. With start 16,
    // area 200, slider 50 and offset 75 the button is 75 long, the slider is at 91 and the second
    // button runs from 141 for 75.
    const int start = AlongPos(page0);
    int sliderAt = start + sliderOffset;
    // A slider being moved hangs in the top-level window: placed in its
    // frame, it stays where the track shows it.
    if (GetDraggedControl() == &sliderPart) {
        const auto* top = static_cast<const CGUIDrawable*>(sliderPart.GetParent());
        const int pageAbsolute = IsVertical() ? page0.GetAbsoluteY() : page0.GetAbsoluteX();
        const int topAbsolute = IsVertical() ? top->GetAbsoluteY() : top->GetAbsoluteX();
        // With the page button at 316 on the screen, offset 75 and the window at 100, the slider
        // goes to 291 in the window's own frame.
        sliderAt = pageAbsolute + sliderOffset - topAbsolute;
    }
    SetAlongPos(sliderPart, sliderAt);
    SetAlongLength(sliderPart, sliderLength);
    SetAlongLength(page0, sliderOffset);
    SetAlongPos(page1, start + sliderLength + sliderOffset);
    const int rest = scrollAreaLength - sliderLength - sliderOffset;
    // A slider held at its minimum can be longer than a small area, which would make the rest
    // negative.
    SetAlongLength(page1, rest > 0 ? rest : 0);
}

// Along means the scrolling axis, y for a vertical bar and x otherwise; cross means the other one.
// The layout is written once in these terms.
int CGUIScrollBar::AlongPos(const CGUIDrawable& part) const { return IsVertical() ? part.GetPosY() : part.GetPosX(); }

int CGUIScrollBar::AlongLength(const CGUIDrawable& part) const
{
    return IsVertical() ? part.GetHeight() : part.GetWidth();
}

int CGUIScrollBar::CrossLength(const CGUIDrawable& part) const
{
    return IsVertical() ? part.GetWidth() : part.GetHeight();
}

void CGUIScrollBar::SetAlongPos(CGUIDrawable& part, int value) const
{
    if (IsVertical())
        part.SetPosY(value);
    else
        part.SetPosX(value);
}

void CGUIScrollBar::SetAlongLength(CGUIDrawable& part, int value) const
{
    // Negative lengths become 0. The model axis has to match the orientation, as in SetSliderSize.
    part.SetLengthInComponents(value > 0 ? value : 0, IsVertical() ? CGUIModel::moTopDown : CGUIModel::moLeftRight);
}

void CGUIScrollBar::SetCrossPos(CGUIDrawable& part, int value) const
{
    if (IsVertical())
        part.SetPosX(value);
    else
        part.SetPosY(value);
}

void CGUIScrollBar::SetCrossLength(CGUIDrawable& part, int value) const
{
    if (IsVertical())
        part.SetWidth(value, true);
    else
        part.SetHeight(value, true);
}

// Resize ------------------------------------------------------------------------

bool CGUIScrollBar::ResizeParts(int dx, int dy, int dw, int dh, bool start)
{
    // Refused before anything is changed if no track would be left: an area of 40 cannot lose 40.
    if (scrollAreaLength + (IsVertical() ? dh : dw) <= 0) return false;
    int widthDelta = dw, heightDelta = dh;
    if (DragResize(dx, dy, widthDelta, heightDelta, start)) return true;
    const int along = IsVertical() ? heightDelta : widthDelta;
    const int across = IsVertical() ? widthDelta : heightDelta;
    // All parts follow the change across the bar, but along it only the far scroll button moves
    // and the area grows. With 30 more, an area of 200 becomes 230; the slider and page buttons
    // are left to the layout in ResizeBy.
    ForEachPart([&](CGUIButton& part) { SetCrossLength(part, CrossLength(part) + across); });
    if (CGUIButton* far = parts[ptScrollButton1]) SetAlongPos(*far, AlongPos(*far) + along);
    scrollAreaLength += along;
    return false;
}

bool CGUIScrollBar::ResizeBy(int dx, int dy, int dw, int dh, bool start)
{
    const bool stuck = ResizeParts(dx, dy, dw, dh, start);
    // The slider is set to fill the new area, but the position is kept, so a later SetSliderSize
    // with the real share finds its offset again.
    SetSliderSize(1);
    LayoutParts();
    return stuck;
}
