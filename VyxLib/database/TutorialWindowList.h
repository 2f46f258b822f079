#pragma once
// The tutorial windows of "Game/Configs/TutorialWindow.txt": a title, a text
// and an optional arrow per row, the tutorial id and layer the program
// derives from each row's name, and the row's processed flag, which lives in
// the application's configuration (STRUCT "Tutorials", one BOOL per row
// name) so that it outlives the game.
#include <array>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/TutorialIds.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

// The layer a tutorial shows in.
enum ETutorialLayer {
    tlTactical = 0,      // names beginning "t_" but "t_dragitem"
    tlItemDragging = 1,  // "t_dragitem"
    tlStrategic = 2,     // every other name
};

// The tutorial id of `name` (exact comparison), kUnknownTutorialId for a
// name outside the table.
int TutorialIdFromName(const char* name);

struct SubTutorialWindow {
    int id = -1;        // the number in the keys of the texts
    int rowIndex = -1;  // not in the file: the row's position, set by the table's step
    tvk::CString name;  // the tutorial's identity and the key of its processed flag
    // Which arrow shows (1 to 4) and which corner of the panel sits at
    // (arrowx, arrowy): 1 top left, 2 top right, 3 bottom left, 4 bottom right.
    int arrowdirectiontype = 0;
    int arrowx = 0;  // GUI coordinates of the marked point
    int arrowy = 0;
    bool isarrowvisible = false;
    tvk::CMLString title;  // not in the file: "%03d::title" in section "TutorialWindow"
    tvk::CMLString text;   // not in the file: "%03d::text" likewise
    // Read from the file, then replaced on every load (object flags 1) by the
    // configuration's value, which is created false when missing.
    bool processed = false;
    int tutorialId = kUnknownTutorialId;  // not in the file: from the name with object flags 1
    int layer = tlStrategic;              // not in the file: an ETutorialLayer, from the id and the name

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the texts, then the processed flag, the id and the layer.
    void OnLoaded(int objectFlags);
    // Sets the flag and stores it in the application's configuration
    // (created when missing, storage mask 192); without an application only
    // the row changes.
    void SetProcessed(bool value);
};

// The table, its list declared twice in the file, with the row of each
// tutorial id.
class CTutorialWindowList : public db::CDatabaseTable<SubTutorialWindow, "TutorialWindow", CTutorialWindowList, 2> {
public:
    CTutorialWindowList() { rowOfId.fill(-1); }

    // Numbers the rows and maps each id to the first row that has it.
    void OnLoaded(int objectFlags);
    // The row of `tutorialId`, -1 for an id outside 0..92 or without a row.
    // The design calls this Find.
    int GetRowOfId(int tutorialId) const;
    // The processed flag of the row of `tutorialId`; false without a row.
    bool IsProcessedById(int tutorialId) const;
    // Marks every row not processed, in table order.
    void ResetAllProcessed();
    // The tutorials switch of the game options; off while no options exist,
    // where setting it does nothing.
    static void SetTutorialsEnabled(bool enabled);
    static bool AreTutorialsEnabled();

private:
    std::array<int, kTutorialIdCount> rowOfId;
};
