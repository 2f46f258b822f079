// People: healing by building, training progress and decay, experience
// watchers and coming home with a vehicle.
#include "StratGameLib/tests/people/PeopleFixture.h"

namespace strat_test {
namespace {

// Runs the barracks tick by tick and checks the effect on single people. The healing and training
// fixtures set global rates in SetUp, so that one step gives numbers that are easy to follow. The
// tests call DoOneTick with 6, 16 and 26, ten ticks apart, and each such call carries out one
// step. The last two tests need no tick: they act on an experience watcher and on a vehicle's
// return directly.
class HealingTest : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        HealingNormal = 0.0f;
        HealingWard = 0.01f;
        // A tenth of the maximum a 10-tick step, before the Regeneration attribute.
        HealingHospital = 8.64f;
    }
    // A person in the living quarters with `damage` permanent damage.
    int Patient(int damage, int subRace = unittest::kMan)
    {
        const int id = AddPerson(0, 0, 1, subRace);
        Put(home, id);
        Person(id).GetHealth()->SetDamage(CUnitHealth::kPermanent, damage);
        return id;
    }
    SBasePlatBuildingId home;
};

TEST_F(HealingTest, AHealedWardPatientGoesHomeAndTheNextTakesTheBedInTheSameTick)
{
    for (const bool hospital : {true, false}) {
        SCOPED_TRACE(hospital);
        Link();
        home = Place("Living", 0, 0, 0, 0);
        const SBasePlatBuildingId ward = Place("Ward", 0, 1, 0, 0);
        if (hospital) Place("Hospital", 2, 2, 0, 0);
        const int first = Patient(2);
        const int second = Patient(1);
        // The robot has the greatest damage of the three, 3 against 2 and 1, and still must not
        // get the only bed.
        const int robot = Patient(3, unittest::kRobotWalking);
        Base().AutoWard();
        ASSERT_TRUE(At(ward).HasUnit(static_cast<unsigned>(first))) << "the robot is never taken in";
        const int maximum = Person(second).GetHealth()->GetMaximum();
        // Raised only after the bed is taken, so the choice of the first patient is not affected.
        // One step heals about a tenth of the maximum, so this damage cannot be gone after it and
        // the person is still in the bed when checked.
        Person(second).GetHealth()->SetDamage(CUnitHealth::kPermanent, maximum - 1);
        // With a hospital, this one step heals the 2 points of the first patient, sends that
        // person home, gives the bed to the second and heals there too. With the ward alone the
        // rate is 0.01 against 8.64, too little to remove a single point.
        People().DoOneTick(6);
        const int left = Person(first).GetHealth()->GetDamage(CUnitHealth::kPermanent);
        if (hospital) {
            EXPECT_EQ(left, 0);
            EXPECT_TRUE(Person(first).IsInLivingQuarters());
            EXPECT_TRUE(At(ward).HasUnit(static_cast<unsigned>(second)));
            EXPECT_LT(Person(second).GetHealth()->GetDamage(CUnitHealth::kPermanent), maximum - 1)
                << "the next patient heals in the bed within the same tick";
            EXPECT_EQ(Messages("people 3"), std::vector<std::string>{"people 3 0 0"});
        } else {
            EXPECT_EQ(left, 2) << "a ward without hospital heals slower";
            EXPECT_EQ(Person(second).GetHealth()->GetDamage(CUnitHealth::kPermanent), maximum - 1)
                << "no healing in the quarters";
        }
        EXPECT_EQ(Person(robot).GetHealth()->GetDamage(CUnitHealth::kPermanent), 3);
        // Gives the second pass a fresh game, in which buildings can be placed on the same spots
        // and ids start at 0 again. SetUp also runs after the last pass, so the framework's own
        // TearDown finds a fixture to take down.
        TearDown();
        SetUp();
    }
}

class TrainingTest : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        TrainingSpeed = 864.0f;  // 10 points a 10-tick step
        TrainingDecay = 0.5f;
        for (const char* name : {"Drill", "Kit"}) {
            SubTraining& training = unittest::AddRecord(data->training.list, name);
            // With 10 points a step, one step is 10 / 40 = 0.25 of the training.
            training.pointsneeded = 40;
            training.isallowedforsoldier = true;
            training.trainingneededIndex = 0;
            training.raceIndex = unittest::kHuman;
        }
    }
    // Progress is kept with the campaign unit, while the training now running is kept in the
    // person's own list. That is why the tests look in both places.
    CUnitTraining& Entry(int person, int index) { return *Unit(person).GetTrainings().GetTraining(index); }
};

