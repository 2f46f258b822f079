#pragma once
// The parameter of a step that needs one number (a change of fire mode:
// the mode index to select).
#include "TactGameLib/units/ActionParam.h"

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class CSimpleActionParam : public CActionParam {
public:
    explicit CSimpleActionParam(int32_t value = 0) : CActionParam(kSimple), paramValue(value) {}
    CSimpleActionParam(const CSimpleActionParam&) = default;
    size_t GetSize() const override { return sizeof(CSimpleActionParam); }

    int32_t paramValue;

    // Save record "CSimpleActionParam": actionParam, paramValue.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};
