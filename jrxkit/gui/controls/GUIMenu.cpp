/*
 * Opens, closes and paints menus, and keeps a chain of nested menus consistent while the mouse
 * moves between them. Requests come in through OpenMenu, CloseMenu and SwitchSubmenus; they act at
 * once through Show and Hide, or start a one-shot timer that checks the mouse again before acting.
 * Show and Hide also maintain the parent menu's count of open submenus, the focus and the overflow
 * state, so visibility changes must go through them. Hiding a menu closes its open submenus first,
 * which takes down deeper levels by recursion.
 */
#include "jrxkit/gui/controls/GUIMenu.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/gui/base/LookColours.h"
#include "jrxkit/gui/controls/GUIMenuItem.h"
#include "platform/SystemColors.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kMenuClassName[] = "CGUIMenu";
const char kTimerName[] = "Submenu popup timer";

// Clears the hover state of `node` and its descendants without the
// reactions of leaving.
void ClearHoverTree(CGUIHierarchyObject* node)
{
    // Menu items have their own reset. Other drawables get the base class version by a qualified
    // call, which skips any override and its side effects.
    if (auto* item = dynamic_cast<CGUIMenuItem*>(node))
        item->ClearHover();
    else if (auto* drawable = dynamic_cast<CGUIDrawable*>(node); drawable && drawable->IsMouseOverSet())
        drawable->CGUIDrawable::SetMouseOverState(mcLeft);
    for (int i = 0; i < node->GetChildCount(); ++i) ClearHoverTree(node->GetChild(i));
}

}  // namespace

CGUIMenu::CGUIMenu(CGUIWnd* parent) : CGUIControl(parent)
{
    // Colour bytes become fractions 0..1, so 51 turns into 0.2.
    const plat::SColorBytes menu = plat::GetSysColor(plat::COLOR_MENU);
    const float rgb[3] = {menu.r / 255.0f, menu.g / 255.0f, menu.b / 255.0f};
    SetMenuColour(rgb);
}

// The timer id, open count and overflow flag keep their initial values. A copied timer id would
// let the clone's destructor kill the timer of the menu it came from.
CGUIMenu::CGUIMenu(const CGUIMenu& other)
    : CGUIControl(other),
      menuType(other.menuType),
      closeOnCommand(other.closeOnCommand),
      layout(other.layout),
      itemDefaults(other.itemDefaults)
{
    SetMenuColour(other.colour);
}

// The timer callback casts its owner back to CGUIMenu, so no timer may outlive the menu.
CGUIMenu::~CGUIMenu() { KillPopupTimer(); }

void CGUIMenu::GetClassName(tvk::CString& name) const { name = kMenuClassName; }

bool CGUIMenu::IsClass(const char* name) const { return tvk::IsName(name, kMenuClassName); }

bool CGUIMenu::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kMenuClassName) || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUIMenu::Clone() const { return new CGUIMenu(*this); }

void CGUIMenu::SetMenuColour(const float rgb[3])
{
    std::copy(rgb, rgb + 3, colour);
    SetModelColor(colour, false, true);
    MarkLookChanged();
}

void CGUIMenu::TakeSettingsFrom(const CGUIMenu& menu)
{
    layout = menu.layout;
    itemDefaults = menu.itemDefaults;
    SetMenuColour(menu.colour);
}

CGUIMenuItem* CGUIMenu::GetParentItem() const { return dynamic_cast<CGUIMenuItem*>(GetParent()); }

int CGUIMenu::GetItemCount() const { return GetChildCount(); }

CGUIMenuItem* CGUIMenu::GetItem(int index) const { return dynamic_cast<CGUIMenuItem*>(GetChild(index)); }

// Opening and closing ------------------------------------------------------------

void CGUIMenu::OpenMenu(bool delayed)
{
    if (!delayed) {
        // An immediate call leaves a pending timer running; this is harmless because OnPopupTimer
        // tests the visibility again.
        if (!IsHidden()) return;
        Show();
        ActivateChain(true);
        return;
    }
    // Asking for the state the menu already has cancels the opposite change: if a close is pending
    // and the mouse returns to the item, the menu simply stays open.
    if (IsHidden())
        StartPopupTimer(true);
    else
        KillPopupTimer();
}

void CGUIMenu::CloseMenu(bool delayed)
{
    if (!delayed) {
        if (IsHidden()) return;
        Hide();
        if (CGUIMenuItem* item = GetParentItem()) item->Deactivate(true);
        return;
    }
    if (!IsHidden())
        StartPopupTimer(false);
    else
        KillPopupTimer();
}

