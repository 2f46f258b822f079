#pragma once
// The parameter of a door step: the door and the state to reach.
#include "TactGameLib/units/ActionParam.h"

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class CUseDoorParam : public CActionParam {
public:
    CUseDoorParam() : CActionParam(kUseDoor) {}
    CUseDoorParam(const CUseDoorParam&) = default;
    size_t GetSize() const override { return sizeof(CUseDoorParam); }

    int32_t state = 0;
    int32_t doorId = -1;
    bool unlocking = false;  // the unit opens a locked door

    // Save record "CUseDoorParam": actionParam, state, unlocking, doorId.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};
