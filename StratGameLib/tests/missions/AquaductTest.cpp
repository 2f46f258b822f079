// The aqueduct: its route, the attacks on its segments, the reserve
// warnings and the end of its storyline.
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/tests/missions/MissionFixture.h"
#include "jrxkit/core/app/StderrLog.h"
#include "tvk/report/LogFacility.h"

namespace strat_test {
namespace {

using Lines = std::vector<std::string>;

class AquaductTest : public MissionTest {
protected:
    // The new game is started after the fixture has filled the database, and whatever starting it
    // noted or queued is dropped, so a test sees only its own events.
    void SetUp() override
    {
        MissionTest::SetUp();
        game->NewGame();
        Take();
        Messages("");
    }
    CAquaduct& Aquaduct() { return game->GetAquaduct(); }
    // Does nothing when the game has already reached the tick, so it can't be used to go back.
    void RunUntil(uint32_t tick)
    {
        while (game->GetTick() < tick) game->Tick();
    }
    // The territory and slot of the last mission.
    std::pair<std::string, int> LastTarget()
    {
        // Needs at least one mission: with an empty list the unsigned index wraps around and At
        // throws.
        const CMissionListItem& item = Item(Missions().Size() - 1);
        return {game->GetTerritoryList().At(static_cast<unsigned>(item.territoryOffs)).stringId, item.slotId};
    }
    // Ends the active attacks so that the aqueduct delivers again.
    void EndAttacks() { DeactivateMissionsOfType(mtAquaductAttack); }

