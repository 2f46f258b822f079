/*
 * Checks the figures a unit gathers in battle and what is derived from them. The tests feed a
 * unit's TactUnitStats through its Add methods or set its fields directly, then read the sums for
 * friends and enemies, the kill list, the experience and the debriefing line. Opponents come from
 * the fixture's Enemy and share one squad on another side, because the side of the other unit
 * decides where an amount is booked.
 */
#include <gtest/gtest.h>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/VYXUnit.h"

namespace battletest {
namespace {

class Stats : public Battle {
protected:
    TactUnit& Enemy(int x, int y)
    {
        TactUnit& unit = AddUnit();
        // The squad is made with the first enemy; later ones join it.
        if (!beasts)
            beasts =
                &game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(kSideBeasts), false, "beasts");
        beasts->AddUnit(unit.id, -1);
        unit.Place(SFieldId{x, y, 0}, 0, false, false);
        return unit;
    }
    TactSquad* beasts = nullptr;
};

TEST_F(Stats, DamageAndHealingAreBookedBySideAndCountedUnlessSilent)
{
    TactUnit& medic = AddPlayerUnit(1, 1);
    TactUnit& comrade = AddPlayerUnit(2, 2);
    TactUnit& foe = Enemy(4, 4);
    TactUnitStats& stats = *medic.GetStats();
    // Negative amounts are healing and are booked as positive sums: -7 on the foe gives 7 with a
    // count of 1. A silent entry adds to the sum but not to the count, so 12 stands beside 0. The
    // unknown id 999 is dropped, or the enemy damage would be 17.
    stats.AddDamageDone(-7.0f, foe.id, false);  // healing an enemy
    stats.AddDamageDone(12.0f, foe.id, true);   // silent damage
    stats.AddDamageDone(-3.0f, comrade.id, false);
    stats.AddDamageDone(0.0f, comrade.id, false);  // nothing
    stats.AddDamageDone(5.0f, 999, false);         // no such unit
    stats.AddDamageTaken(4.0f, -1, false);         // no source: an enemy
    EXPECT_FLOAT_EQ(stats.enemiesInfo.healingDone, 7.0f);
    EXPECT_EQ(stats.enemiesInfo.healingDoneCount, 1);
    EXPECT_FLOAT_EQ(stats.enemiesInfo.damageDone, 12.0f);
    EXPECT_EQ(stats.enemiesInfo.damageDoneCount, 0);
    EXPECT_FLOAT_EQ(stats.friendsInfo.healingDone, 3.0f);
    EXPECT_EQ(stats.friendsInfo.healingDoneCount, 1);
    EXPECT_EQ(stats.friendsInfo.damageDoneCount, 0);
    EXPECT_FLOAT_EQ(stats.enemiesInfo.damageTaken, 4.0f);
    EXPECT_EQ(stats.enemiesInfo.damageTakenCount, 1);
}

TEST_F(Stats, AKillByAControlledUnitGoesUpTheChainOfControllers)
{
    TactUnit& first = AddPlayerUnit(1, 1);
    TactUnit& second = Enemy(2, 2);
    TactUnit& puppet = Enemy(3, 3);
    TactUnit& victim = Enemy(4, 4);
    // second controls puppet and first controls second, so puppet's kill is credited to first, at
    // the end of the chain.
    puppet.mindControllInfo.isMindControlledByUnit = second.id;
    second.mindControllInfo.isMindControlledByUnit = first.id;
    puppet.GetStats()->AddKill(victim.id);
    EXPECT_EQ(first.GetStats()->unitsKilled, std::vector<int32_t>{victim.id});
    EXPECT_TRUE(puppet.GetStats()->unitsKilled.empty());
    // A loop of controllers ends.
    first.mindControllInfo.isMindControlledByUnit = puppet.id;
    // The three units now form a ring; the check is that this call returns.
    puppet.GetStats()->AddKill(victim.id);
}

TEST_F(Stats, OnlyThePlayersOwnSoldiersAreRememberedForUnconsciousness)
{
    TactUnit& soldier = AddPlayerUnit(1, 1);
    TactUnit& foe = Enemy(4, 4);
    TactUnitStats& stats = *foe.GetStats();
    EXPECT_FALSE(stats.SetMadeUnconsciousBy(soldier.id)) << "not an own soldier";
    // This field alone turns the same soldier from refused to accepted, and 0 counts as a squad
    // id.
    soldier.GetVYXUnit()->activeUnitSquadId = 0;
    EXPECT_FALSE(stats.SetMadeUnconsciousBy(-1));
    EXPECT_TRUE(stats.SetMadeUnconsciousBy(soldier.id));
    EXPECT_EQ(stats.lastUnitIdThatMadeMeUnconscious, soldier.id);
}

TEST_F(Stats, ExperienceFollowsTheCounts)
{
    MilExpDmgInfl = 2.0f;
    MilExpDmgRcvd = 3.0f;
    MilExpHelpRcvd = 5.0f;
    MilExpTreatRcvd = 7.0f;
    MilExpUse = 11.0f;
    MilExpEnemyPerLevel = 2.0f;
    MilExpEnemyBasic = 1.0f;
    TactUnit& soldier = AddPlayerUnit(1, 1);
    TactUnit& foe = Enemy(4, 4);
    data->subrace.list[0].baseexp = 10.0f;
    TactUnitStats& stats = *soldier.GetStats();
    // Pairs of an amount and its count: 1.5 dealt to enemies in one entry, 2 taken from them in
    // two, and 4 of healing received from friends in three. Amounts and counts are both rewarded,
    // which brings the total to 81.
    stats.enemiesInfo = {1.5f, 1, 2.0f, 2, 0.0f, 0, 0.0f, 0};
    stats.friendsInfo = {0.0f, 0, 0.0f, 0, 0.0f, 0, 4.0f, 3};
    stats.scannersUsed = 1;
    stats.unitsKilled = {foe.id, soldier.id, 999};  // a friend and no unit earn nothing
    // 1x2 + 2x3 + 2x1.5 + 3x2 + 3x5 + 7x4 + 11 + 2^0 x 10 x 1
    EXPECT_FLOAT_EQ(stats.GetMilitaryExperience(), 2 + 6 + 3 + 6 + 15 + 28 + 11 + 10);
    EXPECT_EQ(stats.GetScienceExperience(), 0.0f) << "not a scientist";
    EXPECT_EQ(stats.GetTechnicalExperience(), 0.0f) << "not a technician";
}

TEST_F(Stats, TheDebriefingLine)
{
    TactUnit& soldier = AddPlayerUnit(1, 1);
    TactUnit& foe = Enemy(4, 4);
    TactUnitStats& stats = *soldier.GetStats();
    SUnitDebriefingInfo line;
    stats.FillDebriefing(line, 0.0f, 0.0f, 0.0f);
    // Without a hit or a miss there is no ratio; 1.01 lies above the best real one, 1.
    EXPECT_FLOAT_EQ(line.effectivness, 1.01f) << "never fired";
    stats.AddHitDone(false);
    stats.AddHitDone(true);
    stats.AddMiss();
    stats.enemiesInfo.damageDone = 17.9f;
    stats.AddKill(foe.id);
    Kill(soldier);
    line.soldierExperience = 77;
    // Two hits and one miss give 2/3, and 17.9 damage is cut to 17, not rounded. The 100 passed in
    // does not reach the line because the unit is dead.
    stats.FillDebriefing(line, 100.0f, 0.0f, 0.0f);
    EXPECT_NEAR(line.effectivness, 2.0f / 3.0f, 1e-6);
    EXPECT_EQ(line.damageDone, 17);
    EXPECT_EQ(line.soldierExperience, 77) << "a dead unit keeps what it was given";
    // The line lists the ids of the unit records, while unitsKilled holds the ids used in the
    // battle.
    EXPECT_EQ(line.killedUnits, std::vector<int>{foe.GetVYXUnit()->GetId()});
    EXPECT_FALSE(line.wasLevelUp);
}

}  // namespace
}  // namespace battletest
