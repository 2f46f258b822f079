// The base management window's five report panels: one sentence each on
// what needs attention in the base, texts of section "Base". A report that
// says something opens its panel when asked to; one that says nothing only
// empties its label and leaves the panel as the player left it.
#include <vector>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/Gui/GlobeText.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// SetReport looks up entry i inside reports[i], so the order here must match the rp constants of
// CBaseManagementWnd.
constexpr const char* kReportLabels[CBaseManagementWnd::rpCount] = {
    "LabelGlobeText", "LabelResearchText", "LabelManufactureText", "LabelPeopleText", "LabelDiplomacyText"};

// Whether the building exists and nobody works in it.
bool IsUnstaffed(const CBasePlatBuilding* building)
{
    // With 4 human slots, 4 free ones mean unstaffed and 3 do not. A null building gives false, so
    // a bay the base does not have raises no report.
    return building && building->GetFreeSlotCount() == building->GetHumanSlotCount();
}

// The vehicle of `kind` has orders waiting and stands at the base.
bool IsWaiting(EVehicleType kind)
{
    const CVehicleList* vehicles = GVehicleList();
    const CVehicle* vehicle = vehicles ? vehicles->Get(kind) : nullptr;
    return vehicle && !vehicle->GetTasks().empty() && vehicle->IsParkedAtHome();
}

// Unlike IsWaiting this leaves out the parking test, so a vehicle that is already under way counts
// too.
bool HasPlannedSteps(EVehicleType kind)
{
    const CVehicleList* vehicles = GVehicleList();
    const CVehicle* vehicle = vehicles ? vehicles->Get(kind) : nullptr;
    return vehicle && !vehicle->GetTasks().empty();
}

// The callers add the result to a counter as 0 or 1. An id that the barracks cannot resolve adds
// nothing.
bool IsAway(int unitId)
{
    const CStratBarracks* barracks = GStratBarracks();
    const CStratUnit* person = barracks ? barracks->Get(unitId) : nullptr;
    return person && !person->IsAtBase();
}

tvk::CMLString BaseText(const CGUIWnd* window, const char* key)
{
    tvk::CMLString text(key);
    text.Localize("Base", TextsOf(window), true);
    return text;
}

// The localised text serves as the format and the count is its single argument, so the text stored
// under the key has to suit one integer.
tvk::CMLString CountText(const CGUIWnd* window, const char* key, int count)
{
    tvk::CMLString text;
    text.SetWide(db::FormatChecked(BaseText(window, key).GetWide(), {count}, key));
    return text;
}

}  // namespace

// The caption is set before the emptiness test, so an empty text still wipes the sentence of the
// previous update. A missing panel ends the call, while a missing label only skips the caption.
void CBaseManagementWnd::SetReport(int report, const tvk::CMLString& text, bool restore)
{
    CGUIToolControl* panel = reports[report];
    if (!panel) return;
    if (CGUIControl* label = GetControl(panel, kReportLabels[report])) label->SetCaption(text, false);
    const tvk::CWString& wide = text.GetWide();
    // A text with no buffer and a text that starts with the terminator both count as empty; the
    // null test has to come first.
    const bool empty = !wide.GetText() || wide.GetText()[0] == 0;
    if (restore && !empty) panel->Restore(false, false);
}

