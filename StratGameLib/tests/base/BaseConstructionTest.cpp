// The construction queue worked by the construction bay's crew, and the
// wards filling themselves.
#include "StratGameLib/tests/EconomyFixture.h"

namespace strat_test {
namespace {

// Each test calls Link itself, after any templates of its own. Work is counted in timer ticks and
// scaled by the crew's rate, so the expected numbers below follow from ticks times rate.
class BaseConstructionTest : public EconomyTest {
protected:
    void SetUp() override
    {
        // The base setup comes first because `data`, which the trigger below is added to, starts
        // out null.
        EconomyTest::SetUp();
        AddBuilding("Bay-c", 1, false, 2);
        AddBuilding("Hut", 1, false, 0, 1.0f);  // 36 timer ticks
        AddBuilding("Cupola", 1, false, 0, 1.0f).type = "cupola";
        AddBuilding("Living", 2, false, 6);
        AddBuilding("Ward", 1, false, 1);
        AddBuilding("DirectGainAquaUpgrade", 1, false, 0, 1.0f);
        AddBuilding("Communication", 1);
        for (const char* name : {"Cupola", "DirectGainAquaUpgrade", "SkarnContact", "ZealotContact"})
            AddEntity(name, "Group");
        data->trigger.list.emplace_back().name = "ZealotContact";
    }

