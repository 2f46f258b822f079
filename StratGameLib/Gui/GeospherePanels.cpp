// The geosphere window's panels that follow the globe selection (territory,
// mission, vehicle, base), the global information panel and the solar
// activity panel, and the drops of dragged plan rows.
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/GlobeText.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

// Closes every selection panel except the one about to open. Each test stands alone, so a value
// naming none of the four closes them all.
void CGeosphereWnd::CloseSelectionPanels(ESelectionPanel opening)
{
    if (opening != spVehicle) vehiclePanel.Close();
    if (opening != spMission) missionPanel.Close();
    if (opening != spTerritory) territoryPanel.Close();
    if (opening != spBase) basePanel.Close();
}

void CGeosphereWnd::UpdateSelectionPanels()
{
    territoryPanel.Update();
    globalPanel.Update();
    vehiclePanel.Update();
    missionPanel.Update();
    basePanel.Update();
}

void CGeosphereWnd::OnControlDropped(CGUICmdTarget* target)
{
    // A target that is not a window turns into null in the cast, and the vehicle panel is called
    // all the same.
    vehiclePanel.OnControlDropped(dynamic_cast<CGUIWnd*>(target));
}

// The bare globe window reports itself as the drop target, so a row dropped there takes the same
// path as one dropped on a control.
int CGeosphereWnd::OnDrop(CGUICmdTarget*)
{
    OnControlDropped(this);
    return 0;
}

void CGeosphereWnd::UpdateSolarPanel()
{
    CStratGame* game = GStratGame();
    // The solar panel sits in the element after the last report panel. Loops that stop before
    // rpCount therefore pass it over, and it has no dialog slot.
    CGUIToolControl* solar = reportPanels[rpCount];
    if (!game || !solar) return;
    const CHostility& hostility = game->GetHostility();
    LocalizationPack* texts = TextsOf(this);
    tvk::CMLString number;
    // The localized text is the format string and receives the day value first, then the night
    // value.
    number.SetWide(db::FormatChecked(GlobeText(texts, "ID_HOSTILITY").GetWide(),
                                     {hostility.dayHostility, hostility.nightHostility}, "ID_HOSTILITY"));
    if (CGUIControl* label = GetControl(solar, "LabelEnviromentHostilityNumber")) label->SetCaption(number, false);
    if (CGUIControl* label = GetControl(solar, "LabelSolarActivityState"))
        label->SetCaption(GlobeText(texts, hostility.low ? "ID_SOLAR_LOW" : "ID_SOLAR_HIGH"), false);
}

void CGeosphereWnd::DismissAdvisor()
{
    CBasicGeosphereWnd::DismissAdvisor();
    // Done after the base class has dismissed the advisor.
    UpdateSolarPanel();
}
