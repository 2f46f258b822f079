#pragma once
// Stand-in for the developers' menu window of the game windows (the shared
// windows' subsystem): the menu bar of conditional items, the value it
// keeps around the main menu, the desktop it posts commands to and the
// application window manager whose states it shows and which saves the
// developer's files. Its item states and handlers
// (EditorMenuStates.cpp) are the real ones; the game-windows issue replaces
// this header with the real CEditorMenuWnd, which binds the handlers to its
// controls and refreshes the states at most every 500 ms.
#include <cstdint>
#include <memory>
#include <vector>

#include "tvk/strings/String.h"

class CVyxBasicWndManager;
class DesktopWnd;

// A window a "WindowMenu" item shows and hides.
class CEditorToggledWindow {
public:
    virtual ~CEditorToggledWindow() = default;
    bool IsVisible() const { return visible; }
    void SetVisible(bool on) { visible = on; }

private:
    bool visible = false;
};

class CEditorMenu;

class CEditorMenuItem {
public:
    virtual ~CEditorMenuItem() = default;
    virtual void Hide() { hidden = true; }
    virtual void Show() { hidden = false; }
    virtual void Disable() { disabled = true; }
    virtual void Enable() { disabled = false; }
    // Opens or closes the submenu when its state differs.
    void SetSubmenuOpen(bool open) { submenuOpen = open; }

    tvk::CString name;
    tvk::CString condition;  // empty: none
    bool hidden = false;
    bool disabled = false;
    uint8_t exempt = 0;  // set: the item keeps its enabled state
    bool submenuOpen = false;
    std::unique_ptr<CEditorMenu> submenu;
    CEditorToggledWindow* window = nullptr;  // of a "WindowMenu" item, not owned
};

class CEditorMenu {
public:
    std::vector<std::unique_ptr<CEditorMenuItem>> items;
};

class CEditorMenuWnd {
public:
    // Both borrowed; either may be null (no commands, no states).
    CEditorMenuWnd(DesktopWnd* desktop, CVyxBasicWndManager* manager) : desktop(desktop), manager(manager) {}

    // Reads the three states from the window manager and keeps those that
    // changed; true when any did.
    bool PollStates();
    // Evaluates every item's condition against the kept states, in order,
    // recursing into submenus; `menu` null is the menu bar. True when an
    // item was hidden, shown, disabled or enabled.
    bool ApplyItemConditions(CEditorMenu* menu);

    // The handlers the window binds (event 5 a click; 17 and 18 the main
    // menu's and the window's own).
    void OnMainMenuSave();     // "MainMenu" 18: keeps the value
    void OnMainMenuRestore();  // "MainMenu" 17: a kept value comes back
    void OnCloseMenus();       // "EditorMenuWnd" 17: closes the bar's menus
    void OnExit();             // "Exit" 5: command 1
    void OnEditorMode();       // "EditorMode" 5: command 2
    void OnGameMode();         // "GameMode" 5: command 3
    // "SavePersonalOptions" 5: the window placements, the desktop size
    // under "editor/" and the personal files.
    void OnSavePersonalOptions();
    // A window item of "WindowMenu": its window shown or hidden, the item
    // open while the window shows.
    void OnWindowItem(CEditorMenuItem& item);

    CEditorMenu menuBar;
    uint8_t editorMode = 0, gameMode = 0, thirdState = 0;
    int32_t value = 0;
    int32_t savedValue = 0;
    uint8_t valueSaved = 0;

private:
    void PostCommand(int command);

    DesktopWnd* desktop;
    CVyxBasicWndManager* manager;
};
