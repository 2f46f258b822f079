#pragma once
// Stand-in for the geosphere (strategic geography: geosphere and its
// controller), a save root of its own that the strategic game suspends
// around a battle; its suspension is noted like the member stand-ins.
// Its controller turns the globe camera to a point (noted as
// "geosphere.Rotate <longitude> <lattitude>"); replaced by the issue "Globe
// view: globe scene, geosphere and controller, cameras, ribbons, border
// markers, slot marks".
#include <string>

#include "StratGameLib/geography/GeoPoint.h"
#include "VyxLib/services/StandInCalls.h"
#include "VyxLib/state/MDSObject.h"

class CGeosphereController {
public:
    void Rotate(const CGeoPoint& point)
    {
        NoteStandInCall(("geosphere.Rotate " + std::to_string(static_cast<int>(point.longitude)) + " " +
                         std::to_string(static_cast<int>(point.lattitude)))
                            .c_str());
    }
};

class CGeosphere : public CMDSObject {
public:
    CGeosphereController& GetController() { return controller; }

protected:
    void OnSuspend() override { NoteStandInCall("geosphere.OnSuspend"); }
    void OnUnSuspend() override { NoteStandInCall("geosphere.OnUnSuspend"); }

private:
    CGeosphereController controller;
};
