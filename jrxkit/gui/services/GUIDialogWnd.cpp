/*
 * Records each dialog request with its arguments and returns the stored answer at once, without
 * waiting for a user. The window starts hidden, and running it does not show it.
 */
#include "jrxkit/gui/services/GUIDialogWnd.h"

CGUIDialogWnd::CGUIDialogWnd(DesktopWnd* desktop) : CGUIWnd(desktop)
{
    SetName("Dialog");
    SetRect(200, 150, 240, 120);
    Hide();
}

int CGUIDialogWnd::Run(int kind, int x, int y, const tvk::CMLString& caption, const tvk::CMLString& text, void* context)
{
    // A negative x leaves the window where it is and y is ignored; the run records the position
    // after any move.
    if (x >= 0) SetPos(x, y);
    runs.push_back(SRun{kind, GetPosX(), GetPosY(), caption, text, context});
    return answer;
}

int CGUIDialogWnd::MessageBox(const std::u16string& text, const std::u16string& caption, int style)
{
    boxes.push_back(SBox{bkMessage, text, caption, style, {}});
    return answer;
}

int CGUIDialogWnd::QuestionBox(const std::u16string& text, const std::u16string& caption, int style)
{
    boxes.push_back(SBox{bkQuestion, text, caption, style, {}});
    return answer;
}

int CGUIDialogWnd::InputBox(const std::u16string& prompt, const std::u16string& caption, std::u16string& input)
{
    boxes.push_back(SBox{bkInput, prompt, caption, 0, input});
    return answer;
}
