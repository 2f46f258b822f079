/*
 * Adds three strategic-game items to the editor menu bar, two of which act on the territories. The
 * constructor fills ownHandlers by item name and click code; OnNotify searches that table first
 * and passes on to CEditorMenuWnd what it does not find there. The handlers fetch the territory
 * list anew on a click, so they hold no pointer into a game.
 */
#include "StratGameLib/Gui/StratDebugMenuWnd.h"

#include <cstring>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/selection/GeoSelection.h"
#include "jrxkit/gui/controls/GUIMenu.h"

namespace {

constexpr const char* kClassName = "CStratDebugMenuWnd";

}  // namespace

CStratDebugMenuWnd::CStratDebugMenuWnd(const char* fileName, DesktopWnd* desktop) : CEditorMenuWnd(fileName, desktop)
{
    // A virtual call in a constructor reaches this class's own version, so the items are bound
    // here even if a derived class overrides RegisterHandlers.
    RegisterHandlers();
}

CStratDebugMenuWnd::~CStratDebugMenuWnd() { DeleteHandlers(); }

void CStratDebugMenuWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CStratDebugMenuWnd::IsClass(const char* name) const { return name && std::strcmp(name, kClassName) == 0; }

bool CStratDebugMenuWnd::IsKindOf(const char* name) const
{
    return CStratDebugMenuWnd::IsClass(name) || CEditorMenuWnd::IsKindOf(name);
}

void CStratDebugMenuWnd::RegisterHandlers()
{
    ownHandlers.Add(this, &CStratDebugMenuWnd::OnSelectedToPlayer, gnMenuItemClicked, kSelectedToPlayer);
    ownHandlers.Add(this, &CStratDebugMenuWnd::OnToggleShowAll, gnMenuItemClicked, kToggleShowAll);
    // The empty handler still gives InvokeFirstMatch a match, so the click ends here and is not
    // offered to the editor menu.
    ownHandlers.Add(
        this, [](CGUICmdTarget*) { return 0; }, gnMenuItemClicked, kMissionGenerator, false);
}

void CStratDebugMenuWnd::DeleteHandlers() { ownHandlers.DeleteEventHandlers(); }

bool CStratDebugMenuWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    if (!IsInitialised()) return false;
    if (ownHandlers.InvokeFirstMatch(name, code, sender)) return true;
    return CEditorMenuWnd::OnNotify(name, code, sender);
}

int CStratDebugMenuWnd::OnSelectedToPlayer(CGUICmdTarget*)
{
    const CGeoSelection* selection = GGeoSelection();
    CTerritoryList* territories = GTerritoryList();
    if (!selection || !territories) return 0;
    const CGeoSelection::SSelection& selected = selection->GetSelected();
    if (selected.kind != CGeoSelection::kTerritory || selected.territoryOffs < 0 ||
        unsigned(selected.territoryOffs) >= territories->Size())
        return 0;
    CTerritory* territory = territories->GetByOffset(selected.territoryOffs);
    // The territory's geo-sonde, if slot 0 holds one, is put in its built state first, so it
    // already stands when the owner changes.
    if (CTSGeoSonde* sonde = territory->At(0) ? territory->At(0)->AsGeoSonde() : nullptr)
        sonde->SetState(CTSGeoSonde::sBuilt);
    territory->SetOwner(gsHuman, true);
    return 0;
}

int CStratDebugMenuWnd::OnToggleShowAll(CGUICmdTarget*)
{
    CTerritoryList* territories = GTerritoryList();
    if (!territories) return 0;
    // Flipped after the list is found, so a click without a game leaves the switch as it was.
    showAll = !showAll;
    for (unsigned index = 0; index < territories->Size(); ++index) {
        CTerritory& territory = territories->At(index);
        // Ownership alone decides when the switch goes off; what was visible before it went on is
        // not remembered.
        const bool shown = showAll || territory.GetOwner() == gsHuman;
        territory.SetVisibility(shown ? tvVisible : tvInvisible, true);
    }
    return 0;
}
