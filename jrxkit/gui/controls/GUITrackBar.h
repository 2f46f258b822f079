#pragma once
// CGUITrackBar: the integer value slider of the window files ("TRACKBAR"):
// a scroll bar (its five parts, handler entries and notification 3) whose
// slider marks a value between a minimal value (start of the track) and a
// maximal value (end). The user can reach only the values between the
// minimal and maximal track values. Dragging the slider or pressing a page
// area puts the slider's leading edge under the pointer; the arrows (shown
// only with "SCROLL_BUTTONS") and the page keys step the value; tick marks
// beside the track mark every `frequency` values. Mouse changes send
// notification 3; keys and setters send nothing. The scroll bar's position
// fraction and steps are not used. Lengths in GUI units. Main thread only.
#include <memory>
#include <vector>

#include "jrxkit/gui/controls/GUIScrollBar.h"

class CGUITrackBar : public CGUIScrollBar {
public:
    static constexpr int kMinSliderWidth = 6;

    explicit CGUITrackBar(CGUIWnd* parent);
    // The state and settings; the copy's value is 0.
    CGUITrackBar(const CGUITrackBar& other);
    ~CGUITrackBar() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // The track bar's table ("Scroll buttons" ... "Maximal position"),
    // searched before the scroll bar's.
    void RegisterProperties() override;
    void DeletePropertyDescs() override;
    GUIPropertyList& ListProperties(GUIPropertyList& list) override;

    // The scroll bar's post-load, then slider width 6 and the layout.
    void PostLoad() override;
    void Activate(bool notify) override;
    // The parts let go first.
    void Deactivate(bool notify) override;
    // Page Up/Down step by the step, Home and End go to the track values,
    // the arrows of the bar's own axis step by 1. These eight keys answer 0
    // (handled) even on the other axis; other keys 1.
    int OnKeyDown(int key, int count, int flags) override;
    // The face, a black frame while active and the ticks.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    // Its look paints more than one face under the text.
    EFace GetFaceColour(float*) const override { return EFace::kUnknown; }
    // The scroll bar's resize without the final layout: the ticks stay.
    bool ResizeBy(int dx, int dy, int dw, int dh, bool start) override;
    // Orientation, the switches and the integer settings; no
    // "SCROLL_AREA_LENGTH".
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    int WriteProperties(jrx::CSaveStream& stream) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;

    // The layout sets the track length.
    void SetScrollAreaLength(int) override {}
    // The value under the pointer, then notification 3: the slider's move
    // and drop (nothing without travel), the page areas (nothing while
    // locked).
    void OnSliderMoved() override;
    void OnPageUp() override;
    void OnPageDown() override;
    // Step the value by the step, then notification 3 (nothing while
    // locked).
    void OnLineUp() override;
    void OnLineDown() override;

    // Clamped to the track values; places the slider. Sends nothing.
    void SetValue(int v);
    int GetValue() const { return value; }
    // Below the maximal value (else maximal - 1); the value and the
    // minimal track value follow.
    void SetMinimalValue(int a);
    // Above the minimal value (else minimal + 1); the value and the
    // maximal track value follow.
    void SetMaximalValue(int a);
    // Kept on their side of the other track value; no layout.
    void SetMinimalTrackValue(int a);
    void SetMaximalTrackValue(int a);
    // At most the value range.
    void SetStep(int a);
    void SetFrequency(int a);
    void SetInversion(bool on);
    void SetVisibleTicks(bool on);
    void SetScrollButtons(bool on);
    // Below 6 the width becomes 6 without a layout; otherwise at most the
    // track between the arrows.
    void SetSliderWidth(int a);
    int GetMinimalValue() const { return minValue; }
    int GetMaximalValue() const { return maxValue; }
    int GetMinimalTrackValue() const;
    int GetMaximalTrackValue() const;
    int GetStep() const { return step; }
    int GetFrequency() const { return frequency; }
    bool GetInversion() const { return inversion; }
    bool GetVisibleTicks() const { return visibleTicks; }
    bool GetScrollButtons() const { return scrollButtons; }
    int GetSliderWidth() const { return GetSliderLength(); }
    // Sizes and places all parts for the bar's size and settings.
    void LayoutTrack();

protected:
    const CGUIPropertyDesc* FindPropertyDesc(const tvk::CString& name) const override;

private:
    void ValueFromPointer();
    // The slider offset of the value on the current track.
    int OffsetOfValue() const;
    void StepValue(int delta);
    void RefreshParts();
    void DrawTicks(jrx::Canvas& canvas) const;

    std::vector<std::unique_ptr<CGUIPropertyDesc>> trackProperties;
    bool inversion = false;
    bool visibleTicks = true;
    // A file without "SCROLL_BUTTONS" has no arrows.
    bool scrollButtons = false;
    int32_t frequency = 10;
    float minTrackValue = 0;
    float maxTrackValue = 100;
    int32_t minValue = 0;
    int32_t maxValue = 100;
    int32_t value = 0;
    int32_t step = 1;
};
