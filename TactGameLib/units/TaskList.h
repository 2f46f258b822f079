#pragma once
// A unit's tasks in order (save record "TaskList"), shown to the player and
// used to cut the plan task by task. `changed` is set by every change (and
// after construction) for the displays to notice. Tasks read their ticks
// from the unit's plan. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "TactGameLib/units/UnitTask.h"

class UnitPlan;

class TaskList {
public:
    explicit TaskList(const UnitPlan* unitPlan = nullptr) : plan(unitPlan) {}

    // Appends a copy whose timeStart is the start of step firstPlanIndex
    // and whose timeEnd is the end of step lastPlanIndex, where those
    // steps are held.
    void Add(const UnitTask& task);
    // Nothing outside 0 <= n < Count().
    void RemoveAt(int32_t n);
    void Clear();
    // Removes tasks from the front while their lastPlanIndex is below `planIndex`.
    void RemoveFinished(int32_t planIndex);
    // Keeps the tasks from the front while their firstPlanIndex is below
    // `index` and their lastPlanIndex not above it; removes the first task
    // that is not so and every task after it.
    void TruncateFrom(int32_t index);
    // Hands the tasks over and starts an empty list.
    std::vector<UnitTask> TakeList();
    // For each task "\na:<debug code of its kind> idx:<firstPlanIndex>".
    std::string GetDebugText() const;

    int32_t Count() const { return static_cast<int32_t>(taskList.size()); }

    // Save record "TaskList": the tasks as a pointer-held list ("PTR 1",
    // then the array "taskList"; "PTR 0" loads as no tasks). Loading
    // replaces the tasks and leaves `changed` alone.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    std::vector<UnitTask> taskList;
    bool changed = true;
    const UnitPlan* plan;  // not owned
};
