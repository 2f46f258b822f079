/*
 * Keeps the battle window's switches in one shared state and records each request as text while
 * recording is on. The setters change the state first, so it stays current even when nothing is
 * recorded.
 */
#include "TactGameLib/services/BattleWindow.h"

#include <string>

#include "TactGameLib/services/StandInCalls.h"

namespace windowstandin {

namespace {

void Record(const char* operation, int32_t value)
{
    if (tactstandin::IsRecording())
        tactstandin::Record(std::string("BattleWindow ") + operation + " " + std::to_string(value));
}

}  // namespace

SWindowState& State()
{
    static SWindowState state;
    return state;
}

void SetEdgeScrolling(bool on)
{
    State().edgeScrolling = on;
    Record("EdgeScrolling", on ? 1 : 0);
}

void SetDetailedView(bool on)
{
    State().infoPanel.detailed = on;
    Record("DetailedView", on ? 1 : 0);
}

void NextInfoPage()
{
    SInfoPanel& panel = State().infoPanel;
    // With 3 pages, page 1 moves to 2 and page 2 stays; the resulting page is recorded either way.
    if (panel.page + 1 < panel.pageCount) ++panel.page;
    Record("InfoPage", panel.page);
}

void PreviousInfoPage()
{
    SInfoPanel& panel = State().infoPanel;
    if (panel.page > 0) --panel.page;
    Record("InfoPage", panel.page);
}

void ShowDefaultCursor() { Record("DefaultCursor", 1); }

void PostCommand(int32_t command) { Record("PostCommand", command); }

// Assigns into the same object, so references from State() stay valid.
void Reset() { State() = SWindowState(); }

}  // namespace windowstandin
