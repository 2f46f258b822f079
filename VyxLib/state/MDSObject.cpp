/*
 * Suspend and UnSuspend write the flag before calling the hook, so the hook already sees the new
 * state.
 */
#include "VyxLib/state/MDSObject.h"

CMDSObject::~CMDSObject() = default;

int CMDSObject::Serialize(int, jrx::CMDSArchive&, const tvk::CString&, int) { return -1; }

void CMDSObject::Suspend()
{
    suspended = true;
    OnSuspend();
}

void CMDSObject::UnSuspend()
{
    suspended = false;
    OnUnSuspend();
}
