#pragma once
// The item tests' fixture: a fresh item world (ItemWorld.h) and registry for
// every test, and CheckUses, which confirms that every use of an item has
// exactly one holder.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "VyxLib/tests/items/ItemWorld.h"

namespace itemtest {

// Every item's uses against its holders (CountHolders); every held id names an item.
inline void CheckUses(const std::vector<const Inventory*>& inventories, const std::vector<int>& held = {})
{
    const CItemManager* manager = GetItemManager();
    ASSERT_NE(manager, nullptr);
    std::map<int, int> holders = CountHolders(inventories, held);
    for (int i = 0; i < manager->Size(); ++i) {
        const CItem* item = manager->GetItem(i);
        if (!item) continue;
        EXPECT_EQ(item->id, i);
        EXPECT_EQ(item->usage, holders[i]) << "item " << i << " " << item->itemTemplateStringId;
    }
    for (const auto& [id, count] : holders) EXPECT_NE(manager->GetItem(id), nullptr) << "held id " << id;
}

// The effect entry of `effect` on the unit's own list: its stack count, 0 when absent.
inline int OwnUses(const CVYXUnit& unit, int effect)
{
    for (const CEffect& entry : unit.GetEffectMng().GetEffects())
        if (entry.templateIndex == effect && !entry.isCastedEffect) return entry.usage;
    return 0;
}

// A fresh world and registry for every test.
class ItemFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        effects = BuildItemWorld(*data);
        manager = std::make_unique<CItemManager>();
    }
    void TearDown() override
    {
        manager.reset();
        DestroySharedData();
    }

    const SubItemTemplate* Template(int index) const { return &data->itemTemplate.list[static_cast<size_t>(index)]; }
    // A new item (one use, held by the test) of the template at `index`.
    CItem* Make(int index) { return manager->CreateItem(Template(index)); }
    // A magazine with `rounds`.
    CItem* Magazine(int index, int rounds)
    {
        CItem* item = Make(index);
        item->ammo.roundCount = rounds;
        return item;
    }

    CSharedData* data = nullptr;
    SWorldEffects effects;
    std::unique_ptr<CItemManager> manager;
};

}  // namespace itemtest
