/*
 * Moves the flood level of a game on the small planet and checks what follows from it: which
 * territories are flooded, which story triggers are active and what the globe scene receives. The
 * other tests load a setup from text, one over a running game and one through the planet file and
 * a rebuild, to check the reapplied flood and how the begin territory is resolved.
 */
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"
#include "VyxLib/database/RecordArchiveText.h"

namespace strat_test {
namespace {

const char* const kFloodTriggers[] = {"TerraformAdvMine",     "TerraformFinalMission", "TerraformForWaterCondens",
                                      "TerraformWarDeclared", "VeskaranTerraform",     "OpenArmorTerraformation"};

class SetupTest : public PlanetTest {
protected:
    // Reads which triggers are active now, not which ones the last call fired, so the results of
    // rising levels build on each other.
    std::vector<bool> Fired() const
    {
        std::vector<bool> fired;
        for (const char* name : kFloodTriggers) fired.push_back(entities->IsActive(name));
        return fired;
    }
};

TEST_F(SetupTest, FloodLevelsFloodTerritoriesAndFireTriggers)
{
    const CGeosphereScene& scene = LoadGlobeScene();
    CTerritorySetup& setup = game->GetTerritorySetup();
    // The highest level is 3.5 and 0.2857143 is 1 / 3.5, so the first level is the one whose share
    // is 0.48. At 1.75 the share is 0.5 and the globe changes its texture set; 1.7499 is just
    // below.
    const struct {
        float level;
        int textureSet;
        std::vector<bool> fired;  // in the order of kFloodTriggers
    } cases[] = {
        {0.48f / 0.2857143f, 0, {false, false, true, false, false, false}},  // exactly 0.48 fires nothing
        {1.7499f, 0, {true, false, true, false, false, false}},
        {1.75f, 1, {true, false, true, false, false, false}},
    };
    for (const auto& c : cases) {
        setup.SetFlood(c.level);
        EXPECT_EQ(scene.IsTerraformed(), c.textureSet == 1) << c.level;
        EXPECT_EQ(Fired(), c.fired) << c.level;
    }
    EXPECT_TRUE(Territory("Ashfield").flooded);
    EXPECT_FALSE(Territory("Dunmoor").flooded);

    // A level above the maximum is cut to 3.5, and the globe receives a tenth of that.
    setup.SetFlood(4.0f);
    EXPECT_EQ(setup.GetFlood(), 3.5f);
    EXPECT_FLOAT_EQ(scene.GetTerraformLevel(), 0.35f) << "the level the globe receives";
    EXPECT_NEAR(scene.GetTerraformPhase(), 1.2f, 1e-5f);
    EXPECT_EQ(Fired(), std::vector<bool>(6, true));
    for (const char* id : {"Landing", "Dunmoor", "Kessel", "Ashfield", "Marsh", "Ridge", "Isle"})
        EXPECT_TRUE(Territory(id).flooded) << id;
    EXPECT_FALSE(Territory("Highland").flooded);

    // Lowering the level dries the territories above it; their owners stay nobody.
    Territory("Ridge").owner = gsNobody;
    setup.SetFlood(1.0f);
    EXPECT_FALSE(Territory("Ridge").flooded);
    EXPECT_TRUE(Territory("Kessel").flooded);
    EXPECT_EQ(Territory("Landing").owner, gsNobody);
}

TEST_F(SetupTest, ALoadedSetupAppliesItsFloodWithoutRefiring)
{
    CTerritorySetup saved;
    saved.playerBeginTerritory = "Landing";
    saved.flood = 3.0f;
    std::string text;
    ASSERT_EQ(db::SaveRecordText(saved, text, jrx::kMDSGroup), 0);
    // Fires the triggers before the listener exists, then one is put out, so the count covers the
    // load alone: it must wake that one and not report those still active.
    game->GetTerritorySetup().SetFlood(3.0f);
    entities->Deactivate("TerraformAdvMine");
    int activations = 0;
    entities->ConnectNameListener([&](const tvk::CString&) { ++activations; });
    ASSERT_EQ(db::LoadRecordText(game->GetTerritorySetup(), text, jrx::kMDSGroup), 0);
    EXPECT_EQ(activations, 1) << "only the entity that was no longer active";
    EXPECT_TRUE(Territory("Ridge").flooded);
}

TEST_F(SetupTest, ABeginTerritoryTheListLacksKeepsIndexZero)
{
    planetFiles.files[CTerritorySetup::kFile].clear();
    CTerritorySetup setup;
    setup.playerBeginTerritory = "Ridge";
    std::string text;
    db::SaveRecordText(setup, text, CTerritorySetup::kFileGroup);
    planetFiles.files[CTerritorySetup::kFile].assign(text.begin(), text.end());
    Rebuild();
    EXPECT_EQ(game->GetTerritorySetup().GetPlayerBeginTerritoryIndex(), 5);
    EXPECT_NE(Slot("Ridge", tsMain)->AsMainBase(), nullptr);

    setup.playerBeginTerritory = "Atlantis";
    db::SaveRecordText(setup, text, CTerritorySetup::kFileGroup);
    planetFiles.files[CTerritorySetup::kFile].assign(text.begin(), text.end());
    Rebuild();
    // Resolved means that the lookup was made, not that it found anything: the index stays 0, yet
    // Landing keeps a geosonde in its main slot.
    EXPECT_TRUE(game->GetTerritorySetup().beginTerritoryResolved);
    EXPECT_EQ(game->GetTerritorySetup().GetPlayerBeginTerritoryIndex(), 0);
    EXPECT_NE(Slot("Landing", tsMain)->AsGeoSonde(), nullptr) << "no main base anywhere";
}

}  // namespace
}  // namespace strat_test
