#pragma once
// CMDSObject: the base of the save roots, the large game objects saved as the
// root record of a save-archive entry (jrxkit/core/streams/MDSArchive.h).
#include "tvk/strings/String.h"

namespace jrx {
class CMDSArchive;
}

class CMDSObject {
public:
    virtual ~CMDSObject();

    // Saves or loads the whole object as one record of the text serialization
    // scheme (flags 14 to save a root, 13 to load one; `fieldName` empty for
    // roots; `groupMask` passed on to the nested records). Returns the
    // scheme's result code. This base is not serializable and returns -1.
    virtual int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};
