#pragma once
// CGUIMenuItem: one entry of a menu ("MENUITEM"). A button that can carry a
// check mark, belong to a radio group, show its keyboard shortcut in a
// child label "Shortcut", act as a separator or own a submenu (its first
// child, "SUBMENU"). Pressing and releasing it on a popup or submenu sends
// notification 5 with its name and closes the chain (the right button
// leaves it open); on the bar it opens its submenu. Its shortcut is an
// accelerator of the window manager that works while the menu is closed.
// Main thread only.
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIMenu.h"

class CGUIMenu;

class CGUIMenuItem : public CGUIButton {
public:
    explicit CGUIMenuItem(CGUIWnd* parent);
    // The flags, group, looks, option and attributes; no shortcut, label
    // or hotkey.
    CGUIMenuItem(const CGUIMenuItem& other);
    // Removes the hotkey.
    ~CGUIMenuItem() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // The menu the item belongs to (its parent), or null.
    CGUIMenu* GetMenu() const;
    // The first child whose class is exactly CGUIMenu, or null.
    CGUIMenu* GetSubmenu();

    // Set or clear the mark and, with `notify`, send 5 even when nothing
    // changed.
    void Check(bool notify);
    void Uncheck(bool notify);
    // Check or Uncheck only when the state differs.
    void SetChecked(bool on, bool notify);
    bool IsChecked() const { return checked; }
    // Without a group: the mark flips. In a group an unchecked item
    // unchecks its checked siblings of the group and is checked; a checked
    // one stays checked.
    void ToggleCheck(bool notify);

    // The submenu's layout, then the shortcut.
    void InitItem();
    // A shortcut text that parses becomes an accelerator calling
    // OnShortcut (not for a disabled window).
    void RegisterShortcut();
    // Ignored while the item or an ancestor below the top window is
    // disabled; toggles a checkable item, else sends 5.
    void OnShortcut();
    int GetHotkeyId() const { return hotkeyId; }

    // A button pressed on the item (PressItem) and released on it
    // (ActivateItem; not the window base's Activate, which makes it the
    // active window); see the source.
    void PressItem();
    void ActivateItem(bool right);

    bool CanCheck() const { return canCheck; }
    void SetCanCheck(bool on) { canCheck = on; }
    bool CanPress() const { return canPress; }
    bool IsSeparator() const { return separator; }
    void SetSeparator(bool on) { separator = on; }
    bool ShowsShortcut() const { return showShortcut; }
    int GetGroup() const { return group; }
    void SetGroup(int value) { group = value; }
    int GetOverState() const { return overState; }
    int GetPressState() const { return pressState; }
    const tvk::CString& GetOption() const { return option; }
    const tvk::CString& GetAttributes() const { return attributes; }
    const tvk::CString& GetShortcut() const { return shortcut; }
    void SetShortcut(const tvk::CString& text) { shortcut = text; }
    CGUIWnd* GetShortcutLabel() const { return shortcutLabel; }
    // The defaults and looks a menu hands to the items it reads.
    void TakeDefaults(const CGUIMenu& menu);

    void PostLoad() override;
    // Released and unselected, then deactivated.
    void Deactivate(bool notify) override;
    // The shortcut label and the hotkey follow the item's state.
    bool Disable(bool drawChildrenWhenDisabled) override;
    void Enable() override;
    void OnLeftPress(int x, int y) override;
    void OnLeftDouble(int x, int y) override;
    void OnLeftRelease(int x, int y) override;
    void OnRightPress(int x, int y) override;
    void OnRightRelease(int x, int y) override;
    // The button's held-mouse logic is off: hovering decides.
    void OnHover(int, int, bool) override {}
    // Entering and leaving the item (OnHoverChange).
    void SetMouseOverState(int code) override;
    void Refresh() override;
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    // Its look paints more than one face under the text.
    EFace GetFaceColour(float*) const override { return EFace::kUnknown; }
    // Clears the hover state without the reactions to leaving.
    void ClearHover();

    // Window files: a first child "SUBMENU" makes the submenu; other
    // children are the window's.
    int ReadControl(jrx::CLoadStream& stream) override;
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    int WriteProperties(jrx::CSaveStream& stream) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;
    // A removed or deleted label or submenu is no longer referred to.
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;
    void DeleteChildren() override;

private:
    void OnHoverChange(bool entered);
    bool IsOwnPoint(int x, int y);
    void NotifyMenu();
    void RemoveHotkey();
    bool IsInMainMenu() const;
    bool IsDisabledBelowTop() const;
    bool IsLit() const;
    // The caption state whose colour draws the check mark or the arrow.
    int TextStateForMarks(bool arrow) const;
    void BindShortcutLabel();

    bool checked = false;
    bool canCheck = false;
    bool canPress = false;
    bool separator = false;
    bool showShortcut = false;
    int32_t overState = ilSelect;
    int32_t pressState = ilNone;
    int32_t group = -1;
    tvk::CString option;
    tvk::CString attributes;
    int32_t hotkeyId = -1;
    tvk::CString shortcut;
    CGUIWnd* shortcutLabel = nullptr;
    int32_t submenuIndex = -1;
};
