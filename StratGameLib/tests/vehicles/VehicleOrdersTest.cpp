// The order queue and step machine every vehicle shares, the crew count and
// the replanning when a territory on the way changes owner.
#include <limits>
#include <string>
#include <vector>

#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/tests/vehicles/VehicleFixture.h"

namespace strat_test {
namespace {

using Lines = std::vector<std::string>;
using VehicleOrdersTest = VehicleTest;

// Follows one order through three ticks. The first takes it and plans two steps, the second starts
// the journey and stops it at once, and the third drops the journey and starts the step that is
// left.
TEST_F(VehicleOrdersTest, ASlotWithinReachStopsAtOnceAndTheNextTickFinishesTheJourney)
{
    Crew("Bay-s", 2);
    CVehicleScientist& scientist = Scientist();
    Territory("Dunmoor").owner = gsNobody;
    Place(scientist, {5.5f, 5.0f});
    scientist.AddExploreTask(Index("Dunmoor"));
    Step();
    ASSERT_EQ(scientist.GetMiniTasks().size(), 2u);
    ASSERT_TRUE(scientist.GetCurrent());
    EXPECT_EQ(*scientist.GetCurrent(), (STask{0, Index("Dunmoor"), tsMain}));
    Step();
    EXPECT_TRUE(scientist.GetController().IsJustStopped()) << "under 1.5 degrees from the slot";
    EXPECT_EQ(game->GetStratBarracks().CountAtLocation(slScientistVehicle), 2) << "the crew boarded";
    Step();
    ASSERT_EQ(scientist.GetMiniTasks().size(), 1u);
    EXPECT_EQ(scientist.GetMiniTasks()[0].type, 2) << "the geo-sonde step runs";
    EXPECT_EQ(Slot("Dunmoor", tsMain)->AsGeoSonde()->GetState(), CTSGeoSonde::sDeploying);
    EXPECT_GT(scientist.GetTimer(), 0);
    // The whole list is compared, so a second matching message during the three ticks would fail
    // the test.
    EXPECT_EQ(Messages("vehicle"), Lines{"vehicle 2"});
}

// A new order does not redirect a moving vehicle in one go: one tick halts it and swaps its steps,
// and the following one plans the route from the halting point.
TEST_F(VehicleOrdersTest, ANewOrderOnTheWayHomeStartsFromWhereTheVehicleHalted)
{
    Crew("Bay-s", 1);
    CVehicleScientist& scientist = Scientist();
    Place(scientist, {40.0f, 5.0f});
    scientist.SetVisibility(true);
    Step();
    ASSERT_TRUE(scientist.HasMiniTask(Index("Landing"), tsMain, vsTravelHome)) << "nothing to do: home";
    Step(3);
    const CGeoPoint halted = scientist.GetController().GetCurrentPos().point;
    // Without this the later check on the track's first point could not tell the halting point
    // from the place where the craft was put.
    ASSERT_NE(halted, CGeoPoint(40.0f, 5.0f));

    Territory("Dunmoor").owner = gsNobody;
    scientist.AddExploreTask(Index("Dunmoor"));
    CTimeAndDate& time = game->GetTime();
    // The clock is moved by one tick and the list ticked by hand, so that the halted state can be
    // seen before the new journey begins.
    time.SetTime(time.GetTime() + CStratGame::kTickSeconds);
    Vehicles().Tick();
    EXPECT_EQ(scientist.GetController().target, CVehicleController::tHalted);
    EXPECT_EQ(scientist.GetMiniTasks().size(), 2u) << "the order's steps replace the way home";
    Step();
    EXPECT_EQ(scientist.GetController().track.front().point, halted);
    EXPECT_EQ(scientist.GetController().targetTerritoryOffs, Index("Dunmoor"));
}

// Index 0 names the running order, as in MoveTask. RemoveTask leaves that order and its step
// alone; StopCurrent clears the order, steps and timer and returns the sonde to sNone.
TEST_F(VehicleOrdersTest, RemovingTheRunningOrderLeavesItAndStopCurrentEndsIt)
{
    Crew("Bay-s", 1);
    CVehicleScientist& scientist = Scientist();
    Territory("Dunmoor").owner = gsNobody;
    Place(scientist, SlotPoint("Dunmoor", tsMain));
    scientist.AddExploreTask(Index("Dunmoor"));
    // The craft already stands at the slot, so three ticks are enough: take the order, finish the
    // journey, start the sonde.
    Step(3);
    ASSERT_TRUE(scientist.GetCurrent());
    ASSERT_EQ(Slot("Dunmoor", tsMain)->AsGeoSonde()->GetState(), CTSGeoSonde::sDeploying);

    scientist.RemoveTask(0);
    EXPECT_TRUE(scientist.GetCurrent());
    EXPECT_EQ(scientist.GetMiniTasks().size(), 1u);
    scientist.StopCurrent();
    EXPECT_FALSE(scientist.GetCurrent());
    EXPECT_TRUE(scientist.GetMiniTasks().empty());
    EXPECT_FALSE(scientist.IsWorking());
    EXPECT_EQ(scientist.GetTimer(), 0);
    EXPECT_EQ(Slot("Dunmoor", tsMain)->AsGeoSonde()->GetState(), CTSGeoSonde::sNone);
}

// An order that yields no steps still becomes the current one and stays so for one tick. The empty
// step list is what the next tick sees when it drops the order.
TEST_F(VehicleOrdersTest, AnImpossibleOrderGivesNoStepsAndIsDroppedNextTick)
{
    Crew("Bay-t", 1);
    Crew("Bay-s", 1);
    CVehicleTechnician& technician = Technician();
    Territory("Landing").owner = gsFerals;
    technician.AddFuelTask(Index("Landing"));
    Step();
    EXPECT_TRUE(technician.GetCurrent());
    EXPECT_TRUE(technician.GetMiniTasks().empty());
    Step();
    EXPECT_FALSE(technician.GetCurrent());
    EXPECT_TRUE(technician.IsParkedAtHome());

    // Orders from a save may name places off the planet: dropped the same way.
    Territory("Landing").owner = gsHuman;
    // The order's fields are type, territory and slot. Three rows have a territory past either end
    // of the list; the last has a real territory with slot 77, so the slot has to be checked as
    // well.
    const struct {
        CVehicle* vehicle;
        STask order;
    } offPlanet[] = {{&technician, {6, 99, tsFuel}},
                     {&technician, {7, -5, tsFuel}},
                     {&Scientist(), {0, 99, tsMain}},
                     {&Scientist(), {1, Index("Landing"), 77}}};
    for (const auto& [vehicle, order] : offPlanet) {
        vehicle->AddTask(order);
        // One tick takes the order and the next drops it, so both have to pass before the checks.
        Step(2);
        EXPECT_FALSE(vehicle->GetCurrent()) << order.territory << " " << order.slot;
        EXPECT_TRUE(vehicle->GetMiniTasks().empty());
    }
}

// The indexes of MoveTask count the current order as 0 when there is one; otherwise they are plain
// queue positions.
TEST_F(VehicleOrdersTest, OrdersAreQueuedOnceAndReorderedAroundTheCurrentOne)
{
    CVehicleTechnician& technician = Technician();
    const STask a{4, 1, tsMetal}, b{6, 1, tsFuel}, c{8, 1, tsMilitary};
    // The second a is a duplicate and is ignored, which leaves three orders.
    for (const STask& order : {a, b, c, a}) technician.AddTask(order);
    EXPECT_EQ(technician.GetTasks(), (std::vector<STask>{a, b, c}));
    technician.MoveTask(2, 0);
    EXPECT_EQ(technician.GetTasks(), (std::vector<STask>{c, a, b}));
    technician.TakeNextTask();
    technician.AddTask(c);
    EXPECT_EQ(technician.GetTasks(), (std::vector<STask>{a, b})) << "the current order is not queued again";
    // With c as the current order the numbering is c = 0, a = 1, b = 2, so this puts b in front of
    // a.
    technician.MoveTask(2, 1);
    EXPECT_EQ(technician.GetTasks(), (std::vector<STask>{b, a}));
    // Counted with the current order the list is c, b, a. Moving 0 to 2 puts c in front of the
    // entry that had index 2, which is a, and leaves no current order.
    technician.MoveTask(0, 2);
    EXPECT_FALSE(technician.GetCurrent());
    EXPECT_EQ(technician.GetTasks(), (std::vector<STask>{b, c, a}));
    // An index past the end changes nothing.
    technician.MoveTask(7, 0);
    EXPECT_EQ(technician.GetTasks(), (std::vector<STask>{b, c, a}));
}

// The scientists' count falls from 2 to 1 to 0: first a person is claimed by the soldiers' waiting
// craft, then the other is moved out of the bay.
TEST_F(VehicleOrdersTest, CrewComesFromTheBayAndIsNotSharedWithAWaitingVehicle)
{
    Crew("Bay-s", 2);
    EXPECT_EQ(Scientist().AvailableCrew(), 2);
    EXPECT_EQ(Technician().AvailableCrew(), 0);
    // Two people of the bay also fly with the squad; the craft waits at home with an order.
    CUnitSquad& squad = Squad(0);
    const CBasePlatBuilding* bay = game->GetBase().GetBuildingById(bays[0]);
    squad.AddUnit(game->GetStratBarracks().Get(static_cast<int>(bay->GetSlotStratUnitId(0)))->vyxUnitId);
    EXPECT_EQ(Soldier().AvailableCrew(), 1);
    // The waiting order is what claims the squad's person; from here on the scientists' craft may
    // no longer count that person.
    Soldier().AddTask({CVehicleSoldier::kMissionOrder, 0, 0});
    EXPECT_EQ(Scientist().AvailableCrew(), 1);
    // Only the location changes here. The person keeps the slot in the bay but is aboard another
    // vehicle and so not available.
    game->GetStratBarracks().Get(static_cast<int>(bay->GetSlotStratUnitId(1)))->location = slTechnicianVehicle;
    EXPECT_EQ(Scientist().AvailableCrew(), 0);
}

// The four nodes form a ring, so there are two ways from l to Kessel, through d or through m. When
// one is closed the other remains.
TEST_F(VehicleOrdersTest, AnOwnerChangeOnTheWayPlansTheJourneyAgain)
{
    const CGeoPoint l{-5, 5}, d{5, 5}, k{5, 25}, m{-5, 25};
    UseGraph({l, d, k, m}, {{0, 1}, {1, 2}, {0, 3}, {3, 2}});
    SetRelationshipType(gsVeskaran, 1);
    CVehicleTechnician& technician = Technician();
    CVehicleSoldier& soldier = Soldier();
    for (CVehicle* vehicle : {static_cast<CVehicle*>(&technician), static_cast<CVehicle*>(&soldier)}) {
        Place(*vehicle, l);
        vehicle->MoveTo(Index("Kessel"), tsMain);
    }
    // Start, one inner node and target. The inner node is read from the track, so the test does
    // not depend on which of the two ways was cheaper.
    ASSERT_EQ(technician.GetController().track.size(), 3u);
    const CGeoPoint firstWay = technician.GetController().track[1].point;
    // Both vehicles must have left l, or a track planned again would start at the same point as
    // the old one.
    Drive(200);

    // The territory of the car's first way turns hostile.
    const CTerritoryOwnershipTable& ownership = game->GetTerritoryList().ownership;
    const int middle = ownership.GetCell(firstWay);
    game->GetTerritoryList().At(static_cast<unsigned>(middle)).SetOwner(gsVeskaran, false);
    const CVehicleController& car = technician.GetController();
    EXPECT_EQ(car.track.front().point, car.GetCurrentPos().point) << "planned from where it is";
    // The point before the last is the final inner node, d or m, wherever the new track begins.
    EXPECT_NE(car.track[car.track.size() - 2].point, firstWay) << "round the hostile territory";
    EXPECT_EQ(car.targetTerritoryOffs, Index("Kessel"));

    // The soldiers' track still starts at l, so the change that sent the car another way did not
    // touch it.
    ASSERT_EQ(soldier.GetController().track.front().point, l);
    // The owner is written directly, without SetOwner, so that the call after it is a real change
    // from gsFerals to gsHuman.
    Territory("Kessel").owner = gsFerals;
    Territory("Kessel").SetOwner(gsHuman, false);
    EXPECT_EQ(soldier.GetController().track.front().point, l) << "the player's own territory changes nothing";
    Territory("Kessel").SetOwner(gsFerals, false);
    EXPECT_EQ(soldier.GetController().track.front().point, soldier.GetController().GetCurrentPos().point);
    EXPECT_NE(soldier.GetController().track.front().point, l);
}

// With territory -1 the track has two points and ends at lattitude 90, half a turn round: 10 + 180
// = 190, which is longitude -170.
TEST_F(VehicleOrdersTest, LeavingThePlanetHeadsHalfATurnAway)
{
    Place(Soldier(), {10.0f, 20.0f});
    Soldier().MoveTo(-1, tsMain);
    const CVehicleController& controller = Soldier().GetController();
    ASSERT_EQ(controller.track.size(), 2u);
    EXPECT_EQ(controller.track[1].point, CGeoPoint(-170.0f, 90.0f));
    EXPECT_EQ(controller.target, CVehicleController::tOther);
    EXPECT_TRUE(Soldier().IsVisible());
    EXPECT_FALSE(controller.IsStopped());
}

TEST_F(VehicleOrdersTest, TheNearestVisibleVehicleIsPicked)
{
    Place(Soldier(), {1.0f, 0.0f});
    Place(Technician(), {0.0f, 1.0f});
    Place(Scientist(), {0.5f, 0.0f});
    float distance = 0.0f;
    EXPECT_EQ(Vehicles().GetNearestVisible({0, 0}, distance, 2.0f), nullptr) << "all parked out of sight";
    // When nothing is found the distance is set to the largest float and not left at its old
    // value.
    EXPECT_EQ(distance, std::numeric_limits<float>::max());
    Soldier().SetVisibility(true);
    Technician().SetVisibility(true);
    // The soldiers' and the technicians' vehicles are both one degree away; the scientists' craft
    // at 0.5 is nearer but still hidden.
    EXPECT_EQ(Vehicles().GetNearestVisible({0, 0}, distance, 2.0f), &Soldier()) << "a tie keeps the first";
    EXPECT_NEAR(distance, 1.0f, 1e-5f);
    EXPECT_EQ(Vehicles().GetNearestVisible({0, 0}, distance, 1.0f), nullptr) << "strictly within the limit";
    Scientist().SetVisibility(true);
    EXPECT_EQ(Vehicles().GetNearestVisible({0, 0}, distance, 2.0f), &Scientist());
}

// The booster belongs to row 0 of the vehicle table only, so the soldiers' speed doubles while the
// technicians' stays at one unit.
TEST_F(VehicleOrdersTest, AnActiveBoosterSpeedsTheVehiclesUp)
{
    data->entity.list.emplace_back().name = "Booster";
    // The manager is built anew after the entry is added, and the old one is destroyed before the
    // new one exists.
    entities.reset();
    entities = std::make_unique<CEntityManager>();
    data->vehicle.list[0].entityboosterIndex = static_cast<int>(data->entity.list.size()) - 1;
    CVehicleList list;
    list.UpdateSpeeds();
    EXPECT_FLOAT_EQ(list.soldier.GetController().speed, CVehicleController::kSpeedUnit);
    // Activating the entity is enough; UpdateSpeeds is not called a second time.
    entities->Activate("Booster");
    EXPECT_FLOAT_EQ(list.soldier.GetController().speed, 2.0f * CVehicleController::kSpeedUnit);
    EXPECT_FLOAT_EQ(list.technician.GetController().speed, CVehicleController::kSpeedUnit);
}

}  // namespace
}  // namespace strat_test
