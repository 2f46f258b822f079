#pragma once
// The parameter of a door step: the door and the state to reach.
#include "TactGameLib/units/ActionParam.h"

class CUseDoorParam : public CActionParam {
public:
    CUseDoorParam() : CActionParam(kUseDoor) {}
    CUseDoorParam(const CUseDoorParam&) = default;
    size_t GetSize() const override { return sizeof(CUseDoorParam); }

    int32_t state = 0;
    int32_t doorId = -1;
    bool unlocking = false;  // the unit opens a locked door
};
