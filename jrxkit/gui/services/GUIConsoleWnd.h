#pragma once
// Stand-in for the application console window until it exists (replaced by
// the application console window): a window with an input line and the
// lines printed into it.
#include <string>
#include <vector>

#include "jrxkit/gui/window/GUIWnd.h"

class CGUIApplicationConsoleWnd : public CGUIWnd {
public:
    struct SLine {
        tvk::CMLString text;
        bool hypertext;
    };

    explicit CGUIApplicationConsoleWnd(DesktopWnd* desktop) : CGUIWnd(desktop) { SetName("_Console"); }

    const std::string& GetInputLine() const { return inputLine; }
    void SetInputLine(const std::string& text) { inputLine = text; }
    void PrintLine(const tvk::CMLString& line, bool hypertext) { lines.push_back(SLine{line, hypertext}); }
    const std::vector<SLine>& GetLines() const { return lines; }

private:
    std::string inputLine;
    std::vector<SLine> lines;
};
