/*
 * Shows the mission selected on the globe in a panel, with its type, faction, picture and a line
 * on hostility or reach, and passes on the player's orders to send a vehicle or settle the result.
 * Bind must run once the window's controls exist; after that Update follows the globe's selection
 * and opens, closes or minimises the panel. The panel remembers just the mission's index, and
 * Shown looks the mission up anew at each use, so a mission that has left the list gives null and
 * not a stale pointer. Sending and settling act on that same index.
 */
#include "StratGameLib/Gui/MissionPanel.h"

#include <algorithm>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/GlobeText.h"
#include "StratGameLib/Gui/PanelClose.h"
#include "StratGameLib/Gui/PanelPicture.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/missions/Hostility.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/DiplomacyRecords.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kMissionRowTemplate = "ControlMissionInfo";
// Objective kinds (the mission's type) that name their faction otherwise
// than by the attacker.
constexpr int kDefenderKind = 0;
constexpr int kStoryKind = 3;
constexpr int kPlaceKindA = 5;
constexpr int kPlaceKindB = 10;
// Kinds above this one take the faction of the place, not that of a side.
constexpr int kLastSideKind = 12;
// Story sub-kinds (the mission's story type).
constexpr int kFinalTerraformation = 4;
constexpr int kNatureForces = 0;
constexpr int kNatureForcesSide = 7;
constexpr int kLowestHostility = 0;
constexpr int kHighestHostility = 9;

// A text of the program's own, shown as written.
tvk::CMLString AsWritten(const char* text)
{
    tvk::CMLString shown(text);
    shown.WidenPlain();
    return shown;
}

const SubFaction* FactionOfSide(int side)
{
    const CFactionList* factions = GetFactionList();
    return factions ? factions->FindBySide(side) : nullptr;
}

}  // namespace

// Picks whose name the panel shows. Kind 5, 10 or anything above 12 gives the place's faction,
// kind 0 the defender's, and kind 3 depends on the story type; the rest, such as 7, give the
// attacker's. Null means no faction could be found.
const SubFaction* GetMissionFaction(const CMissionListItem& mission, bool& finalNotOpened)
{
    finalNotOpened = false;
    // Without a place that names a faction the answer is null for every kind, even those that go
    // by attacker or defender.
    const SubPlacepurposestype* place = mission.GetPlacePurposeType();
    if (!place || place->factionIndex < 0) return nullptr;
    const CFactionList* factions = GetFactionList();
    const SubFaction* placeFaction = factions ? factions->GetItem(place->factionIndex) : nullptr;
    const int kind = mission.type;
    if (kind == kPlaceKindA || kind == kPlaceKindB || kind > kLastSideKind) return placeFaction;
    if (kind == kDefenderKind) return FactionOfSide(mission.defender);
    if (kind != kStoryKind) return FactionOfSide(mission.attacker);
    if (mission.storyType == kFinalTerraformation) {
        const CEntityManager* entities = GEntityManager();
        // Set only for this story type, and also when there is no entity manager to ask.
        finalNotOpened = !entities || !entities->IsActive("TerraformFinalMission");
        return placeFaction;
    }
    return mission.storyType == kNatureForces ? FactionOfSide(kNatureForcesSide) : placeFaction;
}

void CMissionPanel::Bind()
{
    // Must come first: the list and the buttons are looked up inside this control.
    tool = GetToolControl(window, "ControlMission");
    list = GetListBox(tool, "ListboxMissionInfo");
    buttonWin = GetButton(tool, "bWin");
    buttonLose = GetButton(tool, "bLose");
}

void CMissionPanel::Update()
{
    CStratGame* game = GStratGame();
    if (!game || !tool) return;
    CGeoSelection& selection = game->GetGeoSelection();
    const CGeoSelection::SSelection& selected = selection.GetSelected();
    if (selected.kind != CGeoSelection::kMission) {
        // Minimised only if it is not already, so repeated updates without a mission selected do
        // nothing.
        if (!tool->IsMinimized()) tool->Minimize(false, false);
        return;
    }
    // A minimised panel is opened again even for the same mission, so selecting it once more
    // brings the panel back.
    if (selected.missionIndex != mission || tool->IsMinimized()) {
        Open(selected.missionIndex);
    } else if (const CMissionListItem* shown = Shown(); !shown || shown->GetState() != msActive) {
        // The mission shown has gone from the list or is no longer active.
        Close();
    }
}

