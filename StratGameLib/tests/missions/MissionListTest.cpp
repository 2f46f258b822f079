// The mission list: adding missions, counting and ending them, their
// countdown and their marks.
#include <limits>
#include <stdexcept>

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/tests/missions/MissionFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/StratTutorialState.h"

namespace strat_test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(MissionTest, PushBackPlacesTheMarkStartsTheCountdownAndTellsThePlayer)
{
    InstallScene();
    // Starts at -1 so that the 0 expected after the loop proves that a new mission wrote the
    // moment.
    GetStratTutorialState()->moments[CStratTutorialState::kNewMissionMoment] = -1;
    const struct {
        int type;
        const char* territory;
        int slot;
        // -1 stands for a mission without a countdown.
        int lifetime;
        const char* model;
        // The last number is the mission's index in the list. The middle one is 1 for the missions
        // with an urgent mark, 0 for the attack and 2 for the story.
        const char* message;
        bool noted;  // in the tutorial state
    } cases[] = {
        {mtDefense, "Brevia", 12, 100, "mission_urgent_defend.model", "mission 1 0", true},
        {mtAttack, "Kessel", 0, -1, "mission_long_attack.model", "mission 0 1", false},
        {mtStory, "Kessel", 12, -1, "mission_long_special.model", "mission 2 2", false},
        {mtFeralsArrive, "Marsh", 0, 46, "mission_urgent_special.model", "mission 1 3", false},
        {mtAquaductAttack, "Frost Reach", 13, -1, "mission_urgent_special.model", "mission 1 4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CStratTutorialState& tutorial = *GetStratTutorialState();
        // Zeroed for each case, so a longitude left by an earlier mission can't pass for this
        // one's.
        tutorial.newMissionLongitude = 0.0f;
        Missions().PushBack(MissionOn(c.type, c.territory, c.slot));
        CMissionListItem& item = Item(Missions().Size() - 1);
        const CGeoPoint& slot = Slot(c.territory, c.slot)->GetPosition();
        EXPECT_EQ(item.mark.GetPosition(), slot);
        EXPECT_EQ(item.lifetime, c.lifetime);
        EXPECT_EQ(item.state, msActive);
        EXPECT_EQ(item.missionListIndex, static_cast<int>(Missions().Size() - 1));
        ASSERT_TRUE(item.mark.HasGlobeModel());
        EXPECT_EQ(globe_test::ModelOf(item.mark.node), c.model);
        EXPECT_EQ(Messages("mission "), Lines{c.message});
        EXPECT_EQ(tutorial.newMissionLongitude, c.noted ? slot.GetLongitude() : 0.0f);
    }
    EXPECT_EQ(GetStratTutorialState()->moments[CStratTutorialState::kNewMissionMoment], 0) << "the GUI time";

    // Without a slot at the position the mark stays at (0, 0) and has no model.
    Missions().PushBack(MissionOn(mtAttack, "Highland", 12));
    // The five cases fill indices 0 to 4, so this mission is at 5 and the quiet one after it at 6.
    EXPECT_EQ(Item(5).mark.GetPosition(), CGeoPoint());
    EXPECT_FALSE(Item(5).mark.HasGlobeModel());
    Messages("");

    // Quietly: no countdown, mark position, message or model.
    Missions().PushBackQuiet(MissionOn(mtDefense, "Brevia", 12));
    // The same type received 100 ticks through PushBack; the quiet way leaves the lifetime unset.
    EXPECT_EQ(Item(6).lifetime, -1);
    EXPECT_EQ(Item(6).mark.GetPosition(), CGeoPoint());
    EXPECT_EQ(Item(6).state, msActive);
    EXPECT_TRUE(Messages("mission ").empty());

    // Ending a mission hides its mark and also takes the model off the globe.
    Item(0).SetState(msWin);
    EXPECT_FALSE(Item(0).mark.IsVisible());
    EXPECT_FALSE(Item(0).mark.HasGlobeModel());
    const int nodes = CountGlobeNodes();
    Missions().Suspend();
    // Of the seven missions only 1 to 4 still have a model: 0 is won, 5 has no slot and 6 was
    // added quietly.
    EXPECT_EQ(CountGlobeNodes(), nodes - 4);
    Missions().UnSuspend();
    EXPECT_EQ(CountGlobeNodes(), nodes) << "only visible marks come back";
}

TEST_F(MissionTest, AnyLifetimeTheDataGivesIsHeld)
{
    const struct {
        // A plain cast of NaN or of a float beyond the range of int is undefined in C++, so these
        // values need handling before the conversion. NaN becomes 0, the huge values stop at the
        // limits of int, and 46.9 loses its fraction.
        float constant;
        int lifetime;
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0},
                 {1e20f, std::numeric_limits<int>::max()},
                 {-1e20f, std::numeric_limits<int>::min()},
                 {46.9f, 46}};
    for (const auto& c : cases) {
        MissionLifetimeDefense = c.constant;
        Missions().PushBack(MissionOn(mtDefense, "Marsh"));
        EXPECT_EQ(Item(Missions().Size() - 1).lifetime, c.lifetime) << c.constant;
    }
    // Exactly one countdown step, which takes 23 from the largest lifetime.
    for (int i = 0; i < 23; ++i) Missions().Tick();
    EXPECT_EQ(Item(1).lifetime, std::numeric_limits<int>::max() - 23);
    EXPECT_EQ(Item(0).state, msActive) << "a lifetime below 1 never runs out";
}

