// The end of a battle: won and lost missions, story triggers, arrivals and
// the story bookkeeping.
#include "StratGameLib/tests/missions/MissionFixture.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace strat_test {
namespace {

using Lines = std::vector<std::string>;

// Runs missions to their end and checks what that changes. Each test puts missions into the game's
// list with Add, sets up territories or relationships, then calls MissionWon, MissionLost or
// RecordMissionStory on the returned item. It compares the item's state, the world data and the
// calls recorded since Add, where order counts.
class MissionOutcomeTest : public MissionTest {
protected:
    void SetUp() override
    {
        MissionTest::SetUp();
        // The index is kept because Add gives it to each mission and two tests change this map's
        // record through it. All three objectives are on the one map, so the capture and rescue
        // missions can use it too.
        map = AddMap("oasis", 0, {killAll, capture, saveCaptured});
    }

    // Adds `mission` on the map and returns its item.
    CMissionListItem& Add(CMission mission)
    {
        // The mission is a copy, so the caller's object keeps its own values and can be changed
        // and added again, as the arrival test does with new territories.
        mission.SetMapIndex(map);
        Missions().PushBack(mission);
        // Both results are dropped on purpose: whatever was recorded up to here must not show up
        // in the test's next Take() or Messages().
        Take();
        Messages("");
        // Tests hold this reference while they add more missions, so the list must not move its
        // items when it grows.
        return Item(Missions().Size() - 1);
    }
    bool MissionPlayed() { return GetStratTutorialState()->done[CStratTutorialState::kMissionPlayedDone]; }

