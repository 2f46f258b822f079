/*
 * Runs a single menu entry from loading to clicking. Mouse buttons end in PressItem and
 * ActivateItem, hovering ends in OnHoverChange and the accelerator in OnShortcut; from there the
 * item changes its mark, opens or closes submenus with the help of its parent menu, or notifies
 * its owner. Refresh condenses the item's flags into one visual state that the shortcut label
 * shares. The label pointer, the submenu index and the hotkey id are cached, so the methods that
 * remove children or disable the item have to keep them in step.
 */
#include "jrxkit/gui/controls/GUIMenuItem.h"

#include <cstring>

#include "jrxkit/gui/base/GUIVisualState.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kMenuItemClassName[] = "CGUIMenuItem";
const char kShortcutLabelName[] = "Shortcut";

}  // namespace

CGUIMenuItem::CGUIMenuItem(CGUIWnd* parent) : CGUIButton(parent) {}

// hotkeyId stays -1 here: with a copied id, destroying the copy would remove the original's
// accelerator. submenuIndex also starts at -1, so GetSubmenu searches the copy's own children.
CGUIMenuItem::CGUIMenuItem(const CGUIMenuItem& other)
    : CGUIButton(other),
      checked(other.checked),
      canCheck(other.canCheck),
      canPress(other.canPress),
      separator(other.separator),
      showShortcut(other.showShortcut),
      overState(other.overState),
      pressState(other.pressState),
      group(other.group),
      option(other.option),
      attributes(other.attributes)
{}

// The accelerator's callback runs on this object, so it must not outlive it.
CGUIMenuItem::~CGUIMenuItem() { RemoveHotkey(); }

void CGUIMenuItem::GetClassName(tvk::CString& name) const { name = kMenuItemClassName; }

bool CGUIMenuItem::IsClass(const char* name) const { return tvk::IsName(name, kMenuItemClassName); }

bool CGUIMenuItem::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIButton") || tvk::IsName(name, kMenuItemClassName) || CGUIButton::IsKindOf(name);
}

CGUIControl* CGUIMenuItem::Clone() const { return new CGUIMenuItem(*this); }

// Null when the parent is some other kind of window, which is why callers test the result.
CGUIMenu* CGUIMenuItem::GetMenu() const { return dynamic_cast<CGUIMenu*>(GetParent()); }

CGUIMenu* CGUIMenuItem::GetSubmenu()
{
    const auto isMenu = [](CGUIHierarchyObject* child) { return child && child->IsClass("CGUIMenu"); };
    // The remembered index is checked for range and class each time, since the children may have
    // changed since it was stored. If it no longer fits, the search below starts over.
    if (submenuIndex >= 0 && submenuIndex < GetChildCount() && isMenu(GetChild(submenuIndex)))
        return static_cast<CGUIMenu*>(GetChild(submenuIndex));
    submenuIndex = -1;
    for (int i = 0; i < GetChildCount(); ++i)
        if (isMenu(GetChild(i))) {
            submenuIndex = i;
            return static_cast<CGUIMenu*>(GetChild(i));
        }
    return nullptr;
}

void CGUIMenuItem::TakeDefaults(const CGUIMenu& menu)
{
    const SGUIMenuItemDefaults& defaults = menu.ItemDefaults();
    checked = defaults.checked;
    canCheck = defaults.canCheck;
    canPress = defaults.canPress;
    SetFlat(defaults.flat);
    separator = defaults.separator;
    showShortcut = defaults.showShortcut;
    overState = defaults.overState;
    pressState = defaults.pressState;
    SetModelColor(menu.GetMenuColour(), false, true);
}

bool CGUIMenuItem::IsInMainMenu() const
{
    const CGUIMenu* menu = GetMenu();
    return menu && menu->GetMenuType() == mtMain;
}

void CGUIMenuItem::NotifyMenu() { NotifyOwn(gnMenuItemClicked); }

// Checking ------------------------------------------------------------------------

