/*
 * Converts the level table between the increments kept in its file and the running thresholds used
 * in memory. OnLoaded sums after a read, Serialize takes differences on a copy before a write, and
 * GetLevelForExperience searches the summed list, so it needs OnLoaded to have run first.
 */
#include "VyxLib/database/ExperienceLevelList.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int HeldToInt(int64_t value)
{
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The same table without a list step: what a save writes.
using CIncrementList = db::CDatabaseTable<SubExperiencelevel, "Experiencelevel">;

}  // namespace

int CExperienceLevelList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                    int objectFlags)
{
    const bool saving = (flags & jrx::kMDSSave) && !(flags & jrx::kMDSLoad);
    if (!saving) return CDatabaseTable::Serialize(flags, archive, fieldName, objectFlags);
    CIncrementList increments;
    // Works on a copy, so the thresholds in memory survive a save.
    increments.list = list;
    int64_t previous = 0;
    for (SubExperiencelevel& level : increments.list) {
        // Read before the next line overwrites it; thresholds 0, 100, 250 become 0, 100, 150.
        const int64_t threshold = level.experiencetreshold;
        level.experiencetreshold = HeldToInt(threshold - previous);
        previous = threshold;
    }
    return increments.Serialize(flags, archive, fieldName, objectFlags);
}

void CExperienceLevelList::OnLoaded(int)
{
    db::NumberRecords(list, &SubExperiencelevel::index);
    int64_t total = 0;
    for (SubExperiencelevel& level : list) {
        total += level.experiencetreshold;
        level.experiencetreshold = HeldToInt(total);
        // Carries on from the held value, so later sums match what was stored.
        total = level.experiencetreshold;
    }
}

int CExperienceLevelList::GetLevelForExperience(int experience) const
{
    if (list.empty() || experience < list.front().experiencetreshold) return 0;
    const int last = static_cast<int>(list.size()) - 1;
    if (experience >= list.back().experiencetreshold) return last;
    for (int level = 1; level < last; ++level)
        if (experience < list[static_cast<size_t>(level)].experiencetreshold) return level - 1;
    // With thresholds 0, 100, 250, 120 points end here and give level 1.
    return last - 1;
}
