// The campaign digest tells apart two campaigns that differ in one value of
// the borders, the base, the vehicles, the sides, the diplomacy, the
// hostility, the shared generators, the speeches' marks or the story, and its readable dump names the value.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/base/BuildingTemplates.h"
#include "StratGameLib/fractions/Diplomacy.h"
#include "StratGameLib/fractions/Fraction.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/CampaignDigest.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/missions/Hostility.h"
#include "StratGameLib/tests/game/ExpeditionFixture.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/state/StateDigest.h"
#include "VyxLib/units/VYXUnit.h"

namespace strat_test {
namespace {

using CampaignDigestTest = ExpeditionTest;

StateDigest CampaignDigestOf(CStratGame& game)
{
    StateDigest digest;
    DigestCampaign(game, digest);
    return digest;
}

// The lines of a digest's dump that start with `prefix`.
std::string LinesStartingWith(const std::string& text, const std::string& prefix)
{
    std::string lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        if (text.compare(at, prefix.size(), prefix) == 0) lines.append(text, at, end - at + 1);
        at = end + 1;
    }
    return lines;
}

struct SCampaignChange {
    const char* what;
    const char* line;  // the start of the lines of the dump that show it
    std::function<void(CStratGame&, CEntityManager&)> change;
};

TEST_F(CampaignDigestTest, OneChangedValueOfEachPartChangesTheDigestAtItsLine)
{
    const SCampaignChange changes[] = {
        {"a border point moved", "campaign.border[0].points",
         [](CStratGame& g, CEntityManager&) {
             g.GetTerritoryBorderList().borders.at(0).points.at(0).position.Offset(0.5f, 0.0f);
         }},
        {"a building put up on the base", "campaign.plat[12].",
         [](CStratGame& g, CEntityManager&) {
             // The base keeps a pointer to a building's template, as to the
             // database's, so the template outlives the row.
             static CBuildingTemplate workshop;
             workshop.name = "Workshop";
             workshop.size = 1;
             workshop.buildingtime = 2.0f;
             g.GetBase().GetPlat(2, 2).Build(workshop, 0, 0, true);
         }},
        {"a vehicle's order", "campaign.vehicle[2].tasks",
         [](CStratGame& g, CEntityManager&) {
             g.GetVehicleList().scientist.AddTask({1, 1, 2});
         }},
        {"a vehicle on its way", "campaign.vehicle[1].position",
         [](CStratGame& g, CEntityManager&) {
             g.GetVehicleList().technician.GetController().SetTrack({{{1.5f, 2.5f}}, {{3.0f, -4.0f}}});
             g.GetVehicleList().technician.GetController().Start(400);
         }},
        {"a side's standing", "campaign.side",
         [](CStratGame& g, CEntityManager&) { g.GetFractions()->GetFraction(gsRobots).relationshipStatusIndex += 1; }},
        {"a side's offer shown", "campaign.side",
         [](CStratGame& g, CEntityManager&) {
             g.GetFractions()->GetFraction(gsRobots).suggestPeace = {true, 1234};
         }},
        {"a diplomacy offer", "campaign.diplomacy.offers",
         [](CStratGame& g, CEntityManager&) { g.GetDiplomacy().AddOffer(gsRobots, 2); }},
        {"a unit's armour drawn", "campaign.generators.armour",
         [](CStratGame&, CEntityManager&) { CVYXUnit::GetArmourRandom().Rand(); }},
        {"a speech skipped", "campaign.meetings.marks",
         [](CStratGame& g, CEntityManager&) { g.GetMeetingManager().skipped = !g.GetMeetingManager().skipped; }},
        {"the hostility", "campaign.hostility",
         [](CStratGame& g, CEntityManager&) { g.GetHostility().nightHostility += 3; }},
        {"a story entity activated", "campaign.story.active",
         [](CStratGame&, CEntityManager& story) { story.Activate(0); }},
    };
    for (const SCampaignChange& row : changes) {
        // Each row starts from a fresh campaign; the story row comes last,
        // as the story outlives the campaign.
        Rebuild();
        ASSERT_GT(entities->GetEntityCount(), 0);
        ASSERT_FALSE(game->GetTerritoryBorderList().borders.empty());
        const StateDigest before = CampaignDigestOf(*game);
        ASSERT_EQ(CampaignDigestOf(*game).Text(), before.Text()) << "the digest of an unchanged campaign";
        row.change(*game, *entities);
        const StateDigest after = CampaignDigestOf(*game);
        EXPECT_NE(after.Hash(), before.Hash()) << row.what;
        const std::string shown = LinesStartingWith(before.Text(), row.line);
        EXPECT_FALSE(shown.empty()) << row.what << ": the dump has no line " << row.line;
        EXPECT_NE(LinesStartingWith(after.Text(), row.line), shown)
            << row.what << ": " << FirstDifference(before.Text(), after.Text());
    }
}

}  // namespace
}  // namespace strat_test
