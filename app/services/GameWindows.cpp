#include "app/services/GameWindows.h"

CStandInGameWnd::CStandInGameWnd(const char* name, const char* file, DesktopWnd* desktop)
    : CGUIWnd(desktop), className(name), fileName(file)
{
    SetName(name);
    CGUIWnd::Hide();
}

void CStandInGameWnd::GetClassName(tvk::CString& name) const { name = className.c_str(); }

bool CStandInGameWnd::IsClass(const char* name) const { return name && className == name; }

bool CStandInGameWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

void CStandInGameWnd::Show()
{
    ++shows;
    CGUIWnd::Show();
}

void CStandInGameWnd::Hide()
{
    ++hides;
    CGUIWnd::Hide();
}

void CStandInGameWnd::SetProgress(int reportChannel, int value, const char* textId)
{
    if (IsHidden() || reportChannel != channel) return;
    records.push_back({{reportChannel, value}, textId ? textId : ""});
}

void CStandInGameWnd::ShowEntry(int row, int, int flag, int first, int second)
{
    records.push_back({{row, flag, first, second}, ""});
    Show();
}
