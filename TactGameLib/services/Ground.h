#pragma once
// Stand-in of the items lying on the battle map (tactical units and
// orders, subsystem 23: Ground), which replaces this header: the item ids
// on the ground; copies are independent.
#include <cstdint>
#include <vector>

class Ground {
public:
    std::vector<int32_t> itemIds;
};
