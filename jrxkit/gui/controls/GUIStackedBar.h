#pragma once
// CGUIStackedBar: several values side by side as segments that share the
// bar's width in proportion to the values (the parts of a health bar, for
// example). Each segment is a bar part read from the keyword BAR, sized in
// the unit of the bar (see GUIBarParts.h) and placed from the left in file
// order; percentages that add up to less than 100 leave the rest of the bar
// empty. Only bars whose first segment is laid out left to right (or has no
// model) are laid out. Window-file keyword "STACKEDBAR". Main thread only.
#include <vector>

#include "jrxkit/gui/window/GUIControl.h"

class CGUIStackedBar : public CGUIControl {
public:
    struct SSegment {
        CGUIControl* control = nullptr;  // a child, or null
        float percent = 0;
    };

    explicit CGUIStackedBar(CGUIWnd* parent);
    // Copies the settings, the percentages and the dirty flag; the segments
    // are bound to the copy's own clones of their controls.
    CGUIStackedBar(const CGUIStackedBar& other);
    ~CGUIStackedBar() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // Passes "DRAW_NOTHING_WHEN_ZERO" to the segments' models, then the
    // control's PostLoad, then SetEqual.
    void PostLoad() override;
    // A segment whose control is removed or deleted keeps its place
    // without a control.
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;
    void DeleteChildren() override;

    // Segment i gets values[i] / total x 100 percent (0 for every segment up
    // to `count` when total is 0; a value that is not a finite number counts
    // as 0); `count` is cut to the number of segments and the segments
    // beyond it keep their percentages. Changes of more than 0.01 lay the
    // segments out again.
    void SetValues(float total, const float* values, int count);
    // Every segment gets an equal share (nothing without segments).
    void SetEqual();
    int GetSegmentCount() const { return int(segments.size()); }
    // `index` must be a valid segment index.
    const SSegment& GetSegment(int index) const { return segments[size_t(index)]; }
    bool DrawsNothingWhenZero() const { return drawNothingWhenZero; }
    void SetDrawNothingWhenZero(bool on) { drawNothingWhenZero = on; }

    // Only "BAR" entries: each reads a plain control and appends a segment
    // of 0 percent for it. Other keywords answer 0, which fails the read.
    int ReadControl(jrx::CLoadStream& stream) override;
    // "DRAW_NOTHING_WHEN_ZERO".
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    // DRAW_NOTHING_WHEN_ZERO when set, then the control's properties.
    int WriteProperties(jrx::CSaveStream& stream) override;
    // The segments' controls as "BAR" in segment order, without children.
    int WriteControls(jrx::CSaveStream& stream) override;
    // The control rows (the segments' controls among them), then
    // "GUIStackedBar" with its own members and segment entries.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;

private:
    // Stores a percentage; a change of more than 0.01 marks the layout.
    void SetSegmentPercent(SSegment& segment, float percent);
    // Places and sizes the segments when the layout is marked.
    void Layout();

    std::vector<SSegment> segments;
    bool drawNothingWhenZero = false;
    bool layoutDirty = false;
};
