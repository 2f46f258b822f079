// The three kinds: their orders, work steps, crews and the soldiers' craft's
// flights to missions and the moons.
#include <algorithm>
#include <string>
#include <vector>

#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/tests/vehicles/VehicleFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace strat_test {
namespace {

using Lines = std::vector<std::string>;

class VehicleKindsTest : public VehicleTest {
protected:
    // The boxes and commands noted since the last call.
    Lines Boxes()
    {
        Lines found;
        // Take empties the log, so messages and other calls noted up to here are gone as well. A
        // test that needs both must read them from one Take.
        for (const std::string& line : Take())
            if (line.rfind("box ", 0) == 0 && line != "box closed") found.push_back(line);
        return found;
    }
    static std::string Box(const char* caption, const char* text, unsigned flags = 0x4004)
    {
        // The flags are noted in decimal: 0x4004 appears as 16388.
        return "box " + std::to_string(flags) + " 3 " + caption + " " + text;
    }
    // Territory `id` lies `crossings` borders from the begin territory.
    void SetDistance(const char* id, int crossings)
    {
        CTerritoryDistances& distances = game->GetTerritoryList().distances;
        const int begin = game->GetTerritorySetup().GetPlayerBeginTerritoryIndex();
        // The table is flat, with one row per starting territory: with a width of 10, begin 2 and
        // territory 5, the entry is 25. The way back from `id` is a separate entry and stays as it
        // was.
        distances.dists[static_cast<size_t>(Index(id) + begin * distances.width)] = crossings;
    }
    void SetFuel(int level) { game->GetResourceList().fuel.level = level; }
};

TEST_F(VehicleKindsTest, TerraformOrdersFollowTheStationsState)
{
    CVehicleScientist& scientist = Scientist();
    Station("Landing", tsTerraform)->state = tsbsBuilt;
    scientist.AddTerraformTask(Index("Landing"));
    Station("Marsh", tsTerraform)->state = tsbsUpgraded;
    scientist.AddTerraformTask(Index("Marsh"));
    scientist.AddTerraformTask(Index("Kessel"));
    // The station's state picks the order: a built one gets order 3, an upgraded one order 2.
    // Kessel, whose state is left alone, gets no order at all, so the list has two entries after
    // three calls.
    EXPECT_EQ(scientist.GetTasks(),
              (std::vector<STask>{{3, Index("Landing"), tsTerraform}, {2, Index("Marsh"), tsTerraform}}));
    CVehicleTechnician& technician = Technician();
    Station("Landing", tsFuel)->state = tsbsBuilt;
    technician.AddFuelTask(Index("Landing"));
    technician.AddMetalTask(Index("Landing"));
    EXPECT_EQ(technician.GetTasks(),
              (std::vector<STask>{{7, Index("Landing"), tsFuel}, {4, Index("Landing"), tsMetal}}));
}

TEST_F(VehicleKindsTest, CancelledBuildAndUpgradeStepsGoBackOneState)
{
    Crew("Bay-t", 1);
    CVehicleTechnician& technician = Technician();
    // The vehicle already stands at the slot, so three steps are enough to take the order, board
    // the crew and begin the work.
    Place(technician, SlotPoint("Landing", tsFuel));
    struct SCase {
        ETerritorySlotBuildableState before;
        ETerritorySlotBuildableState working;
    };
    for (const SCase& c : {SCase{tsbsNone, tsbsBuilding}, SCase{tsbsBuilt, tsbsUpgrading}}) {
        Station("Landing", tsFuel)->state = c.before;
        technician.AddFuelTask(Index("Landing"));
        Step(3);
        ASSERT_EQ(Station("Landing", tsFuel)->state, c.working);
        EXPECT_EQ(Station("Landing", tsFuel)->GetWorkingVehicle(), vtTechnician);
        EXPECT_TRUE(technician.constructionStarted);
        // Stopping must undo the state change made when the work began: building falls back to
        // none and upgrading to built. Otherwise the slot would stay blocked in a working state
        // with nobody at it.
        technician.StopCurrent();
        EXPECT_EQ(Station("Landing", tsFuel)->state, c.before);
        // Reset by hand before the next case, or the check that the work has started would pass on
        // the value left from the first one.
        technician.constructionStarted = false;
    }
}

TEST_F(VehicleKindsTest, WorkTimeFollowsTheCrewFactor)
{
    CVehicleScientist& scientist = Scientist();
    // Without a station row there is no building time to divide, and a fixed 380 ticks is used.
    EXPECT_EQ(scientist.WorkTime(nullptr), 380);
    EXPECT_EQ(scientist.CrewFactor(0), 1.0f) << "nobody aboard";
    buildStationBoosterEffectBase = 1.5f;
    CStratBarracks& people = game->GetStratBarracks();
    for (int i = 0; i < 3; ++i) people.Get(AddPerson())->location = slScientistVehicle;
    // This person rides in the other vehicle and must not count: the factor below is 1.5 times
    // three, not four.
    people.Get(AddPerson())->location = slTechnicianVehicle;
    EXPECT_FLOAT_EQ(scientist.CrewFactor(0), 1.5f * 3) << "modifiers and levels 1";
    people.Get(AddPerson(2))->location = slScientistVehicle;
    EXPECT_FLOAT_EQ(scientist.CrewFactor(0), 1.5f * (3 + 2)) << "level 2 weighs 2";
    SubStation row;
    // The time is given in days: a tick is 100 game seconds, so a day of 86400 seconds has 864
    // ticks. The factor of 7.5 brings that to 115.2, which is cut to 115.
    row.timetobuild = 1.0f;
    EXPECT_EQ(scientist.WorkTime(&row), 115) << "864 / 7.5";
}

TEST_F(VehicleKindsTest, BoardingWithoutCrewShowsTheKindsBoxAndStops)
{
    struct SCase {
        CStationVehicle* vehicle;
        const char* bay;
        STask order;
        std::string box;
    };
    Territory("Dunmoor").owner = gsNobody;
    const SCase cases[] = {
        {&Scientist(),
         "Bay-s",
         {0, Index("Dunmoor"), tsMain},
         Box("ID_NO_SCIENTIST_CAPTION", "ID_NO_SCIENTIST_IN_VEHICLE")},
        {&Technician(), "Bay-t", {6, Index("Landing"), tsFuel}, Box("ID_NO_TECHS_CAPTION", "ID_NO_TECHS_IN_VEHICLE")},
    };
    for (const SCase& c : cases) {
        // The crew must be in the bay while the order is taken. The person is moved to another
        // craft afterwards, so that the shortage shows up at boarding and not earlier.
        Crew(c.bay, 1);
        c.vehicle->AddTask(c.order);
        c.vehicle->TakeNextTask();
        // Two steps must be waiting here, or the empty list expected after the failed boarding
        // would prove nothing.
        ASSERT_EQ(c.vehicle->GetMiniTasks().size(), 2u);
        const CBasePlatBuilding* bay = game->GetBase().GetBuildingById(bays[std::string(c.bay) == "Bay-s" ? 0 : 1]);
        game->GetStratBarracks().Get(static_cast<int>(bay->GetSlotStratUnitId(0)))->location = slSoldierCraft;
        // Throws away what was noted while the order was taken, so that the box found next comes
        // from StartTask.
        Take();
        c.vehicle->StartTask();
        EXPECT_EQ(Boxes(), Lines{c.box});
        EXPECT_FALSE(c.vehicle->GetCurrent());
        EXPECT_TRUE(c.vehicle->GetMiniTasks().empty());
        EXPECT_EQ(c.vehicle->GetController().target, CVehicleController::tHalted) << "the journey's cancellation";
    }
}

TEST_F(VehicleKindsTest, GeoSondeClaimsTheTerritoryAndTheCrewComesHome)
{
    Crew("Bay-s", 2);
    // 5 / 864 of a day is 5 ticks at factor 1. The two people of level 1 give a factor of 2, which
    // shortens the work further.
    data->station.list[0].timetobuild = 5.0f / 864;  // the "Geosonde" row: 5 ticks for one person
    CVehicleScientist& scientist = Scientist();
    Place(scientist, SlotPoint("Landing", tsMain));
    Territory("Dunmoor").owner = gsNobody;
    scientist.AddExploreTask(Index("Dunmoor"));
    // Long enough for the whole round: 200 ticks are 20000 seconds, or about 160 degrees of travel
    // at speed 1. The way out, the work and the way home have to fit in.
    Step(200);
    EXPECT_EQ(Territory("Dunmoor").owner, gsHuman);
    EXPECT_EQ(Slot("Dunmoor", tsMain)->AsGeoSonde()->GetState(), CTSGeoSonde::sBuilt);
    EXPECT_TRUE(scientist.IsParkedAtHome());
    EXPECT_EQ(game->GetStratBarracks().CountAtLocation(slScientistVehicle), 0);
    const std::string dunmoor = std::to_string(Index("Dunmoor"));
    // One line proves that the finished device is reported once, although many more ticks pass
    // after it.
    EXPECT_EQ(Messages("device"), Lines{"device 0 " + dunmoor + " 0"});
}

TEST_F(VehicleKindsTest, MissionsAreReachableByFuelAndDistance)
{
    CMission mission = MissionOn(mtAttack, "Ridge");
    struct SCase {
        int fuel;
        int crossings;
        bool reachable;
    };
    // At fuel 5 the limit lies between 6 and 7 crossings. At fuel 6 distance no longer matters, as
    // the 99 shows, and even with no fuel a neighbour can be reached.
    for (const SCase& c : {SCase{5, 6, true}, SCase{5, 7, false}, SCase{6, 99, true}, SCase{0, 1, true}}) {
        SetFuel(c.fuel);
        SetDistance("Ridge", c.crossings);
        EXPECT_EQ(IsMissionReachable(mission), c.reachable) << c.fuel << " " << c.crossings;
    }
    // Fuel is set high so that the missing territory is the one reason left to refuse.
    SetFuel(7);
    EXPECT_FALSE(IsMissionReachable(CMission())) << "no territory";
}

TEST_F(VehicleKindsTest, SendToMissionRefusesInOrder)
{
    const int kill = AddMission(mtAttack, "Ridge");
    Missions().At(static_cast<unsigned>(kill)).SetObjectiveTypeIndex(capture);
    SetFuel(0);
    SetDistance("Ridge", 3);
    // The squad is unarmoured and the mission is also out of reach, so two refusals apply at once
    // and the box shows which is checked first.
    CUnitSquad& squad = Squad(7, false);
    Soldier().SendToMission(kill);
    EXPECT_EQ(Boxes(), Lines{Box("ID_VYX_REACH_CAPTION", "ID_VYX_REACH")}) << "reach before readiness";
    SetFuel(6);
    Soldier().SendToMission(kill);
    EXPECT_EQ(Boxes(), Lines{Box("ID_SQUAD_NOT_READY_CAPTION", "ID_SQUAD_NOT_READY_BODY")});
    for (int i = 0; i < 7; ++i) squad.GetSquadUnit(i)->SetArmourId(unittest::kArmour);
    Soldier().SendToMission(kill);
    EXPECT_EQ(Boxes(), Lines{Box("MSG_CAPTION_WARNING", "MSG_CAPTURE")}) << "seven leave no seat";
    // A capture has to bring someone back, so one seat must stay free: seven members are refused
    // and six may go.
    squad.RemoveUnit(6);
    Soldier().SendToMission(kill);
    EXPECT_EQ(Boxes(), Lines{});
    EXPECT_EQ(Soldier().GetTasks(), (std::vector<STask>{{CVehicleSoldier::kMissionOrder, Index("Ridge"), 0}}));

    // A rebel in the squad will not attack the rebels; the final story mission waits for its entity.
    Missions().At(static_cast<unsigned>(kill)).defender = gsRetRebel;
    unittest::AddSubRace(*data, "VorekanRebel", 2, unittest::kHuman);
    // The new sub-race was appended, so its index is the size minus one. One such member is enough
    // to hold back the whole squad.
    squad.GetUnit(0)->SetSubRace(static_cast<int>(data->subrace.list.size()) - 1);
    Soldier().SendToMission(kill);
    EXPECT_EQ(Boxes(), Lines{Box("ID_SQUAD_NOT_READY_CAPTION", "ID_SQUAD_NOT_READY_ALIEN")});
    const int final = AddMission(mtStory, "Marsh");
    // This mission is turned down silently: no box appears, and the order count below stays at
    // one. The refused attack on the rebels added nothing either.
    Missions().At(static_cast<unsigned>(final)).storyType = 4;
    Soldier().SendToMission(final);
    EXPECT_EQ(Boxes(), Lines{});
    EXPECT_EQ(Soldier().GetTasks().size(), 1u);
}

TEST_F(VehicleKindsTest, TheCraftFliesTheSquadToTheMissionAndStartsTheBattle)
{
    CUnitSquad& squad = Squad(2);
    SetFuel(6);
    const int attack = AddMission(mtAttack, "Dunmoor");
    CVehicleSoldier& soldier = Soldier();
    Place(soldier, SlotPoint("Landing", tsMain));
    soldier.SendToMission(attack);
    // Counts the command that opens the battle. Asking for exactly one also fails the test if it
    // is sent twice in a single step.
    const auto started = [this] { return std::count(calls.begin(), calls.end(), "app.Command 52 0 0") == 1; };
    // Stops at the step in which the battle begins, so that the checks below see that moment. The
    // bound of 40 turns a craft that never arrives into a failure instead of an endless loop.
    for (int tick = 0; tick < 40 && !started(); ++tick) Step();
    ASSERT_TRUE(started());
    EXPECT_TRUE(Missions().At(static_cast<unsigned>(attack)).squadIdValid);
    EXPECT_EQ(Missions().activeIndex, attack);
    // The whole squad must be aboard, and nobody besides.
    EXPECT_EQ(game->GetStratBarracks().CountAtLocation(slSoldierCraft), squad.GetSize());
    EXPECT_TRUE(soldier.GetController().GetCurrentPos().point.IsSamePoint(SlotPoint("Dunmoor", tsMain), 0.01f));

    // The battle over, the craft comes home with its people and a rescued person.
    Missions().At(static_cast<unsigned>(attack)).SetState(msWin);
    soldier.addCharacterOnArrive = true;
    soldier.characterName = "Ada";
    // The rescued person is found by name in the character table, so a record with the same name
    // must exist before the craft gets home.
    unittest::AddRecord(data->character.list, "Ada").subraceIndex = unittest::kMan;
    Step(40);
    EXPECT_TRUE(soldier.IsParkedAtHome());
    EXPECT_EQ(game->GetStratBarracks().CountAtLocation(slSoldierCraft), 0);
    EXPECT_TRUE(game->GetStratBarracks().IsCharacterActive("Ada")) << "the rescued person joined";
    // The flag is used up on arrival; left set, it would add the person again after the next
    // flight.
    EXPECT_FALSE(soldier.addCharacterOnArrive);
}

// A story battle that sends the squad home: the members and the craft's
// cargo take back the copies made at departure, which are dropped, and
// the people leave the craft for the base.
TEST_F(VehicleKindsTest, AStoryBattleBringsTheSquadHomeToItsDepartureEquipment)
{
    CUnitSquad& squad = Squad(2);
    const int story = AddMission(mtStory, "Dunmoor");
    CMissionListItem& item = Missions().At(static_cast<unsigned>(story));
    item.storyType = 1;
    Missions().SetActiveIndex(item);
    squad.StoreEquipment();
    // Both copies must exist at this point, or finding them null after the battle would say
    // nothing about their being taken back.
    ASSERT_NE(squad.GetSquadUnit(0)->GetStoredInventory(), nullptr);
    ASSERT_NE(squad.GetStoredVyxInventory(), nullptr);
    for (int i = 0; i < squad.GetSize(); ++i)
        game->GetStratBarracks()
            .Get(game->GetStratBarracks().FindByVyxUnitId(squad.GetSquadUnit(i)->GetUnitId()))
            ->location = slSoldierCraft;
    // The pending flag is what makes the next Update bring the squad home. Update clears it, so
    // the result is handled once.
    Missions().battleResultPending = true;
    game->Update();
    EXPECT_FALSE(Missions().battleResultPending);
    EXPECT_EQ(squad.GetStoredVyxInventory(), nullptr) << "the cargo's copy is taken back";
    for (int i = 0; i < squad.GetSize(); ++i) EXPECT_EQ(squad.GetSquadUnit(i)->GetStoredInventory(), nullptr) << i;
    EXPECT_EQ(game->GetStratBarracks().CountAtLocation(slSoldierCraft), 0);
}

TEST_F(VehicleKindsTest, TravelToMoonNeedsFuelSevenAndAYes)
{
    Squad(2);
    data->entity.list.emplace_back().name = "T_EmpoweredVYX";
    // The old manager is destroyed before the new one is built; a plain assignment would have both
    // alive for a moment. The entity's row is added first, so that the new manager finds it in the
    // table.
    entities.reset();
    entities = std::make_unique<CEntityManager>();
    entities->Activate("T_EmpoweredVYX");
    const int moon = AddMission(mtStory, "Isle");
    Missions().At(static_cast<unsigned>(moon)).storyType = 1;
    Take();
    // Level 6 reaches any distance on the planet but not a moon, which needs 7.
    SetFuel(6);
    EXPECT_FALSE(Soldier().TravelToMoon(moon));
    EXPECT_EQ(Boxes(), Lines{Box("ID_VYX_REACH_CAPTION", "ID_VYX_REACH")});
    SetFuel(7);
    // Answer 2 declines and answer 1 agrees. The refusal must leave the mission open, since the
    // same one is accepted a few lines later.
    shell.textBoxAnswer = 2;
    EXPECT_FALSE(Soldier().TravelToMoon(moon));
    const Lines asked = Boxes();
    ASSERT_EQ(asked.size(), 1u);
    // The rest of the line is the objective's own text, so its beginning alone is compared.
    EXPECT_EQ(asked[0].rfind("box 65542 3 text ID_OBJECTIVE_CAPTION / ", 0), 0u) << asked[0];
    shell.textBoxAnswer = 1;
    EXPECT_TRUE(Soldier().TravelToMoon(moon));
    // The squad is assigned to the mission at once, without an order or a flight, which is why the
    // craft can still be parked at home.
    EXPECT_TRUE(Missions().At(static_cast<unsigned>(moon)).squadIdValid);
    EXPECT_EQ(Boxes().size(), 1u) << "the objective asked again";
    EXPECT_TRUE(Soldier().IsParkedAtHome()) << "the craft does not fly to the moons";
    // A visible craft counts as being away from home, and this is enough to refuse the journey
    // although fuel and answer would allow it.
    Soldier().SetVisibility(true);
    EXPECT_FALSE(Soldier().TravelToMoon(moon));
    EXPECT_EQ(Boxes(), (Lines{Box("ID_VYX_MUST_BE_HOME_TO_TRAVEL_TO_MOON_CAPTION",
                                  "ID_VYX_MUST_BE_HOME_TO_TRAVEL_TO_MOON_BODY", 0x10004)}));
}

}  // namespace
}  // namespace strat_test
