#pragma once
// The common base of the battle managers' stand-ins: each records its
// creation, its destruction and the calls the battle makes, prefixed with
// its name ("DoorMng create", "DoorMng UpdateDoors"), in StandInCalls.
#include <string>

#include "TactGameLib/services/StandInCalls.h"

class CStandInManager {
public:
    explicit CStandInManager(const char* managerName) : name(managerName) { Call("create"); }
    virtual ~CStandInManager() { Call("destroy"); }
    CStandInManager(const CStandInManager&) = delete;
    CStandInManager& operator=(const CStandInManager&) = delete;

protected:
    void Call(const char* what) const
    {
        if (tactstandin::IsRecording()) tactstandin::Record(name + " " + what);
    }

private:
    std::string name;
};
