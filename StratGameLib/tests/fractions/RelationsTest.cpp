// Relations, wars, expansion and the missions a fraction starts.
#include "StratGameLib/tests/fractions/FractionFixture.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/GameConstants.h"

namespace strat_test {
namespace {

using Lines = std::vector<std::string>;

// Three territories just meet the limit for a long war (3 <= 3), and giving up Highland leaves
// two, which do not. The return value is true in all three calls, so it does not tell whether the
// status changed.
TEST_F(FractionTest, UpdateWarStatusFollowsConfidence)
{
    CFraction& rebels = Fractions().retRebel;
    Own(gsRetRebel, {"Marsh", "Ridge", "Highland"});
    EXPECT_TRUE(rebels.UpdateWarStatus());
    EXPECT_EQ(rebels.relationshipStatusIndex, kLongtermWar) << "7 - 4 <= 3";
    Own(gsNobody, {"Highland"});
    EXPECT_TRUE(rebels.UpdateWarStatus());
    EXPECT_EQ(rebels.relationshipStatusIndex, kLoosingWar);
    rebels.factionIndex = 99;
    EXPECT_TRUE(rebels.UpdateWarStatus()) << "no faction row: true, nothing changes";
    EXPECT_EQ(rebels.relationshipStatusIndex, kLoosingWar);
}

TEST_F(FractionTest, ALongWarDownToOneTerritoryIsLostAtTheDailyStep)
{
    CFraction& expedition = Fractions().retExpedition;
    Own(gsRetExpedition, {"Isle"});
    // Written straight to the field, the status skips the effects of SetRelationshipStatus. One
    // territory is already too few for a long war, yet the status holds through tick 863 and falls
    // only at 864, a full day.
    expedition.relationshipStatusIndex = kLongtermWar;
    TickTo(863);
    EXPECT_EQ(expedition.relationshipStatusIndex, kLongtermWar);
    game->Tick();
    EXPECT_EQ(expedition.relationshipStatusIndex, kLoosingWar);
}

// Peace with one side closes ordinary missions between it and the player, whichever of the two
// attacks. Story missions and other sides' missions stay active.
TEST_F(FractionTest, PeaceClosesTheMissionsBothWaysAndDropsTheOffers)
{
    CFraction& veskarans = Fractions().veskaran;
    const struct {
        int attacker, defender, type, state;
    } missions[] = {{gsVeskaran, gsHuman, mtDefense, msDisabled},
                    {gsHuman, gsVeskaran, mtAttack, msDisabled},
                    {gsHuman, gsVeskaran, mtStory, msActive},
                    {gsFerals, gsHuman, mtDefense, msActive}};
    for (const auto& m : missions) {
        CMission mission;
        mission.type = m.type;
        mission.attacker = m.attacker;
        mission.defender = m.defender;
        // The list starts empty, so mission i is row i of the table, which the check below relies
        // on.
        game->GetMissionList().PushBackQuiet(mission);
    }
    game->GetDiplomacy().arr = {{gsVeskaran, 0}, {gsFerals, 1}};
    veskarans.SetRelationshipStatus(kPeace, false, true);
    for (unsigned i = 0; i < std::size(missions); ++i)
        EXPECT_EQ(game->GetMissionList().At(i).state, missions[i].state) << i;
    ASSERT_EQ(game->GetDiplomacy().arr.size(), 1u);
    EXPECT_EQ(game->GetDiplomacy().arr[0].side, gsFerals);
}

TEST_F(FractionTest, ANewWarBreaksTheTradeAndAWildWarEnds)
{
    // Trade breaks only when three things meet: the old status is no war, the new one is, and the
    // caller asks for it. Going from one war status to another is no new war, so both sources
    // stay.
    CFractionHuman& human = Fractions().human;
    CFraction& rebels = Fractions().retRebel;
    const struct {
        int from, to;
        bool breakTrade;
        size_t sourcesLeft;
    } cases[] = {{kNeutral, kLongtermWar, true, 1},
                 {kNeutral, kLongtermWar, false, 2},
                 {kLoosingWar, kLongtermWar, true, 2},
                 {kNeutral, kPeace, true, 2}};
    for (const auto& c : cases) {
        // Refilled for each case, because a broken trade removes the rebels' source and leaves the
        // ferals'.
        human.sources = {{gsRetRebel, 2, 1}, {gsFerals, 2, 1}};
        rebels.relationshipStatusIndex = c.from;
        // The base rule; the rebels' own always breaks the trade.
        rebels.CFraction::SetRelationshipStatus(c.to, true, c.breakTrade);
        EXPECT_EQ(human.sources.size(), c.sourcesLeft) << c.from << " " << c.to << " " << c.breakTrade;
    }

    // Three territories are enough for a long war, so that is the status the rebels fall back to
    // when the wild war ends.
    Own(gsRetRebel, {"Marsh", "Ridge", "Highland"});
    TickTo(10);
    rebels.SetRelationshipStatus(kWildWar, true, true);
    EXPECT_EQ(rebels.wildWarEnd, 10 + 2 * 864);
    // The end is tick 1,738. The check at 1,728 (36 * 48) came too early and the next is at 1,764
    // (36 * 49), so at 1,748 the war is overdue but still on.
    TickTo(10 + 2 * 864 + 10);
    EXPECT_EQ(rebels.relationshipStatusIndex, kWildWar) << "checked every 36 ticks";
    TickTo(36 * 49);
    EXPECT_EQ(rebels.relationshipStatusIndex, kLongtermWar);
    EXPECT_EQ(rebels.wildWarEnd, 0);
}

TEST_F(FractionTest, DeclaringWarAtWarChangesNothing)
{
    CFraction& ferals = Fractions().ferals;
    ferals.relationshipStatusIndex = kLongtermWar;
    ferals.betrayed = true;
    // A side already at war is turned away before anything is touched, so the betrayed flag
    // survives.
    EXPECT_FALSE(ferals.DeclareWar());
    EXPECT_TRUE(ferals.betrayed);
    ferals.relationshipStatusIndex = kNeutral;
    EXPECT_FALSE(ferals.DeclareWar()) << "no border with the player: no mission";
    // The flag is cleared although no mission came of it. The declaration further down succeeds
    // without the status being set again, so a failed one does not leave the side at war.
    EXPECT_FALSE(ferals.betrayed);

    Own(gsHuman, {"Landing"});
    Own(gsFerals, {"Marsh"});
    Territory("Marsh").visibility = tvVisible;
    EXPECT_TRUE(ferals.DeclareWar());
    // The line reads as type, attacker, defender and territory: the player (1) attacks the ferals
    // (5) on Marsh (4), although the ferals declared the war.
    EXPECT_EQ(MissionLines(), Lines{"0 1 5 4"}) << "one attack: the others find the territory taken";
}

// The rebels' attack started at once: the player's attack the rebels'
// fraction creates becomes the active mission on the first two-phase map,
// with its first objective, and the battle is asked for.
TEST_F(FractionTest, TheRebelAttackStartsOnTheFirstTwoPhaseMap)
{
    CFractionHuman& human = Fractions().human;
    CMissionList& missions = game->GetMissionList();
    // Maps 2 and 3 both have a previous phase, so the expected index 2 shows that the first match
    // is taken.
    data->map.list.resize(4);
    data->map.list[2].hasprevious = true;
    data->map.list[3].hasprevious = true;
    // Empties the record of calls made so far, so the later comparisons see only what
    // StartRebelAttack causes.
    Take();
    human.StartRebelAttack();
    EXPECT_EQ(missions.Size(), 0u) << "no border with the rebels: nothing";
    EXPECT_EQ(Take(), Lines{});

    Own(gsHuman, {"Landing"});
    Own(gsRetRebel, {"Marsh"});
    Territory("Marsh").visibility = tvVisible;
    human.StartRebelAttack();
    ASSERT_EQ(MissionLines(), Lines{"0 1 3 4"});
    const CMissionListItem& attack = missions.At(0);
    EXPECT_EQ(missions.GetActiveItem(), &attack);
    EXPECT_EQ(attack.GetMapIndex(), 2);
    EXPECT_EQ(attack.GetMapObjectiveIndex(), 0);
    EXPECT_TRUE(attack.dataWasPreparedForTacticalGame);
    EXPECT_EQ(Take(), Lines{"app.Command 52 0 0"});
}

TEST_F(FractionTest, ExpansionTakesOneFreeDryUnprotectedNeighbourPerPeriod)
{
    // Ridge borders Marsh and Highland, and each is blocked in turn to show one reason for
    // refusing a territory. Expand is called directly, which leaves the period between expansions
    // out of the test.
    CFraction& veskarans = Fractions().veskaran;
    EXPECT_EQ(veskarans.durationBetweenExpansion, 8640) << "10 days at aggresiveness 1";
    Own(gsVeskaran, {"Ridge"});
    Own(gsFerals, {"Marsh"});
    Territory("Highland").flooded = true;
    veskarans.Expand();
    EXPECT_EQ(Fractions().veskaran.GetTerritoryCount(), 1u) << "Marsh owned, Highland flooded";
    Territory("Highland").flooded = false;
    // A win stamped at tick 0 would look like no win at all, since 0 is the value that clears the
    // stamp below.
    TickTo(5);
    Territory("Highland").SetPlayerWinTimeStamp();
    veskarans.Expand();
    EXPECT_EQ(Territory("Highland").owner, gsNobody) << "protected by the player's win";
    Territory("Highland").playerTimeStamp = 0;
    // Both neighbours are now free, so a count of 2 and not 3 proves the limit of one per step.
    Own(gsNobody, {"Marsh"});
    veskarans.Expand();
    EXPECT_EQ(veskarans.GetTerritoryCount(), 2u) << "one territory per step";

    // A faction that is not aggressive never expands.
    data->faction.list[gsRetRebel].aggresiveness = 0.0f;
    // The duration is worked out during construction, so the faction row has to change first. Here
    // 0 means no expansion, not one on every tick.
    CFractionRetRebel calm;
    EXPECT_EQ(calm.durationBetweenExpansion, 0);
}

TEST_F(FractionTest, DistancesWithoutTerritories)
{
    // The largest 32-bit unsigned value stands for no distance. The nearest territory is then 0,
    // which is also Landing's offset, so only the distance tells the empty case apart.
    EXPECT_EQ(GetSideDistance(gsSkarnians, gsHuman, false), 4294967295u);
    EXPECT_EQ(GetNearestTerritory(gsSkarnians, gsHuman), 0);
    Own(gsHuman, {"Landing"});
    Own(gsFerals, {"Kessel", "Highland"});
    EXPECT_EQ(GetSideDistance(gsFerals, gsHuman, false), 2u);
    // With the last argument true only visible territories count, and none of the ferals' has been
    // made visible.
    EXPECT_EQ(GetSideDistance(gsFerals, gsHuman, true), 4294967295u) << "no visible ferals territory";
    EXPECT_EQ(GetNearestTerritory(gsHuman, gsFerals), 2) << "Kessel before Highland";
    std::vector<int> nearest;
    CollectNearestTerritories(nearest, gsHuman, gsFerals);
    // Highland is the ferals' too, but only the nearest territory is collected.
    EXPECT_EQ(nearest, std::vector<int>{2});
}

TEST_F(FractionTest, ObjectivesNeverCaptureTwiceAndRetrievalWraps)
{
    CFractionFerals& ferals = Fractions().ferals;
    CMission running;
    running.defender = gsFerals;
    // Objective 1 is capture; this running mission against the ferals is what rules out another
    // one.
    running.SetObjectiveTypeIndex(1);
    game->GetMissionList().PushBackQuiet(running);
    // Only capture and retreive are drawn, half and half.
    data->objectivetype.list[0].attack = 0.0f;
    data->objectivetype.list[1].attack = data->objectivetype.list[2].attack = 0.5f;
    ferals.retrieveItemsPos = 1;
    // With even odds, twenty draws would all miss capture by luck about once in a million runs, so
    // a broken rule shows up reliably.
    for (int i = 0; i < 20; ++i) {
        CMission mission;
        const int objective = ferals.ChooseObjective(mission);
        EXPECT_EQ(objective, 2) << "never a second capture";
        EXPECT_LT(ferals.retrieveItemsPos, 2);
    }
    // The position has two values and moves on with each retrieval: 1, 0, 1 and so on. Twenty
    // steps, an even number, end where they began.
    EXPECT_EQ(ferals.retrieveItemsPos, 1) << "from the last artifact back to 0, then on";

    // A table that yields only capture for a side without captives ends in kill_all.
    data->objectivetype.list[1].attack = 1.0f;
    data->objectivetype.list[2].attack = 0.0f;
    // The running capture and the missing captive both forbid the only objective with any weight,
    // so the choice must fall back and not keep drawing.
    ferals.cs = CFractionFerals::kNoCaptive;
    CMission mission;
    EXPECT_EQ(ferals.ChooseObjective(mission), 0);
}

TEST_F(FractionTest, AStationUnderConstructionProvokesABorderingSide)
{
    Own(gsHuman, {"Landing"});
    Own(gsRetRebel, {"Marsh"});
    Territory("Landing").visibility = tvVisible;
    // At 1 the provocation is certain, so the test does not hang on a random draw.
    ConstructedStationAttack = 1.0f;
    // The technicians' current order builds a fuel mine on Landing.
    CVehicleTechnician& technician = game->GetVehicleList().technician;
    technician.AddTask({4, 0, tsFuel});
    // Takes the order out of the queue and makes it the current one, which the construction flag
    // set next belongs to.
    technician.TakeNextTask();
    technician.constructionStarted = true;
    game->Update();
    // A defence: the rebels (3) attack the player (1) on Landing (0). The slot checked next shows
    // that the mission is aimed at the fuel mine itself.
    EXPECT_EQ(MissionLines(), Lines{"1 3 1 0"});
    EXPECT_EQ(game->GetMissionList().At(0).slotId, tsFuel);
    // The constant is global and would carry over into later tests. The checks above are EXPECTs,
    // which do not leave the test on failure, so this line is still reached.
    ConstructedStationAttack = 0.0f;
}

}  // namespace
}  // namespace strat_test
