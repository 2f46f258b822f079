#pragma once
// Stand-in for what the developers' menu reads of, and asks of, the
// application window manager (CVyxBasicWndManager, the shell's window
// managers): its editor-mode flag, the inverse of it (game mode), a third
// state that answers false in this program, and the saves of the window
// layout, of the desktop size under a configuration prefix and of the
// personal options. It records the saves asked for. The window-manager
// issue replaces it with the real manager's operations.
#include <string>

class CEditorShellStates {
public:
    virtual ~CEditorShellStates() = default;

    bool IsEditorMode() const { return editorMode; }
    bool IsGameMode() const { return !editorMode; }
    bool IsThirdState() const { return false; }

    void SaveWindowLayout() { ++layoutSaves; }
    // "desktopWidth" and "desktopHeight" under `prefix` ("editor/").
    void SaveDesktopSize(const char* prefix) { desktopSizePrefix = prefix ? prefix : ""; }
    void SavePersonalOptions() { ++personalOptionSaves; }

    bool editorMode = false;
    int layoutSaves = 0;
    std::string desktopSizePrefix;
    int personalOptionSaves = 0;
};
