// Research groups working through their queues in laboratories.
#include <cmath>

#include "StratGameLib/tests/EconomyFixture.h"

namespace strat_test {
namespace {

class ResearchTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        AddBuilding("Lab", 1, false, 3);
        // Tests name technologies by index, so the order of these calls counts: the four take 0 to
        // 3, T_Zero is 4, and one added by a test is 5.
        for (const char* name : {"T_A", "T_B", "T_EMPrincipes", "T_VorekanEnergySources"}) AddTechnology(name, 0.1f);
        AddTechnology("T_Zero", 0.0f);
        // One level-1 scientist works 10 x 100 x 10 = 10,000 seconds a step;
        // a technology of 0.1 days costs 8,640.
        ResearchTimeMod = 10.0f;
    }

    // A laboratory with scientists of `levels`; their ids.
    std::vector<int> Lab(const std::vector<int>& levels, int px = 0)
    {
        // Each call overwrites `lab`, which therefore names the latest laboratory. The building
        // must stand before Put() can fill it. A scientist's level is the second argument of
        // AddPerson(); the first stays 0.
        lab = Place("Lab", px, 0, 0, 0);
        std::vector<int> ids;
        for (int level : levels) {
            ids.push_back(AddPerson(0, level));
            Put(lab, ids.back());
        }
        return ids;
    }
    CResearchManager& Research() { return game->GetResearchManager(); }
    CResearchGroup& Group() { return Research().groups.front(); }
    CResearch& Entry(int index) { return Research().researches[static_cast<size_t>(index)]; }

    SBasePlatBuildingId lab;
};

TEST_F(ResearchTest, ALaboratoryWithoutScientistsAtTheBaseDoesNotAdvance)
{
    Link();
    Research().NewGame();
    const std::vector<int> scientists = Lab({1});
    Group().Append(0);
    // Sent away only after joining the laboratory, so the group has a member but nobody to do the
    // work. The entry then waits in the queue and no experience is earned.
    Person(scientists[0]).location = slScientistVehicle;
    Group().Tick(10.0f);
    EXPECT_EQ(Entry(0).progress, 0.0f);
    EXPECT_EQ(Group().queue, std::vector<int32_t>{0});
    EXPECT_EQ(Experience(scientists[0], CUnitExperience::kScientist), 100);
}

TEST_F(ResearchTest, LeftoverWorkGoesToTheNextEntryWithItsOwnExperience)
{
    Link();
    Research().NewGame();
    const std::vector<int> scientists = Lab({1});
    ResExpAmount = 8640.0f;
    // Set before the step, because completion stamps the entry with the current game time.
    game->GetTime().SetTime(5000);
    Group().Append(0);
    Group().Append(1);
    Group().Tick(10.0f);
    EXPECT_TRUE(Entry(0).IsCompleted());
    EXPECT_EQ(Entry(0).completedTime, 5000);
    EXPECT_TRUE(entities->IsActive("T_A"));
    // The first entry takes 8,640 of the 10,000 seconds; the other 1,360 are about 0.157 of the
    // second one's cost.
    EXPECT_FLOAT_EQ(Entry(1).progress, 1360.0f / 8640.0f);
    EXPECT_EQ(Group().queue, std::vector<int32_t>{1});
    // 8.64 ticks on the first, 1.36 on the second: ten ticks of experience
    // at ten points a tick, up to the rounding of the carried fractions.
    EXPECT_NEAR(Experience(scientists[0], CUnitExperience::kScientist), 200, 1);
    EXPECT_EQ(Messages("research"), std::vector<std::string>{"research 1 0"});
    EXPECT_EQ(game->GetStore().Size(), 0);
}

