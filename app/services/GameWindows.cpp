/*
 * Window base that counts and logs each show and hide before passing it to the GUI class, and
 * answers class queries from the name given at construction.
 */
#include "app/services/GameWindows.h"

#include "app/services/StandInCalls.h"
#include "jrxkit/core/config/ConfigFile.h"

CStandInGameWnd::CStandInGameWnd(const char* name, const char* file, DesktopWnd* desktop)
    : CGUIWnd(desktop), className(name), fileName(file)
{
    SetName(name);
    SetSavesSettings(true);
    // Calling the base version starts the window hidden without a count or a log entry.
    CGUIWnd::Hide();
}

void CStandInGameWnd::GetClassName(tvk::CString& name) const { name = className.c_str(); }

bool CStandInGameWnd::IsClass(const char* name) const { return name && className == name; }

bool CStandInGameWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

void CStandInGameWnd::RecordCall(const std::string& call) const { standin::Record(className + " " + call); }

void CStandInGameWnd::Show()
{
    ++shows;
    standin::Record("Show " + className);
    CGUIWnd::Show();
}

void CStandInGameWnd::Hide()
{
    ++hides;
    standin::Record("Hide " + className);
    CGUIWnd::Hide();
}

int CStandInGameWnd::SaveSettings(ConfigFile* node)
{
    node->AddOrSetInt("state", windowState);
    return 0;
}

int CStandInGameWnd::LoadSettings(ConfigFile* node)
{
    // The current state is the default, so a node without "state" leaves it as it was.
    windowState = node->GetIntDefault("state", windowState);
    return 0;
}