TEST_F(MissionTest, CountsLooksUpAndPicksMissions)
{
    Territory("Kessel").owner = gsFerals;
    Missions().PushBack(MissionOn(mtAttack, "Kessel"));
    Missions().PushBack(MissionOn(mtDefense, "Brevia", 12));
    Missions().PushBack(MissionOn(mtAttack, "Kessel", 12));
    Missions().PushBackQuiet(CMission());  // no territory
    // Mission 2 is won but stays in the list, which lets the lookups below tell active missions
    // from ended ones.
    Item(2).SetState(msWin);
    // mtLast, msLast and gsLast each match anything, so together they count the whole list, even
    // the mission without a territory.
    EXPECT_EQ(GetMissionCount(mtLast, msLast, gsLast), Missions().Size());
    const struct {
        int type, state, owner;
        // The attacks are 0, 2 and 3, because a default mission counts as an attack. Leaving out
        // the won mission 2 gives 2. The owner is that of the mission's territory: Kessel belongs
        // to the ferals and carries 0 and 2.
        unsigned count;
    } counts[] = {{mtAttack, msLast, gsLast, 3},
                  {mtAttack, msActive, gsLast, 2},
                  {mtLast, msLast, gsFerals, 2},
                  {mtLast, msWin, gsFerals, 1},
                  {mtDefense, msActive, gsFerals, 0}};
    for (const auto& c : counts) EXPECT_EQ(GetMissionCount(c.type, c.state, c.owner), c.count);
    std::vector<int> indices;
    GetMissionIndices(indices, mtAttack, msLast, gsLast);
    EXPECT_EQ(indices, (std::vector<int>{0, 2, 3}));

    const unsigned kessel = Territory("Kessel").GetOffs();
    EXPECT_EQ(Missions().Get(kessel, 12, false), &Item(2));
    // The last argument asks for active missions only, and the one at slot 12 is won.
    EXPECT_EQ(Missions().Get(kessel, 12, true), nullptr);
    // Without a slot the first mission on the territory is returned.
    EXPECT_EQ(Missions().Get(kessel, true), &Item(0));
    EXPECT_TRUE(ExistMission(static_cast<int>(kessel), true));
    // False here allows ended missions too, so Ridge has had no mission at all.
    EXPECT_FALSE(ExistMission(static_cast<int>(Territory("Ridge").GetOffs()), false));
    std::vector<int> territories = {static_cast<int>(kessel), 5, static_cast<int>(Territory("Brevia").GetOffs())};
    RemoveTerritoriesWithMission(territories);
    // Kessel and Brevia carry missions and are taken out; 5 has none and stays.
    EXPECT_EQ(territories, std::vector<int>{5});
    Territory("Ridge").visibility = tvVisible;
    territories = {4, 5, 6};
    RemoveInvisibleTerritories(territories);
    // Ridge is the territory at offset 5, the one just made visible.
    EXPECT_EQ(territories, std::vector<int>{5});

    // Picking on the globe: the nearest visible mark strictly within range.
    const CGeoPoint brevia = Item(1).mark.GetPosition();
    float distance = 0.0f;
    EXPECT_EQ(Missions().FindNearestMark(brevia, &distance, 1.0f), 1);
    EXPECT_NEAR(distance, 0.0f, 1e-5f);
    EXPECT_EQ(Missions().FindNearestMark(CGeoPoint(-170.0f, -60.0f), &distance, 1.0f), -1);
    // When no mark is in range, the distance is set to the largest float and doesn't keep its old
    // value.
    EXPECT_EQ(distance, std::numeric_limits<float>::max());

    Missions().SetActiveIndex(Item(1));
    EXPECT_EQ(Missions().GetActiveItem(), &Item(1));
    // An index beyond the list is accepted and simply means that no mission is active, whereas At
    // throws for one.
    Missions().SetActiveIndex(9u);
    EXPECT_EQ(Missions().GetActiveItem(), nullptr);
    EXPECT_THROW(Missions().At(4), std::out_of_range);
}