    // Outlives the game's buildings, which point at it.
    SubBuilding cistern;
};

TEST_F(AquaductTest, TheFirstTwoAttacksHitFixedSegmentsAndStopTheWater)
{
    // Ten ticks with the robots' flag still off show that the flag, and not the time, holds the
    // first attack back.
    RunUntil(10);
    EXPECT_EQ(Missions().Size(), 0u) << "not before the robots' first attack";
    game->GetFractions()->robots.afterFirstAttack = true;
    game->Tick();
    ASSERT_EQ(Missions().Size(), 1u);
    const CMissionListItem& first = Item(0);
    EXPECT_EQ(LastTarget(), (std::pair<std::string, int>{"Ashvale Lowlands", 13}));
    EXPECT_EQ(first.type, mtAquaductAttack);
    EXPECT_EQ(first.attacker, gsRobots);
    EXPECT_EQ(first.defender, gsHuman);
    EXPECT_EQ(first.dayTime, 1);
    // The fixture adds "HumanAquaduct" directly after "Plain", which is why its index is plain +
    // 1.
    EXPECT_EQ(first.placePurposeTypeIndex, plain + 1);
    EXPECT_EQ(first.objectiveTypeIndex, killAll);
    // One attack queues three messages in this order: water with a reserve of 7, the decrease of
    // resource 1, and the new mission at index 0.
    EXPECT_EQ(Messages(""), (Lines{"water 0 7", "resource decrease 1", "mission 1 0"}));
    EXPECT_FALSE(Aquaduct().IsDelivering());
    EXPECT_EQ(Aquaduct().tickNoDelivering, game->GetTick());
    EXPECT_EQ(game->GetResourceList().water.value, 0);

    // The reserve counts down a day at a time, and then is silent.
    const uint32_t stopped = Aquaduct().tickNoDelivering;
    // Nine days outlast the seven-day reserve, so the exact list below also proves that nothing
    // follows the warning for 0.
    RunUntil(stopped + 9 * CStratGame::kTicksPerDay);
    Lines warnings = Messages("water ");
    EXPECT_EQ(warnings,
              (Lines{"water 2 6", "water 2 5", "water 2 4", "water 2 3", "water 2 2", "water 2 1", "water 2 0"}));

    // Won: the water flows; the next attack comes on the six-day beat, at segment 2.
    Item(0).MissionWon();
    EXPECT_TRUE(Aquaduct().IsDelivering());
    // The beat falls two ticks before each multiple of 5184, here on tick 10366, and this stops
    // one tick short of it. The beat at 5182 passed while the first attack was still active and
    // added no mission.
    RunUntil(2 * 5184 - 3);
    EXPECT_EQ(Missions().Size(), 1u);
    game->Tick();
    ASSERT_EQ(Missions().Size(), 2u);
    EXPECT_EQ(LastTarget(), (std::pair<std::string, int>{"Brevia", 12}));
    EXPECT_EQ(Aquaduct().missionCount, 2);
}

TEST_F(AquaductTest, ACisternShortensTheReserveToThreeDays)
{
    // One building record serves both cases; it is renamed only after Rebuild, when the earlier
    // game's buildings no longer point at it.
    cistern.size = 1;
    const struct {
        const char* name;
        bool built;
    } cases[] = {{"Aqua", true}, {"CisternAquaUpgrade", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        game->NewGame();
        Messages("");
        cistern.name = c.name;
        // The upgrade is placed unfinished and still shortens the reserve, from the usual 7 days
        // to 3.
        game->GetBase().GetPlat(0, 0).Build(cistern, 0, 0, c.built);
        game->GetFractions()->robots.afterFirstAttack = true;
        game->Tick();
        EXPECT_EQ(Messages("water "), Lines{"water 0 3"});
        // The upgrade's construction ends soon; a built cistern keeps counting.
        if (!c.built) continue;
        // Five days go past the three-day reserve, so silence after the warning for 0 is covered
        // as well.
        RunUntil(Aquaduct().tickNoDelivering + 5 * CStratGame::kTicksPerDay);
        EXPECT_EQ(Messages("water "), (Lines{"water 2 2", "water 2 1", "water 2 0"}));
    }
}

TEST_F(AquaductTest, LaterAttacksTakeTheSegmentAttackedLongestAgo)
{
    // The game stops on a beat, since 5182 + 2 = 5184. The cases then call the aqueduct's own
    // Tick, which leaves the game's tick alone, so each of them runs on that same beat.
    RunUntil(5182);  // StratEvery(2, 5184)
    // Set only after the run, or the first attack would already have come on the way here.
    game->GetFractions()->robots.afterFirstAttack = true;
    CAquaduct& aquaduct = Aquaduct();
    const struct {
        const char* name;
        // 5 is past the two fixed attacks, so the choice goes by age; 1 makes the next attack the
        // second one, which goes to Brevia 12 although the tie rule would give North Pole 13.
        int missionCount;
        // The tick of the last attack on each segment, lowest being the oldest. In the third case
        // the zeros belong to skipped territories, so the tie of the two threes at indices 4 and 5
        // decides, and the later one is Frost Reach 13.
        std::vector<uint32_t> activated;
        std::vector<const char*> human, flooded;
        const char* territory;  // null: no attack
        int slot;
    } cases[] = {
        {"equal ticks: the later segment", 5, {0, 0, 0, 0, 0, 0, 0, 0}, {}, {}, "North Pole", 13},
        {"the oldest", 5, {5, 5, 5, 1, 5, 5, 5, 5}, {}, {}, "Brevia", 13},
        {"owned and flooded skipped",
         5,
         {0, 0, 0, 0, 3, 3, 0, 0},
         {"Ashvale Lowlands", "North Pole"},
         {"Brevia"},
         "Frost Reach",
         13},
        {"the second attack", 1, {0, 0, 0, 0, 0, 0, 0, 0}, {}, {}, "Brevia", 12},
        {"every segment skipped",
         5,
         {0, 0, 0, 0, 0, 0, 0, 0},
         {"Ashvale Lowlands", "Brevia"},
         {"Frost Reach", "North Pole"},
         nullptr,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Owners and floods carry over from case to case, so all four territories are reset before
        // the case's own settings.
        for (const char* id : {"Ashvale Lowlands", "Brevia", "Frost Reach", "North Pole"}) {
            Territory(id).owner = gsNobody;
            Territory(id).flooded = false;
        }
        for (const char* id : c.human) Territory(id).owner = gsHuman;
        for (const char* id : c.flooded) Territory(id).flooded = true;
        // An attack left active by the previous case would keep the next one from starting.
        EndAttacks();
        // With this flag set the aqueduct would make its first attack instead of the choice under
        // test.
        aquaduct.noAttackYet = false;
        aquaduct.missionCount = c.missionCount;
        std::copy(c.activated.begin(), c.activated.end(), aquaduct.activated);
        // Ended attacks stay in the list, so each case compares with the size before its own tick.
        const unsigned before = Missions().Size();
        aquaduct.Tick();
        if (!c.territory) {
            EXPECT_EQ(Missions().Size(), before);
            EXPECT_TRUE(aquaduct.IsDelivering());
            continue;
        }
        ASSERT_EQ(Missions().Size(), before + 1);
        EXPECT_EQ(LastTarget(), (std::pair<std::string, int>{c.territory, c.slot}));
    }

    // A missing segment territory: the first attack's segment comes from the ordinary choice.
    for (const char* id : {"Ashvale Lowlands", "Brevia", "Frost Reach", "North Pole"}) Territory(id).owner = gsNobody;
    // The first attack looks for its fixed territory by this name, so renaming it makes that
    // segment impossible to find.
    Territory("Ashvale Lowlands").stringId = "Drowned Vale";
    Territory("North Pole").flooded = false;
    Territory("Frost Reach").flooded = false;
    EndAttacks();
    aquaduct.noAttackYet = true;
    aquaduct.missionCount = 0;
    // Index 4 is the only one older than 9, so the choice by age must land on Frost Reach 12.
    std::fill(std::begin(aquaduct.activated), std::end(aquaduct.activated), 9u);
    aquaduct.activated[4] = 0;
    aquaduct.Tick();
    EXPECT_EQ(LastTarget(), (std::pair<std::string, int>{"Frost Reach", 12}));
    // The chosen segment is stamped with the current tick, which puts it behind the segments
    // attacked earlier.
    EXPECT_EQ(aquaduct.activated[4], game->GetTick());
}

TEST_F(AquaductTest, FeralsTakeHalfTheAttacksOnceTheGateIsOpen)
{
    game->GetFractions()->robots.afterFirstAttack = true;
    game->GetFractions()->ferals.state = 1;
    bool seen[2] = {false, false};
    for (int seed = 1; seed < 40; ++seed) {
        game->GetRandom().SetSeed(seed);
        // A copy of the generator predicts the draw without using it up. This holds only while the
        // choice of attacker is the first number the attack takes: 0 to 49 gives the ferals, 50 to
        // 99 the robots.
        CStratRandom expected = game->GetRandom();
        const bool ferals = expected.Rand() % 100 < 50;
        EndAttacks();
        // Setting the flag again lets each seed start an attack at once, without waiting for a
        // beat.
        Aquaduct().noAttackYet = true;
        Aquaduct().Tick();
        EXPECT_EQ(Item(Missions().Size() - 1).attacker, ferals ? gsFerals : gsRobots) << seed;
        seen[ferals] = true;
    }
    // Both sides must have turned up among the 39 seeds, or the loop would have tested only one
    // outcome.
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(AquaductTest, DeactivateEndsTheStorylineAndTheAttacks)
{
    // The scene has to exist before NewGame, which is what puts the source and the line on the
    // globe.
    InstallScene();
    Aquaduct().NewGame();
    ASSERT_NE(Aquaduct().sourceNode, nullptr);
    EXPECT_EQ(globe_test::ModelOf(Aquaduct().sourceNode), "build_aquaduct_source.model");
    ASSERT_NE(Aquaduct().lineNode, nullptr);
    EXPECT_EQ(Aquaduct().lineNode->GetChildCount(), 1) << "one mesh for the three arcs of the four points";
    EXPECT_EQ(Aquaduct().lineNode->GetFlags() & 0x4000u, 0x4000u);
    Aquaduct().Suspend();
    EXPECT_EQ(Aquaduct().lineNode, nullptr);
    Aquaduct().UnSuspend();
    EXPECT_NE(Aquaduct().lineNode, nullptr);

    game->GetFractions()->robots.afterFirstAttack = true;
    game->Tick();
    ASSERT_FALSE(Aquaduct().IsDelivering());
    // Counted while the attack is running, so its mark is among the nodes that Deactivate must
    // remove.
    const int nodes = CountGlobeNodes();
    Aquaduct().Deactivate();
    EXPECT_EQ(Item(0).state, msDisabled);
    EXPECT_TRUE(Aquaduct().IsDelivering());
    EXPECT_FALSE(Aquaduct().IsActive());
    EXPECT_EQ(CountGlobeNodes(), nodes - 3) << "the route, its source and the attack's mark";
    EXPECT_EQ(game->GetResourceList().water.value, 10) << "water without the aqueduct";
    // Even with a first attack pending, the run over the beats at 5182, 10366 and 15550 must add
    // no mission.
    Aquaduct().noAttackYet = true;
    RunUntil(3 * 5184);
    EXPECT_EQ(Missions().Size(), 1u) << "no attack once the storyline has ended";
}

TEST_F(AquaductTest, AnUnreadableRouteDrawsNothingAndIsReported)
{
    // The intact file gives four points, which shows that the empty routes below come from the
    // damage.
    EXPECT_EQ(Aquaduct().points.size(), 4u);
    const struct {
        const char* name;
        bool remove;
        size_t keep;
    } cases[] = {{"missing", true, 0}, {"cut short", false, 60}};
    CStderrLog log;
    tvk::LogFacility facility(&log, nullptr, "test", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the whole planet again, because the previous case erased or shortened the route
        // file.
        planet_test::WriteSmallPlanet(planetFiles);
        std::vector<uint8_t>& bytes = planetFiles.files[CAquaduct::kFile];
        bytes.resize(c.keep);
        if (c.remove) planetFiles.files.erase(CAquaduct::kFile);
        // The route is read during Rebuild, so the capture must surround exactly that call.
        testing::internal::CaptureStderr();
        Rebuild();
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(std::string("\"") + CAquaduct::kFile + "\" cannot be read"), std::string::npos) << logged;
        EXPECT_TRUE(Aquaduct().points.empty());
        // Losing the route takes away only the drawing; the storyline itself stays active.
        EXPECT_TRUE(Aquaduct().IsActive());
        EXPECT_TRUE(Aquaduct().noAttackYet);
        InstallScene();
        game->NewGame();
        EXPECT_EQ(Aquaduct().sourceNode, nullptr);
        EXPECT_EQ(Aquaduct().lineNode, nullptr);
    }
}

TEST_F(AquaductTest, ACampaignCountsDownResolvesBattlesAndEndsTheAqueduct)
{
    CMission defence = MissionOn(mtDefense, "Marsh");
    defence.attacker = gsFerals;
    Missions().PushBack(defence);
    CMission attack = MissionOn(mtAttack, "Ridge");
    attack.attacker = gsHuman;
    Territory("Ridge").owner = gsVeskaran;
    Missions().PushBack(attack);
    game->GetFractions()->robots.afterFirstAttack = true;
    // 115 ticks are five countdown steps of 23. The defence of 100 ticks has 8 left after four
    // steps and is lost at the fifth.
    RunUntil(5 * 23);
    EXPECT_EQ(Item(0).state, msLost) << "the defence ran out through the game's ticks";
    EXPECT_EQ(Territory("Marsh").owner, gsFerals);
    ASSERT_EQ(Missions().Size(), 3u);
    EXPECT_EQ(Item(2).type, mtAquaductAttack);

    Missions().SetActiveIndex(1u);
    CMissionListItem& battle = *Missions().GetActiveItem();
    battle.victory = true;
    battle.RecordMissionStory();
    battle.MissionWon();
    EXPECT_EQ(Territory("Ridge").owner, gsNobody);
    // Losing leaves this mission active and the water stopped; here it takes Deactivate to end
    // both.
    Item(2).MissionLost();
    EXPECT_EQ(Item(2).state, msActive) << "a lost aqueduct attack stays";
    EXPECT_FALSE(Aquaduct().IsDelivering());
    Aquaduct().Deactivate();
    EXPECT_EQ(Item(2).state, msDisabled);
    EXPECT_TRUE(Aquaduct().IsDelivering());
    // Twenty days span several six-day beats, so a storyline that was still alive would have added
    // a fourth mission.
    RunUntil(20 * CStratGame::kTicksPerDay);
    EXPECT_EQ(Missions().Size(), 3u);
}

}  // namespace
}  // namespace strat_test
