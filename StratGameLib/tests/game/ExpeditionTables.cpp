/*
 * Fills the small database that the expedition tests run on, mixing appended rows with lists
 * resized to a fixed length. Rows are later found by index, so their order matters.
 */
#include "StratGameLib/tests/game/ExpeditionTables.h"

#include <memory>

#include "VyxLib/database/DiplomacyRecords.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/state/GameSides.h"

namespace expedition_test {

void AddExpeditionTables(CSharedData& data)
{
    for (const char* name : {"None", "Neutral", "WildWar"}) data.relationshipstatus.list.emplace_back().name = name;
    data.diplomacycontract.list.resize(2);
    // Row i is side i only if the list is empty on entry and gsNobody is 0; a second call would
    // append every side again.
    for (int side = gsNobody; side < gsLast; ++side) {
        SubFaction& faction = data.faction.list.emplace_back();
        faction.index = side;
        faction.side = side;
    }
    data.technology.list.resize(kTechnologies);
    data.itemTemplate.list.resize(kItems);
    // Taken after the resize, which could otherwise leave the reference dangling.
    SubItemTemplate& made = data.itemTemplate.list[kManufacturedItem];
    made.manufacturable = std::make_shared<Manufacturableequipment>();
    made.manufacturable->assemblytime = 0.5f;
    made.manufacturable->manufacturingtime = 1.25f;
    const float speeds[] = {2.0f, 3.0f, 4.0f};
    data.vehicle.list.resize(3);
    for (size_t row = 0; row < 3; ++row) {
        data.vehicle.list[row].speed = speeds[row];
        data.vehicle.list[row].boosterspeedmod = 1.0f;
    }
}

}  // namespace expedition_test
