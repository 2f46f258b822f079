#pragma once
// The save benchmarks' campaign: 20 squads of five soldiers, each squad's
// transport holding 50 pistol clips, in the given game over the save tests'
// world.
#include "VyxLib/squads/UnitSquad.h"
#include "app/flow/GameContext.h"
#include "app/tests/save/SharedWorldTables.h"

namespace benchsave {

inline void FillSyntheticCampaign(CVYXGame& game)
{
    constexpr int kSquads = 20;
    constexpr int kMembers = 5;
    constexpr int kItemsPerSquad = 50;
    for (int s = 0; s < kSquads; ++s) {
        CUnitSquad& squad = *game.barracks->CreateNewSquad(tvk::CMLString());
        for (int m = 0; m < kMembers; ++m) {
            auto* unit = new CVYXUnit(0);
            unit->CreateFromCharacterTemplate(savetest::kSoldier);
            game.barracks->AddUnit(unit);
            squad.AddUnit(unit->GetId(), m);
        }
        const SubItemTemplate* clip = &GSharedData()->itemTemplate.list[itemtest::kPistolClip];
        for (int i = 0; i < kItemsPerSquad; ++i) {
            CItem* item = game.itemManager.CreateItem(clip);
            int displaced = -1;
            squad.GetTransport().inventory.PlaceItemByName(item->id, i % 12, i / 12, "Vyx12x16", displaced);
            game.itemManager.ReleaseItem(item->id);
        }
    }
    game.barracks->SetActiveSquadIndex(0, true);
}

}  // namespace benchsave
