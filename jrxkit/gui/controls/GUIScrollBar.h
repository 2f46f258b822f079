#pragma once
// CGUIScrollBar: the scroll bar of the window files ("SCROLLBAR") and of the
// list box. Five child parts, found and re-bound by their fixed names: a
// slider ("_Slider") between two page areas ("_PageButton0" towards 0,
// "_PageButton1" towards 1) and two arrows ("_ScrollButton0",
// "_ScrollButton1"). It keeps a scroll position from 0 to 1; the slider's
// offset from the start of the track (page areas plus slider) is the
// position times the track length not covered by the slider. Every change
// the user makes with a part goes to the parent as notification 3 with
// the scroll bar as sender; changes through the interface send nothing.
// Lengths are GUI units along the scroll axis. Main thread only.
//
// Invariants after every layout, once all five parts exist (PostLoad makes
// the missing ones): the slider offset lies in 0..(track - slider) when
// the slider is shorter than the track, else it is 0; page area 0 is as
// long as the offset, page area 1 covers the rest of the track.
#include <memory>
#include <vector>

#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/controls/GUIScrollBarParts.h"
#include "jrxkit/gui/window/GUIControl.h"

class CGUIScrollBar : public CGUIControl {
public:
    enum EOrientation { orHorizontal = 0, orVertical = 1 };
    // A slider without a tiled model is never shorter.
    static constexpr int kMinSliderLength = 5;

    explicit CGUIScrollBar(CGUIWnd* parent);
    // The control copy with copies of the parts, found again by name; the
    // copy is unlocked and has its own handler entries.
    CGUIScrollBar(const CGUIScrollBar& other);
    ~CGUIScrollBar() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // "Scroll area length", searched before the control's table.
    void RegisterProperties() override;
    void DeletePropertyDescs() override;
    GUIPropertyList& ListProperties(GUIPropertyList& list) override;

    // Once loaded, the first handler entry for the code and part name runs
    // and consumes the notification; otherwise it goes to the parent.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The control's post-load, the missing parts, then slider size 1,
    // position 0 and drag origin 0.
    void PostLoad() override;
    // Makes each missing part (default size and place) under its fixed name.
    virtual void CreateDefaultParts();
    // A part taken out for good is forgotten; the slider lifted into the
    // top-level window for a move stays bound.
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;
    void DeleteChildren() override;
    // The parts follow the bar's size across the axis, the far arrow and
    // the track along it; then the slider covers the whole track again
    // (owners set its size afterwards). Answers the base's "nothing could
    // change".
    bool ResizeBy(int dx, int dy, int dw, int dh, bool start) override;

    // Window files: the part keywords; each replaces an earlier part of its
    // kind. Other keywords are not accepted.
    int ReadControl(jrx::CLoadStream& stream) override;
    // "UP_DOWN_ORIENTATION", "VERTICAL", "LEFT_RIGHT_ORIENTATION",
    // "HORIZONTAL" and "SCROLL_AREA_LENGTH", then the control's.
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    int WriteProperties(jrx::CSaveStream& stream) override;
    // The five parts under their keywords, with their properties only.
    int WriteControls(jrx::CSaveStream& stream) override;
    // The control rows, "GUIScrollBar", then the parts' rows.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;

    // Clamped to 0..1; places the slider and the page areas.
    void SetPosition(float fraction);
    float GetPosition() const { return position; }
    // The slider covers `fraction` of the track (at least 5 units without a
    // tiled model; snapped to whole tiles with one), then SetPosition.
    void SetSliderSize(float fraction);
    // The position a slider move starts from; owners set it with the
    // position.
    void SetDragOrigin(float fraction) { dragOrigin = fraction; }
    float GetDragOrigin() const { return dragOrigin; }
    void SetLineStep(float fraction) { lineStep = fraction; }
    void SetPageStep(float fraction) { pageStep = fraction; }
    float GetLineStep() const { return lineStep; }
    float GetPageStep() const { return pageStep; }
    // The caller lays the parts out again.
    void SetOrientation(int value) { orientation = value; }
    int GetOrientation() const { return orientation; }
    bool IsVertical() const { return orientation == orVertical; }
    virtual void SetScrollAreaLength(int length) { scrollAreaLength = length; }
    int GetScrollAreaLength() const { return scrollAreaLength; }
    int GetSliderOffset() const { return sliderOffset; }
    int GetSliderLength() const { return sliderLength; }
    // Locked: the arrows and page areas do nothing (nothing to scroll).
    void SetLocked(bool on) { locked = on; }
    bool IsLocked() const { return locked; }
    // Places the slider and the page areas from the offset (the arrows keep
    // their places). Nothing while a part is missing.
    void LayoutParts();

