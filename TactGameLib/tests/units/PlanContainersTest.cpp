// A unit's task list, its predicted states and the busy test of its
// planned state, on the test battle.
#include <string>
#include <vector>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace battletest {
namespace {

// Checks parts of a unit's planner without running battle ticks: the task list that groups plan
// steps by index, the copying of a predicted state, and the busy test. The tests write steps,
// ticks and plan indices directly and read the result. UnitWith clears the plan first so that its
// steps count from 0, and a task names its steps by first and last index, both included.
class Containers : public Battle {
protected:
    static UnitTask Task(int32_t kind, int32_t first, int32_t last)
    {
        UnitTask task;
        task.action = kind;
        task.firstPlanIndex = first;
        task.lastPlanIndex = last;
        return task;
    }
    // The first plan indices of the list's tasks.
    static std::vector<int32_t> Firsts(const TaskList& list)
    {
        std::vector<int32_t> firsts;
        for (const UnitTask& task : list.taskList) firsts.push_back(task.firstPlanIndex);
        return firsts;
    }
    // A unit with steps (kind, start, length) from index 0.
    TactUnit& UnitWith(std::initializer_list<std::tuple<int32_t, TTick, TTick>> steps)
    {
        TactUnit& unit = AddPlayerUnit(1, 1);
        unit.planner->plan.Clear();
        for (const auto& [kind, start, length] : steps) {
            CAtomicPlan step;
            step.Init(kind, start, length, nullptr, SStance{}, SStance{}, SFieldId{}, SFieldId{}, 0, 0, false, false);
            unit.planner->plan.Append(std::move(step));
        }
        return unit;
    }
};

TEST_F(Containers, TaskRanges)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> ranges;
        bool truncate;  // TruncateFrom, else RemoveFinished
        int32_t index;
        std::vector<int32_t> kept;  // first indices
    };
    // A task is finished when its last index lies below the given one: 11 is below 12, so {5, 11}
    // goes. A cut keeps just the tasks that end before it, so {5, 14} cut at 12 goes whole and is
    // not shortened.
    const Case cases[] = {
        {"the finished task goes", {{5, 11}, {12, 15}}, false, 12, {12}},
        {"nothing finished", {{5, 11}, {12, 15}}, false, 5, {5, 12}},
        {"everything finished", {{5, 11}, {12, 15}}, false, 16, {}},
        {"a cut after the first task", {{5, 11}, {12, 15}}, true, 12, {5}},
        {"a cut inside the first task", {{5, 14}, {15, 20}}, true, 12, {}},
        {"a cut after every task", {{5, 11}, {12, 15}}, true, 30, {5, 12}},
    };
    for (const Case& c : cases) {
        TaskList list;
        for (const auto& [first, last] : c.ranges) list.Add(Task(kActionMove, first, last));
        // Reset after the adding, so that the flag shows whether the call below took a task away.
        list.changed = false;
        if (c.truncate)
            list.TruncateFrom(c.index);
        else
            list.RemoveFinished(c.index);
        EXPECT_EQ(Firsts(list), c.kept) << c.what;
        EXPECT_EQ(list.changed, c.kept.size() != c.ranges.size()) << c.what;
    }
}

TEST_F(Containers, TasksTakeTheirTicksFromThePlanAndListThemselves)
{
    TactUnit& unit = UnitWith({{kActionMove, 10, 5}, {kActionMove, 15, 5}, {kActionWait, 20, kTickNever}});
    TaskList& list = unit.planner->taskList;
    EXPECT_EQ(list.GetDebugText(), "");
    // Takes its start from step 0 and its end from step 1, 15 + 5 = 20.
    list.Add(Task(kActionMove, 0, 1));
    list.Add(Task(kActionItemUse, 2, 9));
    EXPECT_EQ(list.taskList[0].timeStart, 10u);
    EXPECT_EQ(list.taskList[0].timeEnd, 20u);
    EXPECT_EQ(list.taskList[1].timeStart, 20u);
    EXPECT_EQ(list.taskList[1].timeEnd, 0u) << "step 9 is not held";
    EXPECT_EQ(list.GetDebugText(), "\na:M idx:0\na:IU idx:2");

    // Positions outside the list are ignored; with two tasks, 2 is just past the end.
    list.RemoveAt(2);
    list.RemoveAt(-1);
    EXPECT_EQ(list.Count(), 2);
    list.RemoveAt(0);
    EXPECT_EQ(Firsts(list), std::vector<int32_t>{2});
    const std::vector<UnitTask> taken = list.TakeList();
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_EQ(list.Count(), 0);

    const UnitTask fresh;
    EXPECT_EQ(fresh.action, kActionNothing);
    EXPECT_EQ(fresh.moveStance, 5);
    EXPECT_EQ(fresh.unitId, -1);
    EXPECT_EQ(fresh.auxValue, 0);
    EXPECT_EQ(fresh.equipTransaction.animType, 4);
    EXPECT_EQ(fresh.target.popsToGiveUp, INT_MAX);
}

