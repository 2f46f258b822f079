#pragma once
// CGUIMenu: a menu bar ("MAINMENU"), a popup menu ("POPUPMENU") or the
// submenu of an item ("SUBMENU" inside a "MENUITEM"). Its children are the
// items (CGUIMenuItem, GUIMenuItem.h), laid out in a row or a column; an
// item that owns a submenu opens it at once on the bar and after 200 ms of
// hovering in a popup or submenu. Items report to the menu's owner with
// notification 5 and their name, as buttons do; notification 21 closes the
// whole chain. A submenu passes every notification up to its item. The
// menu may draw outside its parent while shown. Main thread only.
#include "jrxkit/gui/window/GUIControl.h"

class CGUIMenuItem;

enum EGUIMenuType : int { mtMain = 0, mtPopup = 1, mtSub = 2 };

// How an item looks under the mouse (over state) and pressed (press state).
enum EGUIMenuItemLook : int { ilNone = 1, ilSelect = 2, ilPress = 3, ilRaise = 4 };

// The codes menus and their items send.
enum EGUIMenuNotification : int {
    gnMenuItemClicked = 5,
    gnMenuClose = 21,
};

// What a menu copies into every item it reads.
struct SGUIMenuItemDefaults {
    bool checked = false;
    bool canCheck = false;
    bool canPress = false;
    bool flat = false;
    bool separator = false;
    bool showShortcut = false;
    int overState = ilSelect;
    int pressState = ilNone;
};

// The layout switches of the window file.
struct SGUIMenuLayout {
    bool vertical = false;
    bool autoButtonPosition = false;
    bool autoButtonWidth = false;
    bool autoButtonHeight = false;
    bool autoTextPosition = false;
    bool autoMenuWidth = false;
    bool autoMenuHeight = false;
    bool autoMenuPosition = false;  // submenus only
};

class CGUIMenu : public CGUIControl {
public:
    static constexpr int kPopupDelay = 200;  // ms before a hovered submenu opens or closes

    explicit CGUIMenu(CGUIWnd* parent);
    // Type, layout, item defaults and colour; no pending timer.
    CGUIMenu(const CGUIMenu& other);
    // Kills a pending popup timer.
    ~CGUIMenu() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    int GetMenuType() const { return menuType; }
    void SetMenuType(int type) { menuType = type; }
    SGUIMenuLayout& Layout() { return layout; }
    const SGUIMenuLayout& Layout() const { return layout; }
    SGUIMenuItemDefaults& ItemDefaults() { return itemDefaults; }
    const SGUIMenuItemDefaults& ItemDefaults() const { return itemDefaults; }
    bool ClosesOnCommand() const { return closeOnCommand; }
    void SetCloseOnCommand(bool on) { closeOnCommand = on; }
    // How many of this menu's item submenus are shown.
    int GetOpenSubmenus() const { return openSubmenus; }
    bool HasPendingTimer() const { return popupTimer != -1; }
    // The fill colour of the menu and its items (COLOR_MENU by default).
    const float* GetMenuColour() const { return colour; }
    void SetMenuColour(const float rgb[3]);

    // The item that owns this submenu, or null.
    CGUIMenuItem* GetParentItem() const;
    int GetItemCount() const;
    // The item at child index `index`, or null when that child is none.
    CGUIMenuItem* GetItem(int index) const;

    // Immediate: a hidden menu is shown and activated. Delayed: a hidden
    // menu opens after kPopupDelay when its item is still under the mouse;
    // a shown one only loses its pending timer.
    void OpenMenu(bool delayed);
    // Immediate: a shown menu is hidden and its item deactivated. Delayed:
    // a shown menu closes after kPopupDelay unless the mouse is over it or
    // its item; a hidden one only loses its pending timer.
    void CloseMenu(bool delayed);
    // Opens the submenu `keep` (null: none) and closes every other item
    // submenu.
    void SwitchSubmenus(CGUIMenu* keep, bool delayed);
    void CloseSubmenus() { SwitchSubmenus(nullptr, false); }
    // Closes the submenus, clears the hover state of the whole menu and
    // deactivates it: owners dismiss a menu this way.
    void CloseAll();

    // Counts in the item's menu, takes the focus (popup), places itself
    // (not the bar) and may draw outside its parent.
    void Show() override;
    // The reverse; the open submenus close first.
    void Hide() override;
    // With `clamp`, a vertical menu is kept on the screen: a submenu flips
    // to the left of its item, others move in.
    void SetPosition(int x, int y, bool clamp);
    // Submenus with auto menu position: beside a vertical menu's item,
    // below a bar's item.
    void PlaceSubmenu(bool clamp);

    // Separators, the layout, closed submenus, then each item's set-up
    // (its submenu, its shortcut). The reader runs it for bars and popups.
    void InitLayout();
    // Separators and layout again, of the submenus too when `recursive`.
    void UpdateLayout(bool recursive);
    // Hides separators that separate nothing (see the source).
    void NormalizeSeparators(bool recursive);
    void Relayout(bool recursive);

    // A submenu passes everything to its item; a bar or popup passes all
    // but 21 to its owner. 21 closes the chain (and a popup that closes on
    // command).
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // A press outside the focused popup hides it.
    void OnMouseLeave() override;
    void LayoutAfterRead() override;
    // The menu colour and a raised frame unless dummy style 8.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    // Its look paints more than one face under the text.
    EFace GetFaceColour(float*) const override { return EFace::kUnknown; }

    // Window files: "MENUITEM" children only; the layout switches and item
    // defaults as properties.
    int ReadControl(jrx::CLoadStream& stream) override;
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    int WriteProperties(jrx::CSaveStream& stream) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;

    // A submenu's settings come from the menu of the item that owns it.
    void TakeSettingsFrom(const CGUIMenu& menu);

private:
    void StartPopupTimer(bool opens);
    void KillPopupTimer();
    void OnPopupTimer();
    bool IsUnderMouse() const;
    void LayOutHorizontally();
    void LayOutVertically();
    void ChangeOpenCount(int delta);

    int32_t menuType = mtPopup;
    int32_t openSubmenus = 0;
    bool closeOnCommand = true;
    SGUIMenuLayout layout;
    int32_t popupTimer = -1;
    bool timerOpens = false;
    SGUIMenuItemDefaults itemDefaults;
    float colour[3] = {0, 0, 0};
    bool overflowRaised = false;
};
