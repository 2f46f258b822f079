/*
 * Turns station orders into slot state changes, working time and crew experience. The step machine
 * in CVehicle::Tick drives it: TakeNextTask makes steps of the first waiting order, StartTask sets
 * off or marks the slot as being worked on and sets the timer, and FinishTask writes the result
 * once the vehicle arrives or the timer runs out. CancelTask takes an unfinished slot state back.
 * The people at crew.location set the working time through CrewFactor, and the same timer value
 * later decides the experience they earn, so it has to survive until the work is finished.
 */
#include "StratGameLib/vehicles/StationVehicle.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratTimeUnits.h"
#include "StratGameLib/people/PeopleSteps.h"
#include "StratGameLib/game/StratShell.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/messages/StratMessages.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/StationList.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/UnitModifiers.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr int kNoStationWorkTicks = 380;
constexpr int kMajorSource = 2;
// The slot positions whose major source a geo-sonde's claim tells the tutorial about.
constexpr int kSourcePositions[] = {tsFuel, tsMetal, tsRare, tsChemical};
// One share of experience per game day of work.
constexpr float kExperiencePerTick = 0.0011574074f;

// Two states pass: the one the work starts from and the one StartWork puts the slot in. The answer
// therefore stays true while the work is under way, which matters because Tick asks again on each
// tick whether the current order can still be done.
bool SlotReady(int t, int s, ETerritorySlotBuildableState first, ETerritorySlotBuildableState second)
{
    const CTerritory* territory = VehicleTerritory(t);
    if (!territory || territory->GetOwner() != gsHuman || ExistMission(t, true)) return false;
    const CTSBuildable* station = VehicleSlot(t, s) ? VehicleSlot(t, s)->AsBuildable() : nullptr;
    return station && (station->GetState() == first || station->GetState() == second);
}

const SubStation* StationRow(int slotKind, int level)
{
    const CStationList* stations = GetStationList();
    return stations ? stations->FindStation(slotKind, level) : nullptr;
}

const SubStation* StationRowForPosition(int position, int level)
{
    const CStationList* stations = GetStationList();
    return stations ? stations->FindStationForPosition(position, level) : nullptr;
}

// An integer power; a negative exponent gives the reciprocal.
float IntegerPower(float base, int exponent)
{
    // Exponent 0 skips the loop and gives 1. For base 2 and exponent -2 the loop reaches 4 and the
    // result is 0.25.
    float result = 1.0f;
    for (int i = 0; i < std::abs(exponent); ++i) result *= base;
    return exponent < 0 ? 1.0f / result : result;
}

// A float count of ticks as an int, NaN and overflow kept within 0..INT_MAX.
int TicksOf(float value)
{
    // Written as a negated comparison so that NaN, for which each comparison is false, also ends
    // up as 0.
    if (!(value > 0.0f)) return 0;
    // INT_MAX as a float rounds up to 2147483648, so the test has to be >=: converting that value
    // to int would be undefined.
    return value >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

}  // namespace

bool CanBuild(int t, int s) { return SlotReady(t, s, tsbsNone, tsbsBuilding); }

bool CanUpgrade(int t, int s) { return SlotReady(t, s, tsbsBuilt, tsbsUpgrading); }

// An impossible order is taken too, but with work step -1: it becomes current without steps, and
// the report has already been shown here. Tick reports a dropped order only when steps are left,
// so the player is not told twice.
void CStationVehicle::TakeNextTask()
{
    if (tasks.empty()) return;
    const STask& order = tasks.front();
    const bool possible = CanDoTask(order);
    if (!possible) ReportDropped(order);
    TakeFirstOrder(possible ? WorkStepOf(order) : -1, SlotOf(order));
}

// The checks return at the first reason that applies, so a dropped order shows at most one box.
void CStationVehicle::ReportDropped(const STask& order)
{
    if (IsParkedAtHome() && AvailableCrew() == 0) {
        ShowStratBox(IStratShell::kBoxOkExclamation, NoCrewBox(type));
        return;
    }
    const CTerritory* territory = VehicleTerritory(order.territory);
    if (!territory) return;
    if (ExistMission(order.territory, true)) {
        ShowStratBox(IStratShell::kBoxOkExclamation, sbOrderDroppedBattle);
        return;
    }
    // A geo-sonde is sent to a territory nobody owns: another owner there
    // only means the claim is no longer open.
    const bool claim = WorkOf(WorkStepOf(order)) == swGeoSonde;
    if (!claim && territory->GetOwner() != gsHuman) ShowStratBox(IStratShell::kBoxOkExclamation, sbOrderDroppedNotOurs);
}

// The crew count matters only at home, since AvailableCrew looks at people who are in the base. A
// vehicle out on the globe is judged by CanDoOrder alone.
bool CStationVehicle::CanDoTask(const STask& order)
{
    if (IsParkedAtHome() && AvailableCrew() == 0) return false;
    return CanDoOrder(order);
}

