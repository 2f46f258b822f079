#pragma once
// Stand-in for what the input controller asks of the battle window (its
// edge scrolling, the current info panel, the posting of
// application commands with the window as parameter), until the controller
// is joined to CTactGameWnd directly (the rest of "Battle window: per-frame
// tick and sync, system menu, input routing and the unit panel row"; the
// info panel's pages and detailed view come with "Unit information panel,
// unit command panel and log console"). The battle window applies the
// edge-scrolling switch kept here every frame and writes the window's size
// and the cursor into CursorServices.h. What the controller changes is kept
// here and recorded in StandInCalls as "BattleWindow <operation> <value>".
// Main thread only.
#include <cstdint>

class TactUnit;

namespace windowstandin {

// The current info panel: the unit it shows (borrowed, null for none), its
// detailed view and its page of `pageCount`.
struct SInfoPanel {
    TactUnit* unit = nullptr;
    bool detailed = false;
    int32_t page = 0;
    int32_t pageCount = 3;
};

struct SWindowState {
    bool edgeScrolling = true;
    SInfoPanel infoPanel;
};

SWindowState& State();
void SetEdgeScrolling(bool on);
void SetDetailedView(bool on);
// The next page unless it is the last one; the previous unless the first.
void NextInfoPage();
void PreviousInfoPage();
// The game window manager's default cursor picture is set.
void ShowDefaultCursor();
// The application command posted with the battle window as parameter.
void PostCommand(int32_t command);
// Back to the defaults above.
void Reset();

}  // namespace windowstandin
