/*
 * Drives careers and trainings through units built over a small in-memory database, checking how
 * experience becomes levels, how levels become points, and how trainings are paid for, completed
 * and timed. The tests that need their own levels, effects or trainings add them before making the
 * unit, because a unit points into those tables. Experience and levels are set on a career, then
 * read back as numbers, texts or a tutorial moment. One test also passes a career through the save
 * text to show that nothing is lost between two additions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/tests/units/UnitFixture.h"
#include "VyxLib/tests/units/UnitSaveSupport.h"

namespace {

using unittest::UnitFixture;

class ExperienceTest : public UnitFixture {
protected:
    // A table of `levels` levels 10 points apart.
    void UseLevels(int levels)
    {
        // The thresholds become 0, 10, 20 and so on. Records are numbered here by hand, so
        // position and index agree without a separate numbering pass.
        data->experiencelevel.list.clear();
        for (int i = 0; i < levels; ++i) data->experiencelevel.list.push_back({-1, i, i * 10});
    }

    // A training of `points` allowed for `career`, granting `effect`.
    int AddTraining(int points, int career, int effect)
    {
        // The position is returned, not the reference, since a later addition may move the
        // records. A career other than 0, 1 or 2 leaves all three permissions off.
        SubTraining& training = Add(data->training.list, "training" + std::to_string(data->training.list.size()));
        training.pointsneeded = points;
        training.isallowedforsoldier = career == 0;
        training.isallowedforscientist = career == 1;
        training.isallowedfortechnician = career == 2;
        training.permanentEffectIndex = effect;
        return training.index;
    }

    // The lookup gives null for an unknown type, so this may be called just with the three career
    // types.
    CUnitExperience& Career(CVYXUnit& unit, int type) { return *unit.GetExperienceMng().GetExperience(type); }
};

// The additions pile up in one career, so the cases depend on their order: the totals are 99, 100,
// 249, 250 and then 1250, which is held at 250. A threshold counts as reached when the total
// equals it.
TEST_F(ExperienceTest, LevelsFollowThresholds)
{
    auto unit = MakeUnit();
    CUnitExperience& soldier = Career(*unit, CUnitExperience::kSoldier);
    const struct {
        float add;
        int level;
    } cases[] = {{99.0f, 0}, {1.0f, 1}, {149.0f, 1}, {1.0f, 2}, {1000.0f, 2}};
    for (const auto& c : cases) {
        soldier.AddExperience(c.add);
        EXPECT_EQ(soldier.GetCurrentLevel(), c.level) << soldier.GetExperience();
    }
    EXPECT_EQ(soldier.GetExperience(), 250);  // held at the last threshold
    EXPECT_STREQ(soldier.GetExperienceText().GetPlain().CStr(), "");
    EXPECT_EQ(std::u16string(soldier.GetExperienceText().GetWide().GetText()), u"250 / 250");
    EXPECT_EQ(std::u16string(soldier.GetLevelText().GetWide().GetText()), u"2");
    EXPECT_EQ(unit->GetExperienceMng().GetExperience(3), nullptr);
}

TEST_F(ExperienceTest, LevelUpAfterTheFirstIsNotedForTheTutorials)
{
    auto unit = MakeUnit();
    CUnitExperience& soldier = Career(*unit, CUnitExperience::kSoldier);
    CStratTutorialState tutorial;
    // The state is not handed to the career, yet the level change reaches it, so it has to exist
    // before SetLevel is called. Starting from -1 makes a noted time of 0 visible.
    int& moment = tutorial.moments[CStratTutorialState::kLastLevelUpMoment];
    moment = -1;
    soldier.SetLevel(1);  // from level 0: not noted
    EXPECT_EQ(moment, -1);
    soldier.SetLevel(2);
    EXPECT_EQ(moment, 0);  // the GUI time, 0 without a window manager
    moment = -1;
    soldier.SetLevel(1);  // falling is not noted
    EXPECT_EQ(moment, -1);
}

// Neither addition makes a whole point alone, but the carried 0.6 and the new 0.6 give 1.2, so the
// second call reports 1.
TEST_F(ExperienceTest, FractionsCarryToTheNextAddition)
{
    auto unit = MakeUnit();
    CUnitExperience& scientist = Career(*unit, CUnitExperience::kScientist);
    EXPECT_EQ(scientist.AddExperience(0.6f), 0);
    EXPECT_EQ(scientist.AddExperience(0.6f), 1);
}

// A campaign loaded in a new program earns experience as the one saved: the
// fraction carried to the next addition is saved too, so a technician
// reaches a level (and its message stops the globe) at the same moment.
TEST_F(ExperienceTest, TheFractionCarriedIsSavedWithTheExperience)
{
    auto unit = MakeUnit();
    CUnitExperience& technician = Career(*unit, CUnitExperience::kTechnician);
    // Leaves 0.6 pending and no whole point, so a loader that restored just the whole experience
    // would give 0 at the next addition.
    technician.AddExperience(0.6f);
    const std::string text = unittest::SaveRecord(technician);
    auto loadedUnit = MakeUnit();
    CUnitExperience& loaded = Career(*loadedUnit, CUnitExperience::kTechnician);
    ASSERT_EQ(unittest::LoadRecord(loaded, text), 0);
    EXPECT_EQ(technician.AddExperience(0.6f), 1);
    EXPECT_EQ(loaded.AddExperience(0.6f), 1) << "the loaded experience carries the saved fraction";
    EXPECT_EQ(loaded.GetExperience(), technician.GetExperience());
}

TEST_F(ExperienceTest, PointsPerLevelBySoldierScientistAndRobot)
{
    // The database's own table ends at level 2, too short for the levels used below.
    UseLevels(30);
    auto human = MakeUnit();
    auto robot = MakeUnit(unittest::kRobotWalking);
    const struct {
        CVYXUnit* unit;
        int type;
        int points, trainingPoints;
    } cases[] = {
        {human.get(), CUnitExperience::kSoldier, 1, 1 + 4},
        {human.get(), CUnitExperience::kScientist, 3, 3},
        {robot.get(), CUnitExperience::kSoldier, 0, 3},
    };
    for (const auto& c : cases) {
        CUnitExperience& career = Career(*c.unit, c.type);
        // Points are compared as a gain from level 23 to 26, three levels, so whatever was earned
        // earlier does not matter. The scientist gains 3 of both kinds, while the robot gains
        // training points but none to distribute.
        career.SetLevel(23);
        const int points = career.GetPointsToDistribute();
        const int trainingPoints = career.GetTrainingPoints();
        career.SetLevel(26);
        EXPECT_EQ(career.GetPointsToDistribute() - points, c.points) << c.type;
        EXPECT_EQ(career.GetTrainingPoints() - trainingPoints, c.trainingPoints) << c.type;
    }
    EXPECT_EQ(Career(*robot, CUnitExperience::kSoldier).GetPointsToDistributeTotal(), 0);
}

TEST_F(ExperienceTest, CompletionAddsTheEffectOnceAndProgressIsStoredWithoutOwner)
{
    const int cover = AddEffect(kEffectCoverMod, 2.0f);
    const int training = AddTraining(2, 0, cover);
    auto unit = MakeUnit();
    CUnitTraining& entry = *unit->GetTrainings().GetTraining(training);
    // Two settings must still leave one effect with a usage of 1; a second grant would show as
    // another entry or a higher usage.
    entry.SetProgress(1.5f);
    entry.SetProgress(2.0f);
    ASSERT_EQ(unit->GetEffectMng().GetEffects().size(), 1u);
    EXPECT_EQ(unit->GetEffectMng().GetEffects().front().usage, 1);
    EXPECT_TRUE(unit->GetTrainings().IsTrainingCompleted(training));
    EXPECT_EQ(unit->GetTrainings().CountCompleted(0), 1);
    EXPECT_EQ(unit->GetTrainings().CountCompleted(1), 0);

    // This entry has no unit, so completing it has no effect list to add to, but the progress must
    // be kept. A negative value is raised to 0.
    CUnitTraining lonely;
    lonely.SetProgress(1.0f);
    EXPECT_TRUE(lonely.IsCompleted());
    lonely.SetProgress(-3.0f);
    EXPECT_EQ(lonely.GetProgress(), 0.0f);
}

TEST_F(ExperienceTest, AProgressThatIsNoNumberCountsAsNone)
{
    CUnitTraining lonely;
    // NaN compares false with every number, so a plain check for values below zero would let it
    // through.
    lonely.SetProgress(std::nanf(""));
    EXPECT_EQ(lonely.GetProgress(), 0.0f);
    EXPECT_FALSE(lonely.IsCompleted());
}

TEST_F(ExperienceTest, TrainingPointsArePaidFromTheFirstAllowedCareer)
{
    const int training = AddTraining(3, 1, -1);
    auto unit = MakeUnit();
    CUnitTrainingList& trainings = unit->GetTrainings();
    CUnitExperience& scientist = Career(*unit, CUnitExperience::kScientist);
    // The training is closed to soldiers, so the search passes over that career and settles on the
    // scientist.
    EXPECT_EQ(trainings.GetTrainingExperience(training), &scientist);
    scientist.SetLevel(2);  // two training points
    EXPECT_FALSE(trainings.CanAfford(training));
    // Spending does not insist on CanAfford: a cost of 3 against 2 points leaves 0, not -1.
    trainings.SpendTrainingPoints(training);
    EXPECT_EQ(scientist.GetTrainingPoints(), 0);
    EXPECT_FALSE(trainings.CanAfford(99));
    EXPECT_EQ(trainings.GetTraining(99), nullptr);
}

TEST_F(ExperienceTest, RemainingTimeWithoutDivisorIsZero)
{
    const int training = AddTraining(2, 0, -1);
    auto unit = MakeUnit();
    CUnitTraining& entry = *unit->GetTrainings().GetTraining(training);
    entry.SetProgress(0.5f);
    // The speed is a global read at the time of the call, so changing it affects an existing
    // entry. Building the database for the next test sets it back to 1.
    TrainingSpeed = 2.0f;
    EXPECT_EQ(entry.GetRemainingTime(), 432);
    EXPECT_EQ(entry.GetRemainingTimeHundredths(), 43200);
    TrainingSpeed = 0.0f;
    EXPECT_EQ(entry.GetRemainingTime(), 0);
}

}  // namespace
