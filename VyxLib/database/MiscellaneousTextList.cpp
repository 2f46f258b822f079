/*
 * Describes the interface texts to the archive, fills in their wording and serves them by typeid.
 * SelectType keeps copies of the matching rows for GetOfType, and the table's OnLoaded drops them
 * so that the next request copies the new rows.
 */
#include "VyxLib/database/MiscellaneousTextList.h"

#include "VyxLib/database/RecordText.h"

int SubMiscellaneousText::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                    int objectFlags)
{
    using jrx::MDSField;
    return db::DBRecord(this, flags, archive, "SubMiscellaneousText", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("group", group), MDSField("percentage", percentage),
                        MDSField("duration", duration), MDSField("typeid", typeid_),
                        MDSField("showtitletime", showtitletime), MDSField("hidetitletime", hidetitletime));
}

// An id of 7 gives the key "007::text".
void SubMiscellaneousText::OnLoaded(int) { db::FillRecordText(text, "%03d::text", id, "MiscellaneousText"); }

void CMiscellaneousTextList::OnLoaded(int)
{
    selection.clear();
    hasSelection = false;
}

int CMiscellaneousTextList::SelectType(int typeId)
{
    // hasSelection is needed besides selectedType, whose initial 0 would make a first request for
    // type 0 look already selected.
    if (!hasSelection || typeId != selectedType) {
        selection.clear();
        for (const SubMiscellaneousText& row : list)
            if (row.typeid_ == typeId) selection.push_back(row);
        selectedType = typeId;
        hasSelection = true;
    }
    return static_cast<int>(selection.size());
}

const SubMiscellaneousText* CMiscellaneousTextList::GetOfType(int typeId, int n)
{
    const int size = SelectType(typeId);
    // This pointer goes into the selection, so it holds only until another type is selected or the
    // table is loaded again.
    if (n >= 0 && n < size) return &selection[static_cast<size_t>(n)];
    return GetItem(0);
}
