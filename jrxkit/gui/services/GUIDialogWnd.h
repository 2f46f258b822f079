#pragma once
// Stand-in for the message dialog window of the GUI controls until it exists
// (replaced by the dialog window): it remembers a focus window for the
// manager's dialog run and "runs" without showing anything, recording each
// run and answering the value SetAnswer gave (0 until then). The desktop
// window's message, question and input boxes go through it the same way.
#include <string>
#include <vector>

#include "jrxkit/gui/window/GUIWnd.h"

class CGUIDialogWnd : public CGUIWnd {
public:
    struct SRun {
        int kind;
        int x, y;
        tvk::CMLString caption;
        tvk::CMLString text;
        void* context;
    };
    enum EBoxKind { bkMessage, bkQuestion, bkInput };
    struct SBox {
        EBoxKind kind;
        std::u16string text;  // message, question or prompt
        std::u16string caption;
        int style;             // 0 for the input box
        std::u16string input;  // the input box's proposed text
    };

    explicit CGUIDialogWnd(DesktopWnd* desktop);

    void SetRememberedFocus(CGUICmdTarget* window) { rememberedFocus = window; }
    CGUICmdTarget* GetRememberedFocus() const { return rememberedFocus; }
    // Takes the context, the position (kept when x is negative), caption,
    // text and kind, records the run and answers the preset answer.
    int Run(int kind, int x, int y, const tvk::CMLString& caption, const tvk::CMLString& text, void* context);
    // The desktop window's boxes: recorded, answered with the preset answer.
    int MessageBox(const std::u16string& text, const std::u16string& caption, int style);
    int QuestionBox(const std::u16string& text, const std::u16string& caption, int style);
    int InputBox(const std::u16string& prompt, const std::u16string& caption, std::u16string& input);

    void SetAnswer(int value) { answer = value; }
    const std::vector<SRun>& GetRuns() const { return runs; }
    const std::vector<SBox>& GetBoxes() const { return boxes; }

private:
    CGUICmdTarget* rememberedFocus = nullptr;
    int answer = 0;
    std::vector<SRun> runs;
    std::vector<SBox> boxes;
};
