#include "VyxLib/windows/TooltipWndVYX.h"

#include <cstring>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/text/GUIText.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr const char* kTooltipWndVYXClassName = "CTooltipWndVYX";
constexpr const char* kTextName = "Text";

// How each piece follows a resize of the tooltip (the window's reactions:
// 0 stays, 1 grows with the tooltip, 2 moves with it). The top edge grows
// along the tooltip as the bottom one does: grown downwards instead, it
// left the frame open at the top and lay over the text's first letters.
struct SPiece {
    const char* name;
    int horizontal;
    int vertical;
};
constexpr SPiece kPieces[] = {
    {kTextName, 1, 1}, {"TopRight", 2, 0}, {"BottomLeft", 0, 2}, {"BottomRight", 2, 2},
    {"Top", 1, 0},     {"Down", 1, 2},     {"Left", 0, 1},       {"Right", 2, 1},
};

}  // namespace

CTooltipWndVYX::CTooltipWndVYX(const char* fileName, DesktopWnd* desktop) : CGUIToolTip(desktop, fileName)
{
    BindPieces(fileName);
    SetAutoResize(true, true);
    SetMinSize(kMinSize, kMinSize);
    SetMaxSize(kMaxWidth, kMaxHeight);
}

void CTooltipWndVYX::BindPieces(const char* fileName)
{
    for (const SPiece& piece : kPieces) {
        auto* child = dynamic_cast<CGUIWnd*>(FindChild(piece.name));
        if (!child) {
            complete = false;
            TVK_REPORT("%s: the tooltip's piece \"%s\" is missing", fileName ? fileName : "", piece.name);
            continue;
        }
        child->SetAutoResize(true, true);
        child->SetResizeTypeX(piece.horizontal);
        child->SetResizeTypeY(piece.vertical);
        if (std::strcmp(piece.name, kTextName) == 0) textControl = child;
    }
}

void CTooltipWndVYX::GetClassName(tvk::CString& name) const { name = kTooltipWndVYXClassName; }

bool CTooltipWndVYX::IsClass(const char* name) const { return name && std::strcmp(name, kTooltipWndVYXClassName) == 0; }

bool CTooltipWndVYX::IsKindOf(const char* name) const
{
    return IsClass(name) || (name && std::strcmp(name, "CGUIToolTip") == 0) || CGUIToolTip::IsKindOf(name);
}

void CTooltipWndVYX::SetCaption(const tvk::CMLString& text, bool localize)
{
    if (!textControl) return;
    // The text wraps only where the tooltip would grow past its largest
    // width, not at the width it had for the last text.
    CGUIText& laidOut = textControl->GetText();
    laidOut.SetWidthLimit(kMaxWidth - 2 * (textControl->GetPosX() + laidOut.GetBaseX()));
    textControl->SetCaption(text, localize);
    laidOut.UpdateLayout();
}

void CTooltipWndVYX::BuildFallbackLook(jrx::Canvas&) const {}

void CTooltipWndVYX::PlaceAtCursor()
{
    if (!textControl) return;
    const CGUIText& text = textControl->GetText();
    const int width = text.GetTextWidth() + 2 * (textControl->GetPosX() + text.GetBaseX());
    const int height = text.GetTextHeight() + 2 * (textControl->GetPosY() + text.GetY());
    const DesktopWnd* desktop = GetDesktop();
    const int guiWidth = desktop ? desktop->GetGuiWidth() : 0;
    int x = GetMouseX();
    if (x + width > guiWidth - kEdgeGap) x = guiWidth - kEdgeGap - width;
    int y = GetMouseY() - height;
    if (y <= kEdgeGap) y = kEdgeGap;
    SetPos(x, y);
    int widthDelta = width - GetWidth();
    int heightDelta = height - GetHeight();
    ResizeLayout(0, 0, widthDelta, heightDelta, true);
}
