#pragma once
// What the battle equipment window's tests and benchmark add to the battle
// double: soldiers in combat armour (hands, bags, a belt), standing at the
// craft when asked, with items in their equipment and on their field.
#include <cstdint>
#include <memory>
#include <vector>

#include "TactGameLib/tests/support/PanelBattle.h"

class Inventory;
class TactUnit;

namespace paneltest {

class CEquipmentBattle : public CPanelBattle {
public:
    // A soldier in combat armour in the squad slot, with a craft cargo of
    // one "Vyx12x16" slot; with `atCraft` he stands in the craft's area.
    TactUnit& AddOutfittedSoldier(int32_t slot, bool atCraft = false);
    // A new item of the template put into the unit's live inventory.
    int PutItem(TactUnit& unit, int itemTemplate, const char* slot, int column, int row);
    // A new item with `rounds` rounds lying on the unit's field.
    int PutOnGround(TactUnit& unit, int itemTemplate, int rounds = 0);

private:
    std::vector<std::unique_ptr<Inventory>> outfits;
};

}  // namespace paneltest
