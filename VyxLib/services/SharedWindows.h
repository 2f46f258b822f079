#pragma once
// Stand-in for the key-capture dialog of the game windows (subsystem 28)
// as far as the basic window manager creates it: the engine's plain dialog,
// keeping the window file it was given, unread. Replace this file with the
// game windows' class; the window manager does not change.
#include <string>
#include <utility>

#include "jrxkit/gui/controls/GUIDialogWnd.h"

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

// The dialog that captures a key for rebinding (dialog kind 4).
class CKeycodeScanDlgWnd : public TFileKeepingWnd<CGUIDialogWnd> {
public:
    CKeycodeScanDlgWnd(const char* fileName, DesktopWnd* desktop) : TFileKeepingWnd(fileName, desktop, true) {}
};

