#pragma once
// The parameter of an equip step: a full copy of the equipment transaction.
#include "TactGameLib/units/ActionParam.h"
#include "TactGameLib/units/EquipTransaction.h"

class CEquipParam : public CActionParam {
public:
    CEquipParam() : CActionParam(kEquip) {}
    explicit CEquipParam(const CEquipTransaction& moves) : CActionParam(kEquip), transaction(moves) {}
    CEquipParam(const CEquipParam&) = default;
    size_t GetSize() const override { return sizeof(CEquipParam); }

    CEquipTransaction transaction;
};