TEST_F(ResearchTest, ScientistsAreListedBestFirstEarliestOnTies)
{
    Link();
    const std::vector<int> ids = Lab({1, 2, 2});
    Research().Regroup();
    std::vector<int> listed;
    Group().ListScientists(listed, false);
    // Only the first place goes by level: the earliest of the two level-2 scientists leads, and
    // the rest are not sorted, so ids[2] of level 2 stays behind ids[0] of level 1.
    EXPECT_EQ(listed, (std::vector<int>{ids[1], ids[0], ids[2]}));
    Person(ids[1]).location = slSoldierCraft;
    Group().ListScientists(listed, false);
    EXPECT_EQ(listed, (std::vector<int>{ids[2], ids[0]}));
    // With true, scientists who are away are listed too. IsScientistInLab() likewise ignores the
    // location, while IsScientistAssigned() is false for someone away.
    Group().ListScientists(listed, true);
    EXPECT_EQ(listed.size(), 3u);
    EXPECT_TRUE(Research().IsScientistInLab(ids[1]));
    EXPECT_FALSE(Research().IsScientistAssigned(ids[1]));
    EXPECT_TRUE(Research().IsScientistAssigned(ids[0]));
}

TEST_F(ResearchTest, ATechnologyThatCostsNothingCompletesAtOnce)
{
    Link();
    Research().NewGame();
    Lab({1});
    Group().Append(4);  // T_Zero
    Group().Append(0);
    Group().Tick(10.0f);
    EXPECT_TRUE(Entry(4).IsCompleted());
    // Dividing by a cost of 0 would give infinity or NaN here. The free entry uses up none of the
    // 10,000 seconds, which leaves enough for the 8,640 of the next one.
    EXPECT_TRUE(std::isfinite(Entry(4).progress));
    EXPECT_TRUE(Entry(0).IsCompleted());
}

TEST_F(ResearchTest, ARemovedLaboratoryKeepsItsEntriesProgress)
{
    Link();
    Research().NewGame();
    const std::vector<int> ids = Lab({1});
    Group().Append(0);
    // Half a step gives 5,000 of the 8,640 seconds, so one such step can't finish the entry but
    // two can. Progress is held in the manager's research entry and not in the group, which
    // vanishes with its building; that is why the second laboratory can complete the work.
    Group().Tick(5.0f);
    const float progress = Entry(0).progress;
    EXPECT_GT(progress, 0.0f);
    Plat(0, 0).Erase(0);
    EXPECT_TRUE(Research().groups.empty());
    EXPECT_EQ(Entry(0).progress, progress);
    Lab({1}, 1);
    Group().Append(0);
    Group().Tick(5.0f);
    EXPECT_TRUE(Entry(0).IsCompleted());
}

TEST_F(ResearchTest, RegroupKeepsSurvivorsFirstInReverseOrder)
{
    Link();
    const SBasePlatBuildingId labs[] = {Place("Lab", 0, 0, 0, 0), Place("Lab", 1, 0, 0, 0), Place("Lab", 2, 0, 0, 0)};
    // Set by hand to start from a known order, since placing a laboratory regroups by itself. The
    // fourth Place() then turns 0, 1, 2 into 2, 1, 0 and appends the new one. Queues travel with
    // their buildings, so a group's index must not be kept across a placement.
    Research().groups = {CResearchGroup(labs[0]), CResearchGroup(labs[1]), CResearchGroup(labs[2])};
    Research().groups[0].Append(1);
    Research().groups[2].Append(3);
    const SBasePlatBuildingId added = Place("Lab", 3, 0, 0, 0);
    std::vector<SBasePlatBuildingId> order;
    for (const CResearchGroup& group : Research().groups) order.push_back(group.buildingId);
    EXPECT_EQ(order, (std::vector<SBasePlatBuildingId>{labs[2], labs[1], labs[0], added}));
    EXPECT_EQ(Research().groups[0].queue, std::vector<int32_t>{3});
    EXPECT_EQ(Research().groups[2].queue, std::vector<int32_t>{1});
}

TEST_F(ResearchTest, InventorCreditsNeverGoToOneScientist)
{
    Link();
    Research().NewGame();
    const std::vector<int> ids = Lab({1});
    Group().Append(2);  // T_EMPrincipes
    Group().Tick(10.0f);
    EXPECT_EQ(entities->technologyEMPrinipesUnitId, ids[0]);
    // The only scientist holds the other credit: none is given and the
    // leftover of the step is lost.
    Group().Append(3);  // T_VorekanEnergySources
    Group().Append(0);
    Group().Tick(10.0f);
    EXPECT_TRUE(Entry(3).IsCompleted());
    // -1 means that nobody holds the credit. The technology is completed all the same, but the
    // 1,360 seconds left over don't reach T_A, whose progress would otherwise be about 0.157.
    EXPECT_EQ(entities->technologyVorekanEnergySourcesUnitId, -1);
    EXPECT_EQ(Entry(0).progress, 0.0f);
}

