#pragma once
// The parameter of a fall step: the bone hit and the push that felled the unit.
#include "TactGameLib/units/ActionParam.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class CFallParam : public CActionParam {
public:
    CFallParam() : CActionParam(kFall) {}
    CFallParam(const CFallParam&) = default;
    size_t GetSize() const override { return sizeof(CFallParam); }

    int32_t hitBoneId = -1;
    jrx::SVec3 sourceOfImpulse{0.0f, 0.0f, 0.0f};  // world point the push comes from
    float strengthOfImpulse = 0.0f;

    // Save record tagged "CUseDoorParam" (the step's field "fallParam"):
    // actionParam, hitBoneId, sourceOfImpulse, strengthOfImpulse.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};
