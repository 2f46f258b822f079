// The unit phases of a tick over the test battle's units.
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "TactGameLib/units/UnitEffectDriver.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace battletest {
namespace {

class Phases : public Battle {
protected:
    // One character of each of `families` (made as needed), in order; the
    // position of the first. Records hold them by address: all come first.
    int AddCharacters(std::initializer_list<int> families)
    {
        // The size before adding is the index of the first new record. Families {0, 0, 1}
        // therefore give characters first, first + 1 and first + 2, which callers rely on.
        const int first = static_cast<int>(data->character.list.size());
        for (const int family : families) {
            // Index `family` needs a list of family + 1 records, hence `<=`. For family 1 and an
            // empty list the loop adds two records, and families that exist are shared.
            while (static_cast<int>(data->family.list.size()) <= family)
                unittest::AddRecord(data->family.list, "family" + std::to_string(data->family.list.size()));
            SubCharacter& character =
                unittest::AddRecord(data->character.list, "character" + std::to_string(data->character.list.size()));
            character.subraceIndex = unittest::kMan;
            character.unit = std::make_shared<Characterunit>();
            character.unit->familyIndex = family;
        }
        return first;
    }
    // Clears the stand bit of shape 0 on the cells of `columns`.
    void TakeStandFrom(std::initializer_list<std::pair<int, int>> columns)
    {
        // Only the stand bit goes and the word's other bits stay. The complement is computed as an
        // int, so the cast brings it back to the word's 16 bits.
        for (const auto& [x, y] : columns)
            maptest::At(*game->GetFieldMng(), x, y).passWord[0] &= static_cast<uint16_t>(~Field::kStandBit);
    }
};

// A unit that dies in a tick drops its items, has its death recorded and
// starts to fall in that tick, in this order; a unit the ground fails under
// is killed early enough for its death to be handled in the same tick.
TEST_F(Phases, OneTickCarriesADeathThroughThePhasesInOrder)
{
    // The options are given the tree's address. Locals are destroyed in reverse order, so
    // declaring the tree first makes it outlive them.
    ConfigFile tree;
    CGameOptions options(nullptr, &tree);
    options.game->tact->events[teUnitKilled].pause = true;
    options.game->tact->events[teUnitKilled].speech = true;
    TactUnit& shot = AddPlayerUnit(1, 1);
    GiveVoice(shot);
    Kill(shot);
    TactUnit& sunk = AddPlayerUnit(5, 5);
    // Outside the player's squad but seen by it, this unit is logged as UNIT_DEATH, while the
    // squad's own soldier gives UNIT_FRIEND_DEATH.
    LeavePlayerSquad(sunk);
    SetSeenBySquad(sunk, game->GetSquadMng()->playerSquadIndex, true);
    // This unit is still alive when the tick starts. Losing the stand bit of its field is what
    // kills it, in the middle of the phases.
    TakeStandFrom({{5, 5}});
    RunAt(2);
    game->FrameUpdate(100);
    EXPECT_FALSE(game->running) << "the fallen soldier of the player's squad pauses the battle";
    for (const TactUnit* unit : {&shot, &sunk}) {
        EXPECT_EQ(unit->GetFallMng()->fallState, CUnitFallMng::kFalling) << "both fall in the same tick";
        EXPECT_EQ(unit->lastSpeechKind, 8) << "the fall of the dead";
    }
    EXPECT_TRUE(shot.dead && sunk.dead) << "both deaths processed";
    EXPECT_EQ(LoggedTypes(), (std::vector<std::string>{"UNIT_FRIEND_DEATH", "UNIT_DEATH"}));
    EXPECT_NE(shot.GetSounds()->GetLastTime(8), 0) << "the death cry";
    EXPECT_TRUE(shot.savedInventory);
    EXPECT_FALSE(sunk.savedInventory) << "the sunk unit died after the drop phase";
    // The death's pause event stopped the battle, so it has to be set running again before the
    // next update can carry out a step.
    RunAt(2, 100);
    game->FrameUpdate(200);
    EXPECT_TRUE(sunk.savedInventory) << "the sunk unit drops in the next step";
    EXPECT_TRUE(shot.dead && sunk.dead);
}

TEST_F(Phases, AFallingUnitDiesOnlyWhenTheFootprintTestFailsToo)
{
    struct SCase {
        const char* what;
        int fallState;
        bool allStandTaken;
        bool alive;
    };
    // With fall state 0 the unit's own cell decides alone. In state 1 a neighbouring placement is
    // enough to save the unit, so the last two rows take the stand bit from the whole map.
    const SCase cases[] = {
        {"standing, its cell fails", 0, false, false},
        {"falling, a neighbouring placement stands", 1, false, true},
        {"falling, no placement stands", 1, true, false},
        {"landing, no placement stands", 2, true, false},
    };
    for (const SCase& c : cases) {
        // Cleared stand bits and a killed unit would carry over into the next case, so each one
        // gets a new battle.
        NewBattle();
        TactUnit& unit = AddPlayerUnit(3, 3);
        unit.GetFallMng()->fallState = c.fallState;
        if (c.allStandTaken)
            for (Field& cell : game->GetFieldMng()->Cells())
                cell.passWord[0] &= static_cast<uint16_t>(~Field::kStandBit);
        else
            TakeStandFrom({{3, 3}});
        game->CheckStandingGround();
        EXPECT_EQ(unit.IsAlive(), c.alive) << c.what;
    }
}

TEST_F(Phases, ATargetFieldThatFailsKillsToo)
{
    TactUnit& unit = AddPlayerUnit(3, 3);
    // The unit's own field (3, 3) keeps its stand bit and only the target (4, 3) loses it, so the
    // death can come from nothing but the target.
    unit.planner->plan.GetAt(0)->targetField = SFieldId{4, 3, 0};
    TakeStandFrom({{4, 3}});
    game->CheckStandingGround();
    EXPECT_FALSE(unit.IsAlive());
}

TEST_F(Phases, OfThreeConfusedUnitsOnlyTheFirstIsOrdered)
{
    std::vector<TactUnit*> confused;
    for (int i = 0; i < 3; ++i) {
        confused.push_back(&AddPlayerUnit(3, 3 + i));
        confused.back()->isConfused = true;
    }
    // One call hands out a single order, in the order the units were added. The other two stay
    // confused with empty task lists.
    game->ActConfused();
    EXPECT_EQ(confused[0]->planner->taskList.Count(), 1) << "a walk";
    EXPECT_EQ(confused[1]->planner->taskList.Count(), 0);
    EXPECT_EQ(confused[2]->planner->taskList.Count(), 0);
}

TEST_F(Phases, AConfusedUnitWhoseOrdersFailWaitsAndTheNextTries)
{
    TactUnit& first = AddPlayerUnit(3, 3);
    first.isConfused = true;
    // Boxed in: every walk ends on its own field.
    Field* cell = game->GetFieldMng()->GetField(SFieldId{3, 3, 0});
    // Cutting the links of the unit's own cell is enough, and the second unit at (5, 5) can still
    // walk.
    for (uint8_t& link : cell->pass) link = Field::kLinkNone;
    TactUnit& second = AddPlayerUnit(5, 5);
    second.isConfused = true;
    game->ActConfused();
    // The failed unit gets a wait one place after the plan's begin instead of a walk task. Its
    // failure does not use up the call's one order, so the second unit is still served.
    const CAtomicPlan* wait = first.planner->plan.GetAt(first.planner->plan.beginIndex + 1);
    ASSERT_TRUE(wait);
    EXPECT_EQ(wait->timeLength, 90u);
    EXPECT_EQ(second.planner->taskList.Count(), 1) << "the next one walks";
}

TEST_F(Phases, ASuitTwoLevelsShortIsDamagedWithChanceFourPercent)
{
    const float previous = AutoSuitDamage;
    AutoSuitDamage = 2.0f;
    game->missionSuitRequirement = 3;
    TactUnit& unit = AddPlayerUnit();
    // Level 1 against a requirement of 3 leaves the suit two levels short, the case for which 4
    // percent is expected at a damage setting of 2.
    unit.GetEffectDriver()->suitLevel = 1;
    // A fixed seed gives the same draws on each run, so the measured share does not vary from run
    // to run.
    TactGame::GetRandom().Seed(12345);
    constexpr int kChecks = 20000;
    int damaged = 0;
    for (int i = 0; i < kChecks; ++i) {
        game->CheckSuits();
        if (unit.GetEffectDriver()->HasEffect("DamagedSuit")) ++damaged;
        // The effect is taken off after each check. Otherwise the first damage would stay and be
        // counted again in all later rounds.
        unit.GetEffectDriver()->RemoveEffects(data->effect.damagedSuitIndex);
    }
    // Of 20000 checks about 800 should damage the suit, and the tolerance of 0.005 accepts roughly
    // 700 to 900.
    EXPECT_NEAR(static_cast<double>(damaged) / kChecks, 0.04, 0.005);
    ASSERT_GT(damaged, 0);
    EXPECT_EQ(LoggedTypes().back(), "UNIT_SUIT_DAMAGED");
    unit.GetEffectDriver()->suitLevel = 3;
    game->CheckSuits();
    EXPECT_FALSE(unit.GetEffectDriver()->HasEffect("DamagedSuit")) << "a suit meeting the requirement";
    EXPECT_TRUE(game->SoldiersSuitsSuffice());
    unit.GetVYXUnit()->activeUnitSquadId = 0;
    // One level below the requirement of 3 is enough to turn the answer for the soldiers to false.
    unit.GetEffectDriver()->suitLevel = 2;
    EXPECT_FALSE(game->SoldiersSuitsSuffice());
    AutoSuitDamage = previous;
}

TEST_F(Phases, AFamilyHearsOfAFallOnce)
{
    TactUnit& fallen = AddPlayerUnit(1, 1);
    TactUnit& sister = AddPlayerUnit(2, 1);
    TactUnit& stranger = AddPlayerUnit(3, 1);
    // The first two units share family 0 and the third is alone in family 1, so only the second
    // has a fallen relative.
    const int first = AddCharacters({0, 0, 1});
    fallen.GetVYXUnit()->CreateFromCharacterTemplate(first);
    sister.GetVYXUnit()->CreateFromCharacterTemplate(first + 1);
    stranger.GetVYXUnit()->CreateFromCharacterTemplate(first + 2);
    // A stunned unit already counts as fallen here, without being killed.
    Stun(fallen);
    game->NotifyFamilyOfFallen();
    // The repeated call is the point of the test: the fallen unit must still carry a single effect
    // after it.
    game->NotifyFamilyOfFallen();
    const int grief = data->effect.FindIndex("FamilyMemberFallen");
    EXPECT_EQ(fallen.GetVYXUnit()->GetEffectMng().GetEffects().size(), 1u);
    EXPECT_TRUE(sister.GetVYXUnit()->GetEffectMng().HasEffect(grief, -1));
    EXPECT_FALSE(stranger.GetEffectDriver()->HasEffect("FamilyMemberFallen"));
}

TEST_F(Phases, FallsStartOnRequestAndEndWhenTheBodyLies)
{
    TactUnit& pushed = AddPlayerUnit(1, 1);
    pushed.GetFallMng()->fallRequested = true;
    TactUnit& landing = AddPlayerUnit(2, 1);
    landing.GetFallMng()->fallState = 2;
    // The body lies where the fall handling last found it valid.
    landing.GetFallMng()->lastValidField = landing.GetFieldId();
    landing.GetFallMng()->lastValidPos = landing.GetPosition();
    // Both phases run over both units. The fall started by the first call must still be in state 1
    // after the second, which only moves the landing unit from 2 to 3.
    game->StartFalls();
    game->FinishFalls();
    EXPECT_EQ(pushed.GetFallMng()->fallState, 1);
    EXPECT_FALSE(pushed.GetFallMng()->fallRequested);
    EXPECT_EQ(pushed.lastSpeechKind, 5);
    EXPECT_EQ(landing.GetFallMng()->fallState, 3);
    EXPECT_EQ(landing.GetFieldId(), (SFieldId{2, 1, 0})) << "it lands where it lies";
    EXPECT_EQ(landing.lastSpeechKind, 7);
}

TEST_F(Phases, APetrifiedControllerLetsGo)
{
    TactUnit& controller = AddPlayerUnit(1, 1);
    TactUnit& controlled = AddPlayerUnit(2, 1);
    // Control is recorded in three places: an id on each of the two units and the "Controlled"
    // effect. Letting go has to clear all three, with -1 standing for no unit.
    controller.mindControllInfo.mindControllsUnit = controlled.id;
    controlled.mindControllInfo.isMindControlledByUnit = controller.id;
    controlled.GetVYXUnit()->GetEffectMng().AddEffectByIndex(data->effect.FindIndex("Controlled"), -1);
    // This first call is the counter-check: a controller that is not petrified keeps its hold.
    game->EndPetrifiedControl();
    EXPECT_EQ(controller.mindControllInfo.mindControllsUnit, controlled.id) << "not petrified";
    controller.petrified = true;
    game->EndPetrifiedControl();
    EXPECT_EQ(controller.mindControllInfo.mindControllsUnit, -1);
    EXPECT_EQ(controlled.mindControllInfo.isMindControlledByUnit, -1);
    EXPECT_FALSE(controlled.GetEffectDriver()->HasEffect("Controlled"));
}

TEST_F(Phases, ExplodedMissilesLeaveTheBattleAndTheSelection)
{
    TactUnit& missile = AddPlayerUnit(1, 1);
    missile.GetVYXUnit()->SetSubRace(kMissileSubRace);
    Kill(missile);
    // The marker and the selection are set so that the removal has something to clear.
    missile.SetMarkerState(1);
    TactGame::GetSelection()->AddUnit(missile.id);
    game->RemoveExplodedMissiles();
    EXPECT_FALSE(missile.placed);
    EXPECT_EQ(missile.GetMarkerState(), 0);
    EXPECT_EQ(TactGame::GetSelection()->GetFirstUnit(), nullptr);
    // The missile is already killed, but `dead` is set only when a death is processed. Running the
    // death handling after the removal shows that it passes the missile by.
    game->HandleDeaths();
    EXPECT_TRUE(LoggedTypes().empty()) << "an exploded missile has no death message";
    EXPECT_FALSE(missile.dead) << "nor is its death processed";
}

TEST_F(Phases, AChangedStanceClosesAnEndlessWait)
{
    TactUnit& unit = AddPlayerUnit();
    // The planned stance now differs from the one last waited in, which makes the call plan a new
    // wait. It also records stance 1 as taken, so the second call finds no difference and leaves
    // the plan's last index alone.
    unit.planingStandStanceMode = 1;
    game->CloseEndlessWaits();
    EXPECT_EQ(unit.lastWaitingStandStance, 1);
    const UnitPlan& plan = unit.planner->plan;
    ASSERT_FALSE(plan.IsEmpty());
    const CAtomicPlan* last = plan.GetAt(plan.GetLastIndex());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->action, kActionWait);
    EXPECT_EQ(last->stance.stand, 1) << "the unit kneels for its wait";
    const int32_t end = plan.GetLastIndex();
    game->CloseEndlessWaits();
    EXPECT_EQ(plan.GetLastIndex(), end) << "the stance is taken: no second plan";
}

}  // namespace
}  // namespace battletest
