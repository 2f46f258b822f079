#pragma once
// The registry check of the ground and equipment tests: every use of every
// item has exactly one holder among the given inventories, the given
// grounds, the weapons and the ids the test itself holds.
#include <gtest/gtest.h>

#include <vector>

#include "TactGameLib/units/Ground.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace battletest {

inline void ExpectOneHolderPerUse(const std::vector<const Inventory*>& inventories,
                                  const std::vector<const Ground*>& grounds, const std::vector<int>& held = {})
{
    std::map<int, int> holders = itemtest::CountHolders(inventories, held);
    for (const Ground* ground : grounds)
        for (const auto& slot : ground->slots)
            for (const int id : slot->items) ++holders[id];
    const CItemManager* registry = GetItemManager();
    for (int id = 0; id < registry->Size(); ++id)
        if (const CItem* item = registry->GetItem(id)) {
            EXPECT_EQ(item->usage, holders[id]) << "item " << id;
        }
    for (const auto& [id, count] : holders) EXPECT_NE(registry->GetItem(id), nullptr) << "held item " << id;
}

// The number of live items of the registry.
inline int LiveItems()
{
    const CItemManager* registry = GetItemManager();
    int count = 0;
    for (int id = 0; id < registry->Size(); ++id) count += registry->GetItem(id) != nullptr;
    return count;
}

}  // namespace battletest
