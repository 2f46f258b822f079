// The building info panel: the selected building's name, picture and
// description, its people as draggable rows or its construction progress
// with the time left, and its upgrade and demolition.
#include "StratGameLib/Gui/BuildingInfoPanel.h"

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/Gui/BaseWindowNames.h"
#include "StratGameLib/Gui/PersonRow.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/game/StratTimeUnits.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kPeopleRow = "ControlPeople1";
constexpr int kMinutesPerHour = 60;

}  // namespace

// Update and its helpers work on the controls gathered here, so this has to run before the first
// Update.
void CBuildingInfoPanel::Bind()
{
    panel = GetToolControl(&owner, "ControlBuildingInfo");
    if (panel) {
        panel->SetSlideSide(CGUIToolControl::sdRight);
        panel->SetSlideEnabled(1);
        panel->SetSlideHandle(nullptr);
        panel->SetVisibleSize(0, 0);
        // The panel starts out minimized; Update restores it once a building is selected.
        panel->Minimize(true, true);
    }
    typeLabel = GetControl(panel, "LabelBuildingType");
    nameLabel = GetControl(panel, "LabelBuildingName");
    picture = GetControl(panel, "ControlBuildingPic");
    infoList = GetListBox(panel, "ListboxBuildingInfo");
    peopleList = GetListBox(panel, "ListboxPeopleSlots");
    progressPanel = GetControl(panel, "ControlBuildingProgress");
    timeLabel = GetControl(panel, "LabelEstimatedTimeNumber");
    progressBar = GetControl(panel, "ControlProgress");
    progressFill = GetControl(panel, "ControlProgressCompleted");
    upgradeButton = GetButton(panel, "ButtonUpgrade");
    destroyButton = GetButton(panel, "ButtonDestroy");
    otherWindowButton = GetButton(panel, "ButtonOtherWindow");
    ShowControl(otherWindowButton, false);
}

// The list's building is kept as an id and looked up anew on each call, so no pointer is held
// while the platform's buildings change. The result is null before the first fill, so callers must
// test it.
CBasePlatBuilding* CBuildingInfoPanel::GetListBuilding() const
{
    CBase* base = GBase();
    return base && !listBuilding.IsNone() ? base->GetBuildingById(listBuilding) : nullptr;
}

// Acts on the base's current selection and not on the building last shown. Outside building mode
// the selection fields do not name a building, so nothing happens.
void CBuildingInfoPanel::Upgrade()
{
    CBase* base = GBase();
    if (!base || base->GetMode().baseMode != CBaseMode::kBuilding) return;
    const CBaseMode& mode = base->GetMode();
    base->GetPlat(unsigned(mode.selPlatX), unsigned(mode.selPlatY)).Upgrade(unsigned(mode.selValue));
}

void CBuildingInfoPanel::Destroy()
{
    CBase* base = GBase();
    if (!base || base->GetMode().baseMode != CBaseMode::kBuilding) return;
    // A reference, not a copy: the Reset below has to reach the base's own mode.
    CBaseMode& mode = base->GetMode();
    base->GetPlat(unsigned(mode.selPlatX), unsigned(mode.selPlatY)).Erase(unsigned(mode.selValue));
    // selValue is a position on the platform, and after the erase it no longer stands for the
    // building that was selected, so the selection is dropped with it.
    mode.Reset();
}

// Scales the full building time by the part still to do and divides by the rate: 10 hours at
// progress 0.25 and rate 1.5 give 10 * 60 * 0.75 / 1.5 = 300 minutes. Fractions of a minute are
// cut off. The rate must not be 0; ShowConstruction tests that before it calls.
int CBuildingInfoPanel::MinutesLeft(float hours, float progress, float rate)
{
    return int(hours * float(kMinutesPerHour) * (1.0f - progress) / rate);
}

tvk::CMLString CBuildingInfoPanel::TimeText(int minutes)
{
    tvk::CMLString text;
    // The formatter takes seconds, hence the conversion from minutes.
    FormatTimeSpan(minutes * kSecondsPerMinute, text);
    return text;
}

