#pragma once
// Stand-in for the geosphere (strategic geography: geosphere and its
// controller), a save root of its own that the strategic game suspends
// around a battle; its suspension is noted like the member stand-ins.
#include "VyxLib/services/StandInCalls.h"
#include "VyxLib/state/MDSObject.h"

class CGeosphere : public CMDSObject {
protected:
    void OnSuspend() override { NoteStandInCall("geosphere.OnSuspend"); }
    void OnUnSuspend() override { NoteStandInCall("geosphere.OnUnSuspend"); }
};
