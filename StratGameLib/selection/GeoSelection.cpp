/*
 * Finds the object under a globe point and keeps two records, the selected and the hovered object,
 * redrawing the marks concerned when a record changes. Hover and Click both go through Pick; Click
 * also notes the pick for the tutorial, and without a point hands over to CycleVehicle. Records
 * hold indices instead of pointers, so each redraw looks its object up again and skips one it
 * cannot find.
 */
#include "StratGameLib/selection/GeoSelection.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/globe/Geosphere.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TerritorySlots.h"

namespace {

// Null for a missing list or an index outside it, including the -1 that stands for no territory.
CTerritory* SelectableTerritory(int index)
{
    CTerritoryList* territories = GTerritoryList();
    if (!territories || index < 0 || static_cast<unsigned>(index) >= territories->Size()) return nullptr;
    return &territories->At(static_cast<unsigned>(index));
}

int HomeTerritory()
{
    const CTerritorySetup* setup = GTerritorySetup();
    return setup ? setup->GetPlayerBeginTerritoryIndex() : -1;
}

constexpr int kVehicles = 3;

// The kind is the vehicle's type, which Pick stores in vehicleIndex, not a position in the list.
CVehicle* VehicleOf(int kind)
{
    CVehicleList* vehicles = GVehicleList();
    return vehicles ? vehicles->Find(kind) : nullptr;
}

// A station on a mine makes a territory count as the player's in the
// tutorial notes.
bool HasPlayerStation(const CTerritory& territory)
{
    // A territory may have too few slots to reach the mine positions, so Size() is checked before
    // At. Ownership is left to the caller.
    for (int position = kFirstMinePosition; position <= kLastMinePosition; ++position) {
        const CTerritorySlot* slot = position < static_cast<int>(territory.Size()) ? territory.At(position) : nullptr;
        const CTSBuildable* station = slot ? slot->AsBuildable() : nullptr;
        if (station && IsStationStanding(station->GetState())) return true;
    }
    return false;
}

}  // namespace

// Compares only the index that belongs to the kind, so leftover values in the other two do not
// matter. kHomeBase and kNothing match on the kind alone.
bool CGeoSelection::SSelection::SameObject(const SSelection& other) const
{
    if (kind != other.kind) return false;
    switch (kind) {
    case kVehicle: return vehicleIndex == other.vehicleIndex;
    case kMission: return missionIndex == other.missionIndex;
    case kTerritory: return territoryOffs == other.territoryOffs;
    default: return true;
    }
}

bool CGeoSelection::Designates(const SSelection& record, int kind, int index)
{
    // All three indices get the same number because SameObject reads just the one for the kind.
    // kNothing is refused below, or an empty record would match every index.
    SSelection probe;
    probe.kind = kind;
    probe.vehicleIndex = index;
    probe.missionIndex = index;
    probe.territoryOffs = index;
    return kind != kNothing && record.SameObject(probe);
}

int CGeoSelection::Pick(const CGeoPoint* point, int& missionIndex, int& vehicleIndex, int& territory,
                        bool noteForTutorial)
{
    // The out parameters are left untouched here; Hover and Click start them at -1.
    if (!point) return kNoPoint;
    float missionDistance = 0.0f;
    float vehicleDistance = 0.0f;
    const CMissionList* missions = GMissionList();
    CVehicleList* vehicles = GVehicleList();
    const CTerritoryList* territories = GTerritoryList();
    missionIndex = missions ? missions->FindNearestMark(*point, &missionDistance, kPickDistance) : -1;
    const CVehicle* nearest = vehicles ? vehicles->GetNearestVisible(*point, vehicleDistance, kPickDistance) : nullptr;
    vehicleIndex = nearest ? nearest->GetType() : -1;
    territory = territories ? territories->ownership.GetCell(*point) : -1;

    int kind = kNothing;
    if (missionIndex >= 0) {
        // With both in range, a mark at 1.5 degrees beats a vehicle at 1.5, while a vehicle at 1.4
        // takes the pick.
        kind = vehicleIndex >= 0 && vehicleDistance < missionDistance ? kVehicle : kMission;
    } else if (vehicleIndex >= 0) {
        kind = kVehicle;
    } else if (const CTerritory* picked = SelectableTerritory(territory)) {
        if (picked->GetVisibility() == tvInvisible)
            kind = kNothing;
        else
            kind = territory == HomeTerritory() ? kHomeBase : kTerritory;
    }
    // The braces follow SSelection's field order, territory before vehicle, unlike Pick's
    // parameters.
    if (noteForTutorial) NoteForTutorial(kind, SSelection{missionIndex, territory, vehicleIndex, kind});
    return kind;
}

