// The unit manager on the test battle: names, the rebase of selection times
// after loading, slots under mind control, kill bookkeeping and distances.
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/Relation.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace battletest {
namespace {

// Tests that walk through a table call NewBattle for each row, so log entries and pending
// reactions of one row cannot reach the next.
class Manager : public Battle {
protected:
    UnitMng& Units() { return *game->GetUnitMng(); }
    // A placed unit of a new squad of a new side whose relation towards and
    // from the player's side is `relation`.
    TactUnit& Stranger(int32_t relation)
    {
        CTactGameSideMng& sides = *game->GetTactGameSideMng();
        // A new side for each call keeps the relation set here from changing that of another
        // stranger. The field is always (6, 6), so one call per battle is what the helper is laid
        // out for.
        CTactGameSide& side = sides.CreateSide("side " + std::to_string(sides.GetSideCount()));
        CTactGameSideMng::SetRelation(&side, PlayerSquad().GetSide(), relation);
        TactSquad& squad = game->GetSquadMng()->CreateSquad(&side, false, "");
        TactUnit& unit = AddUnit();
        squad.AddUnit(unit.id, -1);
        unit.Place(SFieldId{6, 6, 0}, 0, false, false);
        return unit;
    }
};

// Ids count up from 0 in the order of creation, so the fifth unit has id 4 and takes its default
// name from it. A later unit given that same name does not displace it in the search.
TEST_F(Manager, UnitsAreNamedByIdAndFoundByName)
{
    for (int i = 0; i < 4; ++i) AddUnit();
    TactUnit& fifth = AddUnit();
    EXPECT_EQ(fifth.stringId, "unit 4");
    EXPECT_EQ(Units().FindUnit("unit 4"), &fifth);
    TactUnit& named = AddUnit(0, "unit 4");
    EXPECT_EQ(Units().FindUnit("unit 4"), &fifth) << "the older unit keeps its name";
    EXPECT_EQ(named.id, 5);
    // A refused creation uses up no id: six units exist, 0 to 5, and 6 still finds nothing.
    EXPECT_EQ(Units().CreateUnit(nullptr, "x", -1), nullptr);
    EXPECT_EQ(Units().GetUnit(6), nullptr);
    EXPECT_EQ(Units().GetUnit(-1), nullptr);
}

// The latest time becomes the clock's present value and each earlier one a step less: 50, 100 and
// 7000 turn into 999998, 999999 and 1000000. Only the order survives, not the gaps.
TEST_F(Manager, LoadedSelectionTimesKeepTheirOrderAndEndNow)
{
    for (const uint32_t time : {100u, 50u, 7000u}) AddUnit().commanderTime = time;
    Units().units[1]->slot = 9;
    Units().RebuildAfterLoad();
    EXPECT_EQ(Units().GetUnit(0)->commanderTime, 999999u);
    EXPECT_EQ(Units().GetUnit(1)->commanderTime, 999998u);
    EXPECT_EQ(Units().GetUnit(2)->commanderTime, 1000000u);
    EXPECT_EQ(Units().GetUnit(1)->slot, -1) << "a slot outside -1 to 6 names nothing";
    clock.Set(1);
    Units().RebuildAfterLoad();
    // The oldest of the three lies two steps behind the clock, and 1 - 2 wraps round to the
    // largest 32-bit value.
    EXPECT_EQ(Units().GetUnit(1)->commanderTime, 0xFFFFFFFFu) << "the tick count's unsigned arithmetic";
    EXPECT_EQ(Units().GetUnit(2)->commanderTime, 1u);
}

// Both units claim slot 2. The lookup passes over a unit that controls another, so the victim
// answers although the controller has the lower id. Only the controller's end of the link is set
// here, and that is enough.
TEST_F(Manager, TheSlotBelongsToTheMindControlledVictim)
{
    TactUnit& controller = AddPlayerUnit(1, 1);
    TactUnit& victim = AddPlayerUnit(2, 2);
    controller.slot = victim.slot = 2;
    controller.mindControllInfo.mindControllsUnit = victim.id;
    EXPECT_EQ(Units().GetUnitBySlot(2), &victim);
    controller.mindControllInfo.mindControllsUnit = -1;
    // With the link gone the controller answers again, even though the victim still holds the same
    // slot number.
    EXPECT_EQ(Units().GetUnitBySlot(2), &controller);
    EXPECT_EQ(Units().GetUnitBySlot(5), nullptr);
}

// The relation of the victim's side to the killer's picks the message. A friend's death is logged
// and leaves a reaction pending but is not spoken about; a neutral's does nothing.
TEST_F(Manager, KillsAreReportedByRelation)
{
    struct Case {
        const char* what;
        int32_t relation;
        bool missile;
        std::vector<std::string> logged;
        bool speaks;
    };
    const Case cases[] = {
        {"an enemy", kRelationEnemy, false, {"UNIT_ENEMY_KILLED"}, true},
        {"a friend", kRelationFriend, false, {"UNIT_FRIEND_KILLED"}, false},
        {"a neutral", kRelationNeutral, false, {}, false},
        {"an enemy by a missile", kRelationEnemy, true, {}, false},
    };
    ConfigFile tree;
    CGameOptions options(nullptr, &tree);
    for (const int32_t event : {teEnemyKilled, teUnitKilled})
        options.game->tact->events[event] = {true, true, false, true};
    for (const Case& c : cases) {
        NewBattle();
        TactUnit& killer = AddPlayerUnit();
        // Every killer gets a voice, so silence in a row comes from the kill itself and not from a
        // unit that cannot speak.
        GiveVoice(killer);
        // The relation is the same as in the first row; only the killer's sub-race differs, and
        // that alone suppresses log, speech and reaction.
        if (c.missile) killer.GetVYXUnit()->SetSubRace(kMissileSubRace);
        TactUnit& victim = Stranger(c.relation);
        Kill(victim);
        Units().OnKill(&killer, &victim);
        EXPECT_EQ(LoggedTypes(), c.logged) << c.what;
        EXPECT_EQ(killer.GetSounds()->GetLastTime(20) != 0, c.speaks) << c.what;
        EXPECT_EQ(killer.pendingReaction, c.logged.empty() ? 0 : 1) << c.what;
    }
}

// The units stand 3 and 4 fields apart along the axes, so 5 fields in a straight line. The
// expected 250 makes a field 50 units wide.
TEST_F(Manager, DistancesAreKeptBothWays)
{
    TactUnit& a = AddPlayerUnit(1, 1);
    TactUnit& b = AddPlayerUnit(4, 5);
    TactUnit& loose = AddUnit();
    Units().ComputeDistances();
    EXPECT_FLOAT_EQ(a.GetDistanceTo(b.id), 250.0f);
    EXPECT_FLOAT_EQ(b.GetDistanceTo(a.id), 250.0f);
    EXPECT_EQ(a.GetDistanceTo(a.id), 0.0f);
    // Even an unplaced unit has an entry for every unit, since the vector is indexed by unit id.
    EXPECT_EQ(loose.distances.size(), 3u);
    // An id beyond the vector answers 0, the same as the distance to itself, so 0 alone does not
    // mean that two units are close.
    EXPECT_EQ(a.GetDistanceTo(7), 0.0f) << "outside the vector";
}

// An id without a unit and a unit that may not do what is asked give different codes, so a caller
// can tell them apart.
TEST_F(Manager, PlanOperationsAnswerTheirCodes)
{
    TactUnit& unit = AddPlayerUnit();
    EXPECT_EQ(Units().StopUnit(42, false, true), UnitMng::kUnknownUnit);
    EXPECT_EQ(Units().ProcessDeath(unit.id), UnitMng::kPlanRefused) << "alive";
    unit.GetFallMng()->fallState = 1;
    EXPECT_EQ(Units().StopUnit(unit.id, false, true), UnitMng::kPlanRefused);
    EXPECT_EQ(Units().StopUnit(unit.id, true, true), UnitMng::kPlanRefused) << "forcing needs fall state 0";
    unit.GetFallMng()->fallState = 0;
    EXPECT_EQ(Units().StopUnit(unit.id, false, true), UnitMng::kPlanOk);
    EXPECT_EQ(Units().PlanWaitForever(unit.id, false, false, true), UnitMng::kPlanOk);
    Kill(unit);
    // Death is processed once: refused while the unit lives, accepted after it is killed, and
    // refused again once `dead` is set.
    EXPECT_EQ(Units().ProcessDeath(unit.id), UnitMng::kPlanOk);
    EXPECT_TRUE(unit.dead);
    EXPECT_EQ(Units().ProcessDeath(unit.id), UnitMng::kPlanRefused) << "once";
}

// A fall is accepted from any of the listed states and leaves a plan of two steps, a wait and then
// the fall. Only a unit that was already falling keeps its commanderTime; otherwise it drops to 0,
// which costs the unit its lead in a selection. The speech kind is 5 for a living unit that was on
// its feet or getting up, 8 for the rest.
TEST_F(Manager, AFallReplacesThePlanAndStandingUpEndsIt)
{
    struct SCase {
        const char* what;
        int32_t fallState;
        bool dead;
        int32_t speech;
        bool keepsLead;
    };
    const SCase cases[] = {
        {"standing", CUnitFallMng::kNormal, false, 5, false},
        {"up again", CUnitFallMng::kGettingUp, false, 5, false},
        {"falling again", CUnitFallMng::kFalling, false, 8, true},
        {"lying", CUnitFallMng::kLying, false, 8, false},
        {"dead", CUnitFallMng::kNormal, true, 8, false},
    };
    for (const SCase& c : cases) {
        NewBattle();
        TactUnit& unit = AddPlayerUnit(2, 2);
        unit.commanderTime = 77;
        unit.GetFallMng()->fallState = c.fallState;
        if (c.dead) Kill(unit);
        EXPECT_EQ(Units().StartFalling(unit.id, {1.0f, 2.0f, 3.0f}, 4.0f), UnitMng::kPlanOk) << c.what;
        EXPECT_EQ(unit.lastSpeechKind, c.speech) << c.what;
        EXPECT_EQ(unit.commanderTime, c.keepsLead ? 77u : 0u) << c.what;
        EXPECT_EQ(unit.GetFallMng()->fallState, CUnitFallMng::kFalling) << c.what;
        const UnitPlan& plan = unit.planner->plan;
        ASSERT_EQ(plan.Size(), 2) << c.what;
        // Steps are addressed from beginIndex, so the first step of the plan is not assumed to be
        // at index 0.
        EXPECT_EQ(plan.GetAt(plan.beginIndex)->action, kActionWait) << c.what;
        EXPECT_EQ(plan.Last()->action, kActionFall) << c.what;
    }
    EXPECT_EQ(Units().StartFalling(42, {}, 0.0f), UnitMng::kUnknownUnit);

    // This unit joins the battle of the last row, so it is addressed by its own id.
    TactUnit& unit = AddPlayerUnit(2, 2);
    EXPECT_EQ(Units().StandUp(unit.id, SFieldId{3, 2, 0}, 2), UnitMng::kPlanRefused) << "not falling";
    EXPECT_EQ(Units().StandUp(42, SFieldId{3, 2, 0}, 2), UnitMng::kUnknownUnit);
    unit.GetFallMng()->fallState = CUnitFallMng::kLying;
    EXPECT_EQ(Units().StandUp(unit.id, SFieldId{3, 2, 0}, 2), UnitMng::kPlanOk);
    EXPECT_EQ(unit.lastSpeechKind, 7);
    EXPECT_EQ(unit.GetFallMng()->fallState, CUnitFallMng::kGettingUp);
    // The unit was placed on (2, 2) and told to stand up on (3, 2), which shows that the planner's
    // current step takes the field passed in, not the one where the fall began.
    EXPECT_EQ(unit.planner->current.field, (SFieldId{3, 2, 0})) << "it stands where it fell";
    const UnitPlan& plan = unit.planner->plan;
    ASSERT_EQ(plan.Size(), 3);
    EXPECT_EQ(plan.GetAt(plan.beginIndex + 1)->action, kActionStandUp);
    EXPECT_EQ(plan.Last()->timeLength, kTickNever) << "then an open wait";
}

}  // namespace
}  // namespace battletest
