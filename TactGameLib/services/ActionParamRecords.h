#pragma once
// Stand-in for the save records of the parameter base part ("CActionParam":
// lastId, id, type) and of the attack parameter ("CAttackParam"), until the
// records of the action parameters are built: they replace this file with
// CActionParam::Serialize and CAttackParam::Serialize, and the plan step
// and the other parameter records then call those. The forms written here
// are those records' own.
#include "TactGameLib/units/ActionParam.h"

class CAttackParam;
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

namespace standin {

// Record "CActionParam". Loading sets the class-wide counter to the saved
// "lastId", raised above the loaded id so that parameters built later
// never take an id a saved link names.
int SerializeActionParam(CActionParam& param, int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                         int objFlags);
// Record "CAttackParam": the base part under "actionParam", then the
// attack's saved members.
int SerializeAttackParam(CAttackParam& param, int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                         int objFlags);

}  // namespace standin

// The base part of a parameter as the record field "actionParam" of the
// parameter records (its 1 becomes 2, so the part cannot be absent).
struct SActionParamPart {
    CActionParam& param;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
    {
        return standin::SerializeActionParam(param, flags, archive, name, objFlags);
    }
};