TEST_F(Containers, APlannedStateOwnsCopiesOfItsObjects)
{
    Inventory inventory;
    Inventory store;
    Ground ground;
    CItem* rifle = items->CreateItem(&data->itemTemplate.list[itemtest::kRifle]);
    ASSERT_TRUE(ground.AddItem({1, 1, 0}, rifle->id));
    items->ReleaseItemRef(rifle);
    // Built from pointers, the state only refers to the objects, which must outlive its use of
    // them.
    UnitPredictData live(nullptr, &inventory, &store, &ground);
    live.tick = 7;
    live.stance.dir = 3;
    EXPECT_FALSE(live.OwnsItsObjects());
    EXPECT_EQ(live.GetGround(), &ground);

    // Copying turns a referring state into an owning one: it gets an inventory, store and ground
    // of its own, with the ground's item cloned, so that changes to the plan's ground leave the
    // live one alone.
    const UnitPredictData planned(live);
    EXPECT_TRUE(planned.OwnsItsObjects());
    EXPECT_EQ(planned.tick, 7u);
    EXPECT_EQ(planned.stance.dir, 3);
    ASSERT_NE(planned.GetInventory(), nullptr);
    EXPECT_NE(planned.GetInventory(), &inventory);
    EXPECT_NE(planned.GetStore(), &store);
    ASSERT_NE(planned.GetGround(), &ground);
    ASSERT_EQ(planned.GetGround()->GetSlotCount(), 1);
    const int clone = planned.GetGround()->GetSlotAt(0)->items[0];
    EXPECT_NE(clone, ground.GetSlotAt(0)->items[0]) << "a clone";
    EXPECT_EQ(items->GetItem(clone)->tagId, items->GetItem(ground.GetSlotAt(0)->items[0])->tagId);

    // A missing inventory becomes an empty one in the copy, whereas a missing store or ground
    // stays null, so readers must check those two.
    UnitPredictData bare;
    bare = UnitPredictData(nullptr, nullptr, nullptr, nullptr);
    const UnitPredictData copied(bare);
    EXPECT_NE(copied.GetInventory(), nullptr) << "an empty inventory of its own";
    EXPECT_EQ(copied.GetStore(), nullptr);
    EXPECT_EQ(copied.GetGround(), nullptr);
}

TEST_F(Containers, BusyUntilThePlanRunsOut)
{
    struct Case {
        const char* what;
        TTick tick;
        int32_t index;
        bool busy;
    };
    TactUnit& unit = UnitWith({{kActionMove, 10, 5}, {kActionMove, 15, 5}, {kActionWaitForOrders, 20, kTickNever}});
    // Without a squad the answer comes from current, which the cases set, and not from planned.
    unit.actSquadId = -1;
    // At 19 the second move ends with the next tick and only the closing wait follows, so the unit
    // is free one tick early; at 14 another move follows and it stays busy. The wait itself,
    // starting at 20, counts as busy at 19 and no longer at 25.
    const Case cases[] = {
        {"a move ending at the next tick before a move", 14, 0, true},
        {"a move ending at the next tick before the closing wait", 19, 1, false},
        {"in the middle of a move", 12, 0, true},
        {"an open-ended wait begun in the past", 25, 2, false},
        {"an open-ended wait beginning at the next tick", 19, 2, true},
        {"no step", 30, 7, false},
    };
    for (const Case& c : cases) {
        unit.planner->current.tick = c.tick;
        unit.planner->current.planIndex = c.index;
        EXPECT_EQ(unit.planner->IsBusy(), c.busy) << c.what;
    }
    unit.actSquadId = PlayerSquad().id;
    // The planned state stands in the wait open since 20, which is not busy, while current points
    // at a move.
    unit.planner->planned.planIndex = 2;
    unit.planner->planned.tick = 25;
    unit.planner->current.planIndex = 0;
    EXPECT_FALSE(unit.planner->IsBusy()) << "a placed unit of the player's squad answers with its planned state";
}

}  // namespace
}  // namespace battletest
