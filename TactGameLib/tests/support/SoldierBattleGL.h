#pragma once
// The flat test battle with soldiers: men in combat armour with the packed
// game data's body model and humanoid animations, made through the unit
// manager and placed as the battle places its units, so that their models
// stand in the scene with their helpers and blob shadows. Needs a GL context.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TactGameLib/tests/support/FlatBattleGL.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"

namespace battletest {

class SoldierBattleGL : public FlatBattleGL {
protected:
    void AddTables() override
    {
        AddSoldierRows(*data);
        CBasicAnimSystem::Create(false);
        items = std::make_unique<CItemManager>();
    }
    void ReleaseTables() override
    {
        records.clear();
        items.reset();
        CBasicAnimSystem::Destroy();
    }

    // A soldier in combat armour standing on field (x, y), its model in the scene.
    TactUnit& Soldier(int x, int y)
    {
        records.push_back(unittest::MakeBareUnit(unittest::kMan));
        EXPECT_TRUE(records.back()->EquipArmour(itemtest::kCombatArmour));
        TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "soldier", -1);
        EXPECT_TRUE(unit.Place(SFieldId{x, y, 0}, 2, false, false));
        unit.UpdateAnimation();
        return unit;
    }

    std::unique_ptr<CItemManager> items;
    std::vector<std::unique_ptr<CVYXUnit>> records;
};

}  // namespace battletest
