#pragma once
// The squad tests' fixture: the item world with two characters ("Ada" and
// "Adam", men in combat armour) and fresh barracks for every test.
#include <memory>
#include <vector>

#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/items/ItemFixture.h"

namespace itemtest {

class SquadFixture : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        for (const char* name : {"Ada", "Adam"}) {
            SubCharacter& character = AddRecord(data->character.list, name);
            character.subraceIndex = unittest::kMan;
            character.unit = std::make_shared<Characterunit>();
            character.unit->defaultArmourIndex = kCombatArmour;
        }
        for (int subRace : {unittest::kMan, unittest::kRobotWalking})
            data->subrace.list[static_cast<size_t>(subRace)].basecapacity = 100.0f;
        barracks = std::make_unique<CBarracks>();
    }
    void TearDown() override
    {
        barracks.reset();
        ItemFixture::TearDown();
    }

    // A character unit (or, for -1, a plain unit of `subRace` without armour); returns its id.
    int AddUnit(int character, int subRace = unittest::kMan)
    {
        std::unique_ptr<CVYXUnit> unit = unittest::MakeBareUnit(subRace);
        if (character != -1) unit->CreateFromCharacterTemplate(character);
        barracks->AddUnit(unit.release());
        return barracks->Size() - 1;
    }
    // Puts a new item into the member's slot.
    void Give(CUnitSquadUnit& member, int itemTemplate, const char* slot)
    {
        CItem* item = Make(itemTemplate);
        int displaced = -1;
        EXPECT_TRUE(member.GetInventory()->PlaceItemByName(item->id, 0, 0, slot, displaced));
        manager->ReleaseItem(item->id);
    }
    std::vector<const Inventory*> MemberInventories() const
    {
        std::vector<const Inventory*> inventories;
        for (int s = 0; s < barracks->GetSize(); ++s)
            for (int m = 0; m < barracks->GetUnitSquad(s)->GetSize(); ++m)
                if (const Inventory* inventory = barracks->GetUnitSquad(s)->GetSquadUnit(m)->GetInventory())
                    inventories.push_back(inventory);
        return inventories;
    }

    std::unique_ptr<CBarracks> barracks;
};

}  // namespace itemtest