TEST_F(MissionTest, DeactivationsSpareStoryPhasesAndOtherSides)
{
    CMission story = MissionOn(mtStory, "Kessel");
    // A nonzero story type makes this a phase of the story, which the clearing of a territory
    // spares; with type 0 the same mission is disabled.
    story.storyType = 1;
    Missions().PushBack(story);                              // 0: a story phase
    Missions().PushBack(MissionOn(mtAttack, "Kessel", 12));  // 1
    story.storyType = 0;
    Missions().PushBack(story);  // 2
    DeactivateMissionsOnTerritory(static_cast<int>(Territory("Kessel").GetOffs()));
    EXPECT_EQ(Item(0).state, msActive);
    EXPECT_EQ(Item(1).state, msDisabled);
    EXPECT_EQ(Item(2).state, msDisabled);

    CMission attack = MissionOn(mtAttack, "Marsh");
    attack.attacker = gsFerals;
    attack.defender = gsHuman;
    Missions().PushBack(attack);  // 3
    // Same sides and territory as mission 3, so only the type can be what spares it.
    attack.type = mtStory;
    Missions().PushBack(attack);  // 4: a story mission keeps going
    attack.type = mtAttack;
    // Here the attacker alone differs from the pair that is deactivated.
    attack.attacker = gsRobots;
    Missions().PushBack(attack);  // 5: another attacker
    DeactivateMissionsBetween(gsFerals, gsHuman);
    EXPECT_EQ(Item(3).state, msDisabled);
    EXPECT_EQ(Item(4).state, msActive);
    EXPECT_EQ(Item(5).state, msActive);
    // Deactivating by type makes no exception for story phases: mission 0, spared above, ends now.
    DeactivateMissionsOfType(mtStory);
    EXPECT_EQ(Item(0).state, msDisabled);
    EXPECT_EQ(Item(4).state, msDisabled);
}

// The count of ticks towards the next step is the game's: a game started
// after another in the same program steps as the first did, and a game
// loaded from a save steps where the saved one would have.
TEST_F(MissionTest, EachGameCountsItsOwnStepsAndASaveKeepsThem)
{
    CMission cleanup = MissionOn(mtCleanup, "Isle");
    // Runs the list for some ticks and returns the lifetime of its first mission: 100 means that
    // no step has happened yet, 77 that one has.
    const auto stepsAfter = [&](CMissionList& list, int ticks) {
        for (int i = 0; i < ticks; ++i) list.Tick();
        return list.At(0).lifetime;
    };
    Missions().PushBackQuiet(cleanup);
    // The quiet way sets no lifetime, so it is given by hand.
    Item(0).lifetime = 100;
    EXPECT_EQ(stepsAfter(Missions(), 10), 100);

    // A new game in the same program.
    CMissionList next;
    next.PushBackQuiet(cleanup);
    next.At(0).lifetime = 100;
    // The other list already stands at 10 ticks. A counter shared between the lists would step
    // after 13 more, so 22 ticks without a step show that this one counts alone.
    EXPECT_EQ(stepsAfter(next, 22), 100);
    EXPECT_EQ(stepsAfter(next, 1), 77);

    // The first game saved ten ticks into its step, and loaded again.
    std::string saved;
    ASSERT_EQ(db::SaveRecordText(Missions(), saved, jrx::kMDSGroup), 0);
    // The saved game plays on first: 10 + 12 = 22 ticks are one short of a step, and the next tick
    // makes it.
    EXPECT_EQ(stepsAfter(Missions(), 12), 100);
    EXPECT_EQ(stepsAfter(Missions(), 1), 77);
    // Loading over the list that has moved on must bring back both the lifetime of 100 and the 10
    // ticks counted.
    ASSERT_GE(db::LoadRecordText(Missions(), saved, jrx::kMDSGroup), 0);
    EXPECT_EQ(Missions().countdownTicks, 10);
    // Counting from 0 the step would need 23 ticks; coming after 13 it proves that the saved
    // counter is used.
    EXPECT_EQ(stepsAfter(Missions(), 12), 100);
    EXPECT_EQ(stepsAfter(Missions(), 1), 77);
}

