#include "TactGameLib/units/TaskList.h"

#include <algorithm>

#include "TactGameLib/units/UnitPlan.h"

void TaskList::Add(const UnitTask& task)
{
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
        return task.lastPlanIndex >= planIndex;
    });
    if (firstUnfinished == taskList.begin()) return;
    taskList.erase(taskList.begin(), firstUnfinished);
    changed = true;
}

void TaskList::TruncateFrom(int32_t index)
{
    const auto firstCut = std::find_if(taskList.begin(), taskList.end(), [index](const UnitTask& task) {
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
