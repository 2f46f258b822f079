/*
 * Keeps a unit's tasks in plan order and cuts the list from either end as the plan advances or
 * changes. Add copies the ticks from the plan's steps, RemoveFinished drops tasks from the front
 * and TruncateFrom drops the tail. Both cuts stop at the first task that meets their test, so they
 * rely on the step indices rising along the list.
 */
#include "TactGameLib/units/TaskList.h"

#include <algorithm>

#include "TactGameLib/units/SaveFields.h"
#include "TactGameLib/units/UnitPlan.h"

void TaskList::Add(const UnitTask& task)
{
    // The ticks are written to the stored copy, so the caller's task is untouched. Each end is
    // looked up on its own: where no step is found, the tick that came with the task stays.
    taskList.push_back(task);
    UnitTask& added = taskList.back();
    if (const CAtomicPlan* first = plan ? plan->GetAt(added.firstPlanIndex) : nullptr)
        added.timeStart = first->timeStart;
    if (const CAtomicPlan* last = plan ? plan->GetAt(added.lastPlanIndex) : nullptr) added.timeEnd = last->GetTimeEnd();
    changed = true;
}

void TaskList::RemoveAt(int32_t n)
{
    if (n < 0 || n >= Count()) return;
    taskList.erase(taskList.begin() + n);
    changed = true;
}

void TaskList::Clear()
{
    taskList.clear();
    changed = true;
}

void TaskList::RemoveFinished(int32_t planIndex)
{
    const auto firstUnfinished = std::find_if(taskList.begin(), taskList.end(), [planIndex](const UnitTask& task) {
        // With last steps 2, 5 and 9 and planIndex 5, only the first task goes, because step 5
        // itself still counts as unfinished.
        return task.lastPlanIndex >= planIndex;
    });
    if (firstUnfinished == taskList.begin()) return;
    taskList.erase(taskList.begin(), firstUnfinished);
    changed = true;
}

void TaskList::TruncateFrom(int32_t index)
{
    const auto firstCut = std::find_if(taskList.begin(), taskList.end(), [index](const UnitTask& task) {
        // For index 5, a task over steps 3 to 6 is removed whole although it starts earlier, while
        // one over 3 to 5 stays.
        return task.firstPlanIndex >= index || task.lastPlanIndex > index;
    });
    if (firstCut == taskList.end()) return;
    taskList.erase(firstCut, taskList.end());
    changed = true;
}

std::vector<UnitTask> TaskList::TakeList()
{
    std::vector<UnitTask> taken;
    taken.swap(taskList);
    changed = true;
    return taken;
}

std::string TaskList::GetDebugText() const
{
    std::string text;
    for (const UnitTask& task : taskList)
        text += std::string("\na:") + ActionDebugCode(task.action) + " idx:" + std::to_string(task.firstPlanIndex);
    return text;
}

int UnitTask::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(
        this, flags, archive, "UnitTask", name, groupMask, jrx::MDSField("action", action),
        jrx::MDSRecordField("fieldId", fieldId), jrx::MDSRecordField("target", target, jrx::kMDSReceived),
        jrx::MDSField("moveStance", moveStance), jrx::MDSField("firstPlanIndex", firstPlanIndex),
        jrx::MDSField("lastPlanIndex", lastPlanIndex), jrx::MDSAsIntField("timeStart", timeStart),
        jrx::MDSAsIntField("timeEnd", timeEnd), jrx::MDSField("doorId", doorId), jrx::MDSField("unitId", unitId),
        jrx::MDSField("sniperTargetId", sniperTargetId), jrx::MDSField("sniperTargetItemId", sniperTargetItemId),
        jrx::MDSVec3Field("point", &point.x), jrx::MDSField("unitSpeedCoef", unitSpeedCoef), jrx::MDSField("dir", dir),
        jrx::MDSField("auxValue", auxValue), jrx::MDSField("isDelayedAttack", isDelayedAttack),
        jrx::MDSRecordField("equipTransaction", equipTransaction, jrx::kMDSReceived));
}

namespace {

// The list behind its own pointer line. Unlike the other pointer fields a
// list whose name differs answers 1, not 2.
int SaveTasks(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int objFlags, bool)
{
    // The line says "present" even for an empty list; the absent form is handled only on loading.
    tactsave::detail::WritePointerLine(archive, true);
    return jrx::MDSSaveValue(flags, archive, name, *static_cast<std::vector<UnitTask>*>(value), objFlags, true);
}

int LoadTasks(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int objFlags, bool)
{
    auto& tasks = *static_cast<std::vector<UnitTask>*>(value);
    bool present = false;
    // A failed read returns before `present` is looked at and leaves the tasks as they were.
    if (const int result = tactsave::detail::ReadPointerLine(archive, present)) return result;
    if (!present) {
        tasks.clear();
        return 0;
    }
    return jrx::MDSLoadValue(flags, archive, name, tasks, objFlags, true);
}

}  // namespace

int TaskList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // The pointer line before the array needs its own save and load functions. Both cast the
    // untyped address back, so it must point to a vector of UnitTask.
    const jrx::SMDSEntry tasks{"taskList", &taskList, &SaveTasks, &LoadTasks, true, false};
    return jrx::MDSRecordOf(this, flags, archive, "TaskList", name, groupMask, tasks);
}
