#pragma once
// Stand-in for what the strategic windows publish (replaced by the issue
// that builds the strategic windows): the management windows' state and
// whether the geosphere window is shown. Nothing sets them until those
// windows exist; the program's shell (StratShell.h) reads them.
struct SStratWindowsState {
    int managementWndState = 0;  // EManagementWndState, 0 for none
    bool geosphereWndShown = false;
};

inline SStratWindowsState& GetStratWindowsState()
{
    static SStratWindowsState state;
    return state;
}
