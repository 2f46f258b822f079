/*
 * Keeps the tool window in step with the globe selection: Update opens it while the home base is
 * selected and minimizes it otherwise. Nothing moves until Bind has found the tool window.
 */
#include "StratGameLib/Gui/BasePanel.h"

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIToolControl.h"

void CBasePanel::Bind() { tool = GetToolControl(window, "ControlBase"); }

void CBasePanel::Update()
{
    CStratGame* game = GStratGame();
    if (!game || !tool) return;
    if (game->GetGeoSelection().GetSelected().kind != CGeoSelection::kHomeBase) {
        if (!tool->IsMinimized()) tool->Minimize(false, false);
    } else if (tool->IsMinimized()) {
        Open();
    }
}

void CBasePanel::Open()
{
    window->CloseSelectionPanels(CGeosphereWnd::spBase);
    if (tool) tool->Restore(false, false);
}

void CBasePanel::Close()
{
    if (!tool || tool->IsMinimized()) return;
    tool->Minimize(false, false);
    // Without dropping the selection, the next Update would find the base still selected and open
    // the panel again.
    CGeoSelection* selection = GGeoSelection();
    if (selection && selection->GetSelected().kind == CGeoSelection::kHomeBase) selection->Deselect();
}
