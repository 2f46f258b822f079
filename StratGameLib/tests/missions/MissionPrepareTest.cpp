// Preparing a battle: the map and objective, the day time, the hostility and the enemy's power.
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/tests/missions/MissionFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/squads/Barracks.h"

namespace strat_test {
namespace {

// Prepares missions for battle and checks what they were given. Attack queues a mission without a
// map; PrepareDataForTacticalGame then takes the map with the lowest ScoreMap, draws one of its
// fitting objectives and fills in day time, hostility and enemy power. Tests steer the choice
// through sanctions, flood and scene templates, and copy the game's random generator beforehand to
// foretell its draws.
class MissionPrepareTest : public MissionTest {
protected:
    void SetUp() override
    {
        MissionTest::SetUp();
        // Alpha has killAll at positions 0 and 2 with another objective between them, so the test
        // can tell a position in the map's list from a count of matches. No map offers
        // saveCaptured, which the test without candidates relies on.
        alpha = AddMap("alpha", 0, {killAll, capture, killAll});
        beta = AddMap("beta", 1, {killAll});
        ruin = AddMap("ruin", 2, {killAll});
    }
    // An attack at Frost Reach's main slot to kill all, on "Plain".
    CMissionListItem& Attack()
    {
        CMission mission = MissionOn(mtAttack, "Frost Reach");
        mission.SetObjectiveTypeIndex(killAll);
        mission.SetPlacePurposeTypeIndex(plain);
        Missions().PushBack(mission);
        return Item(Missions().Size() - 1);
    }
    const SubMap& Map(int index) { return data->map.list[static_cast<size_t>(index)]; }

