#pragma once
// CMDSObject: the base of the save roots, the large game objects saved as the
// root record of a save-archive entry (jrxkit/core/streams/MDSArchive.h) and
// put to sleep while another game layer runs (a mission suspends the
// strategic game, runs the tactical game and resumes the strategic game).
#include "tvk/strings/String.h"

namespace jrx {
class CMDSArchive;
}

class CMDSObject {
public:
    // A new root is suspended until its first UnSuspend; OnSuspend is not
    // called for that.
    CMDSObject() = default;
    virtual ~CMDSObject();

    // Saves or loads the whole object as one record of the text serialization
    // scheme (flags 14 to save a root, 13 to load one; `fieldName` empty for
    // roots; `groupMask` passed on to the nested records). Returns the
    // scheme's result code. This base is not serializable and returns -1.
    virtual int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    // Sets the flag, then lets the root stop or hide its layer. Both always
    // call the hook, also when the flag already holds the requested value, so
    // roots must tolerate a repeated call.
    void Suspend();
    // Clears the flag, then lets the root restore its layer.
    void UnSuspend();

    bool IsSuspended() const { return suspended; }

protected:
    virtual void OnSuspend() = 0;
    virtual void OnUnSuspend() = 0;

    // Derived roots read the flag directly.
    bool suspended = true;
};
