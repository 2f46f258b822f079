/*
 * Constructs three kinds of window, each handing the desktop to its GUI base class and keeping the
 * given file name.
 */
#include "VyxLib/services/SharedWindows.h"

CVYXDialogWnd::CVYXDialogWnd(const char* file, DesktopWnd* desktop) : CGUIDialogWnd(desktop, true), fileName(file) {}

CKeycodeScanDlgWnd::CKeycodeScanDlgWnd(const char* file, DesktopWnd* desktop)
    : CGUIDialogWnd(desktop, true), fileName(file)
{}

CTooltipWndVYX::CTooltipWndVYX(const char* file, DesktopWnd* desktop) : CGUIToolTip(desktop), fileName(file) {}