TEST_F(TrainingTest, LeavingTheTrainingBuildingAbandonsTheTrainingWhichThenDecays)
{
    Link();
    const SBasePlatBuildingId home = Place("Living", 0, 0, 0, 0);
    Place("Training-m", 0, 1, 0, 0);
    const int soldier = AddPerson(0, 0, 1);
    Put(home, soldier);
    CStratUnitTrainingList& trainings = Person(soldier).GetTrainingList();
    ASSERT_TRUE(trainings.CanStartTraining(0, 0, true, true, false, false, false, true));
    trainings.StartTraining(0, 0, false);
    EXPECT_EQ(trainings.currentTrainingBuildingId, "Training-m");
    People().DoOneTick(6);
    EXPECT_FLOAT_EQ(Entry(soldier, 0).GetProgress(), 0.25f);
    // Moves the soldier out of the training building without telling the training list, which
    // notices it only at the next step.
    Put(home, soldier);
    // This step finds the trainee elsewhere and ends the training. It adds no points and takes
    // none away, so the progress stays at 0.25.
    People().DoOneTick(16);
    EXPECT_FALSE(trainings.IsTraining());
    EXPECT_FLOAT_EQ(Entry(soldier, 0).GetProgress(), 0.25f) << "abandoned at this step";
    // The first step after the abandoned training is the first to decay: 0.25 falls to 0.125,
    // which is 5 of the 40 points.
    People().DoOneTick(26);
    EXPECT_FLOAT_EQ(Entry(soldier, 0).GetProgress(), 0.125f);
    EXPECT_FLOAT_EQ(Entry(soldier, 1).GetProgress(), 0.0f) << "never started, never decays";
}

TEST_F(TrainingTest, AnInstantTrainingUsesExactlyOneStoreItem)
{
    const int kit = AddItem("KitBox", -1.0f);
    // Ties the second training, "Kit", to the item. This is done before Link, like the other
    // changes to the game's data.
    data->training.list[1].roboticItemIndex = kit;
    Link();
    game->GetStore().AddItemsOfTemplate(&data->itemTemplate.list[static_cast<size_t>(kit)], 3);
    const int soldier = AddPerson(0, 0, 1);
    CStratUnitTrainingList& trainings = Person(soldier).GetTrainingList();
    EXPECT_TRUE(trainings.HasTrainingItem(1));
    // The instant start completes the training in this call, with no training building and no
    // tick. It takes one of the three items and sends no message.
    trainings.StartTraining(1, 0, true);
    EXPECT_TRUE(Entry(soldier, 1).IsCompleted());
    EXPECT_EQ(Stored(kit), 2);
    EXPECT_EQ(trainings.lastFinishedTrainingOffs, 1);
    EXPECT_TRUE(Messages("people").empty());
}

TEST_F(PeopleTest, LevelUpMessagesOnlyOnALevelChange)
{
    Link();
    const int scientist = AddPerson(0, 0);
    CExperienceWatcher& watcher = Person(scientist).GetWatcher(CUnitExperience::kScientist);
    watcher.AddExperience(60);
    EXPECT_TRUE(Messages("people").empty());
    // The first 60 points stay below the next level and the second 60 cross it, so the one message
    // comes from this call.
    watcher.AddExperience(60);
    EXPECT_EQ(Messages("people"), std::vector<std::string>{"people 6 0 1"});
}

TEST_F(PeopleTest, ReturningWithAVehicleBringsItsCrewHomeAndRestsEverybody)
{
    Link();
    const int crew[] = {AddPerson(1), AddPerson(1), AddPerson(1)};
    Person(crew[0]).location = Person(crew[1]).location = slTechnicianVehicle;
    // The third person never left the base but is tired and stunned. The return has to clear both
    // for this one too, and not just for those who were in the vehicle.
    Person(crew[2]).GetHealth()->SetDamage(CUnitHealth::kTemporary, 10);
    Person(crew[2]).GetHealth()->SetDamage(CUnitHealth::kStun, 5);
    const int away = AddPerson(0, 1);
    // Travels in the other vehicle and must stay there: only people whose location is the
    // returning vehicle come home.
    Person(away).location = slScientistVehicle;
    ReturnToBase(slTechnicianVehicle);
    for (int id : crew) EXPECT_EQ(Person(id).location, slBase);
    EXPECT_EQ(Person(away).location, slScientistVehicle);
    EXPECT_EQ(Person(crew[2]).GetHealth()->GetDamage(CUnitHealth::kTemporary), 0);
    EXPECT_EQ(Person(crew[2]).GetHealth()->GetDamage(CUnitHealth::kStun), 0);
}

}  // namespace
}  // namespace strat_test
