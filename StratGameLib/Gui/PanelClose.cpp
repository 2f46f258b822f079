/*
 * Minimises the panel's tool window, then asks the caller's predicate about the current globe
 * selection before clearing it, so a selection of some other object survives.
 */
#include "StratGameLib/Gui/PanelClose.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "jrxkit/gui/controls/GUIToolControl.h"

void ClosePanel(CGUIToolControl* tool, const std::function<bool(const CGeoSelection::SSelection&)>& showsSelection)
{
    if (!tool || tool->IsMinimized()) return;
    tool->Minimize(false, false);
    CStratGame* game = GStratGame();
    if (!game) return;
    CGeoSelection& selection = game->GetGeoSelection();
    // The predicate is called without a test, so it must hold a function.
    if (showsSelection(selection.GetSelected())) selection.Deselect();
}