void CGUIMenuItem::Check(bool notify)
{
    // The mark is set before the notification, so a handler that asks IsChecked gets the new
    // state.
    checked = true;
    Refresh();
    if (notify) NotifyMenu();
}

void CGUIMenuItem::Uncheck(bool notify)
{
    checked = false;
    Refresh();
    if (notify) NotifyMenu();
}

void CGUIMenuItem::SetChecked(bool on, bool notify)
{
    if (on == checked) return;
    if (on)
        Check(notify);
    else
        Uncheck(notify);
}

void CGUIMenuItem::ToggleCheck(bool notify)
{
    if (group < 0) {
        if (checked)
            Uncheck(notify);
        else
            Check(notify);
        return;
    }
    // An item that is already checked skips the siblings but still reaches Check, so it notifies
    // again.
    if (!checked)
        if (const CGUIMenu* menu = GetMenu())
            for (int i = 0; i < menu->GetItemCount(); ++i) {
                CGUIMenuItem* sibling = menu->GetItem(i);
                // With A checked and B toggled in the same group, A is unchecked first and then B
                // is checked. When notify is set, the owner hears of both, in that order.
                if (sibling && sibling != this && sibling->group == group && sibling->checked) sibling->Uncheck(notify);
            }
    Check(notify);
}

// Shortcuts ------------------------------------------------------------------------

void CGUIMenuItem::InitItem()
{
    if (CGUIMenu* submenu = GetSubmenu()) submenu->InitLayout();
    RegisterShortcut();
}

void CGUIMenuItem::RegisterShortcut()
{
    int key = -1, modifiers = 0;
    if (shortcut.GetLength() == 0 || !ParseKeyString(shortcut.CStr(), key, modifiers) || key < 0) return;
    // hotkeyId can remember only one accelerator, so the old one goes before a new one is added.
    RemoveHotkey();
    hotkeyId = AddAccelerator(
        key, modifiers, [](CGUICmdTarget* window) { static_cast<CGUIMenuItem*>(window)->OnShortcut(); }, false);
}

void CGUIMenuItem::RemoveHotkey()
{
    // -1 means no accelerator is held, so removing twice does nothing the second time.
    if (hotkeyId == -1) return;
    RemoveAccelerator(hotkeyId);
    hotkeyId = -1;
}

bool CGUIMenuItem::IsDisabledBelowTop() const
{
    // The walk ends at the top-level window without testing it: a disabled panel in between blocks
    // the shortcut, a disabled top window doesn't.
    for (const CGUIHierarchyObject* node = this; node && !node->IsTopLevel(); node = node->GetParent())
        if (static_cast<const CGUICmdTarget*>(node)->IsDisabled()) return true;
    return false;
}

void CGUIMenuItem::OnShortcut()
{
    if (IsDisabledBelowTop()) return;
    if (canCheck)
        ToggleCheck(true);
    else
        NotifyMenu();
}

// State ----------------------------------------------------------------------------

void CGUIMenuItem::Deactivate(bool notify)
{
    if (IsPressed()) Release();
    if (IsSelected()) SetSelected(false);
    CGUIButton::Deactivate(notify);
}

bool CGUIMenuItem::Disable(bool drawChildrenWhenDisabled)
{
    // Tested before the base call, which changes the state; disabling an already disabled item
    // leaves label and hotkey alone.
    if (!IsDisabled() && shortcutLabel) {
        shortcutLabel->Disable(drawChildrenWhenDisabled);
        RemoveHotkey();
    }
    return CGUIButton::Disable(drawChildrenWhenDisabled);
}

void CGUIMenuItem::Enable()
{
    // Remembered now because the base call below clears the state. The shortcut is registered
    // after that call, as a disabled window gets no accelerator.
    const bool wasDisabled = IsDisabled();
    if (wasDisabled && shortcutLabel) shortcutLabel->Enable();
    CGUIButton::Enable();
    if (wasDisabled && shortcutLabel) RegisterShortcut();
}

