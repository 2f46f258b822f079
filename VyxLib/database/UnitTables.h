#pragma once
// The unit tables whose list steps do more than number their records: the
// situations (numbered by id) and the trainings (with their follow-up
// links). The experience levels are ExperienceLevelList.h's.
#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/TypeListRecords.h"
#include "VyxLib/database/UnitRecords.h"

// "Units/Configs/Situation.txt". After a load each situation's id is its position.
class CSituationList : public db::CDatabaseTable<SubSituation, "Situation", CSituationList> {
public:
    void OnLoaded(int objectFlags);
    // The position of the first situation of `kind` (ESituationKind), -1 when none.
    int FindIndexByKind(int kind) const { return FindIndexBy<&SubSituation::situationKind>(kind); }
};

// "Units/Configs/Training.txt".
class CTrainingList : public db::CDatabaseTable<SubTraining, "Training", CTrainingList> {
public:
    // Numbers the trainings and links each to its follow-up: a training
    // whose trainingneededIndex is a valid position a makes itself the
    // follow-up of training a (the last in file order wins); one whose
    // trainingneededIndex is 0 resets its own follow-up to -1.
    void OnLoaded(int objectFlags);
};
