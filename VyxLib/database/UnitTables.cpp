#include "VyxLib/database/UnitTables.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void CSituationList::OnLoaded(int) { db::NumberRecords(list, &SubSituation::id); }

void CTrainingList::OnLoaded(int)
{
    db::NumberRecords(list, &SubTraining::index);
    for (size_t i = 0; i < list.size(); ++i) {
        const int needed = list[i].trainingneededIndex;
        if (needed == 0)
            list[i].followUpIndex = -1;
        else if (GetItem(needed))
            list[static_cast<size_t>(needed)].followUpIndex = static_cast<int>(i);
    }
}

void CExperienceLevelList::OnLoaded(int)
{
    db::NumberRecords(list, &SubExperiencelevel::index);
    // A sum of many large levels would wrap around in int and put a high
    // level below a low one.
    int64_t total = 0;
    for (SubExperiencelevel& level : list) {
        total += level.experiencetreshold;
        level.experiencetreshold = static_cast<int>(
            std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
}

int CExperienceLevelList::GetLevelForExperience(int experience) const
{
    if (list.empty() || experience < list.front().experiencetreshold) return 0;
    const int last = static_cast<int>(list.size()) - 1;
    if (experience >= list.back().experiencetreshold) return last;
    for (int level = 1; level < last; ++level)
        if (experience < list[static_cast<size_t>(level)].experiencetreshold) return level - 1;
    return last - 1;
}