    int alpha = -1, beta = -1, ruin = -1;
};

TEST_F(MissionPrepareTest, MapsScoreBySanctionsAndFlood)
{
    CTerritorySetup& setup = game->GetTerritorySetup();
    const struct {
        const char* name;
        float level;  // the map's terraform level
        float flood;  // the setup's flood (level f = flood x 0.2857143)
        // Each entry names a map, a template and a ground. Only the closest match counts: alpha
        // played twice gives 2 x 10 = 20 with nothing added for Dunes or Sand, and a shared
        // template gives 5, not 5 + 1.
        std::vector<std::vector<std::string>> played;
        float score;
    } cases[] = {
        {"nothing played, dry", 0.0f, 0.0f, {}, 0.0f},
        {"the map twice", 0.0f, 0.0f, {{"alpha", "Dunes", "Sand"}, {"alpha", "Crags", "Sand"}}, 20.0f},
        {"only the ground", 0.0f, 0.0f, {{"gamma", "Crags", "Sand"}}, 1.0f},
        {"template before ground", 0.0f, 0.0f, {{"gamma", "Dunes", "Sand"}}, 5.0f},
        {"height 0.5 on a dry planet: x9", 1.0f, 0.0f, {}, 9.0f},
        {"f just below 0.001: x9", 0.0f, 0.0034f, {}, 2.0f * 0.0034f * 0.2857143f * 9.0f},
        {"f just above 0.001: / (2f + 1)",
         0.0f,
         0.0036f,
         {},
         2.0f * 0.0036f * 0.2857143f / (1.0f + 2.0f * 0.0036f * 0.2857143f)},
        {"f 1", 0.0f, 3.5f, {}, 2.0f / 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sanctions add up, so they are cleared for each case. Level and flood are simply
        // overwritten below.
        Missions().sanctionMap = {};
        Missions().sanctionSceneTemplate = {};
        Missions().sanctionGround = {};
        for (const auto& p : c.played) Missions().AddSanctions(p[0], p[1], p[2]);
        data->map.list[static_cast<size_t>(alpha)].terraformlevel = c.level;
        setup.flood = c.flood;
        EXPECT_NEAR(ScoreMap(Map(alpha)), c.score, 1e-5f);
    }
    EXPECT_EQ(ScoreMap(Map(ruin)), 100000.0f) << "a template without ground";
    data->map.list[static_cast<size_t>(ruin)].scenetemplateIndex = 9;
    EXPECT_EQ(ScoreMap(Map(ruin)), 100000.0f) << "no template";
}

TEST_F(MissionPrepareTest, TheLowestScoreWinsTheFirstOnEqualScores)
{
    // The copy must be taken before the mission is prepared. Its first draw then has to match the
    // objective's, which also shows that choosing between equal maps uses no draw.
    CStratRandom expected = game->GetRandom();
    CMissionListItem& first = Attack();
    first.PrepareDataForTacticalGame();
    EXPECT_EQ(first.mapIndex, alpha) << "alpha and beta score 0";
    const int positions[] = {0, 2};  // alpha's kill_all objectives
    EXPECT_EQ(first.mapObjectiveIndex, positions[expected.IRand(2)]);
    EXPECT_EQ(first.objectiveTypeIndex, killAll);
    EXPECT_TRUE(first.dataWasPreparedForTacticalGame);

    // No choice could give -5, so finding it unchanged proves that a prepared mission does not
    // choose again.
    first.SetMapIndex(-5);
    first.PrepareDataForTacticalGame();
    EXPECT_EQ(first.mapIndex, -5) << "the map is chosen once";

    // Alpha now scores 10 and beta still 0. The names x and y stand for no template or ground, so
    // just the map itself is counted.
    Missions().AddSanctions("alpha", "x", "y");
    CMissionListItem& second = Attack();
    second.PrepareDataForTacticalGame();
    EXPECT_EQ(second.mapIndex, beta);
    EXPECT_EQ(second.mapObjectiveIndex, 0);

    // A substitute's penalty counts into the score.
    SubPlacepurposestype& aquaduct = data->placepurposestype.list[static_cast<size_t>(plain) + 1];
    aquaduct.ListOfSubstitutes.push_back({25, plain});
    // Beta's template now serves the new purpose directly, while alpha can do so only through the
    // substitute. The change lasts to the end of the test and takes beta out of the choice for
    // "Plain".
    data->scenetemplate.list[1].placepurposestypeIndex = plain + 1;
    CMissionListItem& third = Attack();
    third.SetPlacePurposeTypeIndex(plain + 1);
    third.PrepareDataForTacticalGame();
    EXPECT_EQ(third.mapIndex, beta) << "alpha's 10 + 25 against beta's 0";

    // A story mission keeps the map its story gave it; one given none
    // chooses one as the others do.
    for (const int given : {ruin, -1}) {
        SCOPED_TRACE(given);
        CMission story = MissionOn(mtStory, "Kessel");
        story.SetObjectiveTypeIndex(killAll);
        story.SetPlacePurposeTypeIndex(plain);
        story.SetMapIndex(given);
        Missions().PushBack(story);
        CMissionListItem& item = Item(Missions().Size() - 1);
        item.PrepareDataForTacticalGame();
        if (given >= 0) {
            EXPECT_EQ(item.mapIndex, ruin);
            EXPECT_FALSE(item.dataWasPreparedForTacticalGame);
        } else {
            EXPECT_EQ(item.mapIndex, alpha) << "beta now serves another purpose";
            EXPECT_TRUE(item.dataWasPreparedForTacticalGame);
        }
    }
}

TEST_F(MissionPrepareTest, WithoutCandidatesAnyMapIsDrawn)
{
    for (const int objectives : {0, 1}) {  // no map has the objective; no objective type at all
        SCOPED_TRACE(objectives);
        CStratRandom expected = game->GetRandom();
        CMissionListItem& item = Attack();
        // The first round uses a valid objective that no map has: any of the three maps is drawn,
        // with objective 0. In the second, index 40 is no objective type, and both indices end as
        // -1 although the draw is still made.
        item.SetObjectiveTypeIndex(objectives == 0 ? saveCaptured : 40);
        item.PrepareDataForTacticalGame();
        const int drawn = expected.IRand(3);
        EXPECT_EQ(item.mapIndex, objectives == 0 ? drawn : -1);
        EXPECT_EQ(item.mapObjectiveIndex, objectives == 0 ? 0 : -1);
        // Equal seeds mean that the game's generator moved exactly as far as the copy, by one
        // IRand.
        EXPECT_EQ(game->GetRandom().GetSeed(), expected.GetSeed()) << "one draw, no objective draw";
    }
}

TEST_F(MissionPrepareTest, DayTimeHostilityAndPower)
{
    CMission nowhere;
    Missions().PushBack(nowhere);
    CMissionListItem& unplaced = Item(0);
    // At (0, 0) GetDayTime returns 0, and preparing the mission must not write that over the 2 set
    // here.
    unplaced.dayTime = 2;
    EXPECT_EQ(unplaced.GetDayTime(), 0);
    unplaced.PrepareDataForTacticalGame();
    EXPECT_EQ(unplaced.dayTime, 2) << "kept at (0, 0)";

    const struct {
        float longitude, lattitude;
        int purpose;  // offset from "Plain"
        bool scene;   // the globe's sun at (1, 0, 0), else where a new globe scene has it
        int dayTime;
    } cases[] = {
        {90.0f, 10.0f, 0, false, 1},  {-90.0f, 10.0f, 0, false, 2}, {-90.0f, 10.0f, 2, false, 1},
        {-90.0f, 10.0f, 3, false, 1}, {10.0f, 10.0f, 0, true, 1},   {170.0f, 10.0f, 0, true, 2},
    };
    CGeosphereScene& scene = game->GetGeosphere().GetScene();
    for (const auto& c : cases) {
        scene.SetLightDir(c.scene ? jrx::SVec4{1.0f, 0.0f, 0.0f, 1.0f} : jrx::SVec4{0.0f, 1.0f, 0.0f, 0.0f});
        unplaced.mark.SetPosition({c.longitude, c.lattitude});
        unplaced.SetPlacePurposeTypeIndex(plain + c.purpose);
        EXPECT_EQ(unplaced.GetDayTime(), c.dayTime) << c.longitude << " " << c.purpose;
    }
    // The last cases left the sun at (1, 0, 0); the day and night positions below need it over
    // longitude 90 again.
    scene.SetLightDir({0.0f, 1.0f, 0.0f, 0.0f});

    // Frost Reach: altitude 0, main slot at lattitude 60 (+2); flood 0, low phase: day 4, night 5.
    game->GetHostility().UpdateValues();
    // Powers by the factions' basic strength, with an empty active squad.
    CBarracks barracks;
    barracks.CreateNewSquad("", "");
    barracks.SetActiveSquadIndex(0, true);
    // The two fractions are of different classes, and the braced list needs one common pointer
    // type, hence the casts.
    for (CFraction* fraction : {static_cast<CFraction*>(&game->GetFractions()->ferals),
                                static_cast<CFraction*>(&game->GetFractions()->robots)}) {
        SubFaction& faction = data->faction.list.emplace_back();
        faction.strbasic = fraction->GetSide() == gsFerals ? 1.5f : 0.5f;
        // The index is stored because a reference into the list may become invalid when the next
        // record is added.
        fraction->factionIndex = static_cast<int>(data->faction.list.size()) - 1;
    }
    CMissionListItem& attack = Attack();
    attack.attacker = gsFerals;
    attack.mark.SetPosition({-90.0f, 60.0f});  // night
    attack.PrepareDataForTacticalGame();
    EXPECT_EQ(attack.dayTime, 2);
    // Night gives 5 and the slot's lattitude adds 2; by day, further down, it is 4 + 2 = 6.
    EXPECT_EQ(attack.hostility, 7.0f);
    EXPECT_EQ(attack.enemyPower, 1.5f);
    EXPECT_EQ(attack.veskarDaysSinceTheBeginning, game->GetTime().GetVeskarDay());
    attack.attacker = gsHuman;
    // With the human side attacking, the enemy is the defender, so the power must change from the
    // ferals' 1.5 to the robots' 0.5.
    attack.defender = gsRobots;
    attack.mark.SetPosition({90.0f, 60.0f});
    // Preparing the same mission again keeps its map but works out day time, hostility and power
    // anew.
    attack.PrepareDataForTacticalGame();
    EXPECT_EQ(attack.hostility, 6.0f);
    EXPECT_EQ(attack.enemyPower, 0.5f);
    attack.type = mtStory;
    attack.storyType = 2;
    attack.PrepareDataForTacticalGame();
    EXPECT_EQ(attack.hostility, 0.0f) << "a story phase";
}

}  // namespace
}  // namespace strat_test