    // The parts; null while missing. Index 0 is towards position 0.
    CGUISlider* GetSlider() const { return static_cast<CGUISlider*>(parts[ptSlider]); }
    CGUISBButton* GetScrollButton(int index) const { return Button(ptScrollButton0 + (index & 1)); }
    CGUISBButton* GetPageButton(int index) const { return Button(ptPageButton0 + (index & 1)); }

    // The slider reported: during a move the position follows the
    // pointer's travel from the drag origin, at the drop the origin takes
    // the position; then notification 3. Nothing when the slider fills the
    // track.
    virtual void OnSliderMoved();
    // The arrows and page areas, which owners (the list box's wheel) call
    // too: nothing while locked, else the position moves by the line or
    // page step, the drag origin follows and notification 3 goes out.
    virtual void OnPageUp();
    virtual void OnPageDown();
    virtual void OnLineUp();
    virtual void OnLineDown();
    // A part other than the slider went up: the slider lets go too.
    virtual void OnPartReleased(CGUICmdTarget* sender);

protected:
    const CGUIPropertyDesc* FindPropertyDesc(const tvk::CString& name) const override;
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();
    // Notification 3 to the parent, from this bar.
    void NotifyChanged() { NotifyParent(GetName(), gnPositionChanged, this); }
    // Along the scroll axis: position and length of a part.
    int AlongPos(const CGUIDrawable& part) const;
    int AlongLength(const CGUIDrawable& part) const;
    void SetAlongPos(CGUIDrawable& part, int value) const;
    // Through the length setter, which snaps to a tiled model.
    void SetAlongLength(CGUIDrawable& part, int value) const;
    // Across the axis.
    int CrossLength(const CGUIDrawable& part) const;
    void SetCrossPos(CGUIDrawable& part, int value) const;
    void SetCrossLength(CGUIDrawable& part, int value) const;
    bool HasAllParts() const;
    // The resize without the final slider size and layout: the parts follow
    // across the axis, the far arrow and the track along it. Answers the
    // base's "nothing could change".
    bool ResizeParts(int dx, int dy, int dw, int dh, bool start);
    // Stores the track length as it is (SetScrollAreaLength may refuse).
    void SetScrollAreaLengthRaw(int length) { scrollAreaLength = length; }
    void SetSliderOffset(int offset) { sliderOffset = offset; }
    void SetSliderLengthRaw(int length) { sliderLength = length; }
    // The offset of the current position on the current track.
    int OffsetOfPosition() const;
    // Runs `fn` on each existing part: slider, arrows 0 and 1, pages 0 and 1.
    template <class Fn>
    void ForEachPart(Fn&& fn) const
    {
        for (CGUIButton* part : parts)
            if (part) fn(*part);
    }

private:
    enum EPart { ptSlider = 0, ptScrollButton0, ptScrollButton1, ptPageButton0, ptPageButton1, kPartCount };

    CGUISBButton* Button(int part) const { return static_cast<CGUISBButton*>(parts[part]); }
    // A new, unattached part of the kind.
    CGUIButton* MakePart(int part);
    // Deletes the part of that kind, if any, and puts `replacement` (a
    // child already) in its place.
    void ReplacePart(int part, CGUIButton* replacement);
    // Binds the parts among the children by their fixed names.
    void FindParts();
    void StepBy(float delta);

    std::vector<std::unique_ptr<CGUIPropertyDesc>> ownProperties;
    CGUIEventHandlerTable handlers;
    int32_t orientation = orHorizontal;
    float position = 0;
    float dragOrigin = 0;
    float lineStep = 0.05f;
    float pageStep = 0.1f;
    int32_t scrollAreaLength = 0;
    int32_t sliderOffset = 0;
    int32_t sliderLength = 0;
    bool locked = false;
    CGUIButton* parts[kPartCount] = {};
};
