#pragma once
// Stand-ins for the game's own dialogs and tooltip of the game windows
// (subsystem 28) as far as the basic window manager creates them: the
// message dialog, the key-capture dialog and the tooltip window. Each is
// the engine's plain window of its kind and keeps the window file it was
// given, unread. Replace this file with the game windows' classes; the
// window manager does not change.
#include <string>

#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIToolTip.h"

// The game's message dialog (dialog kind 3).
class CVYXDialogWnd : public CGUIDialogWnd {
public:
    CVYXDialogWnd(const char* fileName, DesktopWnd* desktop);
    const std::string& GetFileName() const { return fileName; }

private:
    std::string fileName;
};

// The dialog that captures a key for rebinding (dialog kind 4).
class CKeycodeScanDlgWnd : public CGUIDialogWnd {
public:
    CKeycodeScanDlgWnd(const char* fileName, DesktopWnd* desktop);
    const std::string& GetFileName() const { return fileName; }

private:
    std::string fileName;
};

// The game's tooltip window.
class CTooltipWndVYX : public CGUIToolTip {
public:
    CTooltipWndVYX(const char* fileName, DesktopWnd* desktop);
    const std::string& GetFileName() const { return fileName; }

private:
    std::string fileName;
};
