#pragma once
// The interface texts of "Game/Configs/MiscellaneousText.txt", looked up by
// name ("Bio_best_soldier") or walked by kind (typeid), as the research
// window does with typeids 1 and 4.
#include <vector>

#include "VyxLib/database/DatabaseTable.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

struct SubMiscellaneousText {
    int id = 0;  // the number in the key of the text
    tvk::CString name;
    int group = 0;          // typeid 1: the research subject the text belongs to
    int percentage = 0;     // typeid 1: the subject's progress in percent from which it shows
    int duration = 0;       // typeid 4: the text's time threshold
    int typeid_ = 0;        // the text's kind (field "typeid")
    int showtitletime = 0;  // intro subtitles: when the cinematics window shows it
    int hidetitletime = 0;  // and hides it
    tvk::CMLString text;    // not in the file: "%03d::text" in section "MiscellaneousText"

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// The table and a selection: copies of the rows of one typeid, in table
// order, kept until another typeid is selected or the table is read again.
class CMiscellaneousTextList
    : public db::CDatabaseTable<SubMiscellaneousText, "MiscellaneousText", CMiscellaneousTextList> {
public:
    // Drops the selection, whose copies came from the rows before.
    void OnLoaded(int objectFlags);
    // Selects the rows of `typeId` (refilling the selection only when the
    // type changes); returns their number.
    int SelectType(int typeId);
    // The `n`-th row of `typeId`; the table's first row when `n` is not
    // below their number; null when the table is empty.
    const SubMiscellaneousText* GetOfType(int typeId, int n);

private:
    std::vector<SubMiscellaneousText> selection;
    int selectedType = 0;
    bool hasSelection = false;
};
