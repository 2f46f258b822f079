#pragma once
// The vehicles on the small planet with missions (MissionTest), plus what
// their crews need: the unit database of the unit tests with shared
// barracks, the vehicle table (speed 1 for all three), the bays "Bay-s" and
// "Bay-t" built in the base, and people put into them. Every territory
// belongs to the player unless a test says otherwise, so no route pays a
// territory's penalty by accident. Time moves by Step, which runs the
// vehicles' frame and tick the way the strategic game does.
#include <utility>
#include <vector>

#include "StratGameLib/tests/missions/MissionFixture.h"
#include "VyxLib/squads/Barracks.h"

namespace strat_test {

class VehicleTest : public MissionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CVehicleList& Vehicles() { return game->GetVehicleList(); }
    CVehicleSoldier& Soldier() { return Vehicles().soldier; }
    CVehicleTechnician& Technician() { return Vehicles().technician; }
    CVehicleScientist& Scientist() { return Vehicles().scientist; }
    int Index(const char* id) { return static_cast<int>(Territory(id).GetOffs()); }
    const CGeoPoint& SlotPoint(const char* id, int position) { return Slot(id, position)->GetPosition(); }
    // The vehicle stands at `point` with a track of that point.
    static void Place(CVehicle& vehicle, const CGeoPoint& point) { vehicle.GetController().SetTrack({{point}}); }
    // `ticks` times: 100 game seconds pass, the vehicles' frame, then their tick.
    void Step(int ticks = 1);
    // `seconds` of game time pass and the vehicles' frame runs (no tick).
    void Drive(int seconds);
    // A person at the base with a unit of the three career levels; its strategic id.
    int AddPerson(int scientist = 1, int technician = 1, int soldier = 1);
    // `count` new people in the bay of the kind ("Bay-s" or "Bay-t").
    void Crew(const char* bay, int count);
    // An active squad of `count` new people, ready (armoured) unless told otherwise.
    CUnitSquad& Squad(int count, bool ready = true);
    // Replaces the route graph by `points` joined by `links` and maps every
    // cell to its nearest node.
    void UseGraph(const std::vector<CGeoPoint>& points, const std::vector<std::pair<int, int>>& links);
    // Pushes an active mission of `type` on the territory's slot; its index.
    int AddMission(int type, const char* id, int slot = 0);

    std::unique_ptr<CBarracks> barracks;
    SBasePlatBuildingId bays[2];  // "Bay-s", "Bay-t"
};

}  // namespace strat_test
