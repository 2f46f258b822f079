// A new game's roster through a month of strategic ticks: the wounded heal
// in the ward, the trainee finishes its training, the store keeps its start
// equipment.
#include "StratGameLib/tests/people/PeopleFixture.h"

namespace strat_test {
namespace {

// Plays a new game for thirty days through the game's own tick and checks the end state. One
// person is wounded and put in the ward, a second starts a training, and the third is left alone.
// The data has to be written before Link and the buildings placed before NewGame, which seats the
// start roster in the quarters.
TEST_F(PeopleTest, ANewGamesRosterHealsAndTrainsThroughAMonth)
{
    // Nothing heals outside the ward and no hospital is placed, so the recovery below has to come
    // from the ward's own rate.
    HealingNormal = 0.0f;
    HealingWard = 0.5f;
    HealingHospital = 1.0f;
    TrainingSpeed = 1.0f;
    TrainingDecay = 0.0f;
    SubTraining& drill = unittest::AddRecord(data->training.list, "Drill");
    drill.pointsneeded = 20;  // twenty days at one point a day
    drill.isallowedforsoldier = true;
    drill.trainingneededIndex = 0;
    drill.raceIndex = unittest::kHuman;
    AddCharacter("Nobody", "StartEvent");  // record 0 never joins
    for (const char* name : {"Medic", "Trainee", "Idler"}) AddCharacter(name, "StartEvent");
    AddItem("Ration", -1.0f);
    data->itemTemplate.list.back().startquantity = 7;
    Link();
    const SBasePlatBuildingId living = Place("Living", 0, 0, 0, 0);
    const SBasePlatBuildingId ward = Place("Ward", 0, 1, 0, 0);
    Place("Training-m", 0, 2, 0, 0);
    game->NewGame();
    ASSERT_EQ(People().Size(), 3);
    EXPECT_TRUE(At(living).HasUnit(0) && At(living).HasUnit(1) && At(living).HasUnit(2));
    EXPECT_EQ(Stored(static_cast<int>(data->itemTemplate.list.size()) - 1), 7);

    CUnitHealth& wounded = *Person(0).GetHealth();
    // The damage has to be there before FillWard, which looks for somebody to heal.
    wounded.SetDamage(CUnitHealth::kPermanent, wounded.GetMaximum() / 2);
    Base().FillWard(ward);
    ASSERT_TRUE(At(ward).HasUnit(0));
    Person(1).GetExperience(CUnitExperience::kSoldier)->SetLevel(1);
    Person(1).GetTrainingList().StartTraining(0, 0, false);
    ASSERT_TRUE(Person(1).GetTrainingList().IsTraining());
    // Thirty days leave room beyond the twenty that the training needs, so both people also have
    // time to move back.
    for (unsigned tick = 0; tick < 30 * CStratGame::kTicksPerDay; ++tick) game->Tick();
    EXPECT_EQ(wounded.GetDamage(CUnitHealth::kPermanent), 0);
    EXPECT_TRUE(At(living).HasUnit(0)) << "healed, back in the living quarters";
    EXPECT_TRUE(Unit(1).GetTrainings().GetTraining(0)->IsCompleted());
    EXPECT_TRUE(At(living).HasUnit(1)) << "trained, back in the living quarters";
    // One message for each event over the whole month, so neither is sent again on the days that
    // follow.
    EXPECT_EQ(Messages("people 3"), std::vector<std::string>{"people 3 0 0"});
    EXPECT_EQ(Messages("people 4"), std::vector<std::string>{"people 4 1 0"});
}

}  // namespace
}  // namespace strat_test