void CStationVehicle::StartTask()
{
    // StartJourney gives true for a travel-out step even when Board has refused and emptied the
    // steps, so front() below is reached only with a work step still in place.
    if (miniTasks.empty() || StartJourney()) return;
    StartWork(miniTasks.front(), WorkOf(miniTasks.front().type));
}

void CStationVehicle::Board()
{
    if (AvailableCrew() == 0) {
        ShowStratBox(IStratShell::kBoxOkExclamation, NoCrewBox(type));
        // Empties the steps, which StartJourney checks before it moves the vehicle.
        StopCurrent();
        return;
    }
    CStratBarracks* barracks = GStratBarracks();
    // The candidates are a finished list of ids, so changing locations inside the loop cannot
    // disturb the filter that picked them.
    for (const int id : CrewCandidates())
        if (CStratUnit* person = barracks ? barracks->Get(id) : nullptr) person->location = crew.location;
    UpdateSquadAvailability();
}

void CStationVehicle::StartWork(const SMiniTask& step, EStationWork work)
{
    CTerritorySlot* slot = VehicleSlot(step.territory, step.slot);
    if (work == swGeoSonde) {
        if (CTSGeoSonde* sonde = slot ? slot->AsGeoSonde() : nullptr) sonde->SetState(CTSGeoSonde::sDeploying);
        // The row is found by slot kind here, while stations below are found by the slot's
        // position. The timer set at the end of both branches is what makes Tick call FinishTask.
        SetTimer(WorkTime(StationRow(tstGeoSonde, CStationList::kMinorLevel)));
        return;
    }
    if (work != swBuild && work != swUpgrade) return;
    const bool upgrade = work == swUpgrade;
    if (CTSBuildable* station = slot ? slot->AsBuildable() : nullptr) {
        station->SetState(upgrade ? tsbsUpgrading : tsbsBuilding);
        station->SetWorkingVehicle(type);
    }
    OnConstruction(true);
    // The length is fixed from the crew aboard at this moment; a later change of crew does not
    // alter it. An upgrade takes its time from the major-level row, a new station from the
    // minor-level one.
    SetTimer(
        WorkTime(StationRowForPosition(step.slot, upgrade ? CStationList::kMajorLevel : CStationList::kMinorLevel)));
}

void CStationVehicle::CancelTask()
{
    if (miniTasks.empty()) return;
    changed = true;
    const SMiniTask& step = miniTasks.front();
    CTerritorySlot* slot = VehicleSlot(step.territory, step.slot);
    const EStationWork work = step.type == vsTravelOut || step.type == vsTravelHome ? swNone : WorkOf(step.type);
    if (step.type == vsTravelOut || step.type == vsTravelHome) {
        controller.Halt();
    } else if (work == swGeoSonde) {
        CTSGeoSonde* sonde = slot ? slot->AsGeoSonde() : nullptr;
        // Only a sonde still being deployed is taken back; one that is already built stays.
        if (sonde && sonde->GetState() == CTSGeoSonde::sDeploying) sonde->SetState(CTSGeoSonde::sNone);
    } else if (work == swBuild || work == swUpgrade) {
        CTSBuildable* station = slot ? slot->AsBuildable() : nullptr;
        // Each state under way falls back to the one the work started from: upgrading to built,
        // building to none. A slot in another state is left alone, so cancelling cannot remove a
        // station that is complete.
        if (station && station->GetState() == tsbsUpgrading)
            station->SetState(tsbsBuilt);
        else if (station && station->GetState() == tsbsBuilding)
            station->SetState(tsbsNone);
    }
    // Clears the starting value too, so Tick cannot finish the cancelled step and GetProgress
    // reports that no work is running.
    SetTimer(0);
    DropFirstStep();
}

// Tick calls this from two places: for a travel step when the controller has just stopped, and for
// a work step when the timer reaches 0.
void CStationVehicle::FinishTask()
{
    if (miniTasks.empty()) return;
    changed = true;
    // A copy, so that the step stays valid whatever the calls below do to the list.
    const SMiniTask step = miniTasks.front();
    if (step.type == vsTravelHome) {
        // A vehicle counts as parked only when it is hidden, so without this Tick would keep
        // sending it home.
        SetVisibility(false);
        ReturnToBase(crew.location);
    } else if (step.type != vsTravelOut) {
        FinishWork(step, WorkOf(step.type));
    }
    // Also clears `working`, which lets Tick start the next step, for instance the work right
    // after the arrival.
    DropFirstStep();
}

void CStationVehicle::FinishWork(const SMiniTask& step, EStationWork work)
{
    if (work == swGeoSonde) {
        FinishGeoSonde(step);
        return;
    }
    if (work != swBuild && work != swUpgrade) return;
    const bool upgrade = work == swUpgrade;
    SendMsgDevice(upgrade ? 1 : 0, step.territory, step.slot);
    CTerritorySlot* slot = VehicleSlot(step.territory, step.slot);
    if (CTSBuildable* station = slot ? slot->AsBuildable() : nullptr)
        station->SetState(upgrade ? tsbsUpgraded : tsbsBuilt);
    OnConstruction(false);
    // Reads timerInitial, which still holds the length of this step because nothing sets the timer
    // between its end and here.
    AddCrewExperience(
        StationRowForPosition(step.slot, upgrade ? CStationList::kMajorLevel : CStationList::kMinorLevel));
}