TEST_F(MissionTest, CountdownsRunInStepsOf23AndEndByType)
{
    // A defence of 100 ticks lives four steps and is lost at the fifth.
    CMission defence = MissionOn(mtDefense, "Marsh");
    defence.attacker = gsFerals;
    Missions().PushBack(defence);
    // 114 ticks are four steps and 22 ticks over: 100 - 4 * 23 = 8.
    for (int i = 0; i < 4 * 23 + 22; ++i) Missions().Tick();
    EXPECT_EQ(Item(0).state, msActive);
    EXPECT_EQ(Item(0).lifetime, 8);
    Messages("");
    Missions().Tick();
    EXPECT_EQ(Item(0).state, msLost);
    // The fifth step would give 8 - 23 = -15, but the lifetime is held at 0.
    EXPECT_EQ(Item(0).lifetime, 0);
    EXPECT_EQ(Territory("Marsh").owner, gsFerals);
    EXPECT_EQ(Messages("territory "), Lines{"territory 3 4"});
    EXPECT_FALSE(Item(0).mark.IsVisible());

    const struct {
        const char* name;
        // The outcome goes by type and, for stories, by story type: 0 is lost and fires a trigger,
        // 2 is only disabled.
        int type, storyType;
        const char* territory;
        int state;
        bool taken;  // the attacker owns the territory
        Lines messages, noted;
        // Only the two arrival rows name a side; for the others the check of the main base is
        // skipped.
        int choosing = gsNobody;  // the side that chose its main base
    } cases[] = {
        {"story 0", mtStory, 0, "Ridge", msLost, false, {"mission 3 1"}, {"trigger FirstGateOpened"}},
        {"story 2", mtStory, 2, "Ridge", msDisabled, false, {"mission 3 2"}, {}},
        {"ferals arrive", mtFeralsArrive, 0, "Highland", msLost, true, {"territory 3 6"}, {}, gsFerals},
        {"veskarans arrive", mtVeskaranArrive, 0, "Brevia", msLost, true, {"territory 3 9"}, {}, gsVeskaran},
        {"gate defence", mtGateDefense, 0, "Ashfield", msLost, true, {"territory 3 3"}, {}},
        {"cleanup", mtCleanup, 0, "Isle", msDisabled, false, {}, {}},
        {"rebels", mtRebel, 0, "Isle", msDisabled, false, {}, {}},
    };
    // Set by hand, as this test places the gate mission itself; the lost mission must clear it,
    // which is checked after the loop.
    Territory("Ashfield").hasGateDefenseMission = true;
    // Isle is where the arriving sides would put their main base.
    SubTerritory& isle = data->territory.list[7];
    // The side that arrives needs a territory to choose, and the loop expects it to be row 7.
    isle.beastspreading = isle.veskaranspreading = isle.vorekanrevengespreading = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMission mission = MissionOn(c.type, c.territory);
        mission.storyType = c.storyType;
        mission.attacker = gsRobots;
        Missions().PushBack(mission);
        CMissionListItem& item = Item(Missions().Size() - 1);
        // Overrides whatever PushBack gave the mission, so that every case ends in exactly one
        // step.
        item.lifetime = 23;
        // Adding the mission queued messages of its own; they are dropped so that only its end is
        // compared.
        Messages("");
        Take();
        // Puts the step on the 23rd tick below, whatever the earlier ticks left in the counter.
        Missions().countdownTicks = 0;
        for (int i = 0; i < 23; ++i) Missions().Tick();
        EXPECT_EQ(item.state, c.state);
        EXPECT_EQ(Territory(c.territory).owner == gsRobots, c.taken);
        Lines messages = Messages("");
        // Keeps the messages about a mission's end and about territories, and drops side effects
        // such as people or resources.
        std::erase_if(messages, [](const std::string& m) {
            return m.rfind("mission 3", 0) != 0 && m.rfind("territory", 0) != 0;
        });
        EXPECT_EQ(messages, c.messages);
        Lines noted = Take();
        // Of the noted calls only the triggers belong to the expectation.
        std::erase_if(noted, [](const std::string& n) { return n.rfind("trigger ", 0) != 0; });
        EXPECT_EQ(noted, c.noted);
        if (c.choosing != gsNobody) {
            EXPECT_EQ(game->GetFractions()->GetFraction(c.choosing).GetMainBaseTerritoryOffs(), 7);
        }
    }
    EXPECT_FALSE(Territory("Ashfield").hasGateDefenseMission);

    // An arrival lost while another of its kind is still active chooses no main base.
    for (const char* id : {"Dunmoor", "North Pole"}) Missions().PushBack(MissionOn(mtRetExpeditionArrive, id));
    // The last arrival stays active for good, because a lifetime below 1 is not counted down.
    Item(Missions().Size() - 1).lifetime = 0;  // never counts down
    Take();
    Missions().countdownTicks = 0;
    // 46 ticks are two steps, exactly the lifetime of the first arrival, so it is lost while the
    // other remains.
    for (int i = 0; i < 46; ++i) Missions().Tick();
    EXPECT_EQ(Item(Missions().Size() - 2).state, msLost);
    EXPECT_FALSE(game->GetFractions()->retExpedition.IsMainBaseConcept());
}

}  // namespace
}  // namespace strat_test
