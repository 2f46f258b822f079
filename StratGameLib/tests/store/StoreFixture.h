#pragma once
// The store tests' fixture: the people fixture's game over the item world of
// the item tests (pistol, rifle with clip and drum, grenade, scope, combat
// armour ...), with the rifle clip's capacity at 20; the triggers a test
// fires are heard in `fired`.
#include <string>
#include <vector>

#include "StratGameLib/tests/people/PeopleFixture.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace strat_test {

class StoreTest : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        itemtest::BuildItemWorld(*data);
        data->itemTemplate.list[itemtest::kRifleClip].ammo->capacity = 20;
    }
    void LinkAndListen()
    {
        Link();
        triggers = entities->AddTriggerListener([this](const tvk::CString& name) { fired.push_back(name.CStr()); });
    }
    void AddTrigger(const char* name, std::vector<SubDelivery> deliveries = {})
    {
        SubTrigger& trigger = data->trigger.list.emplace_back();
        trigger.name = name;
        trigger.ListOfDelivery = std::move(deliveries);
    }
    Store& Stock() { return game->GetStore(); }
    const SubItemTemplate* Template(int index) { return &data->itemTemplate.list[static_cast<size_t>(index)]; }
    // A new item held by the test.
    CItem* Make(int index) { return items->CreateItem(Template(index)); }
    int Rounds(int ammo) { return Stock().CountRounds(Template(ammo), true); }
    // The count of the full-clip or partial entry of `ammo`, -1 without one.
    int AmmoCount(int ammo, bool full)
    {
        const StoreItem* entry = Stock().GetStoreItem(Stock().FindAmmoEntry(Template(ammo), full, true));
        return entry ? entry->count : -1;
    }
    int PartialRounds(int ammo)
    {
        const CItem* item = Stock().GetItem(Stock().FindAmmoEntry(Template(ammo), false, true));
        return item ? item->ammo.roundCount : -1;
    }
    // The ids of the store's entries, one per use the store holds.
    std::vector<int> StoreHeld()
    {
        std::vector<int> held;
        for (const StoreItem& entry : Stock().storeItems) held.push_back(entry.itemId);
        return held;
    }

    std::vector<std::string> fired;
    boost::signals2::scoped_connection triggers;
};

}  // namespace strat_test
