#pragma once
// Stand-in of an equipment transaction (tactical units and orders,
// subsystem 23: CEquipTransaction and SSimpleTransaction), which replaces
// this header: the list of item moves with the transaction's length, type
// and animation (0 ground or storage, 1 between body slots, 2 reload, 3
// between the hands, 4 none). Nothing here moves items.
#include <cstdint>
#include <vector>

struct SSimpleTransaction {
    int32_t tag = -1;
};

struct CEquipTransaction {
    std::vector<SSimpleTransaction> transactions;
    int32_t length = 0;
    int32_t type = 0;
    int32_t animType = 4;
};
