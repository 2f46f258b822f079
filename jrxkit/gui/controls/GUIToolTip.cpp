/*
 * Implements the hint window's delay, placement and plain look. StartTimer arms a one-shot timer
 * whose expiry calls the manager's UpdateHint, which fills, places and shows the window. Show
 * records the cursor as the anchor, and CheckMouseMoved later measures against it to hide the
 * window. PlaceAtCursor takes its size from the current text, so the text must be set first.
 */
#include "jrxkit/gui/controls/GUIToolTip.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/text/GUIText.h"
#include "platform/SystemColors.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kToolTipClassName[] = "CGUIToolTip";
constexpr int kBorderOnly = 1;
// Room around the text: 5 units either side, 3 above and below.
constexpr int kMarginWidth = 10, kMarginHeight = 6;
// The least distance to the right and the top edge of the GUI space.
constexpr int kEdgeGap = 5;

}  // namespace

CGUIToolTip::CGUIToolTip(DesktopWnd* desktop) : CGUIWnd(desktop)
{
    SetName("ToolTip");
    SetRect(0, 0, 400, 150);
    SetTextPos(4, 2);
    SetFontByName("DEFAULT");
    SetDummyStyle(kBorderOnly);
    SetDefaults();
}

CGUIToolTip::CGUIToolTip(DesktopWnd* desktop, const char* fileName) : CGUIWnd(desktop)
{
    LoadFromFile(fileName);
    PostLoad();
    // Runs after loading so that the always-on-top and hidden states win over whatever the window
    // file set.
    SetDefaults();
}

void CGUIToolTip::SetDefaults()
{
    SetAlwaysOnTop(true);
    Hide();
    anchorX = anchorY = 0;
    tolerance = kDefaultTolerance;
    delay = kDefaultDelayMs;
    timerId = -1;
}

void CGUIToolTip::GetClassName(tvk::CString& name) const { name = kToolTipClassName; }

bool CGUIToolTip::IsClass(const char* name) const { return tvk::IsName(name, kToolTipClassName); }

bool CGUIToolTip::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIWnd") || tvk::IsName(name, kToolTipClassName) || CGUIWnd::IsKindOf(name);
}

void CGUIToolTip::Show()
{
    // The anchor is taken anew at each showing, so the tolerance counts from where the cursor was
    // when the hint appeared, not from where the delay began.
    anchorX = GetMouseX();
    anchorY = GetMouseY();
    CGUIWnd::Show();
}

void CGUIToolTip::StartTimer()
{
    const CGUIWndManager* manager = GetManager();
    if (!manager) return;
    // A restarted timer counts from zero again and stays one-shot.
    if (timerId >= 0 && manager->HasTimerEntry(timerId)) {
        RestartTimerOnce(delay, timerId);
        return;
    }
    // The callback captures nothing and looks the manager up again through the owner when it
    // fires.
    timerId = AddTimerOnce(delay, "ToolTip_system_timer", [](CGUICmdTarget* owner, int) {
        if (CGUIWndManager* owning = owner->GetManager()) owning->UpdateHint();
    });
}

void CGUIToolTip::CheckMouseMoved()
{
    // Each axis is checked by itself and the limit is exclusive: with a tolerance of 10, a move of
    // 10 keeps the hint and 11 hides it.
    if (std::abs(GetMouseX() - anchorX) > tolerance || std::abs(GetMouseY() - anchorY) > tolerance) Hide();
}

void CGUIToolTip::PlaceAtCursor()
{
    const int cursorX = GetMouseX(), cursorY = GetMouseY();
    const int textWidth = GetText().GetTextWidth(), textHeight = GetText().GetTextHeight();
    const DesktopWnd* desktop = GetDesktop();
    const int spaceWidth = desktop ? desktop->GetGuiWidth() : 0;
    int x = cursorX;
    // With a space 800 wide, a text width of 100 and the cursor at 780, the right end would be
    // 890, beyond 795, so x becomes 685.
    if (x + textWidth + kMarginWidth > spaceWidth - kEdgeGap) x = spaceWidth - (textWidth + kMarginWidth + kEdgeGap);
    // A cursor at y 12 with text 14 high would give -8, so the top is held at 5.
    const int y = std::max(cursorY - (textHeight + kMarginHeight), kEdgeGap);
    SetRect(x, y, textWidth + kMarginWidth, textHeight + kMarginHeight);
}

void CGUIToolTip::BuildFallbackLook(jrx::Canvas& canvas) const
{
    canvas.Clear();
    const float w = float(GetWidth()), h = float(GetHeight());
    canvas.SetColor({0, 0, 0});
    canvas.AddQuad({0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0});
    const plat::SColorBytes hint = plat::GetSysColor(plat::COLOR_INFOBK);
    canvas.SetColor({hint.r / 255.0f, hint.g / 255.0f, hint.b / 255.0f});
    constexpr float kFront = 0.5f;
    // The uncovered rim of the black quad forms the border; at 110 x 20 the inner quad runs from 1
    // to 109 and from 1 to 19.
    canvas.AddQuad({1, 1, kFront}, {w - 1, 1, kFront}, {w - 1, h - 1, kFront}, {1, h - 1, kFront});
    canvas.Upload();
}

CMemoryStats& CGUIToolTip::ReportMemory(CMemoryStats& stats) const
{
    CGUIWnd::ReportMemory(stats);
    // Only the size this class adds to CGUIWnd is entered, as the base call reports the window's
    // part.
    stats.Add(int32_t(sizeof(CGUIToolTip) - sizeof(CGUIWnd)), "GUIToolTip");
    return stats;
}
