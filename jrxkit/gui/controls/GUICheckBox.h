#pragma once
// CGUICheckBox: a button ("CHECKBOX") with a checked state that each click
// toggles. A press sends 7, the click toggles (10 when it became checked,
// 11 when unchecked) and then sends 8; dragging off and back on works as
// for the button. It does not auto-repeat. Drawn in the system colours as a
// small sunken box with a check mark, or with a diamond when a radio group
// owns it. Main thread only.
#include "jrxkit/gui/controls/GUIButton.h"

class CGUICheckBox : public CGUIButton {
public:
    explicit CGUICheckBox(CGUIWnd* parent);
    CGUICheckBox(const CGUICheckBox& other) = default;
    ~CGUICheckBox() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // Down without auto-repeat; the press sound plays.
    void Press() override;
    void Release() override;
    // Nothing when already checked; else checked, 10 with `notify`.
    virtual void Check(bool notify);
    // Nothing when not checked; else unchecked, 11 with `notify`.
    virtual void Uncheck(bool notify);
    void SetChecked(bool on, bool notify);
    bool IsChecked() const { return checked; }
    // Drawn with a diamond instead of a check mark (set by the radio group).
    void SetRadioMark(bool on);
    bool HasRadioMark() const { return radioMark; }

    // The checked states 6..11 on top of the button's.
    void Refresh() override;
    // Background, box, sunken frames, focus frame beside a box that is
    // not square, and the mark.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    EFace GetFaceColour(float rgb[3]) const override;

    // "CHECKED", then the button's properties ("FLAT" and "AUTO_REPEAT"
    // included: the writer writes them).
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    int WriteProperties(jrx::CSaveStream& stream) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;

    void OnLeftPress(int x, int y) override;
    void OnLeftRelease(int x, int y) override;

private:
    bool checked = false;
    bool radioMark = false;
};
