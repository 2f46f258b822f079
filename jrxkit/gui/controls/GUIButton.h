#pragma once
// CGUIButton: the push button of the window files ("BUTTON"). A left press
// holds it down (notification 4), leaving it while held lets it go (6) and
// coming back presses it again; releasing it while down clicks (5). An
// optional auto-repeat clicks while it is held: once after the first delay,
// then every repeat period. A press sound and a click sound play on the
// window manager's GUI sound source (silent without a sound engine). Drawn
// as a bevelled box in the control's interface colours; a flat button shows
// its bevel only while pressed. Scroll arrows, menu items and caption
// buttons build on it. Main thread only.
#include "jrxkit/gui/window/GUIControl.h"

// The codes a button and a check box send their parent.
enum EGUIButtonNotification : int {
    gnButtonPressed = 4,
    gnButtonClicked = 5,
    gnButtonPressCancelled = 6,
    gnCheckBoxPressed = 7,
    gnCheckBoxClicked = 8,
    gnCheckBoxChecked = 10,
    gnCheckBoxUnchecked = 11,
};

class CGUIButton : public CGUIControl {
public:
    // "AUTO_REPEAT" in a window file.
    static constexpr int kAutoRepeatFirstDelay = 500;
    static constexpr int kAutoRepeatPeriod = 200;

    explicit CGUIButton(CGUIWnd* parent);
    // Copies the state and settings; the copy loads its own sounds and has
    // no running timers.
    CGUIButton(const CGUIButton& other);
    ~CGUIButton() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // The button's own table, "SoundClick" and "Flat", searched before the
    // control's.
    void RegisterProperties() override;
    void DeletePropertyDescs() override;
    GUIPropertyList& ListProperties(GUIPropertyList& list) override;

    // Down; starts the auto-repeat and plays the press sound. Sends nothing.
    virtual void Press();
    // Up; stops the auto-repeat. Sends nothing.
    virtual void Release();
    // Notification 5 with `sender`.
    virtual void Click(CGUICmdTarget* sender);
    bool IsPressed() const { return pressed; }

    // Milliseconds; 0 switches that stage off.
    void SetAutoRepeat(int firstDelayMs, int periodMs);
    int GetFirstDelay() const { return firstDelay; }
    int GetRepeatPeriod() const { return repeatPeriod; }
    void SetClickSound(const tvk::CString& fileName);
    void SetPressSound(const tvk::CString& fileName);
    const SGUISound& GetClickSound() const { return clickSound; }
    const SGUISound& GetPressSound() const { return pressSound; }
    void SetFlat(bool on);
    bool IsFlat() const { return flat; }
    // Whether a pressed button shows the sunken bevel (default true).
    void SetBevelWhenPressed(bool on);
    bool GetBevelWhenPressed() const { return bevelWhenPressed; }
    // Notification 4 also when the held mouse comes back (default false);
    // notification 6 when it leaves (default true).
    void SetNotifyOnReenter(bool on) { notifyOnReenter = on; }
    void SetNotifyOnLeave(bool on) { notifyOnLeave = on; }
    // The black frame inside the bevel of the active button (default on).
    void SetFocusFrame(bool on);
    bool HasFocusFrame() const { return focusFrame; }

    // The visual state: 4 disabled, 5 pressed, else from mouse-over, active
    // and selected.
    void Refresh() override;
    // Bevel, fill and focus frame by the dummy style; nothing for
    // containers, labels and style 8.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    EFace GetFaceColour(float rgb[3]) const override;

    // "FLAT", "AUTO_REPEAT", "SOUND_CLICK" and "SOUND_PRESS".
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    int WriteProperties(jrx::CSaveStream& stream) override;
    // The control rows, then "GUIButton": own members and the sound names.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;

    // Input: the left press, the held mouse moving over and off, the
    // release over the button, the end of the press anywhere.
    void OnLeftPress(int x, int y) override;
    void OnLeftDouble(int x, int y) override;
    void OnLeftRelease(int x, int y) override;
    void OnHover(int x, int y, bool inside) override;
    void OnLeftDragEnd() override;

protected:
    const CGUIPropertyDesc* FindPropertyDesc(const tvk::CString& name) const override;
    void OnHide() override;
    // The properties of the button alone, written before the bases'.
    void WriteButtonProperties(jrx::CSaveStream& stream);
    // Notification `code` from this button.
    void NotifyOwn(int code) { NotifyParent(GetName(), code, this); }
    void PlayPressSound() const;
    void PlayClickSound() const;
    // The state index of a button that is not disabled or pressed.
    int RestingState() const;
    void SetPressed(bool on) { pressed = on; }

private:
    void StartAutoRepeat();
    void StartRepeatTimer();
    void StopAutoRepeat();
    void OnFirstDelayElapsed();
    void OnRepeatTick();
    bool ReleasedUnseen();
    void PlaySound(const SGUISound& sound) const;

    std::vector<std::unique_ptr<CGUIPropertyDesc>> buttonProperties;
    bool pressed = false;
    bool flat = false;
    bool bevelWhenPressed = true;
    bool notifyOnReenter = false;
    bool notifyOnLeave = true;
    bool focusFrame = true;
    int32_t firstDelay = 0;
    int32_t repeatPeriod = 0;
    int32_t firstTimer = -1;
    int32_t repeatTimer = -1;
    SGUISound clickSound;
    SGUISound pressSound;
};
