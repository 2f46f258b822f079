#pragma once
// Stand-in for the application console window and the command terminal
// until they exist (replaced by the application console window and the
// command terminal): a window with an input line and the lines added to it,
// and the interface of the command interpreter the manager hands console
// lines to.
#include <string>
#include <vector>

#include "jrxkit/gui/window/GUIWnd.h"

class CGUIApplicationConsoleWnd : public CGUIWnd {
public:
    struct SLine {
        std::string text;
        bool flag;
    };

    explicit CGUIApplicationConsoleWnd(DesktopWnd* desktop) : CGUIWnd(desktop) { SetName("_Console"); }

    const std::string& GetInputLine() const { return inputLine; }
    void SetInputLine(const std::string& text) { inputLine = text; }
    void AddLine(const char* text, bool flag) { lines.push_back(SLine{text ? text : "", flag}); }
    const std::vector<SLine>& GetLines() const { return lines; }

private:
    std::string inputLine;
    std::vector<SLine> lines;
};

// Runs a console line; 0 when it handled it.
class IGUICommandInterpreter {
public:
    virtual ~IGUICommandInterpreter() = default;
    virtual int Execute(const char* line) = 0;
};
