#pragma once
// A unit's value of an atomic skill.
#include <cstdint>

#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/units/VYXUnit.h"

// 1 for a unit without its game record.
inline float SkillValue(const TactUnit& unit, int32_t index)
{
    CVYXUnit* record = unit.GetVYXUnit();
    return record ? record->GetAttrSkillList().GetAtomicSkillValue(index) : 1.0f;
}