TEST_F(ResearchTest, CompleteAllCompletesWithoutMessagesOrTimes)
{
    Link();
    Research().NewGame();
    Lab({1});
    Group().Append(0);
    // A clock other than 0 makes the check on completedTime meaningful: a stamp would show up as
    // 777. T_B was never queued, so its activation shows that CompleteAll() goes through the table
    // and not just the queues.
    game->GetTime().SetTime(777);
    Research().CompleteAll();
    EXPECT_TRUE(Group().queue.empty());
    for (const CResearch& entry : Research().researches) {
        EXPECT_TRUE(entry.IsCompleted());
        EXPECT_EQ(entry.completedTime, 0);
    }
    EXPECT_TRUE(entities->IsActive("T_B"));
    EXPECT_TRUE(Messages("research").empty());
    std::vector<int> completed;
    Research().ListCompleted(completed, true);
    EXPECT_EQ(completed.size(), 5u);
}

TEST_F(ResearchTest, AvailabilityNeedsPrerequisitesOrTheirWeights)
{
    AddEntity("Key", "Group");
    AddEntity("Lock", "Group");
    AddTechnology("T_Needs", 1.0f, {"Key", "Lock"});
    // Gives Key alone the weight that IsAvailableByWeight() looks for. With Key active, the
    // technology is available by weight but not in full; once Lock is active too, it is available
    // in full and no longer by weight, so the two answers exclude each other.
    data->technology.list.back().ListOfPrerequisity[0].isvisible = 1.0f;
    Link();
    Research().NewGame();
    CResearch& needs = Entry(5);
    EXPECT_FALSE(Research().IsAvailable(needs));
    EXPECT_FALSE(Research().IsAvailableByWeight(needs));
    entities->Activate("Key");
    EXPECT_FALSE(Research().IsAvailable(needs));
    EXPECT_TRUE(Research().IsAvailableByWeight(needs));
    entities->Activate("Lock");
    EXPECT_TRUE(Research().IsAvailable(needs));
    EXPECT_FALSE(Research().IsAvailableByWeight(needs));
    Lab({1});
    Group().Append(5);
    // Both prerequisites are still active; being queued in a laboratory is what makes it
    // unavailable.
    EXPECT_FALSE(Research().IsAvailable(needs));
}

TEST_F(ResearchTest, QueueEditsKeepTheOtherEntriesInOrder)
{
    // The position counts after the entry has been taken out: moving index 0 to 2 leaves {1, 2, 3}
    // and inserts before the 3, giving {1, 2, 0, 3}. A position past the end, such as 9, means the
    // end, and an index outside the queue, such as 5, changes nothing.
    const struct {
        int index, position;
        std::vector<int32_t> queue;
    } cases[] = {
        {2, 0, {2, 0, 1, 3}}, {0, 9, {1, 2, 3, 0}}, {0, 2, {1, 2, 0, 3}}, {5, 0, {0, 1, 2, 3}}, {1, 1, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        CResearchGroup group;
        group.queue = {0, 1, 2, 3};
        group.Move(c.index, c.position);
        EXPECT_EQ(group.queue, c.queue) << c.index << " to " << c.position;
    }
}

TEST_F(ResearchTest, SavedQueuesLoseEntriesOutsideTheTable)
{
    Link();
    Research().NewGame();
    Lab({1});
    // Written straight into the queue, as a loaded record would be. The table has five rows, so 99
    // and -1 name none; the entries on either side keep their order.
    Group().queue = {0, 99, -1, 1};
    Research().AfterLoad();
    EXPECT_EQ(Group().queue, (std::vector<int32_t>{0, 1}));
}

}  // namespace
}  // namespace strat_test
