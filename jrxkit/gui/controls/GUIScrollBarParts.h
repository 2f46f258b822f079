#pragma once
// The parts of a scroll bar (CGUIScrollBar): the slider and the buttons of
// the arrows and page areas. Only the scroll bar makes them; they report to
// it with notification 3 and it turns that into scrolling. Main thread
// only.
#include "jrxkit/gui/controls/GUIButton.h"

// Sent by the parts to the scroll bar, and by the scroll bar and the track
// bar to their parent when the user changed the position or value.
constexpr int gnPositionChanged = 3;

// The slider: a button moved with the mouse at the first move after the
// press (drag threshold 0). It does not move itself: each move stores the
// pointer's travel since the press and asks the scroll bar to place it.
// The drop asks once more, with the move over. While moved it hangs in
// the top-level window; it reports to the scroll bar it came from.
class CGUISlider : public CGUIButton {
public:
    explicit CGUISlider(CGUIWnd* parent);
    CGUISlider(const CGUISlider& other) = default;
    ~CGUISlider() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    void OnLeftPress(int x, int y) override;
    // Stores the travel, shows the pressed look while the pointer is over
    // the slider, then notification 3 to the scroll bar.
    void OnMoveDrag(int x, int y, bool inside) override;
    // The end of a move: the move flags clear, then notification 3.
    void StopMoving() override;
    // The button rows, then "GUISlider": own members.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;

    // Pointer travel since the press, GUI units (0 outside a move).
    int GetDragOffsetX() const { return dragOffsetX; }
    int GetDragOffsetY() const { return dragOffsetY; }

private:
    void NotifyScrollBar();

    int32_t dragOffsetX = 0, dragOffsetY = 0;
    int32_t pressX = 0, pressY = 0;
    bool movedSincePress = false;
};

// An arrow or page button: notification 3 at the press and at every repeat
// tick (every 100 ms from the press) instead of the button's click; the end
// of the press anywhere lets it go. The page areas ("_PageButton0" and
// "_PageButton1") draw as one flat quad, black while pressed, else in the
// system scroll-bar colour; the arrows draw as buttons.
class CGUISBButton : public CGUIButton {
public:
    static constexpr int kRepeatPeriod = 100;

    explicit CGUISBButton(CGUIWnd* parent);
    CGUISBButton(const CGUISBButton& other) = default;
    ~CGUISBButton() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    void Press() override;
    void Click(CGUICmdTarget* sender) override;
    void OnLeftDragEnd() override;
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    CGUIControl* Clone() const override;

private:
    bool IsPageArea() const;
};
