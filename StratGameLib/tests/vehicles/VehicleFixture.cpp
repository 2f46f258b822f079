/*
 * Builds the world the vehicle tests run in on top of the mission fixture, whose SetUp must run
 * first because it provides the data and the game filled here. Rows for vehicles and bays go in
 * before the bays are built and the speeds computed. Step moves time through Drive and then ticks,
 * while Crew and Squad both get their people from AddPerson. The tuning constants are globals, so
 * TearDown puts them back to zero for the next test.
 */
#include "StratGameLib/tests/vehicles/VehicleFixture.h"

#include "StratGameLib/tests/BarePerson.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace strat_test {
namespace {

// A constant that a test changes belongs in this list, or its value carries over into later tests.
float* const kVehicleConstants[] = {&buildStationBoosterEffectBase, &scientistBuildStationExpBase,
                                    &technicianBuildStationExpBase, &SBuildExpAmount,
                                    &SBuildExpBonusAmount,          &TBuildExpAmount,
                                    &TBuildExpBonusAmount};

}  // namespace

void VehicleTest::SetUp()
{
    MissionTest::SetUp();
    unittest::BuildUnitDatabase(*data);
    for (int row = 0; row < 3; ++row) {
        SubVehicle& vehicle = data->vehicle.list.emplace_back();
        vehicle.id = row;
        vehicle.speed = 1.0f;
        vehicle.boosterspeedmod = 2.0f;
        vehicle.entityboosterIndex = -1;
    }
    int place = 0;
    for (const char* name : {"Bay-s", "Bay-t"}) {
        SubBuilding& bay = data->building.list.emplace_back();
        bay.id = static_cast<int>(data->building.list.size());
        bay.name = name;
        bay.size = 1;
        bay.humanallow = 4;
        CBasePlat& plat = game->GetBase().GetPlat(2, 2);
        // The plat's size is read before Build, so it is the index the new building is about to
        // get.
        bays[place] = {2, 2, static_cast<int>(plat.Size())};
        plat.Build(bay, place, 0, true);
        ++place;
    }
    barracks = std::make_unique<CBarracks>();
    for (CTerritory& territory : game->GetTerritoryList().territories) territory.owner = gsHuman;
    buildStationBoosterEffectBase = 1.0f;
    scientistBuildStationExpBase = 2.0f;
    technicianBuildStationExpBase = 2.0f;
    game->GetVehicleList().UpdateSpeeds();
    // Drops the calls noted during the set-up, so that a test sees its own.
    Take();
}

void VehicleTest::TearDown()
{
    for (float* constant : kVehicleConstants) *constant = 0.0f;
    game.reset();
    barracks.reset();
    MissionTest::TearDown();
}

void VehicleTest::Step(int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        Drive(CStratGame::kTickSeconds);
        Vehicles().Tick();
    }
}

void VehicleTest::Drive(int seconds)
{
    CTimeAndDate& time = game->GetTime();
    time.SetTime(time.GetTime() + seconds);
    Vehicles().Update();
}

int VehicleTest::AddPerson(int scientist, int technician, int soldier)
{
    // The order of the levels differs here: AddBarePerson takes the soldier level first. All are
    // ints, so a swap would compile unnoticed.
    return AddBarePerson(*barracks, game->GetStratBarracks(), soldier, scientist, technician);
}

void VehicleTest::Crew(const char* bay, int count)
{
    CBasePlatBuilding* building = game->GetBase().GetBuildingById(bays[std::string(bay) == "Bay-s" ? 0 : 1]);
    for (int i = 0; i < count; ++i) building->AddStratUnitToEmptySlot(static_cast<unsigned>(AddPerson()));
}

CUnitSquad& VehicleTest::Squad(int count, bool ready)
{
    CUnitSquad& squad = *barracks->CreateNewSquad(tvk::CMLString("Squad"));
    // The new squad is the last in the barracks, hence size minus one.
    barracks->SetActiveSquadIndex(barracks->GetSize() - 1, true);
    for (int i = 0; i < count; ++i) {
        const int person = AddPerson();
        // AddPerson returns a strategic id, but a squad takes unit ids, so the person is looked up
        // in between.
        squad.AddUnit(game->GetStratBarracks().Get(person)->vyxUnitId);
        if (ready) squad.GetSquadUnit(i)->SetArmourId(unittest::kArmour);
    }
    return squad;
}

void VehicleTest::UseGraph(const std::vector<CGeoPoint>& points, const std::vector<std::pair<int, int>>& links)
{
    CTerritoryList& list = game->GetTerritoryList();
    list.reCoGon.nodes.clear();
    for (const CGeoPoint& point : points) list.reCoGon.nodes.emplace_back().pt = point;
    // Links name nodes by their index in `points`, so the nodes must all exist first. The map from
    // cells to nodes is computed last, from the finished list.
    for (const auto& [a, b] : links) list.reCoGon.Connect(a, b);
    list.otToReCoGon.Compute(list);
}

int VehicleTest::AddMission(int type, const char* id, int slot)
{
    Missions().PushBackQuiet(MissionOn(type, id, slot));
    return static_cast<int>(Missions().Size()) - 1;
}

}  // namespace strat_test
