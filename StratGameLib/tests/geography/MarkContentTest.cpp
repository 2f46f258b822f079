// The globe's mark models in the build's packed "GameData.vfs": every file
// that a slot of the content's planet can show, whatever its state, owner
// or the ferals' gate, the named graphics of the sides' bases, and the
// vehicles' and border points' marks.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/vehicles/VehicleScientist.h"
#include "StratGameLib/vehicles/VehicleSoldier.h"
#include "StratGameLib/vehicles/VehicleTechnician.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "StratGameLib/tests/geography/ShippedPlanet.h"

namespace {

class MarkContent : public strat_test::ShippedPlanet {
protected:
    void SetUp() override
    {
        ShippedDatabase::SetUp();
        StartGame({{"Game/Configs/PGraphic.txt", &CSharedData::LoadPGraphic}});
    }

    // Every state a slot of this kind can be in.
    static void SetState(CTerritorySlot& slot, int state)
    {
        if (CTSBuildable* buildable = slot.AsBuildable()) buildable->state = state;
        if (CTSGeoSonde* sonde = slot.AsGeoSonde()) sonde->state = state % CTSGeoSonde::sLast;
    }

};

TEST_F(MarkContent, EveryMarkIsInTheArchive)
{
    std::set<std::string> files;
    CFractions& fractions = *game->GetFractions();
    std::vector<CTerritory>& territories = game->GetTerritoryList().territories;
    ASSERT_FALSE(territories.empty());
    // The planet's slots, and one of each kind in its first territory
    // whether or not the planet has a place for it.
    std::vector<std::unique_ptr<CTerritorySlot>> kinds;
    kinds.push_back(std::make_unique<CTSGeoSonde>());
    kinds.push_back(std::make_unique<CTSExcavations>());
    kinds.push_back(std::make_unique<CTSFuel>());
    kinds.push_back(std::make_unique<CTSMetal>());
    kinds.push_back(std::make_unique<CTSRare>());
    kinds.push_back(std::make_unique<CTSChemical>());
    kinds.push_back(std::make_unique<CTSCrystal>());
    kinds.push_back(std::make_unique<CTSTerraform>());
    kinds.push_back(std::make_unique<CTSMilitary>());
    kinds.push_back(std::make_unique<CTSSpecial>());
    std::vector<std::pair<CTerritory*, CTerritorySlot*>> slots;
    for (const std::unique_ptr<CTerritorySlot>& kind : kinds) {
        kind->territory = &territories.front();
        slots.emplace_back(&territories.front(), kind.get());
    }
    for (CTerritory& territory : territories)
        for (int position = 0; position < tsLast; ++position)
            if (CTerritorySlot* slot = territory.At(position)) slots.emplace_back(&territory, slot);
    for (const auto& [territory, slot] : slots) {
        // An attack slot shows its position model, and only in the editor display.
        if (slot->AsAttack()) continue;
        for (int owner = gsNobody; owner < gsLast; ++owner)
            for (const int feralsState : {0, 1})
                for (int state = tsbsNone; state <= tsbsUpgraded; ++state) {
                    territory->owner = owner;
                    fractions.ferals.state = feralsState;
                    SetState(*slot, state);
                    files.insert(slot->GetModelName(nullptr));
                }
    }
    for (const NSlotMarks::SSideMarks& marks : NSlotMarks::kSideMarks)
        files.insert(GetPGraphicList()->GetFile(marks.base));
    for (const char* file :
         {CVehicleSoldier::kMarkModel, CVehicleTechnician::kMarkModel, CVehicleScientist::kMarkModel,
          CTerritoryBorderPoint::kSmallMarker, CTerritoryBorderPoint::kMediumMarker, CTerritoryBorderPoint::kBigMarker})
        files.insert(file);
    EXPECT_EQ(files.count(""), 0u) << "a named graphic the table lacks";
    // 8 kinds x 3, the geo-sonde's 2, the player's base, 6 flags, 5 bases,
    // 3 vehicles and 3 markers.
    EXPECT_EQ(files.size(), 24u + 2u + 1u + 6u + 5u + 3u + 3u);
    for (const std::string& file : files) EXPECT_EQ(archive.FileExists(file.c_str()), 1) << file;
}

}  // namespace
