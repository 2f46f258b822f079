/*
 * Numbers the situations and trainings after loading and links each needed training to one that
 * needs it.
 */
#include "VyxLib/database/UnitTables.h"

void CSituationList::OnLoaded(int) { db::NumberRecords(list, &SubSituation::id); }

void CTrainingList::OnLoaded(int)
{
    db::NumberRecords(list, &SubTraining::index);
    for (size_t i = 0; i < list.size(); ++i) {
        // If trainings 2 and 5 both need training 1, training 1 ends with followUpIndex 5.
        const int needed = list[i].trainingneededIndex;
        if (needed == 0)
            list[i].followUpIndex = -1;
        else if (GetItem(needed))
            list[static_cast<size_t>(needed)].followUpIndex = static_cast<int>(i);
    }
}
