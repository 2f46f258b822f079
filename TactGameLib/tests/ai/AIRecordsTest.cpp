// The saved records of squads, squad AIs and unit AIs, with the fall
// manager and statistics of the units, on the two-squad battle: saved,
// loaded back into the battle and saved again they give the same text, and
// what a load finds naming nothing is dropped.
#include <gtest/gtest.h>

#include <string>

#include "TactGameLib/tests/ai/AIBattle.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Tables.h"

namespace battletest {
namespace {

// Writes live battle objects to record text, loads that text back, often after cutting or
// replacing part of it, and checks both the return code and the objects. Whole squad managers go
// through one helper that also runs the steps needed after a load, while single squads, AIs and
// statistics are saved and loaded directly. In these tests a load returns 0 on success, 1 when a
// nested record is missing and a negative number when an entry cannot be read. The damaged texts
// are made by searching for exact lines, so they depend on the spelling, spacing and \r\n line
// ends of the format.
class AIRecords : public AIBattle {
protected:
    void SetUp() override
    {
        // The base makes the two squads, so it must run before units can be added to them.
        AIBattle::SetUp();
        guard = &AddMember(*guards, 1, 1);
        raider = &AddMember(*raiders, 5, 5);
    }

    SquadMng& Squads() { return *TactGame::GetSquadMng(); }

    // The squad manager saved, loaded back and given its post-load steps.
    std::string SaveLoadSquads(int expected = 0)
    {
        std::string text;
        EXPECT_EQ(db::SaveRecordText(Squads(), text, 2), 0);
        EXPECT_EQ(db::LoadRecordText(Squads(), text, 2), expected);
        // The load does not finish the manager: the name index is rebuilt here, and PostLoad gets
        // the side manager to work with. Lookups by name and the squads' side pointers are used
        // only after both steps.
        Squads().RebuildNameIndex();
        Squads().PostLoad(*TactGame::GetTactGameSideMng());
        return text;
    }

