#pragma once
// Stand-in for the terminal control until it exists (replaced by the
// terminal control of the developer console): a control that keeps the
// lines added to it, with an edit line child "_EditLine" that the command
// terminal activates when it shows the control.
#include <cstdint>
#include <vector>

#include "jrxkit/gui/window/GUIWnd.h"

class CGUITerminal : public CGUIWnd {
public:
    struct SLine {
        tvk::CMLString text;
        intptr_t hypertext;
    };

    explicit CGUITerminal(DesktopWnd* desktop) : CGUIWnd(desktop)
    {
        SetName("_Terminal");
        auto* editLine = new CGUIWnd(desktop);
        editLine->SetName("_EditLine");
        AddChild(editLine, false);
    }

    void AddLine(const tvk::CMLString& line, intptr_t hypertext) { lines.push_back(SLine{line, hypertext}); }
    const std::vector<SLine>& GetLines() const { return lines; }
    // The edit line child, or null.
    CGUICmdTarget* GetEditLine() const { return static_cast<CGUICmdTarget*>(FindChild("_EditLine")); }

private:
    std::vector<SLine> lines;
};