void CGUIMenu::SwitchSubmenus(CGUIMenu* keep, bool delayed)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        CGUIMenuItem* item = GetItem(i);
        CGUIMenu* submenu = item ? item->GetSubmenu() : nullptr;
        if (!submenu) continue;
        // Children without a submenu were skipped above, so a null `keep` matches nothing and
        // every submenu closes.
        if (submenu == keep)
            submenu->OpenMenu(delayed);
        else
            submenu->CloseMenu(delayed);
    }
}

void CGUIMenu::CloseAll()
{
    CloseSubmenus();
    ClearHoverTree(this);
    Deactivate(true);
}

void CGUIMenu::StartPopupTimer(bool opens)
{
    // One timer and one direction flag serve both cases. A repeated request restarts the wait:
    // asked at 0 ms and again at 150 ms, it fires at about 350 ms.
    KillPopupTimer();
    timerOpens = opens;
    popupTimer = AddTimerOnce(kPopupDelay, kTimerName,
                              [](CGUICmdTarget* owner, int) { static_cast<CGUIMenu*>(owner)->OnPopupTimer(); });
}

void CGUIMenu::KillPopupTimer()
{
    if (popupTimer != -1) KillTimer(popupTimer);
    popupTimer = -1;
}

bool CGUIMenu::IsUnderMouse() const { return const_cast<CGUIMenu*>(this)->HitTest(GetMouseX(), GetMouseY(), true); }

void CGUIMenu::OnPopupTimer()
{
    popupTimer = -1;  // a one-shot timer goes by itself
    CGUIMenuItem* item = GetParentItem();
    const bool itemUnderMouse = item && item->HitTest(GetMouseX(), GetMouseY(), false);
    // A menu without a parent item never opens here, since itemUnderMouse is then false.
    if (timerOpens) {
        if (IsHidden() && itemUnderMouse) OpenMenu(false);
    } else if (!IsHidden() && !IsUnderMouse() && !itemUnderMouse) {
        CloseMenu(false);
    }
}

void CGUIMenu::ChangeOpenCount(int delta) { openSubmenus = std::max(0, openSubmenus + delta); }

void CGUIMenu::Show()
{
    CGUIMenuItem* item = GetParentItem();
    // Tested before the base Show changes the visibility, so showing a shown menu does not count
    // twice.
    if (IsHidden() && item)
        if (CGUIMenu* menu = item->GetMenu()) menu->ChangeOpenCount(1);
    CGUIControl::Show();
    if (menuType == mtPopup) SetFocus(true);
    if (menuType != mtMain) PlaceSubmenu(true);
    // The flag pairs each raise with one lowering, however often Show or Hide is repeated.
    if (!overflowRaised) {
        overflowRaised = true;
        ChangeOverflowCount(true);
    }
}

void CGUIMenu::Hide()
{
    // Must precede the base Hide: only a menu still shown is subtracted from its parent's count.
    if (!IsHidden()) {
        if (CGUIMenuItem* item = GetParentItem())
            if (CGUIMenu* menu = item->GetMenu()) menu->ChangeOpenCount(-1);
        CloseSubmenus();
    }
    CGUIControl::Hide();
    // Only the focus this menu holds is given up.
    const CGUICmdTarget* top = TopTarget();
    if (menuType == mtPopup && top && top->GetFocusChild() == this) SetFocus(false);
    if (overflowRaised) {
        overflowRaised = false;
        ChangeOverflowCount(false);
    }
}

void CGUIMenu::OnMouseLeave() { Hide(); }

// Notifications -------------------------------------------------------------------

bool CGUIMenu::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    // A submenu forwards even the close code, so the bar or popup at the top of the chain handles
    // it. A bar stays visible afterwards.
    if (menuType == mtSub || code != gnMenuClose) return CGUIControl::OnNotify(name, code, sender);
    CloseSubmenus();
    ClearHoverTree(this);
    Deactivate(true);
    if (menuType == mtPopup && closeOnCommand) Hide();
    return true;
}

// Look ---------------------------------------------------------------------------

void CGUIMenu::BuildFallbackLook(jrx::Canvas& canvas) const
{
    canvas.Rewind();
    if (GetDummyStyle() == CGUIDrawable::kNoDummyStyle) return;
    const float w = float(GetWidth()), h = float(GetHeight());
    canvas.SetColor({colour[0], colour[1], colour[2]});
    canvas.AddQuad({0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0});
    // The far edges are at size minus one: a width of 100 puts the right edge at 99.
    canvas.AddFrame(0, w - 1, 0, h - 1, 0, SlotColour(*this, scButtonHighlight), SlotColour(*this, scButtonShadow));
    canvas.Upload();
}

CMemoryStats& CGUIMenu::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    // Only the bytes this class adds are reported, as the base call comes first.
    stats.Add(int32_t(sizeof(CGUIMenu) - sizeof(CGUIControl)), "GUIMenu");
    return stats;
}
