#pragma once
// CGUIProgressBar: shows a percentage by sizing its bar part "BAR_0" (read
// from the keyword BAR_0) and, for values below a zero point, a second bar
// "BAR_1" that grows leftwards; the caption, when it has a text, shows the
// percentage ("42 %"). Bar sizes are in the unit of the bar: the component
// count of a bar drawn by graphics models, pixels of width otherwise (see
// GUIBarParts.h). The bars are children and go with the window tree.
// Window-file keyword "PROGRESS". Main thread only.
#include <memory>
#include <vector>

#include "jrxkit/gui/window/GUIControl.h"

class CGUIProgressBar : public CGUIControl {
public:
    explicit CGUIProgressBar(CGUIWnd* parent);
    // Copies the settings; the bars are the copy's own clones of them.
    CGUIProgressBar(const CGUIProgressBar& other);
    ~CGUIProgressBar() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // The table "Max size 0" and "Max size 1" (integers), searched before
    // the control's.
    void RegisterProperties() override;
    void DeletePropertyDescs() override;
    GUIPropertyList& ListProperties(GUIPropertyList& list) override;

    // Passes "DRAW_NOTHING_WHEN_ZERO" to the bars' models, records where
    // the bars end (when both exist), forgets the value shown, then the
    // control's PostLoad.
    void PostLoad() override;
    // A removed or deleted bar is forgotten.
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;
    void DeleteChildren() override;

    // Shows `value` clamped to 0..100; nothing when it is shown already.
    // Bar 1 gets size 0 and bar 0 value x max size 0 / 100 (truncated);
    // with bar 1 alone the two-sided display runs (zero point 100);
    // otherwise a caption with text becomes "<value> %".
    void SetPercent(int value);
    // The value shown, -1 before the first SetPercent after loading.
    int GetPercent() const { return currentPercent; }
    void SetMaxSize0(int size) { maxSize0 = size; }
    int GetMaxSize0() const { return maxSize0; }
    void SetMaxSize1(int size) { maxSize1 = size; }
    int GetMaxSize1() const { return maxSize1; }
    bool DrawsNothingWhenZero() const { return drawNothingWhenZero; }
    void SetDrawNothingWhenZero(bool on) { drawNothingWhenZero = on; }
    CGUIControl* GetBar0() const { return bar0; }
    CGUIControl* GetBar1() const { return bar1; }

    // Only "BAR_0" and "BAR_1" entries: each reads a plain control that
    // replaces (and deletes) a bar read before under the same keyword.
    // Other keywords answer 0, which fails the read.
    int ReadControl(jrx::CLoadStream& stream) override;
    // "MAX_SIZE_0", "MAX_SIZE_1" (integers), "DRAW_NOTHING_WHEN_ZERO".
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    // MAX_SIZE_0 and MAX_SIZE_1, DRAW_NOTHING_WHEN_ZERO when set, then the
    // control's properties.
    int WriteProperties(jrx::CSaveStream& stream) override;
    // The bars as "BAR_0" and "BAR_1", without their children.
    int WriteControls(jrx::CSaveStream& stream) override;
    // The control rows (the bars' among them), then "GUIProgressBar".
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;

protected:
    const CGUIPropertyDesc* FindPropertyDesc(const tvk::CString& name) const override;

private:
    // Bars 0 and 1 around the zero point `zero` of the range
    // [minimum, maximum]: below it bar 1 grows leftwards from bar1BaseX,
    // else bar 0 grows (upwards from bar0Bottom when top-down).
    void ShowTwoSided(int minimum, int maximum, int zero, int value);
    void ReplaceBar(CGUIControl*& slot, CGUIControl* bar);

    std::vector<std::unique_ptr<CGUIPropertyDesc>> ownProperties;
    bool drawNothingWhenZero = false;
    int32_t maxSize0 = 0;
    int32_t maxSize1 = 0;
    int32_t bar1BaseX = 0;
    int32_t bar0Bottom = 0;
    int32_t currentPercent = -1;
    CGUIControl* bar0 = nullptr;  // a child, or null
    CGUIControl* bar1 = nullptr;  // a child, or null
};