// Works in three stages: without a selected building the panel is minimized, with the same
// unchanged building nothing is done, and otherwise all controls are refilled and the panel is
// restored. It can therefore be called often at little cost.
void CBuildingInfoPanel::Update()
{
    CBase* base = GBase();
    const CBaseMode* mode = base ? &base->GetMode() : nullptr;
    if (!mode || mode->baseMode != CBaseMode::kBuilding) {
        // Forgets the building shown, so that selecting the same one again counts as a change and
        // reopens the panel. One impossible coordinate is enough, as the test below needs all
        // three values to match.
        platX = -1;
        if (panel && !panel->IsMinimized()) panel->Minimize(false, true);
        return;
    }
    CBasePlatBuilding* building = base->GetBuildingById({mode->selPlatX, mode->selPlatY, mode->selValue});
    // An unchanged selection is refilled only when the building is marked as changed; the progress
    // bar and the time left move on only through that flag.
    if (mode->selPlatX == platX && mode->selPlatY == platY && mode->selValue == buildingIndex &&
        (!building || !building->changed))
        return;
    platX = mode->selPlatX;
    platY = mode->selPlatY;
    buildingIndex = mode->selValue;
    const CBuildingTemplate* type = building ? building->GetTemplate() : nullptr;
    if (!type) return;
    ++refreshes;
    // Clearing the flag ends the request for a refill; left set, it would make each later Update
    // fill the controls again.
    building->changed = 0;
    if (nameLabel) nameLabel->SetCaption(type->GetName(), false);
    SetSingleRowText(infoList, kInfoRow, type->description);
    if (picture) picture->SetModel0(type->g_iconid.CStr());
    const bool finished = building->GetMode() == CBasePlatBuilding::emBuilt;
    bool upgradeMet = false;
    // The order of the operands matters: IsUpgradeable fills upgradeMet, which is read only after
    // the call has returned. An unfinished building never shows the button.
    ShowControl(upgradeButton, building->IsUpgradeable(&upgradeMet) && upgradeMet && finished);
    ShowControl(destroyButton, type->isdestroyable);
    ShowControl(otherWindowButton, false);
    // The people list and the progress panel exclude each other, both being chosen by the same
    // flag.
    ShowControl(peopleList, finished);
    ShowControl(progressPanel, !finished);
    // Called for unfinished buildings too: it then adds no rows and still records which building
    // the list belongs to.
    FillPeople(*building);
    if (!finished) ShowConstruction(*building);
    if (panel && panel->IsMinimized()) panel->Restore(false, false);
}

void CBuildingInfoPanel::FillPeople(CBasePlatBuilding& building)
{
    // Stored ahead of the list test, so GetListBuilding follows the selection even when the window
    // has no people list.
    listBuilding = building.GetBuildingId();
    if (!peopleList) return;
    const CStratBarracks* barracks = GStratBarracks();
    BeginListFill(peopleList);
    // The mode is part of the loop condition, so a building under construction goes through the
    // fill with no rows.
    for (int k = 0; building.GetMode() == CBasePlatBuilding::emBuilt && k < building.GetHumanSlotCount(); ++k) {
        // Empty slots take no row, so a row's position is not its slot number: with slots 0 and 2
        // full, the second row stands for slot 2.
        if (!building.IsSlotFull(unsigned(k))) continue;
        CGUIControl* row = NextListRow(peopleList, kPeopleRow);
        const CStratUnit* person = barracks ? barracks->Get(int(building.GetSlotStratUnitId(unsigned(k)))) : nullptr;
        const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        if (row && unit && unit->GetCharacterTemplate()) FillPersonRow(person, row, true, nullptr);
    }
    EndListFill(peopleList, true);
}

void CBuildingInfoPanel::ShowConstruction(const CBasePlatBuilding& building)
{
    CBase* base = GBase();
    const float progress = building.buildingProgress;
    // A missing base counts as rate 0 and so leads to the text for no estimate; the same test
    // keeps MinutesLeft from dividing by 0.
    const float rate = base ? base->GetConstructionRate() : 0.0f;
    if (timeLabel) {
        // The key is the window's own text, whatever the label's own
        // localisation switch says.
        if (rate == 0.0f)
            timeLabel->SetCaption(jrx::LocalizeString("ID_ESTIMATED_NONE", owner.GetName().CStr()), false);
        else
            timeLabel->SetCaption(TimeText(MinutesLeft(building.GetTemplate()->buildingtime, progress, rate)), false);
    }
    if (progressFill && progressBar) {
        // The finished part in pixels of the whole bar: a width of 200 at progress 0.4 gives 80.
        const int completed = int(float(progressBar->GetWidth()) * progress);
        progressFill->SetComponentSize(completed);
        // A fill without a repeated picture shows its part by its width.
        const char* component = progressFill->GetModelName(1);
        // A null name and an empty one both mean that the fill has no such picture.
        if (!component || !*component) progressFill->SetWidth(completed, false);
    }
}