    // Plain pointers to units that belong to the battle; the fixture does not delete them.
    TactUnit* guard = nullptr;
    TactUnit* raider = nullptr;
};

TEST_F(AIRecords, SquadsSavedLoadedAndSavedAgainGiveTheSameText)
{
    SquadAI& ai = AI(*guards);
    ai.role = SquadAI::kRolePatrol;
    ai.alertLevel = SquadAI::kOrange;
    ai.finishRetreatTick = 420;
    ai.GetParams(2)->patrolType = SquadAI::kPatrolArea;
    ai.GetParams(3)->squadMoveType = 4;
    ai.task.SetFollow(raider->id, 3);
    ai.combatReevaluationCountdown = 37;
    ai.winRatioCountdown = 11;
    // Only the squad manager is loaded again. The side object stays, so its address can be
    // compared after the load.
    const CTactGameSide* side = guards->GetSide();

    const std::string text = SaveLoadSquads();
    EXPECT_NE(text.find("  finishRetreatTick.i INT 420\r\n"), std::string::npos);
    EXPECT_NE(text.find("task SquadTask RECORD"), std::string::npos);
    std::string again;
    ASSERT_EQ(db::SaveRecordText(Squads(), again, 2), 0);
    // Equal texts also cover the members not read one by one below, such as role, alertLevel and
    // squadMoveType. A member missing from both texts would go unnoticed here, so the checks that
    // follow read the loaded objects themselves.
    EXPECT_EQ(again, text);

    // The squad is looked up by name instead of through `guards`, a pointer taken before the load.
    SquadAI& loaded = *Squads().FindSquad("guards")->AI;
    EXPECT_EQ(&loaded.GetSquad(), Squads().FindSquad("guards")) << "the loaded AI is bound to its own squad";
    EXPECT_EQ(loaded.GetParams(2)->patrolType, SquadAI::kPatrolArea);
    EXPECT_EQ(loaded.task.targetUnitId, raider->id);
    EXPECT_EQ(loaded.combatReevaluationCountdown, 37) << "the next combat re-evaluation waits as it did";
    EXPECT_EQ(loaded.winRatioCountdown, 11);
    EXPECT_EQ(Squads().FindSquad("guards")->GetSide(), side) << "the side comes back from its id";
}

TEST_F(AIRecords, ASquadWithoutSideOrAIIsSavedWithBoth)
{
    TactSquad& loose = Squads().CreateSquad(nullptr, false, "loose");
    loose.AI.reset();
    std::string text;
    ASSERT_EQ(db::SaveRecordText(loose, text, 2), 0);
    EXPECT_NE(text.find("  sideId INT -1\r\n"), std::string::npos);
    EXPECT_EQ(text.find("PTR 0"), std::string::npos) << "a squad is never saved without its AI";
    // Saving changes the squad it writes: the AI removed by reset() above has been replaced by a
    // new one.
    ASSERT_NE(loose.AI, nullptr);

    // This squad stands outside the manager and gets no PostLoad. The side id -1 alone leaves it
    // without a side.
    TactSquad loaded;
    ASSERT_EQ(db::LoadRecordText(loaded, text, 2), 0);
    EXPECT_EQ(loaded.GetSide(), nullptr);
    ASSERT_NE(loaded.AI, nullptr);
    EXPECT_EQ(&loaded.AI->GetSquad(), &loaded);

    // Everything from the AI's pointer mark onwards is cut away and the record is closed right
    // after PTR 0. `loaded` still has its AI from the load before, so the next load has to remove
    // one, not merely leave it out.
    const std::string withoutAI = text.substr(0, text.find("PTR 1")) + "PTR 0\r\nEND_OF_TactSquad\r\n";
    ASSERT_EQ(db::LoadRecordText(loaded, withoutAI, 2), 0);
    EXPECT_EQ(loaded.AI, nullptr) << "PTR 0 leaves the squad without AI";
}

TEST_F(AIRecords, LoadedSquadAIsKeepWhatTheSaveLacksAndDropWhatNamesNothing)
{
    SquadAI& ai = AI(*guards);
    // Each entry has its own number in its fields, so the checks can tell which entry and which
    // field the load has touched.
    ai.nodeInfos = {SquadAI::NodeInfo{1, 1, 1}, SquadAI::NodeInfo{2, 2, 2}, SquadAI::NodeInfo{3, 3, 3}};
    std::string text;
    ASSERT_EQ(db::SaveRecordText(ai, text, 2), 0);
    // A save of one node entry, an area past the areas and a unit that is not.
    const size_t infos = text.find("  nodeInfos ARRAY 3");
    ASSERT_NE(infos, std::string::npos);
    // The cut also drops whatever followed nodeInfos. The one entry left names only lastVisited,
    // so lastSteppedOn of entry 0 and the whole of entries 1 and 2 have no value in the text.
    std::string shorter = text.substr(0, infos) +
                          "  nodeInfos ARRAY 1\r\n    SNI RECORD\r\n      lastVisited INT 9\r\n    END_OF_SNI\r\n"
                          "  END_OF_nodeInfos\r\nEND_OF_SquadAI\r\n";
    // find returns the first match, which belongs to parameter entry 0. The same holds for
    // assignedUnitId below, and that entry is the one checked after the load.
    const size_t areas = shorter.find("assignedAreasIds ARRAY 0\r\n");
    ASSERT_NE(areas, std::string::npos);
    shorter.replace(areas, std::string("assignedAreasIds ARRAY 0\r\n").size(),
                    "assignedAreasIds ARRAY 1\r\nINT 999\r\n");
    const size_t unit = shorter.find("assignedUnitId INT -1");
    shorter.replace(unit, std::string("assignedUnitId INT -1").size(), "assignedUnitId INT 77");

    // An id that names nothing is no error: the load returns 0 and drops the id itself, with no
    // later step. A unit AI keeps such ids until its AfterLoad.
    ASSERT_EQ(db::LoadRecordText(ai, shorter, 2), 0);
    ASSERT_EQ(ai.nodeInfos.size(), 3u) << "entries past the saved ones stay";
    EXPECT_EQ(ai.nodeInfos[0].lastVisited, 9);
    EXPECT_EQ(ai.nodeInfos[0].lastSteppedOn, 1) << "fields the save lacks keep their values";
    EXPECT_EQ(ai.nodeInfos[2].lastVisited, 3);
    EXPECT_TRUE(ai.GetParams(0)->assignedAreasIds.empty()) << "an area past the list is left out";
    EXPECT_EQ(ai.GetParams(0)->assignedUnitId, -1);
}

TEST_F(AIRecords, PlayerAndMissileSquadIndicesOutsideTheListAreReset)
{
    Squads().playerSquadIndex = 1;
    // Read before the load replaces the squads. The last check compares it with an index, as a
    // squad's id is also its place in the list.
    const int32_t raidersId = raiders->id;
    std::string text;
    ASSERT_EQ(db::SaveRecordText(Squads(), text, 2), 0);
    const size_t at = text.find("playerSquadIndex INT 1");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("playerSquadIndex INT 1").size(), "playerSquadIndex INT 40");
    ASSERT_EQ(db::LoadRecordText(Squads(), text, 2), 0);
    Squads().RebuildNameIndex();
    // 40 lies outside the list of two squads and becomes -1, for no player squad. The load still
    // returns 0, and PostLoad is not needed for it.
    EXPECT_EQ(Squads().playerSquadIndex, -1);
    EXPECT_EQ(Squads().FindSquadIndex("raiders"), raidersId);
}

TEST_F(AIRecords, AFailingSquadEndsTheArrayAndKeepsTheSquadsBefore)
{
    std::string text;
    ASSERT_EQ(db::SaveRecordText(Squads(), text, 2), 0);
    // The inner search finds the first squad's heading and the outer one starts a character later,
    // so this is where the second squad begins and the first stays whole.
    const size_t second = text.find("TactSquad RECORD", text.find("TactSquad RECORD") + 1);
    ASSERT_NE(second, std::string::npos);
    // The AI stands as a plain INT where the format has a PTR mark, and the text ends there. The
    // second squad cannot be read and does not enter the list, so the count below is 1.
    std::string damaged = text.substr(0, second) + "TactSquad RECORD\r\n  AI INT 3\r\n";
    EXPECT_EQ(db::LoadRecordText(Squads(), damaged, 2), -6);
    EXPECT_EQ(Squads().GetSquadCount(), 1);
}

TEST_F(AIRecords, UnitAIsRoundTripAndRestoreOnlyWhatNamesSomething)
{
    UnitAI& ai = *guard->GetAI();
    ai.aiType = 2;
    ai.thinkDelay = 0;
    ai.combatData.myNearestEnemyId = raider->id;
    // 55 names no unit, and neither does 999 below name a node. Both are saved as they stand; only
    // AfterLoad checks them.
    ai.combatData.bestEnemyForCurWeaponId = 55;
    ai.squadTask.Set(kUnitFollow);
    ai.squadTask.targetUnitId = raider->id;
    ai.squadTask.idealDist = 2.5f;
    ai.task.SetAttack(raider->id);
    ai.task.enterOnlyLogicNodesIds = {999};

    std::string text;
    ASSERT_EQ(db::SaveRecordText(ai, text, 2), 0);
    // A unit AI's record is headed SquadAI, and so is the combat data nested in it. The headings
    // are part of the saved format and do not follow the class names.
    EXPECT_NE(text.find("SquadAI RECORD\r\n  unitId INT " + std::to_string(guard->id)), std::string::npos);
    EXPECT_NE(text.find("  combatData SquadAI RECORD\r\n"), std::string::npos);
    EXPECT_NE(text.find("    savedIds.bestEnemyForCurWeaponId INT 55\r\n"), std::string::npos);
    EXPECT_NE(text.find("  squadTask SquadUnitTask RECORD\r\n    GenericTask GenericTask RECORD\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("  task SquadUnitTask RECORD\r\n"), std::string::npos);

    UnitAI& other = *raider->GetAI();
    ASSERT_EQ(db::LoadRecordText(other, text, 2), 0);
    std::string again;
    ASSERT_EQ(db::SaveRecordText(other, again, 2), 0);
    // The comparison starts at aiType because the unitId before it differs: one text was saved
    // from the guard's AI, the other from the raider's. The second save has to come before
    // AfterLoad, which turns 55 into -1 and empties the node list, so the texts would no longer
    // match.
    EXPECT_EQ(again.substr(again.find("aiType")), text.substr(text.find("aiType")));
    EXPECT_EQ(&other.GetUnit(), raider) << "the record's unitId does not rebind the AI";

    other.AfterLoad();
    EXPECT_EQ(other.combatData.myNearestEnemyId, raider->id);
    EXPECT_EQ(other.combatData.bestEnemyForCurWeaponId, -1) << "an id naming no unit becomes -1";
    EXPECT_EQ(other.combatData.myBestHealTargetId, -1);
    EXPECT_TRUE(other.task.enterOnlyLogicNodesIds.empty()) << "a node past the table is dropped";
    EXPECT_EQ(other.thinkDelay, 0) << "the AI decides on its first tick";
}

// The weapons an AI weighs (the one in hand, the one it considers
// changing to and its healing choice) are saved with it: a loaded AI
// weighs the same ones on its next think. A slot the table does not hold
// reads as no choice; a save without the choices leaves them as they are.
TEST_F(AIRecords, AUnitAIsWeaponChoicesRoundTrip)
{
    const CNormalSlotList* slots = GetNormalSlotList();
    // Slot 1 is used below, so the test must stop here if the table is shorter.
    ASSERT_TRUE(slots && slots->GetItem(1)) << "the battle's database has two slots";
    UnitAI& ai = *guard->GetAI();
    ai.currentWeapon = WeaponChoice{slots->GetItem(0), 0, 1, 0};
    ai.consideredWeapon = WeaponChoice{slots->GetItem(1), 2, 0, 3};
    ai.healChoice = WeaponChoice{};
    std::string text;
    ASSERT_EQ(db::SaveRecordText(ai, text, 2), 0);

    UnitAI& other = *raider->GetAI();
    ASSERT_EQ(db::LoadRecordText(other, text, 2), 0);
    const auto same = [](const WeaponChoice& a, const WeaponChoice& b) {
        // Slots are compared by address. The text holds the slot's index, and loading turns it
        // back into the entry of the same table.
        return a.slot == b.slot && a.index == b.index && a.mode == b.mode && a.extra == b.extra;
    };
    EXPECT_TRUE(same(other.currentWeapon, ai.currentWeapon));
    EXPECT_TRUE(same(other.consideredWeapon, ai.consideredWeapon));
    EXPECT_TRUE(other.healChoice.IsNone());

    std::string damaged = text;
    // The line end belongs to the search text, so that a slot such as 10 could not match.
    const std::string slotLine = "consideredWeapon.slot INT 1\r\n";
    ASSERT_NE(damaged.find(slotLine), std::string::npos);
    damaged.replace(damaged.find(slotLine), slotLine.size(), "consideredWeapon.slot INT 999\r\n");
    ASSERT_EQ(db::LoadRecordText(other, damaged, 2), 0);
    EXPECT_TRUE(other.consideredWeapon.IsNone()) << "a slot past the table";

    const std::string older = text.substr(0, text.find("  currentWeapon.slot")) + "END_OF_SquadAI\r\n";
    // The load before left this choice empty. It gets a real one first, as otherwise a load that
    // clears the choice would look the same as one that leaves it alone.
    other.consideredWeapon = ai.consideredWeapon;
    ASSERT_EQ(db::LoadRecordText(other, older, 2), 0);
    EXPECT_TRUE(same(other.consideredWeapon, ai.consideredWeapon)) << "a save written before the choices were";
}

TEST_F(AIRecords, AUnitAIWithoutItsNestedRecordsEndsWithOne)
{
    UnitAI& ai = *guard->GetAI();
    // Differs from the 3 in the text, so the last check can only pass if the load wrote the
    // member.
    ai.aiType = 0;
    const std::string text =
        "SquadAI RECORD\r\n  unitId INT 0\r\n  aiType INT 3\r\n  thinkDelay INT 4\r\nEND_OF_SquadAI\r\n";
    EXPECT_EQ(db::LoadRecordText(ai, text, 2), 1);
    EXPECT_EQ(ai.aiType, 3) << "the members before the missing record stay loaded";
}

TEST_F(AIRecords, FallManagersAndStatisticsOfAFreshUnitKeepTheirDefaults)
{
    // Never placed on the map, so its last valid field is still the one with -1 throughout.
    TactUnit& fresh = AddUnit();
    std::string fall;
    ASSERT_EQ(db::SaveRecordText(*fresh.GetFallMng(), fall, 2), 0);
    EXPECT_NE(fall.find("  lastValidField SFieldId RECORD\r\n    x INT -1\r\n    y INT -1\r\n    posInList INT -1\r\n"),
              std::string::npos);
    EXPECT_NE(fall.find("  fallRequestedStrength FLT 1\r\n"), std::string::npos);
    EXPECT_NE(fall.find("  dirAfterFall INT -1\r\n"), std::string::npos);

    std::string stats;
    ASSERT_EQ(db::SaveRecordText(*fresh.GetStats(), stats, 2), 0);
    EXPECT_NE(stats.find("  unitsKilled ARRAY 0\r\n  END_OF_unitsKilled\r\n"), std::string::npos);
    EXPECT_NE(stats.find("  lastUnitIdThatMadeMeUnconscious INT -1\r\n"), std::string::npos);

    CUnitFallMng& target = *guard->GetFallMng();
    // The target gets values other than the defaults first, so the checks show that the load wrote
    // them back.
    target.fallState = 2;
    target.lastValidField = SFieldId{3, 3, 0};
    ASSERT_EQ(db::LoadRecordText(target, fall, 2), 0);
    EXPECT_EQ(target.fallState, 0);
    EXPECT_EQ(target.lastValidField, SFieldId{});

    TactUnitStats& counted = *guard->GetStats();
    counted.unitsKilled = {4, 5};
    // 12.5 has an exact binary form and comes through the text unchanged, which allows an exact
    // comparison below.
    counted.enemiesInfo.damageDone = 12.5f;
    std::string full;
    ASSERT_EQ(db::SaveRecordText(counted, full, 2), 0);
    ASSERT_EQ(db::LoadRecordText(*fresh.GetStats(), full, 2), 0);
    EXPECT_EQ(fresh.GetStats()->unitsKilled, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(fresh.GetStats()->enemiesInfo.damageDone, 12.5f);

    const std::string withoutInfos = full.substr(0, full.find("  enemiesInfo")) + "END_OF_TactUnitStats\r\n";
    EXPECT_EQ(db::LoadRecordText(counted, withoutInfos, 2), 1) << "a missing summary ends the load with 1";
}

}  // namespace
}  // namespace battletest