void CGUIMenuItem::Refresh()
{
    // Disabled outranks pressed, pressed outranks the mark, and the mark outranks hovering. An
    // unchecked item that is selected borrows the checked states: selected under the mouse but not
    // active, it shows vsCheckedFocused. For a checked item the selection makes no difference.
    int state = vsDefault;
    const bool over = IsMouseOverSet(), active = IsActive(), selected = IsSelected();
    if (IsDisabled())
        state = checked ? vsCheckedDisabled : vsDisabled;
    else if (IsPressed())
        state = checked ? vsCheckedPressed : vsPressed;
    else if (checked)
        state = over ? (active ? vsCheckedFocusedActive : vsCheckedFocused) : (active ? vsCheckedActive : vsChecked);
    else if (over)
        state =
            active ? (selected ? vsCheckedFocusedActive : vsFocusedActive) : (selected ? vsCheckedFocused : vsFocused);
    else
        state = active ? (selected ? vsCheckedActive : vsActive) : (selected ? vsChecked : vsDefault);
    SetVisualState(state);
    if (shortcutLabel) shortcutLabel->SetVisualState(state);
    MarkLookChanged();
}

void CGUIMenuItem::PostLoad()
{
    CGUIButton::PostLoad();
    if (checked) Refresh();
    // Comes before BindShortcutLabel, which copies the disabled state to the label.
    if (separator) Disable(false);
    BindShortcutLabel();
    if (IsInMainMenu()) {
        // On the bar these looks replace the ones taken from the menu's defaults.
        pressState = ilPress;
        overState = ilRaise;
    }
}

void CGUIMenuItem::BindShortcutLabel()
{
    // A label from the window file is used if there is one. Otherwise one is made, but only for an
    // item with a shortcut text, and a later call finds it by its name.
    shortcutLabel = dynamic_cast<CGUIWnd*>(FindChild(kShortcutLabelName));
    if (!shortcutLabel && shortcut.GetLength() > 0) {
        auto* label = new CGUIControl(this);
        label->SetTypeLabel();
        label->SetName(kShortcutLabelName);
        label->SetPos(0, 0);
        AddChild(label, true);
        shortcutLabel = label;
    }
    if (!shortcutLabel) return;
    // Hiding the label has no effect on the hotkey, which depends on the text and not on
    // showShortcut.
    if (showShortcut && shortcut.GetLength() > 0)
        shortcutLabel->Show();
    else
        shortcutLabel->Hide();
    if (IsDisabled())
        shortcutLabel->Disable(false);
    else
        shortcutLabel->Enable();
    tvk::CMLString text(shortcut.CStr());
    shortcutLabel->SetCaption(text.WidenPlain(), false);
}

CGUIHierarchyObject* CGUIMenuItem::RemoveChild(CGUIHierarchyObject* child)
{
    // Forgotten before the base removes the child, so no later call reaches a label that is gone.
    // The index is reset for any child, as a removal can shift the submenu's position.
    if (child == shortcutLabel) shortcutLabel = nullptr;
    submenuIndex = -1;
    return CGUIButton::RemoveChild(child);
}

void CGUIMenuItem::DeleteChildren()
{
    shortcutLabel = nullptr;
    submenuIndex = -1;
    CGUIButton::DeleteChildren();
}

// Input -----------------------------------------------------------------------------

void CGUIMenuItem::PressItem()
{
    CGUIMenu* menu = GetMenu();
    if (!menu) return;
    // In a popup or submenu a press only marks the item; the action waits for the release, and
    // submenus there open by hovering.
    if (menu->GetMenuType() != mtMain) {
        Press();
        return;
    }
    CGUIMenu* submenu = GetSubmenu();
    if (!submenu) return;
    // Counts every open submenu of the bar, so a press on a neighbouring item closes the menu too.
    if (menu->GetOpenSubmenus() > 0) {
        // A second click on the bar closes the menu.
        menu->CloseSubmenus();
        Release();
        menu->Deactivate(true);
        return;
    }
    submenu->OpenMenu(false);
    Press();
}

