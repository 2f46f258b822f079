#pragma once
// The cursor list file: the names under which the game selects cursors and
// the cursor file of each, in the record framing of the text serialization
// scheme:
//
//   Cursor RECORD
//     ListOfCursor ARRAY <count>
//       SubCursor RECORD
//         name STR "<cursor name>"
//         file STR "<cursor file>"
//       END_OF_SubCursor
//       ...
//     END_OF_ListOfCursor
//   END_OF_Cursor
//
// The file is content that mods replace: it is read with every count and
// token checked, and a damaged list keeps the elements read before the error.
#include <vector>

#include "jrxkit/core/streams/MDSArchive.h"
#include "tvk/strings/String.h"

struct SSubCursor {
    tvk::CString name;
    tvk::CString file;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};

struct CCursorList {
    std::vector<SSubCursor> cursors;
    // Flags kMDSLoadRoot or kMDSSaveRoot. Loading empties the list first.
    // 0, or the framing's code: -4 without the ARRAY tag, -6 for an element
    // that fails, -1 or -2 for a damaged record.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};
