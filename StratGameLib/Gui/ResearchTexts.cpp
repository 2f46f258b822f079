/*
 * Picks one remark row from a text table: both functions select their type, walk its rows in table
 * order and stop at the first threshold above the given value, keeping the row before it.
 */
#include "StratGameLib/Gui/ResearchTexts.h"

#include "StratGameLib/base/WorkCrew.h"
#include "VyxLib/database/MiscellaneousTextList.h"

namespace {

constexpr int kTeamComments = 1;
constexpr int kDurations = 4;

}  // namespace

const SubMiscellaneousText* PickDurationText(CMiscellaneousTextList& texts, float days, float boost, int day)
{
    const float scale = IntPower(boost, day);
    const SubMiscellaneousText* picked = nullptr;
    const int count = texts.SelectType(kDurations);
    for (int i = 0; i < count; ++i) {
        const SubMiscellaneousText* row = texts.GetOfType(kDurations, i);
        // With boost 1.5 and day 2 the scale is 2.25: durations 2, 5 and 10 count as 4.5, 11.25
        // and 22.5, so 12 days picks the second.
        if (float(row->duration) * scale > days) break;
        picked = row;
    }
    return picked;
}

const SubMiscellaneousText* PickTeamComment(CMiscellaneousTextList& texts, int group, float progress)
{
    const SubMiscellaneousText* picked = nullptr;
    const int count = texts.SelectType(kTeamComments);
    for (int i = 0; i < count; ++i) {
        const SubMiscellaneousText* row = texts.GetOfType(kTeamComments, i);
        if (row->group != group) continue;
        if (float(row->percentage) > progress * 100.0f) break;
        picked = row;
    }
    return picked;
}
