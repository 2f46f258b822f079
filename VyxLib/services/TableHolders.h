#pragma once
// Stand-ins for the holder classes of the game database's tables (subsystem
// 12: tables and access) whose fields beyond the list are filled by list
// steps and link passes: the fields, at their constructors' defaults, and
// stand-in list steps that leave them so, since the stand-in element records
// carry nothing to derive them from. Replace with the holders of subsystem
// 12 (a class of the same name, derived from its CDatabaseTable with itself
// as the list step when it has one); CSharedData does not change.
#include <array>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/services/StandInRecords.h"

// The tutorial-window table, its list declared twice, plus an index from
// tutorial window number to record (-1 for none).
struct CTutorialWindowList : db::CDatabaseTable<SubTutorialWindow, "TutorialWindow", db::SStandInListStep, 2> {
    static constexpr int kWindows = 93;
    CTutorialWindowList() { index.fill(-1); }
    std::array<int, kWindows> index;
};

struct CMiscellaneousTextList : db::CDatabaseTable<SubMiscellaneousText, "MiscellaneousText"> {};
