// The strategic barracks: the start roster, people joining, dying,
// retiring and returning, and the daily story roster.
#include <set>

#include "StratGameLib/tests/people/PeopleFixture.h"
#include "VyxLib/random/StratRandom.h"

namespace strat_test {
namespace {

using Names = std::vector<std::string>;

// Lists the names in index order with "-" for an empty entry, so one comparison checks both who is
// there and under which id. A person that is present needs a campaign unit, because only the
// person pointer is tested.
Names NamesOf(const std::vector<std::unique_ptr<CStratUnit>>& list)
{
    Names names;
    for (const std::unique_ptr<CStratUnit>& person : list)
        names.push_back(person ? person->GetUnit()->GetCharacterTemplate()->name.CStr() : "-");
    return names;
}

TEST_F(PeopleTest, TheStartRosterSkipsRecordZeroAndBuriesCharacterE)
{
    // Has the same start trigger as Rookie, so the record index alone keeps this character out of
    // the roster.
    AddCharacter("Zero", "StartEvent");
    AddCharacter("Rookie", "StartEvent");
    AddCharacter(Role(srE), "StartEvent");
    AddCharacter("Hidden", "UnreachableTrigger");
    // Has no trigger and joins neither list. The three in the shared barracks below are Rookie,
    // the one buried at the start, and Hidden.
    AddCharacter("Later");
    Link();
    Place("Living", 0, 0, 0, 0);
    People().BuildStartRoster();
    EXPECT_EQ(NamesOf(People().units), Names{"Rookie"});
    EXPECT_EQ(NamesOf(People().deadUnits), Names{Role(srE)});
    EXPECT_TRUE(People().GetDead(0)->IsDead());
    EXPECT_EQ(barracks->Size(), 3) << "the unreachable character lives only in the shared barracks";
    EXPECT_TRUE(At({0, 0, 0}).HasUnit(0)) << "the start roster moves into the living quarters";
    EXPECT_TRUE(Messages("people").empty());
}

TEST_F(PeopleTest, DeathsAndRetirementsKeepIdsAndEmptyEntries)
{
    for (const char* name : {"P0", "P1", "P2", "P3", "P4"}) AddCharacter(name);
    Link();
    for (const char* name : {"P0", "P1", "P2", "P3", "P4"}) People().AddNewCharacter(name);
    People().Get(2)->GetHealth()->Kill();
    // Killing changes only the person's health; this call does the move to deadUnits. Entry 2
    // stays behind empty, so P3 and P4 keep the ids 3 and 4 that building slots and messages refer
    // to.
    People().MoveDeadToDeadUnits();
    EXPECT_EQ(NamesOf(People().units), (Names{"P0", "P1", "-", "P3", "P4"}));
    EXPECT_EQ(People().GetDead(0)->GetId(), 0);
    EXPECT_TRUE(People().Retire("P4"));
    // P4 has already moved to the dead, so a second call finds nobody and must not add another
    // entry there.
    EXPECT_FALSE(People().Retire("P4")) << "nobody left to retire";
    EXPECT_FALSE(People().Retire("Nobody"));
    EXPECT_EQ(People().FindDead(1), 1);
    EXPECT_TRUE(People().GetDead(1)->retired);
    EXPECT_EQ(Messages("people 2"), Names{"people 2 1 0"}) << "the removed message names the id among the dead";
    // A returning person gets a new entry at the end: P4 had id 4 and comes back as 5. Neither its
    // old place nor the gap at 2 is filled again, while the list of the dead closes up and keeps
    // only P2.
    People().ReturnFromDead("P4");
    EXPECT_EQ(NamesOf(People().units), (Names{"P0", "P1", "-", "P3", "-", "P4"}));
    EXPECT_EQ(People().Get(5)->GetId(), 5);
    EXPECT_FALSE(People().Get(5)->IsDead());
    EXPECT_EQ(NamesOf(People().deadUnits), Names{"P2"});
}

TEST_F(PeopleTest, RobotsAreNumberedAndKnown)
{
    AddCharacter("Drone", "", unittest::kRobotWalking);
    Link();
    People().AddNewCharacter("Drone");
    // The same character may join more than once, and each call makes a person of its own. The
    // number counts the robots from 1, so the one with id 1 is number 2.
    People().AddNewCharacter("Drone");
    EXPECT_EQ(People().Get(1)->GetUnit()->GetRobotNumber(), 2);
    EXPECT_TRUE(People().isRobotKnown);
    EXPECT_FALSE(People().isVeskaranKnown);
}

TEST_F(PeopleTest, AVeskaranComesBackInPeaceAndLeavesAgainInWarWithTheVehiclesHome)
{
    AddCharacter(Role(srVeskaranTrio));
    Link();
    People().AddNewCharacter(Role(srVeskaranTrio));
    ASSERT_TRUE(People().Retire(Role(srVeskaranTrio)));
    EXPECT_TRUE(People().daisyRetired);
    SetRelationshipType(gsVeskaran, rtPeace);
    NextDay();
    EXPECT_TRUE(People().IsCharacterActive(Role(srVeskaranTrio))) << "back on the first day of peace";
    SetRelationshipType(gsVeskaran, rtWar);
    // A visible vehicle counts as being out. War alone would send the Veskaran away, but the
    // departure waits until the vehicle is hidden again.
    game->GetVehicleList().technician.SetVisibility(true);
    NextDay();
    EXPECT_TRUE(People().IsCharacterActive(Role(srVeskaranTrio))) << "nobody leaves while a vehicle is out";
    game->GetVehicleList().technician.SetVisibility(false);
    // Cleared by hand, so that a true at the end can only come from the departure on the next day.
    People().daisyRetired = false;
    NextDay();
    EXPECT_TRUE(People().IsCharacterDead(Role(srVeskaranTrio)));
    EXPECT_TRUE(People().daisyRetired);
}

TEST_F(PeopleTest, OnVeskarDay61TheAlternateOfAJoinsOnce)
{
    AddCharacter(Role(srA, 1));
    Link();
    // Run at the new game's time first, to show that nobody joins before the clock is moved.
    NextDay();
    EXPECT_EQ(People().Size(), 0);
    game->GetTime().SetTime(61 * 88740);
    NextDay();
    // The clock stays where it is for a second daily roster. The condition on the day still holds,
    // so a join that was not remembered would give a second person.
    NextDay();
    EXPECT_EQ(NamesOf(People().units), Names{Role(srA, 1)});
}

TEST_F(PeopleTest, RetiringARaceOfASideTakesThePeopleAtTheBaseOfThatKind)
{
    Race& veskaran = unittest::AddRecord(data->race.list, "Veskaran");
    veskaran.raceKind = kRaceVeskaran;
    const int veskaranSubRace = unittest::AddSubRace(*data, "Veskar", 0, veskaran.index).ownIndex;
    const int rebel = unittest::AddSubRace(*data, "VorekanRebel", 2, unittest::kHuman).ownIndex;
    const int expedition = unittest::AddSubRace(*data, "VorekanOriginal", 3, unittest::kHuman).ownIndex;
    AddCharacter("V", "", veskaranSubRace);
    // Belongs to the same sub-race as V but is put into a vehicle below, so this person stays in
    // every case, also when the Veskaran side loses its people.
    AddCharacter("Away", "", veskaranSubRace);
    AddCharacter("R", "", rebel);
    AddCharacter("X", "", expedition);
    Link();
    const struct {
        int side;
        Names left;
    } cases[] = {
        {gsFerals, {"V", "Away", "R", "X"}},
        {gsVeskaran, {"-", "Away", "R", "X"}},
        {gsRetRebel, {"V", "Away", "-", "X"}},
        {gsRetExpedition, {"V", "Away", "R", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        // Each case needs the full roster again. People join in the order of the names, which
        // makes "Away" id 1 in the line that moves it.
        Restart();
        for (const char* name : {"V", "Away", "R", "X"}) People().AddNewCharacter(name);
        People().Get(1)->location = slScientistVehicle;
        People().RetireRaceOfSide(c.side);
        EXPECT_EQ(NamesOf(People().units), c.left);
    }
}

}  // namespace
}  // namespace strat_test

namespace strat_test {
namespace {

// Random joins, deaths, retirements, returns and moves between buildings
// leave every person in one place: one entry of `units` or `deadUnits`
// whose index is its id, and at most one building slot, only while active.
TEST_F(PeopleTest, RandomRosterChangesLeaveNobodyInTwoPlaces)
{
    const char* const names[] = {"N0", "N1", "N2", "N3", "N4", "N5"};
    for (const char* name : names) AddCharacter(name);
    Link();
    // The buildings have 4, 1 and 2 slots, and names can join repeatedly, so the walk also tries
    // to seat people where no slot is free.
    const SBasePlatBuildingId buildings[] = {Place("Living", 0, 0, 0, 0), Place("Ward", 0, 1, 0, 0),
                                             Place("Training-m", 0, 2, 0, 0)};
    CStratRandom random;
    auto draw = [&](int n) { return random.Rand() % n; };
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const char* name = names[draw(6)];
        switch (draw(5)) {
        // Adds another person even if the name is already active, so one character can be in the
        // roster several times.
        case 0: People().AddNewCharacter(name); break;
        case 1: People().Retire(name); break;
        case 2: People().ReturnFromDead(name); break;
        case 3:
            // When nobody of that name is active, the step changes nothing and only the checks
            // below run.
            if (CStratUnit* person = People().Get(name)) {
                person->GetHealth()->Kill();
                // Seats are given up before the dead are moved. Seats hold ids from `units`, and
                // after the move that entry is empty, so a seat still held would name nobody.
                Base().ReleaseDeadPeople();
                People().MoveDeadToDeadUnits();
            }
            break;
        default:
            if (CStratUnit* person = People().Get(name)) Put(buildings[draw(3)], person->GetId());
        }
        // One set serves both lists, so a person found in `units` and again in `deadUnits` fails,
        // as does one entered twice in the same list.
        std::set<const CStratUnit*> seen;
        for (int id = 0; id < People().Size(); ++id)
            if (const CStratUnit* person = People().Get(id)) {
                ASSERT_EQ(person->GetId(), id);
                ASSERT_TRUE(seen.insert(person).second);
            }
        for (int index = 0; index < People().GetDeadCount(); ++index)
            ASSERT_TRUE(seen.insert(People().GetDead(index)).second);
        // Shared by the three buildings: an id seated in two of them fails just like one that
        // holds two slots of a single building.
        std::set<unsigned> seated;
        for (const SBasePlatBuildingId& building : buildings)
            for (unsigned id : At(building).people)
                if (id != CBasePlatBuilding::kFreeSlot) {
                    ASSERT_TRUE(seated.insert(id).second) << id;
                    ASSERT_NE(People().Get(static_cast<int>(id)), nullptr) << "a seat of somebody gone: " << id;
                }
    }
}

}  // namespace
}  // namespace strat_test
