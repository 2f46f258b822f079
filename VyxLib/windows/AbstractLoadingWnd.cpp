/*
 * Puts a window that starts hidden under the GUI manager and turns each accepted progress report
 * into a frame drawn on the spot. Show opens a latch and Update closes it, calling OnContinue on
 * the first frame the window is enabled; a derived class can close it earlier with MarkContinued.
 */
#include "VyxLib/windows/AbstractLoadingWnd.h"

#include <cstring>

#include "jrxkit/gui/manager/WndManager.h"

namespace {

constexpr const char* kAbstractLoadingWndClassName = "CAbstractLoadingWnd";

}  // namespace

CAbstractLoadingWnd::CAbstractLoadingWnd(const char* fileName, DesktopWnd* desktop) : CGUIWnd(desktop)
{
    CGUIWnd::Hide();
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    if (CGUIWndManager* manager = GetManager()) manager->RegisterWindow(this);
}

void CAbstractLoadingWnd::GetClassName(tvk::CString& name) const { name = kAbstractLoadingWndClassName; }

bool CAbstractLoadingWnd::IsClass(const char* name) const
{
    return name && std::strcmp(name, kAbstractLoadingWndClassName) == 0;
}

bool CAbstractLoadingWnd::IsKindOf(const char* name) const
{
    return IsClass(name) || (name && std::strcmp(name, "CGUIWnd") == 0) || CGUIWnd::IsKindOf(name);
}

void CAbstractLoadingWnd::Show()
{
    CGUIWnd::Show();
    continued = false;
}

void CAbstractLoadingWnd::Update()
{
    CGUIWnd::Update();
    if (continued || IsDisabled()) return;
    // Set before the call: if OnContinue shows this window again, Show clears the flag and the new
    // showing still gets its own continue step.
    continued = true;
    OnContinue();
}

void CAbstractLoadingWnd::ReportProgress(int reportJobId, int percent, const char* message)
{
    if (IsHidden() || reportJobId != jobId) return;
    SetProgress(percent, message);
    DrawFrame(true);
}

void CAbstractLoadingWnd::DrawFrame(bool withAfterRender)
{
    CGUIWndManager* manager = GetManager();
    if (!manager) return;
    manager->UpdatePass();
    manager->RenderFrame();
    if (withAfterRender) manager->ExtraPass();
}
