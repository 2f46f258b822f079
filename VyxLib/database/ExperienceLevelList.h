#pragma once
// The experience level table ("Units/Configs/ExperienceLevel.txt", list
// record "Experiencelevel"). The file gives the experience each level adds;
// once the list is read, each level's `experiencetreshold` is the running
// total up to and including it (increments 0, 100, 150 give thresholds 0,
// 100, 250) and `index` its level number. Totals are summed in 64 bits and
// held to the int range.
//
// Saving writes the increments again (each threshold minus the one before),
// so a saved table loads back to the same thresholds.
#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/NestedRecords.h"

class CExperienceLevelList : public db::CDatabaseTable<SubExperiencelevel, "Experiencelevel", CExperienceLevelList> {
public:
    // The list record's serializer; saving writes increments.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The list step: numbers the levels and sums their thresholds.
    void OnLoaded(int objectFlags);
    // The level reached with `experience` points: 0 for an empty table or
    // below the first threshold, the last level from its threshold on, else
    // the level whose threshold is the last one not above `experience`.
    int GetLevelForExperience(int experience) const;
};
