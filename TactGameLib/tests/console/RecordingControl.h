#pragma once
// A terminal control that keeps the lines a console prints to it.
#include <string>
#include <vector>

#include "jrxkit/gui/controls/GUITerminal.h"

namespace consoletest {

class CRecordingControl : public CGUITerminal {
public:
    CRecordingControl() : CGUITerminal(nullptr) {}
    void AddLine(const tvk::CMLString& text, intptr_t) override { lines.push_back(text.CStr()); }
    std::vector<std::string> lines;
};

}  // namespace consoletest
