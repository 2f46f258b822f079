// The side kinds: captives, terraforming, rescues, grabs, retrievals, the
// first gate and the arrivals through the scripts.
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/tests/fractions/FractionFixture.h"

namespace strat_test {
namespace {

// Sets up small cases by hand on a rebuilt game and checks one rule of a side at a time. A test
// writes ownership, story entities or a fraction's fields directly, drives the rule with a direct
// call, a clock setting or game ticks, then reads territories, missions and fields back. Story
// entities have to be in the data before the managers are built, and a fraction reference is valid
// only until the next rebuild, so tests fetch it after AddEntities.
class KindsTest : public FractionTest {
protected:
    // Adds story entities and builds the entity manager and the game again,
    // so the fractions listen to the new manager.
    void AddEntities(std::initializer_list<const char*> names)
    {
        for (const char* name : names) data->entity.list.emplace_back().name = name;
        // The game goes before the entity manager its fractions listen to.
        game.reset();
        // Resetting first destroys the old manager before the new one is constructed; assignment
        // alone would have both alive for a moment.
        entities.reset();
        entities = std::make_unique<CEntityManager>();
        Rebuild();
    }
    // A Veskar day is 88,740 seconds, 24 hours and 39 minutes, so day 1 hour 2 is 95,940 and not
    // 93,600.
    void SetVeskarHour(int day, int hour) { game->GetTime().SetTime(day * 88740 + hour * 3600); }
};

TEST_F(KindsTest, FeralCaptivesCycleToTheFirstStillFree)
{
    const char* const captives[] = {"FeralSoldierCaptive", "FeralAlchemistCaptive", "FeralShamanCapture",
                                    "FeralMatriarchCaptive", "FeralCommanderCaptive"};
    AddEntities({captives[0], captives[1], captives[2], captives[3], captives[4]});
    CFractionFerals& ferals = Fractions().ferals;
    entities->Activate(captives[4]);
    entities->Activate(captives[0]);
    // The expected 2 fits positions counted from 1: after 4 come 5 and 1, both activated above,
    // then 2, which is still free.
    ferals.cs = 4;
    ferals.NextCaptive();
    EXPECT_EQ(ferals.cs, 2);
    for (const char* name : captives) entities->Activate(name);
    ferals.cs = 4;
    ferals.NextCaptive();
    EXPECT_EQ(ferals.cs, CFractionFerals::kNoCaptive);
    EXPECT_FALSE(ferals.HasCaptive());
    // Asking again with no captive left must stay at kNoCaptive and not start a new round.
    ferals.NextCaptive();
    EXPECT_EQ(ferals.cs, CFractionFerals::kNoCaptive);
}

TEST_F(KindsTest, TerraformWeights)
{
    // The rows sample both curves: common only falls, to 0 by a = 2, while advanced rises to 1.5
    // at a = 1 and is back at 0 by 3.25.
    const struct {
        float a, common, advanced;
    } cases[] = {{0.5f, 1.0f, 1.0f}, {1.0f, 0.5f, 1.5f}, {2.0f, 0.0f, 1.25f}, {3.25f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        // No expected weight is negative, so an output the call leaves unwritten fails the
        // comparison.
        float common = -1.0f;
        float advanced = -1.0f;
        CFractionHuman::TerraformWeights(c.a, common, advanced);
        EXPECT_FLOAT_EQ(common, c.common) << c.a;
        EXPECT_FLOAT_EQ(advanced, c.advanced) << c.a;
    }
}

TEST_F(KindsTest, HumansTerraformOnceAVeskarDayFromHourNine)
{
    CFractionHuman& human = Fractions().human;
    human.terraformPowerCommon = 1;
    const CTerritorySetup& setup = game->GetTerritorySetup();
    const struct {
        int day, hour;
        // Hour 9 is a threshold and not an exact match: the second day's growth comes at hour 11,
        // after hour 2 of that day gave none.
        bool grows;
    } steps[] = {{0, 8, false}, {0, 9, true}, {0, 15, false}, {1, 2, false}, {1, 11, true}};
    for (const auto& step : steps) {
        const float before = setup.GetFlood();
        SetVeskarHour(step.day, step.hour);
        // Ticking the fraction alone keeps the clock at the hour just set.
        human.Tick();
        EXPECT_EQ(setup.GetFlood() > before, step.grows) << step.day << " " << step.hour;
    }
    EXPECT_FLOAT_EQ(setup.GetFlood(), 0.2f) << "Terraform1 at weight 1, twice";
}

TEST_F(KindsTest, RescuesWaitTenDaysBetweenThemWhileTheVeskaransAreFriends)
{
    CFractionVeskaran& veskarans = Fractions().veskaran;
    veskarans.state = 1;
    veskarans.relationshipStatusIndex = kPeace;
    Own(gsHuman, {"Landing"});
    Own(gsFerals, {"Marsh"});
    Territory("Marsh").visibility = tvVisible;
    // Counts rescues in any state, so one already won still counts.
    const auto rescues = [&] {
        unsigned count = 0;
        for (const auto& item : game->GetMissionList().missionList)
            if (item->defender == gsFerals && item->GetCharacterPerson().GetLength() > 0) ++count;
        return count;
    };
    game->Tick();
    EXPECT_TRUE(veskarans.rescue1);
    EXPECT_EQ(veskarans.rescue1Time, 1);
    EXPECT_EQ(rescues(), 1u);
    game->GetMissionList().At(0).SetState(msWin);
    // Exactly 8,640 ticks, ten days of 864, after the first rescue is still too early; the wait
    // has to be exceeded, which the next tick does.
    TickTo(1 + 8640);
    EXPECT_FALSE(veskarans.rescue2);
    game->Tick();
    EXPECT_TRUE(veskarans.rescue2) << "8,641 ticks after the first";
    EXPECT_EQ(rescues(), 2u);
}

TEST_F(KindsTest, AGrabNeverTakesTheOtherSidesMainBase)
{
    CFraction& veskarans = Fractions().veskaran;
    Own(gsFerals, {"Ridge"});
    Own(gsVeskaran, {"Marsh"});
    veskarans.mainBaseConcept = true;
    veskarans.mainBaseTerritoryOffs = 4;
    // Tick 9,504 is day 11 at 864 ticks a day; the second grab below comes 21 days later.
    TickTo(9504);  // the ferals' grab against the veskarans
    EXPECT_EQ(Territory("Marsh").owner, gsVeskaran);
    // The concept and the offset stay set; losing the ownership flag alone ends Marsh's
    // protection.
    veskarans.mainBaseOwner = false;
    TickTo(9504 + 18144);
    EXPECT_EQ(Territory("Marsh").owner, gsFerals);
}

TEST_F(KindsTest, RobotsSendOneRetrievalPerQualifyingTick)
{
    CFractionRobots& robots = Fractions().robots;
    Own(gsHuman, {"Ashfield", "Solmere Peak"});
    for (const char* id : {"Ashfield", "Solmere Peak"})
        Territory(id).At(tsExcavations)->As<CTSExcavations>()->retrieveMissionRequest = true;
    SetVeskarHour(0, 5);
    robots.Tick();
    EXPECT_TRUE(MissionLines().empty()) << "only at hours 0 and 20";
    SetVeskarHour(0, 20);
    robots.Tick();
    // The line reads as type, attacker, defender and territory: a retrieval by the robots (7)
    // against the player (1) on territory 3. The assertion stops the test before At(0) could read
    // an empty list.
    ASSERT_EQ(MissionLines(), std::vector<std::string>{"10 7 1 3"});
    EXPECT_EQ(game->GetMissionList().At(0).GetItemStringId(), "VeskaranArtifact1");
    // The clock still stands at hour 20, so each further tick qualifies and uses up one
    // excavation's request.
    robots.Tick();
    ASSERT_EQ(MissionLines().size(), 2u);
    EXPECT_EQ(game->GetMissionList().At(1).GetItemStringId(), "VeskaranArtifact2") << "never the same artifact";
    robots.Tick();
    EXPECT_EQ(MissionLines().size(), 2u) << "no excavation asks any more";
}

TEST_F(KindsTest, TheFirstGateGivesDunmoorToThePlayerAndZarrowToTheFerals)
{
    data->territory.list[1].gate = true;  // Dunmoor holds the first gate
    AddEntities({"FirstGateOpened"});
    // The activation alone hands out the land; no tick is needed.
    entities->Activate("FirstGateOpened");
    const CFractionFerals& ferals = Fractions().ferals;
    EXPECT_EQ(ferals.GetState(), 1);
    EXPECT_EQ(Territory("Dunmoor").owner, gsHuman);
    for (const char* id : {"Kessel", "Ashfield", "Zarrow", "Solmere Peak"})
        EXPECT_EQ(Territory(id).owner, gsFerals) << id;
    // Territories outside the hand-over keep their owner.
    EXPECT_EQ(Territory("Landing").owner, gsNobody);
    EXPECT_TRUE(ferals.IsMainBaseConcept() && ferals.IsMainBaseOwner());
    EXPECT_EQ(ferals.GetMainBaseTerritoryOffs(), 13);
}

TEST_F(KindsTest, ArrivalsTakeExactlyOneBooleanFromTheScript)
{
    const struct {
        const char* body;
        bool arrives, war;
    } cases[] = {{"return true", true, true},
                 {"return false", true, false},
                 {"", false, false},
                 {"return true, 1", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Each run defines the global function anew, replacing the previous case's body.
        Run(std::string("function RetExpeditionArrive() ") + c.body + " end");
        CFractionRetExpedition& expedition = Fractions().retExpedition;
        // The expedition is the same object in every case, so its state must go back to 0 before
        // it can arrive again.
        expedition.state = 0;
        bool war = false;
        EXPECT_EQ(expedition.Arrive(war), c.arrives);
        EXPECT_EQ(war, c.war);
        // The state moves on even when the script's answer is rejected, so a bad script is not
        // asked a second time.
        EXPECT_EQ(expedition.state, 1);
        EXPECT_FALSE(expedition.Arrive(war)) << "once";
    }
}

}  // namespace
}  // namespace strat_test