void CMissionPanel::Open(int32_t index)
{
    // Set before anything else, because FillInfo finds its mission through this index.
    mission = index;
    window->CloseSelectionPanels(CGeosphereWnd::spMission);
    if (tool) tool->Restore(false, false);
    FillInfo();
}

void CMissionPanel::Close()
{
    ClosePanel(tool, [this](const CGeoSelection::SSelection& selected) {
        // Compares the index as well as the kind, so the selection of another mission does not
        // count as this one.
        return selected.kind == CGeoSelection::kMission && selected.missionIndex == mission;
    });
}

// The index may be out of range after the list shrinks, hence the check on each call. Do not keep
// the pointer across changes to the list.
CMissionListItem* CMissionPanel::Shown() const
{
    CMissionList* missions = GMissionList();
    if (!missions || mission < 0 || mission >= int(missions->Size())) return nullptr;
    return &missions->At(unsigned(mission));
}

void CMissionPanel::FillInfo()
{
    const CMissionListItem* shown = Shown();
    CStratGame* game = GStratGame();
    if (!shown || !tool || !game) return;
    bool finalNotOpened = false;
    const SubFaction* faction = GetMissionFaction(*shown, finalNotOpened);
    const SubObjectivetype* objective = shown->GetObjectiveType();
    if (CGUIControl* type = GetControl(tool, "LabelMissionType"))
        type->SetCaption(objective ? objective->nameText : AsWritten("UNKNOWN OBJECTIVE TYPE!"), false);
    CGUIControl* info = GetControl(tool, "LabelMissioninfo");
    if (faction) {
        if (info) info->SetCaption(faction->nameText, false);
        const SubPlacepurposestype* place = shown->GetPlacePurposeType();
        // The picture is that of the place, not of the faction; with no faction the previous
        // picture stays.
        ShowPanelPicture(GetControl(tool, "ControlMissionPic"), place ? place->g_iconid.CStr() : nullptr);
    } else if (info) {
        info->SetCaption(AsWritten("UNKNOWN FACTION!"), false);
    }
    outOfReach = !IsMissionReachable(*shown);
    tvk::CMLString description;
    // The order sets the priority: a final mission not yet opened hides the reach, and a mission
    // out of reach hides its hostility.
    if (finalNotOpened) {
        description = GlobeText(TextsOf(tool), "ID_MISSION_TERRAFORMATION");
    } else if (!outOfReach) {
        const CHostility& hostility = game->GetHostility();
        // Both values are held within 0 to 9 before the text is chosen: 12 becomes 9 and -1
        // becomes 0.
        shown->GetHostilityText(description,
                                std::clamp(hostility.GetDayHostility(*shown), kLowestHostility, kHighestHostility),
                                std::clamp(hostility.GetNightHostility(*shown), kLowestHostility, kHighestHostility));
    } else {
        description = GlobeText(TextsOf(tool), "ID_MISSION_FAR_FAR_AWAY");
    }
    SetSingleRowText(list, kMissionRowTemplate, description);
}

bool CMissionPanel::OnSend()
{
    CStratGame* game = GStratGame();
    // Shown is asked first so that an index no longer in the list never reaches SendToMission.
    return game && Shown() && game->GetVehicleList().soldier.SendToMission(mission);
}

void CMissionPanel::OnWin() { Settle(true); }

void CMissionPanel::OnLose() { Settle(false); }

void CMissionPanel::Settle(bool won)
{
    CMissionListItem* shown = Shown();
    if (!shown) return;
    // The tactical data is prepared before the result is applied, for a win and a loss alike.
    shown->PrepareDataForTacticalGame();
    if (won)
        shown->MissionWon();
    else
        shown->MissionLost();
}
