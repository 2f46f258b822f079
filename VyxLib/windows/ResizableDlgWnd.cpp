/*
 * Puts a caption and a body text into a dialog and adjusts the dialog's height to the body.
 * SetTexts localises both texts, sets the body label and calls FitToBody, which passes the missing
 * or surplus height to ResizeLayout. The body must be set before the fit, because the height is
 * measured from the label's text.
 */
#include "VyxLib/windows/ResizableDlgWnd.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {
constexpr const char* kResizableDlgWndClassName = "CResizableDlgWnd";
}

CResizableDlgWnd::CResizableDlgWnd(const char* fileName, DesktopWnd* desktop) : CGUIDialogWnd(fileName, desktop) {}

void CResizableDlgWnd::GetClassName(tvk::CString& name) const { name = kResizableDlgWndClassName; }

bool CResizableDlgWnd::IsClass(const char* name) const
{
    return name && std::strcmp(name, kResizableDlgWndClassName) == 0;
}

bool CResizableDlgWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIDialogWnd::IsKindOf(name); }

void CResizableDlgWnd::Show()
{
    CGUIDialogWnd::Show();
    if (CGUIWndManager* manager = GetManager()) manager->SetDefaultCursor();
}

void CResizableDlgWnd::SetTexts(int, int, const tvk::CMLString& caption, const tvk::CMLString& body)
{
    const tvk::CMLString shownCaption = Localised(caption);
    const tvk::CMLString shownBody = Localised(body);
    // Without a body label the size stays as it is, but the caption is still set.
    if (bodyLabel) {
        bodyLabel->SetCaption(shownBody, false);
        FitToBody();
    }
    if (auto* label = dynamic_cast<CGUIDrawable*>(FindChild("_Caption"))) label->SetCaption(shownCaption, false);
}

void CResizableDlgWnd::FitToBody()
{
    // Without a laid-out model (plain text, or no renderer yet) the text has
    // no height to fit to: the label and the dialog keep their least size.
    int neededHeight = minBodyHeight;
    if (bodyLabel->GetText().GetHypertextLayout())
        neededHeight = std::max(minBodyHeight, bodyLabel->GetText().GetTextHeight());
    int widthDelta = 0;
    // A label 40 high with a minimum of 60 gets 60 more for a text of 100, and 20 more for a text
    // of 30.
    int heightDelta = neededHeight - bodyLabel->GetHeight();
    ResizeLayout(0, 0, widthDelta, heightDelta, true);
}
