/*
 * Describes both record types to the archive through one field list each, which serves loading and
 * saving alike, and hands the framing's result code back unchanged.
 */
#include "jrxkit/gui/manager/CursorList.h"

#include "jrxkit/core/streams/MDSRecord.h"

int SSubCursor::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "SubCursor", fieldName, groupMask, jrx::MDSField("name", name),
                          jrx::MDSField("file", file));
}

int CCursorList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "Cursor", fieldName, groupMask, jrx::MDSField("ListOfCursor", cursors, true));
}
