#pragma once
// CStratDebugMenuWnd: the program's developers' menu: the editor menu bar
// (CEditorMenuWnd) with three items of the strategic game, bound by the
// items' names in the window file: "Selected to player" gives the territory
// selected on the globe to the player, "Toggle Show-all" shows every
// territory or hides again those the player does not own, and "Mission
// Generator..." is taken and does nothing. The game window manager makes
// the one menu at its start, hidden; the geosphere window hides it with
// itself. The first two items do nothing while no strategic game exists.
//
// The show-all switch is one for the program run: false at start, flipped
// only by its item, kept through new and loaded games, never saved. Main
// thread only.
#include "VyxLib/editor/EditorMenuWnd.h"

class CStratDebugMenuWnd : public CEditorMenuWnd {
public:
    static constexpr const char* kSelectedToPlayer = "Selected to player";
    static constexpr const char* kToggleShowAll = "Toggle Show-all";
    static constexpr const char* kMissionGenerator = "Mission Generator...";

    // The editor menu from `fileName` (registered with the GUI manager),
    // then the three items' handlers.
    CStratDebugMenuWnd(const char* fileName, DesktopWnd* desktop);
    ~CStratDebugMenuWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // False before the window is loaded; the window's own items first, then
    // the editor menu's.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    void DeleteHandlers() override;
    void RegisterHandlers() override;

    static bool IsShowAll() { return showAll; }

    int OnSelectedToPlayer(CGUICmdTarget* sender);
    int OnToggleShowAll(CGUICmdTarget* sender);

private:
    CGUIEventHandlerTable ownHandlers;
    static inline bool showAll = false;
};
