// The overview's statistics panel: the campaign's counts and the people by
// class and race group.
#include <cstdio>

#include "StratGameLib/Gui/OverviewWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/people/PeopleSteps.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The six rows of the people list: the class text and the three classes.
struct SPeopleRow {
    const char* classTextId;
    bool soldier;
    bool scientist;
    bool technician;
};
// Each row is one exact combination of the three flags, so a soldier who is also a scientist has a
// row of their own. The combination of all three has no row.
constexpr SPeopleRow kPeopleRows[] = {
    {"ID_TYPE1", true, false, false}, {"ID_TYPE2", true, true, false},  {"ID_TYPE3", true, false, true},
    {"ID_TYPE4", false, true, false}, {"ID_TYPE5", false, false, true}, {"ID_TYPE6", false, true, true},
};

// The player's territories whose slot at `position` holds a standing station.
int CountPlayerStations(const CTerritoryList& territories, int position)
{
    int count = 0;
    for (unsigned i = 0; i < territories.Size(); ++i) {
        const CTerritory& territory = territories.At(i);
        // The cast turns a negative position into a very large number, so the one comparison
        // rejects both ends of the range before At is called.
        if (territory.GetOwner() != gsHuman || unsigned(position) >= territory.Size()) continue;
        // The slot may be null or hold something that is not buildable; both leave station null
        // and add nothing.
        const CTerritorySlot* slot = territory.At(position);
        const CTSBuildable* station = slot ? slot->AsBuildable() : nullptr;
        // The condition adds 1 or 0, so a station in a state that does not count as standing is
        // passed over.
        count += station && IsStationStanding(station->GetState());
    }
    return count;
}

// Takes any window as the parent, so it serves both the statistics panel and the single rows of
// the people list.
void SetLabelNumber(CGUIWnd* panel, const char* name, int value) { SetControlNumber(GetControl(panel, name), value); }

}  // namespace

void COverviewWnd::UpdateStatistics()
{
    const CTerritoryList* territories = GTerritoryList();
    if (!statisticsPanel || !territories) return;
    SetLabelNumber(statisticsPanel, "LabelTerritoriesOwnedNumber", territories->CountOwnedBy(gsHuman));
    SetLabelNumber(statisticsPanel, "LabelTerritoriesTotalNumber", territories->CountVisible());
    // The slot constant is used directly as the position within each territory, so one function
    // counts both kinds of station.
    SetLabelNumber(statisticsPanel, "LabelMilitaryBasesNumber", CountPlayerStations(*territories, tsMilitary));
    SetLabelNumber(statisticsPanel, "LabelTerraformStationsNumber", CountPlayerStations(*territories, tsTerraform));
    const CTerritorySetup* setup = GTerritorySetup();
    char percent[16];
    // The flood level is a fraction, and the cast cuts off the decimals: 0.5 gives "50%" and 0.999
    // gives "99%", so 100% appears only when the level really reaches 1. Without a territory setup
    // the text is "0%". The longest int with its sign, the percent sign and the terminator need 13
    // characters, which fit in the buffer.
    std::snprintf(percent, sizeof percent, "%d%%", int((setup ? setup->GetFloodLevel() : 0.0f) * 100.0f));
    if (CGUIControl* progress = GetControl(statisticsPanel, "LabelTerraformProgressNumber"))
        progress->SetCaptionText(percent);
    // The three mission counts differ only in the state asked for; the type and side arguments are
    // the same in each.
    SetLabelNumber(statisticsPanel, "LabelActiveMissionsNumber", int(GetMissionCount(mtLast, msActive, gsLast)));
    SetLabelNumber(statisticsPanel, "LabelMissionsWinNumber", int(GetMissionCount(mtLast, msWin, gsLast)));
    SetLabelNumber(statisticsPanel, "LabelMissionsFailedNumber", int(GetMissionCount(mtLast, msLost, gsLast)));
    CGUIListBox* people = GetListBox(statisticsPanel, "ListboxPeople");
    if (!people) return;
    // The rows are built anew on every update; without clearing, six more would be added each
    // time.
    people->Clear();
    for (const SPeopleRow& row : kPeopleRows)
        AddPeopleRow(*people, row.classTextId, row.soldier, row.scientist, row.technician);
    // The layout is updated once, after the last row has been added.
    people->UpdateLayout(false, false);
}

void COverviewWnd::AddPeopleRow(CGUIListBox& list, const char* classTextId, bool soldier, bool scientist,
                                bool technician)
{
    CGUIControl* row = list.AddItem("ItemPeople", false);
    // If the list cannot create the row, this class is left out and the others are still added.
    if (!row) return;
    if (CGUIControl* label = GetControl(row, "ControlPeopleClass"))
        label->SetCaption(tvk::CMLString(classTextId), true);
    // The same three flags go to all three counts, so the columns of a row describe one class
    // split by race group.
    SetLabelNumber(row, "ControlHumansNumber", CountPeople(soldier, scientist, technician));
    SetLabelNumber(row, "ControlRobotsNumber", CountRobots(soldier, scientist, technician));
    SetLabelNumber(row, "ControlAliensNumber", CountAliens(soldier, scientist, technician));
}
