#pragma once
// The parameter of an equip step: a full copy of the equipment transaction.
#include "TactGameLib/units/ActionParam.h"
#include "TactGameLib/units/EquipTransaction.h"

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class CEquipParam : public CActionParam {
public:
    CEquipParam() : CActionParam(kEquip) {}
    explicit CEquipParam(const CEquipTransaction& moves) : CActionParam(kEquip), transaction(moves) {}
    CEquipParam(const CEquipParam&) = default;
    size_t GetSize() const override { return sizeof(CEquipParam); }

    CEquipTransaction transaction;

    // Save record tagged "CAttackParam" (the step's field "equipParam"):
    // actionParam, transaction.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};