void CStationVehicle::FinishGeoSonde(const SMiniTask& step)
{
    SendMsgDevice(0, step.territory, step.slot);
    CTerritorySlot* slot = VehicleSlot(step.territory, step.slot);
    if (CTSGeoSonde* sonde = slot ? slot->AsGeoSonde() : nullptr) sonde->SetState(CTSGeoSonde::sBuilt);
    // The owner changes before the territory message below goes out, so whoever handles that
    // message already finds the player as owner.
    if (CTerritory* territory = VehicleTerritory(step.territory)) {
        territory->SetOwner(gsHuman, true);
        const bool major = std::any_of(std::begin(kSourcePositions), std::end(kSourcePositions), [&](int position) {
            const CTerritorySlot* source = VehicleSlot(step.territory, position);
            return source && source->GetSourceRank() == kMajorSource;
        });
        CStratTutorialState* tutorial = GetStratTutorialState();
        if (major && tutorial) tutorial->done[CStratTutorialState::kMajorSourceClaimedDone] = true;
    }
    SendMsgTerritory(step.territory, mttOccupied);
    AddCrewExperience(StationRow(tstGeoSonde, CStationList::kMinorLevel));
}

// Example: two people with modifiers 1.0 and 1.2, levels 1 and 2 and a level base of 1.5 give the
// sum 1.0 * 1 + 1.2 * 1.5 = 2.8, and the best modifier is 1.2. The result is the booster base to
// the power 1.2, times 2.8.
float CStationVehicle::CrewFactor(int typeIndex) const
{
    const CStratBarracks* barracks = GStratBarracks();
    // Starts at 1, so a crew whose modifiers are all below 1 does not lower the exponent; such
    // modifiers only reduce the sum.
    float best = 1.0f;
    float sum = 0.0f;
    for (int id = 0; barracks && id < barracks->Size(); ++id) {
        const CStratUnit* person = barracks->Get(id);
        CVYXUnit* unit = person && person->location == crew.location ? person->GetUnit() : nullptr;
        if (!unit) continue;
        const float modifier =
            CUnitModifiers::FactorAt(unit->GetEffectMng().GetModifiers().buildingStations, typeIndex);
        const CUnitExperience* experience = unit->GetExperienceMng().GetExperience(crew.experienceType);
        const int level = experience ? experience->GetCurrentLevel() : 0;
        best = std::max(best, modifier);
        // Level 1 has weight 1. Someone without an experience record counts as level 0, so the
        // modifier is divided by the level base once.
        sum += modifier * IntegerPower(*crew.levelBase, level - 1);
    }
    const float factor = std::pow(buildStationBoosterEffectBase, best) * sum;
    // An empty crew gives 0, by which WorkTime would divide; 1 leaves the row's time unchanged.
    return factor == 0.0f ? 1.0f : factor;
}

// At least one tick: a work step whose timer starts at 0 would never finish.
int CStationVehicle::WorkTime(const SubStation* row) const
{
    if (!row) return kNoStationWorkTicks;
    // Despite its name, `days` holds ticks: the row's time in days multiplied by the ticks of a
    // day, with the fraction cut off. A larger crew factor shortens the work: 1000 ticks with a
    // factor of 2.8 become 357.
    const int days = TicksOf(row->timetobuild * static_cast<float>(kFloatTicksPerDay));
    return std::max(1, TicksOf(static_cast<float>(days) / CrewFactor(row->typeIndex)));
}

// With nobody at the vehicle's location the bonus, which is shared among
// them, is 0.
void CStationVehicle::AddCrewExperience(const SubStation* row) const
{
    CStratBarracks* barracks = GStratBarracks();
    if (!row || !barracks) return;
    // The full length of the finished step; `timer` itself is already 0.
    const float ticks = static_cast<float>(timerInitial);
    const int people = barracks->CountAtLocation(crew.location);
    // WorkTime divided the row's time by the same factor, so with an unchanged crew factor * ticks
    // comes out close to the row's full time. A better crew works faster without losing this part
    // of its experience.
    const float product = *crew.bonusAmount * CrewFactor(row->typeIndex) * ticks;
    // Example: an amount of 100, a factor of 2, half a day of ticks and three people give 100 * 2
    // * 0.5 / 3, cut to 33.
    const float bonus = people > 0 ? std::trunc(product / (static_cast<float>(people) * kFloatTicksPerDay)) : 0.0f;
    // Unlike the bonus, this part is not divided by the number of people and shrinks when the work
    // is faster. An amount of 10 over 1000 ticks gives 11.57, cut to 11.
    const float share = std::trunc(*crew.amount * ticks * kExperiencePerTick);
    barracks->AddExperienceAtLocation(crew.location, static_cast<unsigned>(TicksOf(bonus) + TicksOf(share)));
}
