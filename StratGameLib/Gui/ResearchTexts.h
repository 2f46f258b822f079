#pragma once
// The research window's remarks from the miscellaneous texts: the length
// of a project (typeid 4) and the team's comment on its progress (typeid 1).
// Both walk the rows of their kind in table order.
class CMiscellaneousTextList;
struct SubMiscellaneousText;

// The last typeid 4 row, walking from the first, whose `duration` scaled by
// boost^day is at most `days`: the thresholds grow with the game's day.
// Null when the first row already exceeds it or there are no such rows.
const SubMiscellaneousText* PickDurationText(CMiscellaneousTextList& texts, float days, float boost, int day);

// The last typeid 1 row of research group `group` whose `percentage` is at
// most `progress` x 100, walking that group's rows in order; null when the
// first of them already exceeds it or the group has none.
const SubMiscellaneousText* PickTeamComment(CMiscellaneousTextList& texts, int group, float progress);