    // A built construction bay with one technician of `level`; the technician's id.
    int Crew(int level)
    {
        // The bay stands on platform (4, 4), away from the platforms the tests build on. A test
        // calls this once, since a second bay would want the same cell.
        const int technician = AddPerson(level);
        Put(Place("Bay-c", 4, 4, 0, 0), technician);
        return technician;
    }
};

TEST_F(BaseConstructionTest, WithoutABayNothingIsEverFinished)
{
    Link();
    const SBasePlatBuildingId hut = Place("Hut", 0, 0, 0, 0, false);
    EXPECT_EQ(At(hut).GetModel(), std::string("Game/Models/Strategic/Base/Buildings/Building site-10x10.txt"));
    // This offers 1000 ticks, far more than the 36 the hut needs, so the untouched timer is due to
    // the missing bay and not to a lack of time.
    for (int i = 0; i < 50; ++i) Base().ProgressDeployTimers(20.0f);
    EXPECT_EQ(At(hut).GetMode(), CBasePlatBuilding::emInConstruction);
    EXPECT_EQ(Base().GetDeployTimers().front().ticksRemaining, 36);
}

TEST_F(BaseConstructionTest, OneLevelOneTechnicianWorksAtTheBoosterBase)
{
    Link();
    const int technician = Crew(1);
    CStratUnit* best = nullptr;
    EXPECT_FLOAT_EQ(Base().GetConstructionRate(&best), 1.5f);
    EXPECT_EQ(best, &Person(technician));
    // The technician still has the slot in the bay; being away from the base is enough to bring
    // the rate to zero.
    Person(technician).location = slTechnicianVehicle;
    EXPECT_FLOAT_EQ(Base().GetConstructionRate(), 0.0f);
}

TEST_F(BaseConstructionTest, LeftoverWorkFinishesIntoTheNextConstruction)
{
    Link();
    const int technician = Crew(1);
    const SBasePlatBuildingId first = Place("Hut", 0, 0, 0, 0, false);
    const SBasePlatBuildingId second = Place("Hut", 0, 0, 1, 1, false);
    // No tick has passed yet: waiting work alone switches the bay to its busy model.
    EXPECT_EQ(At(Base().FindConstructionBay()->GetBuildingId()).GetModel(), std::string("Bay-c.busy"));
    // 30 ticks at 1.5: the first needs 24 of them, the second gets the other 6.
    Base().ProgressDeployTimers(30.0f);
    EXPECT_EQ(At(first).GetMode(), CBasePlatBuilding::emBuilt);
    EXPECT_EQ(At(second).GetMode(), CBasePlatBuilding::emInConstruction);
    ASSERT_EQ(Base().GetDeployTimers().size(), 1u);
    // The 6 leftover ticks do 6 * 1.5 = 9 ticks of work, so 36 - 9 = 27 remain and the progress is
    // 9 / 36 = 0.25.
    EXPECT_EQ(Base().GetDeployTimers().front().ticksRemaining, 27);
    EXPECT_FLOAT_EQ(At(second).buildingProgress, 0.25f);
    // Experience for the whole 30 ticks: 100 (level 1) + 24 + 6.
    EXPECT_EQ(Experience(technician, CUnitExperience::kTechnician), 130);
    // Only the finished hut is announced; the second one is still being built.
    EXPECT_EQ(Messages("building"), std::vector<std::string>{"building 0 0 0"});
}

TEST_F(BaseConstructionTest, AFinishedCupolaTurnsItsPlatformInner)
{
    Link();
    Crew(1);
    const SBasePlatBuildingId cupola = Place("Cupola", 0, 1, 0, 0, false);
    // 30 ticks at 1.5 are 45 ticks of work, enough for the cupola's 36.
    Base().ProgressDeployTimers(30.0f);
    EXPECT_EQ(Plat(0, 1).GetType(), bptInner);
    // The cupola gives up its cell once it has changed the platform, but its record stays, so the
    // id can still be looked up.
    EXPECT_EQ(At(cupola).GetMode(), CBasePlatBuilding::emNone);
    EXPECT_EQ(Plat(0, 1).Get(0, 0), nullptr);
    EXPECT_TRUE(Base().IsConstructionIdle());
    EXPECT_TRUE(entities->IsActive("Cupola"));
    // The record is in mode emNone, yet a finished cupola must still count as built; both queries
    // therefore answer 1.
    EXPECT_EQ(Base().GetBuildingCount("Cupola", CBasePlatBuilding::emBuilt, false, false), 1);
    EXPECT_EQ(Base().GetBuildingCount("Cupola", CBasePlatBuilding::emNone, false, false), 1);
}

TEST_F(BaseConstructionTest, FinishedBuildingsTellTheStory)
{
    Link();
    // Finishing 36 ticks of work within 30 needs a rate of at least 1.2.
    Crew(2);
    Place("DirectGainAquaUpgrade", 0, 0, 0, 0, false);
    Base().ProgressDeployTimers(30.0f);
    // Finishing the upgrade notes its template id and activates its entity, but does not itself
    // start the aquaduct.
    EXPECT_FALSE(game->GetAquaduct().IsActive());
    EXPECT_EQ(entities->directGainAquaUpgradeId, data->building.Find("DirectGainAquaUpgrade")->id);
    EXPECT_TRUE(entities->IsActive("DirectGainAquaUpgrade"));
    // This one is placed already built, so the entity becomes active without any timer running.
    // The entity is the contact and not one named after the building.
    Place("Communication", 0, 0, 1, 1);
    EXPECT_TRUE(entities->IsActive("ZealotContact"));
}

TEST_F(BaseConstructionTest, AutoWardFillsOneBedPerWardMostInjuredFirst)
{
    Link();
    const SBasePlatBuildingId living = Place("Living", 0, 0, 0, 0);
    const SBasePlatBuildingId wards[] = {Place("Ward", 1, 0, 0, 0), Place("Ward", 1, 1, 0, 0)};
    // The 20 is away and the 30 is dead, so neither gets a bed. Of the rest, 9 goes to the first
    // ward and 7 to the second; with one slot per ward the 5 stays in the living quarters.
    const int damages[] = {5, 9, 7, 20, 30};
    std::vector<int> people;
    for (int damage : damages) {
        const int id = AddPerson(0, 0, 1);
        Put(living, id);
        Unit(id).GetHealth().SetDamage(CUnitHealth::kPermanent, damage);
        people.push_back(id);
    }
    Person(people[3]).location = slSoldierCraft;  // away
    Unit(people[4]).GetHealth().Kill();
    Base().AutoWard();
    EXPECT_TRUE(At(wards[0]).HasUnit(static_cast<unsigned>(people[1])));
    EXPECT_TRUE(At(wards[1]).HasUnit(static_cast<unsigned>(people[2])));
    EXPECT_EQ(Person(people[1]).home, wards[0]);
    EXPECT_EQ(Messages("people"), (std::vector<std::string>{"people ward 1", "people ward 2"}));
    // The dead person kept a slot in the living quarters until this call.
    Base().ReleaseDeadPeople();
    EXPECT_FALSE(At(living).HasUnit(static_cast<unsigned>(people[4])));
}

}  // namespace
}  // namespace strat_test