// The label holds one sentence, so the first matching case wins: the technicians' bay, then the
// scientists' bay, then the number of people away. A later case shows up only after the earlier
// ones are settled.
void CBaseManagementWnd::UpdateGlobeReport(bool restore)
{
    CBase* base = GBase();
    // The default-constructed text clears the label when there is no base.
    if (!base) return SetReport(rpGlobe, {}, restore);
    // The crawler's and the rover's crews come from their bays: the report
    // names the bay to staff.
    if (IsUnstaffed(base->FindBuilding("Bay-t")) && IsWaiting(vtTechnician))
        return SetReport(rpGlobe, BaseText(this, "ID_GLOBE_REPORT_TECHNICIANS"), restore);
    if (IsUnstaffed(base->FindBuilding("Bay-s")) && IsWaiting(vtScientist))
        return SetReport(rpGlobe, BaseText(this, "ID_GLOBE_REPORT3"), restore);
    // One total runs over research groups, manufacture groups and bay crew: two scientists and one
    // technician away give 3 in the sentence.
    int away = 0;
    std::vector<int> workers;
    if (const CResearchManager* research = GResearchManager())
        for (const CResearchGroup& group : research->groups) {
            // The same vector serves each group, so the count relies on the call replacing the
            // contents and not appending to them.
            group.ListScientists(workers, true);
            for (int id : workers) away += IsAway(id);
        }
    if (const CManufactureManager* manufacture = GManufactureManager())
        for (const CManufactureGroup& group : manufacture->groups) {
            group.ListTechnicians(workers, true);
            for (int id : workers) away += IsAway(id);
        }
    const CBasePlatBuilding* bay = base->FindBuilding("Bay-c");
    if (bay && HasPlannedSteps(vtScientist))
        for (int k = 0; k < bay->GetHumanSlotCount(); ++k)
            if (bay->IsSlotFull(unsigned(k))) away += IsAway(int(bay->GetSlotStratUnitId(unsigned(k))));
    // A total of 0 passes an empty text, which clears the label without opening the panel.
    SetReport(rpGlobe, away > 0 ? CountText(this, "ID_GLOBE_REPORT2", away) : tvk::CMLString(), restore);
}

// One group without scientists is enough for the sentence, which carries no count. With no
// research manager or no groups the flag stays false and the label is cleared.
void CBaseManagementWnd::UpdateResearchReport(bool restore)
{
    bool unstaffed = false;
    std::vector<int> workers;
    if (const CResearchManager* research = GResearchManager())
        for (const CResearchGroup& group : research->groups) {
            group.ListScientists(workers, true);
            // The assignment inside the condition carries the result out of the loop. With groups
            // of 2, 0 and 3 scientists the loop stops at the second with true; without the break
            // the third would turn it back to false.
            if ((unstaffed = workers.empty())) break;
        }
    SetReport(rpResearch, unstaffed ? BaseText(this, "ID_RESEARCH_REPORT") : tvk::CMLString(), restore);
}

// Works as UpdateResearchReport does, with the technicians of the manufacture groups: the first
// empty group decides.
void CBaseManagementWnd::UpdateManufactureReport(bool restore)
{
    bool unstaffed = false;
    std::vector<int> workers;
    if (const CManufactureManager* manufacture = GManufactureManager())
        for (const CManufactureGroup& group : manufacture->groups) {
            group.ListTechnicians(workers, true);
            if ((unstaffed = workers.empty())) break;
        }
    SetReport(rpManufacture, unstaffed ? BaseText(this, "ID_MANUFACTURE_REPORT") : tvk::CMLString(), restore);
}

// Counts the people to treat over the whole barracks, whatever their work, and puts the number
// into the sentence.
void CBaseManagementWnd::UpdatePeopleReport(bool restore)
{
    int wounded = 0;
    if (const CStratBarracks* barracks = GStratBarracks())
        for (int id = 0; id < barracks->Size(); ++id) {
            // Ids run from 0 to Size() - 1 and an id may have no person behind it, hence the null
            // test in the next step.
            const CStratUnit* person = barracks->Get(id);
            const CUnitHealth* health = person && person->GetUnit() ? person->GetHealth() : nullptr;
            // The dead and robots are left out, so with three badly wounded of whom one is a robot
            // the report says 2.
            if (health && !health->IsDead() && !person->IsRobot() && health->IsBadlyWounded()) ++wounded;
        }
    SetReport(rpPeople, wounded > 0 ? CountText(this, "ID_PEOPLE_REPORT", wounded) : tvk::CMLString(), restore);
}

// Reports only when two things meet: something is under construction and nobody works in "Bay-c".
// The list of sites is used just for whether it is empty.
void CBaseManagementWnd::UpdateConstructionReport(bool restore)
{
    CBase* base = GBase();
    std::vector<CBasePlatBuilding*> sites;
    if (base) base->GetBuildingsInConstruction(sites);
    // The base is tested first because the last operand calls through it; without a base the
    // result is false and the label is cleared.
    const bool waiting = base && !sites.empty() && IsUnstaffed(base->FindBuilding("Bay-c"));
    SetReport(rpConstruction, waiting ? BaseText(this, "ID_GLOBE_REPORT") : tvk::CMLString(), restore);
}