void CGeoSelection::NoteForTutorial(int kind, const SSelection& picked)
{
    CStratTutorialState* tutorial = GetStratTutorialState();
    if (!tutorial) return;
    CStratTutorialState::SGlobeClick note;
    note.time = GetGuiTime();
    if (kind == kMission) {
        // The list needs no null test: Pick gives kMission only for an index found in it.
        const CMissionListItem& mission = GMissionList()->At(static_cast<unsigned>(picked.missionIndex));
        note.kind = CStratTutorialState::kClickedMission;
        note.longitude = mission.mark.GetPosition().longitude;
        note.lattitude = mission.mark.GetPosition().lattitude;
        note.dayTime = mission.dayTime;
        note.story = mission.IsStoryPhaseMission();
        tutorial->done[CStratTutorialState::kClickedMissionFightable] = mission.GetState() == msActive;
        tutorial->done[CStratTutorialState::kClickedMissionOutOfReach] = !IsMissionReachable(mission);
    } else if (const CVehicle* vehicle = kind == kVehicle ? VehicleOf(picked.vehicleIndex) : nullptr) {
        const CGeoPoint& position = vehicle->GetController().GetCurrentPos().point;
        note.kind = CStratTutorialState::kClickedVehicle;
        note.longitude = position.longitude;
        note.lattitude = position.lattitude;
    } else if (kind == kHomeBase) {
        note.kind = CStratTutorialState::kClickedHomeTerritory;
    } else if (const CTerritory* territory = kind == kTerritory ? SelectableTerritory(picked.territoryOffs) : nullptr) {
        if (territory->GetOwner() == gsHuman) {
            note.kind = CStratTutorialState::kClickedOwnTerritory;
            note.playerStation = HasPlayerStation(*territory);
        } else if (territory->GetOwner() == gsNobody && !ExistMission(picked.territoryOffs, true)) {
            note.kind = CStratTutorialState::kClickedFreeTerritory;
            if (const CTerritorySlot* first = territory->Size() > 0 ? territory->At(0) : nullptr) {
                note.longitude = first->GetPosition().longitude;
                note.lattitude = first->GetPosition().lattitude;
            }
        }
    }
    // The kind is still 0 for empty ground, another side's territory or a free one with a mission;
    // the previous click is then kept.
    if (note.kind == 0) return;
    tutorial->lastGlobeClick = note;
    // Each kind of click keeps its own time for the geosphere window's hints.
    static constexpr int kMoments[] = {0,
                                       CStratTutorialState::kMissionClickMoment,
                                       CStratTutorialState::kVehicleClickMoment,
                                       CStratTutorialState::kMainBaseClickMoment,
                                       CStratTutorialState::kOwnTerritoryClickMoment,
                                       CStratTutorialState::kFreeTerritoryClickMoment};
    // The note's kind is the index, so the table's order has to follow the numbering of the
    // kClicked constants. Entry 0 is a filler that the return above keeps from being used.
    tutorial->moments[size_t(kMoments[note.kind])] = int(note.time);
    if (note.playerStation) {
        tutorial->moments[CStratTutorialState::kStationTerritoryClickMoment] = int(note.time);
        tutorial->done[CStratTutorialState::kStationTerritoryClickedDone] = true;
    }
}

// The kind is passed apart from the record because Deselect has already cleared record.kind when
// it calls; only the indices are read from the record.
void CGeoSelection::RefreshObject(int kind, const SSelection& record)
{
    switch (kind) {
    case kVehicle:
        if (CVehicle* vehicle = VehicleOf(record.vehicleIndex)) vehicle->UpdateGlobeMark();
        break;
    case kMission: {
        CMissionList* missions = GMissionList();
        if (missions && record.missionIndex >= 0 && static_cast<unsigned>(record.missionIndex) < missions->Size())
            missions->At(static_cast<unsigned>(record.missionIndex)).mark.UpdateGlobeModel();
        break;
    }
    case kTerritory:
        if (CTerritory* territory = SelectableTerritory(record.territoryOffs)) territory->UpdateBorders(true);
        break;
    case kHomeBase: {
        CTerritory* home = SelectableTerritory(HomeTerritory());
        if (CTerritorySlot* base = home && home->Size() > 0 ? home->At(0) : nullptr) base->UpdateGlobeModel();
        break;
    }
    default: break;
    }
}

void CGeoSelection::Deselect()
{
    const int oldKind = selected.kind;
    // Cleared before the refresh, since the marks read the selection as they redraw and would
    // otherwise keep the highlight. The indices stay, because RefreshObject needs them to find the
    // old object.
    selected.kind = kNothing;
    RefreshObject(oldKind, selected);
}

void CGeoSelection::Select(const SSelection& record)
{
    if (record.SameObject(selected)) {
        Deselect();
        return;
    }
    Deselect();
    selected = record;
    RefreshObject(selected.kind, selected);
}

void CGeoSelection::Hover(const CGeoPoint* point)
{
    SSelection picked;
    picked.kind = Pick(point, picked.missionIndex, picked.vehicleIndex, picked.territoryOffs, false);
    // Nothing is redrawn while the mouse stays on one object. A null point is stored as kNoPoint,
    // so repeated calls without a point end here too.
    if (picked.SameObject(hovered)) return;
    const SSelection old = hovered;
    hovered.kind = kNothing;
    RefreshObject(old.kind, old);
    hovered = picked;
    RefreshObject(hovered.kind, hovered);
}

void CGeoSelection::Click(const CGeoPoint* point)
{
    SSelection picked;
    picked.kind = Pick(point, picked.missionIndex, picked.vehicleIndex, picked.territoryOffs, true);
    if (picked.kind == kNoPoint)
        CycleVehicle();
    else
        Select(picked);
}

void CGeoSelection::CycleVehicle()
{
    CGeosphere* geosphere = GGeosphere();
    if (!geosphere) return;
    // kNoVehicle starts from 2, so the first try is kind 0. After kind 1 the order is 2, 0, 1: the
    // last step returns to the current vehicle, which is centred again if it alone is away. With
    // all of them parked, neither camera nor cycledVehicle changes.
    const int start = cycledVehicle < kVehicles ? cycledVehicle : kVehicles - 1;
    for (int step = 1; step <= kVehicles; ++step) {
        const int kind = (start + step) % kVehicles;
        const CVehicle* vehicle = VehicleOf(kind);
        if (!vehicle || vehicle->IsParkedAtHome()) continue;
        cycledVehicle = kind;
        geosphere->GetController().Rotate(vehicle->GetController().GetCurrentPos().point, GetGlobeClock());
        return;
    }
}
