#pragma once
// The parameter of a fall step: the bone hit and the push that felled the unit.
#include "TactGameLib/units/ActionParam.h"
#include "jrxkit/core/math/Vector.h"

class CFallParam : public CActionParam {
public:
    CFallParam() : CActionParam(kFall) {}
    CFallParam(const CFallParam&) = default;
    size_t GetSize() const override { return sizeof(CFallParam); }

    int32_t hitBoneId = -1;
    jrx::SVec3 sourceOfImpulse{0.0f, 0.0f, 0.0f};  // world point the push comes from
    float strengthOfImpulse = 0.0f;
};