    int map = -1;
};

TEST_F(MissionOutcomeTest, ATwoPhaseMapIsWonTwice)
{
    // With a previous phase on the map, the first win just passes that phase: the mission stays
    // active, its day time goes from 2 to 1, one command is sent, and neither the tutorial flag
    // nor the sanctions change.
    data->map.list[static_cast<size_t>(map)].hasprevious = true;
    CMission attack = MissionOn(mtAttack, "Marsh");
    attack.dayTime = 2;
    CMissionListItem& item = Add(attack);
    item.MissionWon();
    EXPECT_TRUE(item.firstPhasePassed);
    EXPECT_EQ(item.dayTime, 1);
    EXPECT_EQ(item.state, msActive);
    EXPECT_EQ(Take(), Lines{"app.Command 71 0 0"});
    EXPECT_FALSE(MissionPlayed());
    EXPECT_EQ(Missions().GetMapSanction("oasis"), 0);

    // Given an owner by hand, so that the change to gsNobody below can be seen as the work of the
    // second win.
    Territory("Marsh").owner = gsFerals;
    item.MissionWon();
    EXPECT_EQ(item.state, msWin);
    EXPECT_FALSE(item.mark.IsVisible());
    EXPECT_TRUE(MissionPlayed());
    // Still 0 after the first phase and 1 now: a battle in two phases counts once for the map, its
    // template and its ground.
    EXPECT_EQ(Missions().GetMapSanction("oasis"), 1);
    EXPECT_EQ(Missions().GetSceneTemplateSanction("Dunes"), 1);
    EXPECT_EQ(Missions().GetGroundSanction("Sand"), 1);
    EXPECT_EQ(Territory("Marsh").owner, gsNobody);
    EXPECT_EQ(Territory("Marsh").GetPlayerWinTimeStamp(), game->GetTick());
}

TEST_F(MissionOutcomeTest, WithoutMapOrGroundOnlyTheTutorialFlagIsSet)
{
    for (const int scene : {2, 9}) {  // a template without ground, and none
        SCOPED_TRACE(scene);
        data->map.list[static_cast<size_t>(map)].scenetemplateIndex = scene;
        // The first round sets this flag, so without the reset the second round would pass
        // whatever MissionWon did.
        GetStratTutorialState()->done[CStratTutorialState::kMissionPlayedDone] = false;
        CMission arrival = MissionOn(mtRetExpeditionArrive, "Isle");
        // The attacker, the observed vortex and the relationship are bait: each could cause a
        // trigger, a war or a landing, yet the recorded calls must stay empty.
        arrival.attacker = gsFerals;
        arrival.windVortexObserved = true;
        SetRelationshipType(gsRetExpedition, 2);
        CMissionListItem& item = Add(arrival);
        item.MissionWon();
        EXPECT_TRUE(MissionPlayed());
        EXPECT_EQ(Take(), Lines{}) << "no triggers, war or arrival";
        EXPECT_EQ(Missions().GetMapSanction("oasis"), 0);
        EXPECT_EQ(item.state, msWin);
    }
    // The map still has scene 9 from the loop. The won arrivals set the flag on such a map, but a
    // tutorial mission leaves it false.
    CMission tutorial = MissionOn(mtAttack, "Isle");
    tutorial.isTutorial = true;
    GetStratTutorialState()->done[CStratTutorialState::kMissionPlayedDone] = false;
    Add(tutorial).MissionLost();
    EXPECT_FALSE(MissionPlayed());
}

TEST_F(MissionOutcomeTest, TriggersFireInOrderAndStoryMissionsEndByTheirType)
{
    // Character C of the story roles is in the roster.
    unittest::BuildUnitDatabase(*data);
    // The character's record must be in the database before the roster is asked to add a character
    // by that name.
    unittest::AddRecord(data->character.list, GetStoryRole(srC).records[0]);
    CBarracks barracks;
    CStratBarracks& people = game->GetStratBarracks();
    people.AddNewCharacter(GetStoryRole(srC).records[0]);
    CMission gate = MissionOn(mtStory, "Kessel");
    gate.storyType = 3;
    gate.attacker = gsFerals;
    gate.defender = gsHuman;
    gate.windVortexObserved = gate.stoneVortexObserved = gate.humanRobotControlled = true;
    CMissionListItem& item = Add(gate);
    item.MissionLost();
    // The whole list is compared, so the order of the six triggers is checked and an extra one
    // fails as well.
    EXPECT_EQ(Take(), (Lines{"trigger FirstNonRobotBaseAttack", "trigger ReturnFromMainGate",
                             "trigger ReturnFromMainGate3d", "trigger WindVortexObservation",
                             "trigger StoneVortexObservation", "trigger HumanRobotControlled"}));
    EXPECT_EQ(item.state, msActive) << "a lost story mission of another type than 0 stays";
    EXPECT_TRUE(item.mark.IsVisible());

    // Each row gives a story type, how it ends, the state it must reach and the exact triggers.
    // Type 0 ends by being lost, whereas the lost type 3 above stayed active.
    const struct {
        int storyType;
        bool won;
        int state;
        Lines noted;
    } cases[] = {
        {0, false, msLost, {"trigger FirstGateOpened"}},
        {1, true, msWin, {"trigger FirstMoon"}},
        {2, true, msWin, {"trigger BothMoons", "trigger SuccessfulMoonMissions"}},
        {3, true, msWin, {"trigger ReturnFromMainGate"}},
    };
    // With this character retired, row 3 expects ReturnFromMainGate without ReturnFromMainGate3d,
    // which the gate mission above fired while the character was in the roster.
    people.Retire(GetStoryRole(srC).records[0]);
    Messages("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storyType);
        // The old manager is destroyed before the new one is built; assigning make_unique directly
        // would let both exist for a moment. Its listener goes with it and has to be connected
        // again, or no trigger would be recorded.
        entities.reset();  // every trigger may fire again
        entities = std::make_unique<CEntityManager>();
        entities->ConnectNameListener(
            [this](const tvk::CString& name) { calls.push_back(std::string("trigger ") + name.CStr()); });
        Take();
        CMission story = MissionOn(mtStory, "Kessel");
        story.storyType = c.storyType;
        story.attacker = gsHuman;
        CMissionListItem& storyItem = Add(story);
        c.won ? storyItem.MissionWon() : storyItem.MissionLost();
        EXPECT_EQ(storyItem.state, c.state);
        EXPECT_EQ(Take(), c.noted);
    }
    const CFractionHuman& human = game->GetFractions()->human;
    // Read after the loop, these flags are the sum of all four rows and do not tell which row set
    // which flag.
    EXPECT_TRUE(human.firstMoonPassed && human.secondMoonPassed && human.secondMoonSuccessful);
    EXPECT_TRUE(human.gatesClosed);
    EXPECT_TRUE(Territory("Kessel").gateClosed);

    // Conquest (story type 4) and an aqueduct attack won.
    CMission conquest = MissionOn(mtStory, "Ridge");
    conquest.storyType = 4;
    conquest.attacker = gsHuman;
    // Winning a conquest gives the territory to the attacker, whereas the plain attack on Marsh in
    // the first test leaves it to nobody.
    Add(conquest).MissionWon();
    EXPECT_EQ(Territory("Ridge").owner, gsHuman);
    CMission aqueduct = MissionOn(mtAquaductAttack, "Brevia", 12);
    aqueduct.attacker = gsRobots;
    // Add drops the calls the conquest left behind, so the check below sees the triggers of the
    // aqueduct attack alone.
    Add(aqueduct).MissionWon();
    EXPECT_EQ(Noted("trigger "), Lines{"trigger FirstRobotAttackAqueduct"});
}

TEST_F(MissionOutcomeTest, AttacksOnFriendsMeanWarAndMainBasesUnlockTechnology)
{
    const struct {
        int relationship;
        // The row for 0 follows two wars, so it also needs SetRelationshipType to move the status
        // off 4 again; otherwise the war of the round before would still be seen.
        bool war;
    } cases[] = {{1, false}, {2, true}, {3, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relationship);
        SetRelationshipType(gsVeskaran, c.relationship);
        CMission attack = MissionOn(mtAttack, "Highland");
        attack.attacker = gsHuman;
        attack.defender = gsVeskaran;
        // The attack is lost and still brings war: attacking is enough.
        Add(attack).MissionLost();
        EXPECT_EQ(game->GetFractions()->veskaran.relationshipStatusIndex == 4, c.war) << "\"WildWar\"";
    }

    game->GetFractions()->retExpedition.mainBaseTerritoryOffs = 4;
    Territory("Marsh").owner = gsRetExpedition;
    CMission attack = MissionOn(mtAttack, "Marsh");
    attack.attacker = gsHuman;
    attack.defender = gsRetExpedition;
    Add(attack).MissionWon();
    Lines noted = Take();
    // A call to rfind with position 0 matches just at the start of the string, so this erases all
    // calls but the Vorekan triggers and keeps their order.
    std::erase_if(noted, [](const std::string& n) { return n.rfind("trigger Vorekan", 0) != 0; });
    EXPECT_EQ(noted, (Lines{"trigger VorekanTech1Prereq", "trigger VorekanTech2Prereq"}));
    EXPECT_EQ(Territory("Marsh").owner, gsNobody);
}

TEST_F(MissionOutcomeTest, CapturesAndRescuesAndLostDefences)
{
    CMission capturing = MissionOn(mtAttack, "Isle");
    capturing.SetObjectiveTypeIndex(capture);
    capturing.SetCaptureTriggerStringId("CaughtScout");
    capturing.attacker = gsHuman;
    // RecordMissionStory runs before MissionWon here, so the victory has to be marked in the
    // mission itself.
    capturing.victory = true;
    CMissionListItem& captured = Add(capturing);
    captured.RecordMissionStory();
    EXPECT_EQ(game->GetFractions()->retExpedition.cs, 2) << "the expedition's next captive";
    captured.MissionWon();
    // The trigger named by the mission comes before the general one for a first capture.
    EXPECT_EQ(Noted("trigger "), (Lines{"trigger CaughtScout", "trigger FirstAlienCapture"}));

    CMission rescue = MissionOn(mtAttack, "Isle");
    rescue.SetObjectiveTypeIndex(saveCaptured);
    rescue.SetCharacterPerson("Ada");
    Add(rescue).MissionWon();
    // The rescued character is not added at once: the soldier vehicle takes the name and a flag to
    // add it on arrival.
    EXPECT_TRUE(game->GetVehicleList().soldier.addCharacterOnArrive);
    EXPECT_EQ(game->GetVehicleList().soldier.characterName, "Ada");

    CMission defence = MissionOn(mtDefense, "Ridge");
    defence.attacker = gsFerals;
    CMissionListItem& lost = Add(defence);
    lost.MissionLost();
    EXPECT_EQ(lost.state, msLost);
    EXPECT_EQ(Territory("Ridge").owner, gsFerals);
    EXPECT_EQ(Messages("territory "), Lines{"territory 3 5"});

    // Set by hand to compare two endings: the lost retrieval leaves it set, the won gate mission
    // clears it.
    Territory("Ashfield").hasGateDefenseMission = true;
    CMission retrieve = MissionOn(mtExcavationsRetrieve, "Ashfield");
    retrieve.SetItemStringId("VeskaranArtifact2");
    CFractionRobots& robots = game->GetFractions()->robots;
    robots.SetRetrieved("VeskaranArtifact2", true);
    Add(retrieve).MissionLost();
    EXPECT_EQ(robots.GetNextRetrieveItemName(), "VeskaranArtifact1");
    // The loss took back the mark on the second artifact, but the first is asked for before it.
    // Only with the first marked as retrieved does the second show up as wanted.
    robots.SetRetrieved("VeskaranArtifact1", true);
    EXPECT_EQ(robots.GetNextRetrieveItemName(), "VeskaranArtifact2") << "the lost artifact is wanted again";
    EXPECT_TRUE(Territory("Ashfield").hasGateDefenseMission);
    CMission gate = MissionOn(mtGateDestroy, "Ashfield");
    game->GetFractions()->ferals.gateTheoryResearched = true;
    Add(gate).MissionWon();
    EXPECT_FALSE(Territory("Ashfield").hasGateDefenseMission);
    EXPECT_TRUE(Territory("Ashfield").gateClosed);
}

TEST_F(MissionOutcomeTest, ArrivalsResolveTogether)
{
    // Two expedition arrivals and the expedition without territory: the other is lost quietly.
    CMission expedition = MissionOn(mtRetExpeditionArrive, "Isle");
    expedition.attacker = gsRetExpedition;
    CMissionListItem& first = Add(expedition);
    expedition.SetTerritoryOffs(static_cast<int>(Territory("Highland").GetOffs()));
    CMissionListItem& second = Add(expedition);
    // Winning at Highland ends the mission at Isle too, as a loss. A lost arrival lets the
    // arriving side land, so Isle goes to the expedition.
    second.MissionWon();
    EXPECT_EQ(first.state, msLost);
    EXPECT_EQ(second.state, msWin);
    EXPECT_EQ(Territory("Isle").owner, gsRetExpedition);
    EXPECT_FALSE(game->GetFractions()->retExpedition.IsMainBaseConcept()) << "quietly: no main base chosen";

    // Three veskaran arrivals, the veskarans without territory: both others lost.
    CMission veskarans = MissionOn(mtVeskaranArrive, "Brevia");
    veskarans.attacker = gsVeskaran;
    std::vector<CMissionListItem*> arrivals;
    for (const char* id : {"Brevia", "Frost Reach", "North Pole"}) {
        veskarans.SetTerritoryOffs(static_cast<int>(Territory(id).GetOffs()));
        arrivals.push_back(&Add(veskarans));
    }
    // Losing one arrival also ends the other two as lost, so the veskarans gain Brevia and North
    // Pole besides Frost Reach.
    arrivals[1]->MissionLost();
    EXPECT_EQ(arrivals[0]->state, msLost);
    EXPECT_EQ(arrivals[2]->state, msLost);
    EXPECT_EQ(Territory("Frost Reach").owner, gsVeskaran);

    // Two left and one territory owned: the other one lost; else the arrival just finishes.
    for (const char* id : {"Dunmoor", "Ashvale Lowlands"}) {
        veskarans.SetTerritoryOffs(static_cast<int>(Territory(id).GetOffs()));
        arrivals.push_back(&Add(veskarans));
    }
    // Brevia and North Pole are taken away again, which leaves Frost Reach as the one owned
    // territory this case needs.
    for (const char* id : {"Brevia", "North Pole"}) Territory(id).owner = gsNobody;
    arrivals[3]->MissionWon();
    EXPECT_EQ(arrivals[4]->state, msLost);
    // The last arrival's battle still counts itself as arriving: no main base is chosen.
    veskarans.SetTerritoryOffs(static_cast<int>(Territory("Marsh").GetOffs()));
    Add(veskarans).MissionWon();
    EXPECT_FALSE(game->GetFractions()->veskaran.IsMainBaseConcept());
}

TEST_F(MissionOutcomeTest, TheStoryRecordsFameAndDeathOnce)
{
    unittest::BuildUnitDatabase(*data);
    CBarracks barracks;
    const struct {
        int subRace;
        float experience;
    } units[] = {{unittest::kMan, 5.0f}, {unittest::kMan, 9.0f}, {unittest::kRobotWalking, 50.0f}};
    // The position in this table doubles as the unit id below, so the order of adding matters.
    // release() gives up ownership, and the barracks holds the units from here on.
    for (const auto& u : units) barracks.AddUnit(unittest::MakeBareUnit(u.subRace).release());
    // The dead robot has more experience than both men, so a choice by experience alone would pick
    // it.
    barracks.Get(2)->GetHealth().Kill();
    // Only the recording is run, without MissionWon or MissionLost. A story type other than 0
    // turns the battle into a story mission.
    auto battle = [&](const char* id, bool won, int storyType = 0) {
        CMission mission = MissionOn(storyType ? mtStory : mtAttack, id);
        mission.storyType = storyType;
        mission.victory = won;
        for (int i = 0; i < 4; ++i) {  // the last is not in the barracks
            SUnitDebriefingInfo& info = mission.debriefingInfo.unitsInfo.emplace_back();
            // Entry 3 gets an id that no unit has and the highest experience, 99. The conditions
            // also keep units[3], past the end of the table, from being read.
            info.unitId = i == 3 ? 7 : i;
            info.soldierExperience = i == 3 ? 99.0f : units[i].experience;
        }
        Add(mission).RecordMissionStory();
    };
    // The battles that must record nothing come first: a record is kept once made, so after a
    // successful one they would prove nothing.
    battle("Kessel", true, 1);
    EXPECT_EQ(entities->regionFameTerritoryId, -1) << "story phases record nothing";
    battle("Marsh", false);
    EXPECT_EQ(entities->regionDeadTerritoryId, -1) << "a robot's loss is no death of the story";
    battle("Marsh", true);
    EXPECT_EQ(entities->regionFameTerritoryId, -1) << "fame only at Kessel";
    battle("Kessel", false);
    EXPECT_EQ(entities->regionFameTerritoryId, -1) << "fame only for a win";
    const int kessel = Territory("Kessel").GetTemplate()->id;
    battle("Kessel", true);
    EXPECT_EQ(entities->regionFameTerritoryId, kessel);
    // Now a man is dead as well, and the same lost battle at Marsh that recorded nothing before is
    // recorded.
    barracks.Get(0)->GetHealth().Kill();
    battle("Marsh", false);
    const int marsh = Territory("Marsh").GetTemplate()->id;
    EXPECT_EQ(entities->regionDeadTerritoryId, marsh);
    battle("Ridge", false);
    EXPECT_EQ(entities->regionDeadTerritoryId, marsh) << "never overwritten";
}

}  // namespace
}  // namespace strat_test
