#pragma once
// Stand-in of the items lying on the battle map (tactical units and
// orders, subsystem 23: Ground), which replaces this header: the field the
// slot lies on and the item ids on it; copies are independent.
#include <cstdint>
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"

class Ground {
public:
    SFieldId field;
    std::vector<int32_t> itemIds;
};
