#pragma once
// Stand-ins for the game's own dialogs and tooltip of the game windows
// (subsystem 28) as far as the basic window manager creates them: the
// message dialog, the key-capture dialog and the tooltip window. Each is
// the engine's plain window of its kind and keeps the window file it was
// given, unread. Replace this file with the game windows' classes; the
// window manager does not change.
#include <string>
#include <utility>

#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIToolTip.h"

// An engine window of kind TWindow, built from `args`, that keeps its file.
template <class TWindow>
class TFileKeepingWnd : public TWindow {
public:
    template <class... TArgs>
    explicit TFileKeepingWnd(const char* file, TArgs&&... args) : TWindow(std::forward<TArgs>(args)...), fileName(file)
    {}
    const std::string& GetFileName() const { return fileName; }

private:
    std::string fileName;
};

// The game's message dialog (dialog kind 3).
class CVYXDialogWnd : public TFileKeepingWnd<CGUIDialogWnd> {
public:
    CVYXDialogWnd(const char* fileName, DesktopWnd* desktop) : TFileKeepingWnd(fileName, desktop, true) {}
};

// The dialog that captures a key for rebinding (dialog kind 4).
class CKeycodeScanDlgWnd : public TFileKeepingWnd<CGUIDialogWnd> {
public:
    CKeycodeScanDlgWnd(const char* fileName, DesktopWnd* desktop) : TFileKeepingWnd(fileName, desktop, true) {}
};

// The game's tooltip window.
class CTooltipWndVYX : public TFileKeepingWnd<CGUIToolTip> {
public:
    CTooltipWndVYX(const char* fileName, DesktopWnd* desktop) : TFileKeepingWnd(fileName, desktop) {}
};
