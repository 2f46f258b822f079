// The save records of a unit's plan: steps and their parameters, the plan,
// equipment transactions and tasks, as texts and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TactGameLib/units/ActionParam.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/units/RecordText.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/EquipParam.h"
#include "TactGameLib/units/FallParam.h"
#include "TactGameLib/units/SimpleActionParam.h"
#include "TactGameLib/units/TaskList.h"
#include "TactGameLib/units/UnitPlan.h"
#include "TactGameLib/units/UseDoorParam.h"
#include "VyxLib/database/TableAccessors.h"

namespace battletest {
namespace {

using recordtest::Lines;
using recordtest::Loaded;
using recordtest::Saved;

// Most tests here make a round trip: an object is saved as text, the text is loaded into an object
// that often holds other data, and saving that again must give the same text. A load answers 0 on
// success; the other codes tell a missing part from a refused one.
class PlanRecords : public Battle {
protected:
    // Gives the entry of the slot list itself, so loaded slots can be compared by pointer.
    const SubNormalslot* Slot(const char* name) const { return GetNormalSlotList()->Find(name); }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

// ---- equipment transactions ---------------------------------------------------------------

TEST_F(PlanRecords, TransactionsSaveTheirSlotsByNameAndReplaceTheMovesOnLoading)
{
    // Fixes the defaults as well as the layout: an untouched transaction has animType 4, while its
    // length and type are 0.
    CEquipTransaction empty;
    EXPECT_EQ(Lines(Saved(empty)),
              "CEquipTransaction RECORD\ntransactions ARRAY 0\nEND_OF_transactions\n"
              "length INT 0\ntype INT 0\nanimType INT 4\nEND_OF_CEquipTransaction\n");

    CEquipTransaction moves;
    SSimpleTransaction fromGround;
    fromGround.itemTagId = 7;
    // A move from the ground leaves sourceSlot null and is marked by this flag instead, so the
    // record must carry both facts.
    fromGround.isSourceGround = true;
    fromGround.targetSlot = Slot("MainHand");
    fromGround.x = 2;
    fromGround.y = 3;
    fromGround.posInList = 0;
    SSimpleTransaction toBag;
    toBag.itemTagId = 8;
    toBag.sourceSlot = Slot("MainHand");
    toBag.targetSlot = Slot("Bag");
    moves.Add(fromGround);
    moves.Add(toBag);
    moves.length = 12;
    const std::string text = Saved(moves);
    EXPECT_TRUE(Has(Lines(text), "itemTagId INT 7\nsourceNormalSlotStringId STR \"\"\nisSourceGround BOOL TRUE\n"))
        << text;
    EXPECT_TRUE(Has(Lines(text), "x INT 2\ny INT 3\nposInList INT 0\n")) << text;

    CEquipTransaction five;
    // The target starts with more moves than the text holds, and each has a source slot. After
    // loading, two must remain and the first must have a null source, which shows that nothing of
    // the old moves is kept or merged.
    for (int i = 0; i < 5; ++i) five.Add(toBag);
    ASSERT_EQ(Loaded(five, text), 0);
    ASSERT_EQ(five.transactions.size(), 2u);
    EXPECT_EQ(five.transactions[0].sourceSlot, nullptr);
    EXPECT_EQ(five.transactions[0].targetSlot, Slot("MainHand"));
    EXPECT_EQ(five.transactions[1].sourceSlot, Slot("MainHand"));
    EXPECT_EQ(five.transactions[1].targetSlot, Slot("Bag"));
    EXPECT_EQ(five.length, 12);
    // Saving again catches differences in fields that are not compared one by one above.
    EXPECT_EQ(Saved(five), text);
}

TEST_F(PlanRecords, AMoveWithoutOrWithAnUnknownSlotNameHasNoSlot)
{
    // The first move names its slots; the second names none and must not
    // take the first one's.
    const std::string text =
        "CEquipTransaction RECORD transactions ARRAY 2\n"
        "SSimpleTransaction RECORD sourceNormalSlotStringId STR \"Bag\" "
        "targetNormalSlotStringId STR \"Tail\" END_OF_SSimpleTransaction\n"
        "SSimpleTransaction RECORD itemTagId INT 4 END_OF_SSimpleTransaction\n"
        "END_OF_transactions END_OF_CEquipTransaction";
    CEquipTransaction loaded;
    // An unknown slot name is no error: the load answers 0 and that one slot stays null. Entries
    // left out of a record, such as the second move's slots or the length, do not fail it either.
    ASSERT_EQ(Loaded(loaded, text), 0);
    ASSERT_EQ(loaded.transactions.size(), 2u);
    EXPECT_EQ(loaded.transactions[0].sourceSlot, Slot("Bag"));
    EXPECT_EQ(loaded.transactions[0].targetSlot, nullptr) << "unknown name";
    EXPECT_EQ(loaded.transactions[1].sourceSlot, nullptr);
    EXPECT_EQ(loaded.transactions[1].itemTagId, 4);
}

// ---- parameters ---------------------------------------------------------------------------

// A step of `action` holding `param`.
CAtomicPlan StepWith(int32_t action, std::unique_ptr<CActionParam> param)
{
    // The step takes over the parameter, which may be null or of a class that does not fit the
    // action; some tests rely on both.
    CAtomicPlan step;
    step.timeStart = 10;
    step.timeLength = 5;
    step.action = action;
    step.param = std::move(param);
    return step;
}

TEST_F(PlanRecords, EachActionWritesItsParameterFieldUnderItsTag)
{
    // The fall gets values unlike zero so that a field lost in saving or loading changes the text
    // of the second save.
    auto fall = std::make_unique<CFallParam>();
    fall->hitBoneId = 3;
    fall->sourceOfImpulse = {1.0f, 2.0f, 3.0f};
    fall->strengthOfImpulse = 0.5f;
    auto equip = std::make_unique<CEquipParam>();
    auto door = std::make_unique<CUseDoorParam>();
    door->doorId = 2;
    door->state = 3;
    struct SCase {
        const char* what;
        int32_t action;
        std::unique_ptr<CActionParam> param;
        const char* after;  // the lines after "action"
    };
    // The tags belong to the format even where they name another class: a fall is written as
    // CUseDoorParam and an equip as CAttackParam. Three outcomes are covered: PTR 1 with a record,
    // PTR 0 for a parameter that is absent or does not fit the action, and no pointer line at all
    // for kActionReserved22.
    SCase cases[] = {
        {"fall", kActionFall, std::move(fall),
         "PTR 1\nfallParam CUseDoorParam RECORD\nactionParam CActionParam RECORD\n"},
        {"equip", kActionEquip, std::move(equip), "PTR 1\nequipParam CAttackParam RECORD\nactionParam CActionParam"},
        {"door", kActionUseDoor, std::move(door), "PTR 1\nuseDoorParam CUseDoorParam RECORD\n"},
        {"change mode", kActionChangeMode, std::make_unique<CSimpleActionParam>(2),
         "PTR 1\nsimpleParam CSimpleActionParam RECORD\n"},
        {"aim", kActionAim, std::make_unique<CAttackParam>(), "PTR 1\nattackParam CAttackParam RECORD\n"},
        {"deploy without parameter", kActionDeploy, nullptr, "PTR 0\nstance SStance RECORD\n"},
        {"reserved 22", kActionReserved22, nullptr, "stance SStance RECORD\n"},
        {"recover", kActionItemUseRecover, std::make_unique<CAttackParam>(),
         "PTR 1\nattackParam CAttackParam RECORD\n"},
        {"door step holding a fall parameter", kActionUseDoor, std::make_unique<CFallParam>(),
         "PTR 0\nstance SStance RECORD\n"},
    };
    // The cases are taken by non-const reference because each parameter is moved out of its case
    // into the step.
    for (SCase& c : cases) {
        const CActionParam* param = c.param.get();
        // The type has to be read before the move below, which leaves the case's pointer null.
        const int32_t savedType = param ? param->type : 0;
        CAtomicPlan step = StepWith(c.action, std::move(c.param));
        const std::string text = Saved(step, "atomicPlans[i]");
        const std::string lines = Lines(text);
        const std::string action = "action INT " + std::to_string(c.action) + "\n";
        // Action line and expected lines are searched as one piece, so an extra or missing line
        // between them fails the case.
        EXPECT_TRUE(Has(lines, action + c.after)) << c.what << "\n" << lines;

        CAtomicPlan loaded;
        ASSERT_EQ(Loaded(loaded, text, "atomicPlans[i]"), 0) << c.what;
        EXPECT_EQ(Saved(loaded, "atomicPlans[i]"), text) << c.what;
        // The expected text also decides what must come back: PTR 1 means a parameter of the saved
        // type, anything else means none. The door step with a fall parameter thus loads without
        // one.
        const bool kept = Has(c.after, "PTR 1");
        EXPECT_EQ(loaded.param != nullptr, kept) << c.what;
        if (kept) {
            EXPECT_EQ(loaded.param->type, savedType) << c.what;
        }
    }
}

TEST_F(PlanRecords, ARecoveryWrittenWithoutItsParameterLoadsWithNone)
{
    // The recovery after a shot keeps the shot's parameter; a save written
    // before it was kept has no pointer line there and still loads.
    auto attack = std::make_unique<CAttackParam>();
    // A fixed id makes the loaded parameter recognisable; one that was merely built anew would
    // carry a number from the counter.
    attack->id = 41;
    CAtomicPlan step = StepWith(kActionItemUseRecover, std::move(attack));
    const std::string text = Saved(step);
    CAtomicPlan loaded;
    ASSERT_EQ(Loaded(loaded, text), 0);
    ASSERT_NE(loaded.GetAttackParam(), nullptr);
    EXPECT_EQ(loaded.GetAttackParam()->id, 41);

    const size_t from = text.find("PTR 1");
    const size_t to = text.find("stance SStance RECORD");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::string older = text;
    // Cuts from the pointer line up to the start of the line with the stance. The search runs
    // backwards from the stance to the line break before it, and the 1 added keeps that break out
    // of the remaining text, so the stance line stays whole with its indentation.
    older.erase(from, older.rfind('\n', to) + 1 - from);
    // The step starts with a parameter, so the null below shows that loading removes it and does
    // not leave a stale one behind.
    CAtomicPlan old = StepWith(kActionItemUseRecover, std::make_unique<CAttackParam>());
    ASSERT_EQ(Loaded(old, older), 0) << older;
    EXPECT_EQ(old.param, nullptr);
    EXPECT_EQ(old.action, kActionItemUseRecover);
}

TEST_F(PlanRecords, ParametersAreBuiltOfTheFieldsClass)
{
    auto fall = std::make_unique<CFallParam>();
    fall->hitBoneId = 9;
    fall->sourceOfImpulse = {4.0f, 5.0f, 6.0f};
    CAtomicPlan step = StepWith(kActionFall, std::move(fall));
    const std::string text = Saved(step);

    // A step that holds a parameter of another class gets one of the
    // field's class.
    CAtomicPlan loaded = StepWith(kActionFall, std::make_unique<CUseDoorParam>());
    ASSERT_EQ(Loaded(loaded, text), 0);
    ASSERT_NE(loaded.GetFallParam(), nullptr);
    EXPECT_EQ(loaded.GetFallParam()->hitBoneId, 9);
    EXPECT_FLOAT_EQ(loaded.GetFallParam()->sourceOfImpulse.z, 6.0f);

    auto equip = std::make_unique<CEquipParam>();
    equip->transaction.length = 4;
    CAtomicPlan equipStep = StepWith(kActionEquip, std::move(equip));
    const std::string equipText = Lines(Saved(equipStep));
    const size_t header = equipText.find("equipParam CAttackParam RECORD\n");
    ASSERT_NE(header, std::string::npos) << equipText;
    // Searching from the header on keeps the checks to the parameter's own record. It holds the
    // base part, then the transaction, and closes with the same tag it opened with.
    const std::string body = equipText.substr(header);
    EXPECT_TRUE(Has(body, "END_OF_CActionParam\ntransaction CEquipTransaction RECORD\n")) << body;
    EXPECT_TRUE(Has(body, "END_OF_CEquipTransaction\nEND_OF_CAttackParam\n")) << "two fields only\n" << body;

    std::string wrongTag = text;
    // The 23 characters are the length of the text being replaced. The new tag is valid elsewhere
    // in the format, but not for this field, and the load refuses it with -2.
    wrongTag.replace(wrongTag.find("fallParam CUseDoorParam"), 23, "fallParam CAttackParam");
    CAtomicPlan refused;
    EXPECT_EQ(Loaded(refused, wrongTag), -2);
}

TEST_F(PlanRecords, TheIdCounterLiesAboveEveryLoadedIdAfterALoad)
{
    struct SCase {
        int32_t lastId;
        int32_t id;
        int32_t counter;
    };
    // The counter becomes the larger of the saved counter and the loaded id plus one. With 500 and
    // 420 it stays at 500; with 300 and 420 it rises to 421, as otherwise a later parameter could
    // be given 420 again.
    const SCase cases[] = {{500, 420, 500}, {300, 420, 421}};
    for (const SCase& c : cases) {
        // The counter is shared by all parameters, so it is set back to a low value for each case;
        // otherwise the first case's 500 would still stand in the second.
        CActionParam::lastId = 100;
        const std::string text = "CSimpleActionParam RECORD actionParam CActionParam RECORD lastId INT " +
                                 std::to_string(c.lastId) + " id INT " + std::to_string(c.id) +
                                 " type INT 5 END_OF_CActionParam paramValue INT 1 END_OF_CSimpleActionParam";
        CSimpleActionParam param;
        ASSERT_EQ(Loaded(param, text), 0);
        EXPECT_EQ(param.id, c.id);
        EXPECT_EQ(CActionParam::lastId, c.counter) << "saved lastId " << c.lastId;
        // The counter holds the next free id. This check comes after the one on the counter
        // because building a parameter uses that id up.
        EXPECT_EQ(CSimpleActionParam().id, c.counter) << "the next parameter";
    }
    CSimpleActionParam noBase;
    EXPECT_EQ(Loaded(noBase, "CSimpleActionParam RECORD paramValue INT 1 END_OF_CSimpleActionParam"), 1)
        << "the base part cannot be absent";
}

// ---- the plan -----------------------------------------------------------------------------

TEST_F(PlanRecords, APlanReadsBackItsStepsUnderOneName)
{
    UnitPlan empty;
    empty.beginIndex = 4;
    EXPECT_EQ(Lines(Saved(empty)), "UnitPlan RECORD\nbeginIndex INT 4\nsize INT 0\nEND_OF_UnitPlan\n");

    UnitPlan plan;
    plan.beginIndex = 7;
    // With beginIndex 7 these steps have the plan indices 7, 8 and 9, though atomicPlans itself
    // counts from 0.
    plan.atomicPlans.push_back(StepWith(kActionWait, nullptr));
    plan.atomicPlans.push_back(StepWith(kActionChangeMode, std::make_unique<CSimpleActionParam>(1)));
    plan.atomicPlans.push_back(StepWith(kActionMove, nullptr));
    const std::string text = Saved(plan);
    size_t headers = 0;
    // Every step is written under the literal name atomicPlans[i], without its number, so the
    // order in the text is all that tells the steps apart.
    for (size_t at = text.find("atomicPlans[i] CAtomicPlan RECORD"); at != std::string::npos;
         at = text.find("atomicPlans[i] CAtomicPlan RECORD", at + 1))
        ++headers;
    EXPECT_EQ(headers, 3u) << text;

    UnitPlan loaded;
    // The step already present must give way: three steps are expected after loading, not four.
    loaded.atomicPlans.push_back(StepWith(kActionWait, nullptr));
    ASSERT_EQ(Loaded(loaded, text), 0);
    EXPECT_EQ(loaded.beginIndex, 7);
    ASSERT_EQ(loaded.Size(), 3);
    EXPECT_EQ(loaded.atomicPlans[1].GetSimpleParam()->paramValue, 1);
    EXPECT_EQ(Saved(loaded), text);
    ASSERT_EQ(Loaded(loaded, Saved(empty)), 0);
    EXPECT_TRUE(loaded.IsEmpty()) << "no steps empties the plan";
}

TEST_F(PlanRecords, ADamagedSizeFailsBeforeThePlanChanges)
{
    // Two steps and a first index of 4 give a sound text, in which each case then spoils one
    // entry.
    UnitPlan two;
    two.beginIndex = 4;
    two.atomicPlans.push_back(StepWith(kActionWait, nullptr));
    two.atomicPlans.push_back(StepWith(kActionWait, nullptr));
    const std::string text = Saved(two);
    // A size or first index beyond what a battle holds is refused before
    // any step is read: an index near the top of the range would make the
    // loops over the plan's indices run for ever.
    struct SCase {
        const char* entry;
        const char* value;
        int result;
    };
    // Size 3 lies within the limits but just two steps follow, so it answers 2 for the missing
    // record, unlike the -2 for values out of range. The values next to a limit, such as 65537 and
    // 268435456, matter most if a limit is changed.
    const SCase cases[] = {
        {"size INT 2", "size INT 3", 2},
        {"size INT 2", "size INT -1", -2},
        {"size INT 2", "size INT 2000000000", -2},
        {"size INT 2", "size INT 65537", -2},
        {"beginIndex INT 4", "beginIndex INT 2147483647", -2},
        {"beginIndex INT 4", "beginIndex INT 2147483646", -2},
        {"beginIndex INT 4", "beginIndex INT 268435456", -2},
        {"beginIndex INT 4", "beginIndex INT -2147483648", -2},
        {"beginIndex INT 4", "beginIndex INT -1", -2},
    };
    for (const SCase& c : cases) {
        std::string damaged = text;
        damaged.replace(damaged.find(c.entry), std::strlen(c.entry), c.value);
        UnitPlan loaded;
        // An index of 5 and a single move differ from what the text holds, so a partial load would
        // show. Even with size 3, where two steps can be read before the failure, the plan has to
        // stay as it was.
        loaded.beginIndex = 5;
        loaded.atomicPlans.push_back(StepWith(kActionMove, nullptr));
        EXPECT_EQ(Loaded(loaded, damaged), c.result) << c.value;
        EXPECT_EQ(loaded.beginIndex, 5) << c.value;
        ASSERT_EQ(loaded.Size(), 1) << c.value;
        EXPECT_EQ(loaded.atomicPlans[0].action, kActionMove) << c.value;
    }
    UnitPlan atTheLimit;
    std::string limit = text;
    limit.replace(limit.find("beginIndex INT 4"), 16, "beginIndex INT 268435455");
    ASSERT_EQ(Loaded(atTheLimit, limit), 0);
    // The highest first index is accepted, and the plan may run past it: 268435455 with two steps
    // ends at 268435455 + 2 - 1 = 268435456, one above kMaxIndex.
    EXPECT_EQ(atTheLimit.GetLastIndex(), UnitPlan::kMaxIndex + 1);
}

// ---- tasks --------------------------------------------------------------------------------

TEST_F(PlanRecords, TasksReadBackWithTheirGoalsAndTransactions)
{
    // The record and the array inside it are both called taskList, and a pointer line stands
    // between them even when there are no tasks.
    TaskList none;
    EXPECT_EQ(Lines(Saved(none, "taskList")),
              "taskList TaskList RECORD\nPTR 1\ntaskList ARRAY 0\nEND_OF_taskList\nEND_OF_TaskList\n");

    TaskList tasks;
    UnitTask move;
    move.action = kActionMove;
    move.target.centerFieldId = {3, 4, 0};
    move.target.radius = 1.5f;
    move.firstPlanIndex = 2;
    move.lastPlanIndex = 5;
    UnitTask equip;
    equip.action = kActionEquip;
    equip.equipTransaction.length = 6;
    equip.point = {1.0f, 2.0f, 3.0f};
    tasks.taskList = {move, equip};
    const std::string text = Saved(tasks, "taskList");
    // The two lists of logic nodes are written even when empty, so their entries belong to the
    // fixed layout of a task.
    EXPECT_TRUE(Has(Lines(text),
                    "enterOnlyLogicNodesIds ARRAY 0\nEND_OF_enterOnlyLogicNodesIds\n"
                    "doNotEnterLogicNodesIds ARRAY 0\nEND_OF_doNotEnterLogicNodesIds\n"))
        << text;

    TaskList loaded;
    // Four tasks are present before the load and two after it, so the list must shrink as well as
    // be overwritten.
    loaded.taskList.resize(4);
    // The flag is set to false first, so that a load that raised it would be noticed.
    loaded.changed = false;
    ASSERT_EQ(Loaded(loaded, text, "taskList"), 0);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_FALSE(loaded.changed) << "the load leaves the flag alone";
    EXPECT_EQ(loaded.taskList[0].target.centerFieldId, (SFieldId{3, 4, 0}));
    EXPECT_EQ(loaded.taskList[0].lastPlanIndex, 5);
    EXPECT_EQ(loaded.taskList[1].equipTransaction.length, 6);
    EXPECT_EQ(Saved(loaded, "taskList"), text);
}

TEST_F(PlanRecords, ATaskNeedsItsNestedRecordsAndKeepsItsDefaultPoint)
{
    UnitTask task;
    std::string text = Saved(task);
    const size_t point = text.find("point ");
    // Removes the whole point line, its line break included. The load still succeeds, so the point
    // is optional, and the coordinates keep the unset value a new task starts with.
    text.erase(point, text.find('\n', point) + 1 - point);
    UnitTask loaded;
    ASSERT_EQ(Loaded(loaded, text), 0);
    EXPECT_FLOAT_EQ(loaded.point.x, UnitTask::kUnsetCoordinate);
    EXPECT_FLOAT_EQ(loaded.point.z, UnitTask::kUnsetCoordinate);

    // A missing nested record is treated differently from the missing point: the load answers 1,
    // the code for an absent part.
    EXPECT_EQ(Loaded(loaded, "UnitTask RECORD action INT 6 END_OF_UnitTask"), 1) << "no fieldId";
}

}  // namespace
}  // namespace battletest
