#pragma once
// CGUIFloatEdit: an edit ("FLOAT_EDIT") that holds one number. The keyboard
// enters only digits, ".", "," (taken as "."), "-", Backspace and Enter; the
// text becomes the value when the edit loses the focus or on Ctrl+Enter
// (line feed), clamped to [minimum, maximum] and shown again as printf's
// "%<width>.<decimals>f"; Escape shows the value again. Enter alone does not
// take the text over. Cloning gives a plain edit. Main thread only.
#include <cstdint>

#include "jrxkit/gui/controls/GUIEdit.h"

class CGUIFloatEdit : public CGUIEdit {
public:
    explicit CGUIFloatEdit(CGUIWnd* parent);

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    float GetValue() const { return value; }
    // Set directly; FormatValue shows them.
    void SetValue(float number) { value = number; }
    void SetRange(float low, float high)
    {
        minimum = low;
        maximum = high;
    }
    float GetMinimum() const { return minimum; }
    float GetMaximum() const { return maximum; }
    // Digits after the point (default 2) and minimum field width (default 0).
    void SetDecimals(uint32_t digits) { decimals = digits; }
    void SetFieldWidth(uint32_t characters) { fieldWidth = characters; }
    // Whether a number character was typed since the value was last shown.
    bool IsEdited() const { return edited; }

    // The value as text, set as the caption; edited cleared.
    void FormatValue();
    // The text's leading number becomes the value (kept when the text does
    // not start with one), clamped, then FormatValue.
    void ParseText();

    // The edit's PostLoad, then FormatValue.
    void PostLoad() override;
    // ParseText, then the edit's (with its auto-enter notification).
    void Deactivate(bool notify) override;
    // The number filter before the edit's own handling; other characters
    // are passed on (1) without any change or notification.
    int OnChar(int character, int flags) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    // The edit's rows, then "GUIFloatEdit".
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

private:
    float value = 0.0f;
    uint32_t decimals = 2;
    uint32_t fieldWidth = 0;
    float minimum = -999999.0f;
    float maximum = 999999.0f;
    bool edited = false;
};