void CGUIMenuItem::ActivateItem(bool right)
{
    CGUIMenu* menu = GetMenu();
    const bool inMain = !menu || menu->GetMenuType() == mtMain;
    // In a popup a release counts once, on the item it pressed (a press or
    // the held mouse entering it).
    if (!inMain && !IsPressed()) return;
    // On the bar the mark changes silently. Elsewhere ToggleCheck sends the notification itself,
    // which is why the NotifyMenu below is only for items that can't be checked.
    if (canCheck) ToggleCheck(!inMain);
    if (inMain) return;
    Release();
    // Decided first: the owner's handler of 5 may change the item.
    const bool closesChain = !right && (!GetSubmenu() || canCheck);
    if (!canCheck) NotifyMenu();
    // A left release on a plain item sends the click and then the close; a right release sends
    // just the click. An item with a submenu also keeps the chain open, unless it can be checked.
    if (closesChain) NotifyParent(GetName(), gnMenuClose, this);
}

// A button event on the item's submenu passes the item too (parents act
// after their children): only the item's own area counts.
bool CGUIMenuItem::IsOwnPoint(int x, int y) { return HitTest(x, y, false); }

void CGUIMenuItem::OnLeftPress(int x, int y)
{
    if (IsOwnPoint(x, y)) PressItem();
}

void CGUIMenuItem::OnLeftDouble(int x, int y)
{
    // A double click counts as one more press, so on the bar it closes a menu that is still open
    // from the first.
    if (IsOwnPoint(x, y)) PressItem();
}

void CGUIMenuItem::OnLeftRelease(int x, int y)
{
    if (IsOwnPoint(x, y)) ActivateItem(false);
}

void CGUIMenuItem::OnRightPress(int x, int y)
{
    if (IsOwnPoint(x, y)) PressItem();
}

void CGUIMenuItem::OnRightRelease(int x, int y)
{
    if (IsOwnPoint(x, y)) ActivateItem(true);
}

void CGUIMenuItem::SetMouseOverState(int code)
{
    // Compared with the state after the base call, so OnHoverChange runs only on a real entry or
    // exit and not on each mouse message.
    const bool wasOver = IsMouseOverSet();
    CGUIButton::SetMouseOverState(code);
    if (wasOver != IsMouseOverSet()) OnHoverChange(IsMouseOverSet());
    Refresh();
}

void CGUIMenuItem::ClearHover()
{
    // Calls the CGUIDrawable version directly, because the item's own override would run
    // OnHoverChange and could close or select something.
    if (IsMouseOverSet()) CGUIDrawable::SetMouseOverState(mcLeft);
    Refresh();
}

void CGUIMenuItem::OnHoverChange(bool entered)
{
    CGUIMenu* menu = GetMenu();
    if (!menu) return;
    CGUIMenu* submenu = GetSubmenu();
    if (menu->GetMenuType() == mtMain) {
        // The bar reacts to hovering only once one of its menus is open; leaving a bar item does
        // nothing here.
        if (entered && menu->GetOpenSubmenus() > 0) {
            menu->SwitchSubmenus(submenu, false);
            Press();
        }
        return;
    }
    const CGUIWndManager* manager = GetManager();
    const bool held = manager && (manager->IsKeyDown(plat::VK_LBUTTON) || manager->IsKeyDown(plat::VK_RBUTTON));
    if (held) {
        // While a button is held the pressed state travels with the mouse, so ActivateItem accepts
        // the release on the item finally reached.
        if (entered && !IsPressed()) Press();
        if (!entered && IsPressed()) Release();
        return;
    }
    if (entered) {
        menu->SwitchSubmenus(submenu, true);
        SetSelected(false);
        return;
    }
    if (!submenu) return;
    // Moving to another item of the same menu closes the submenu. If this menu is itself a submenu
    // and the mouse has left it, an open submenu stays and the item is selected, which keeps it
    // lit while the mouse is in there.
    const bool menuUnderMouse = menu->HitTest(GetMouseX(), GetMouseY(), false);
    if (menuUnderMouse || menu->GetMenuType() == mtPopup)
        submenu->CloseMenu(true);
    else if (!submenu->IsHidden())
        SetSelected(true);
}
