/*
 * Checks how territory slots react to state, visibility, owner and gate: the node and model they
 * show on the globe, the entities and counters they update, and the templates they map to.
 * PlanetTest supplies the game, its territories and the planet files. Some tests go through
 * SetState or SetVisibility, whose effects are checked right after the call; others write fields
 * directly and then ask a query such as GetModelName or IsActive, which works from the current
 * values. Table rows often share slots, so a row can rest on what earlier rows left behind.
 */
#include <functional>

#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"

namespace strat_test {
namespace {

using Calls = std::vector<std::string>;

class SlotTest : public PlanetTest {
protected:
    // The globe scene with the mark models the tests show.
    CGeosphereScene& ShowGlobe()
    {
        // The paths share one model text, since the tests tell models apart by file name and not
        // by shape. The files go in before LoadGlobeScene so that the slots can find them.
        for (const char* file : {"Game/Models/Geosphere/Marks/build_gas_deploy.txt", "pos_2.txt",
                                 "Game/Models/Geosphere/Marks/base_human.txt"}) {
            const std::string text = globe_test::MarkModelText();
            planetFiles.files[file].assign(text.begin(), text.end());
        }
        return LoadGlobeScene();
    }
    uint32_t MarkFlags(const CTerritorySlot* slot) const
    {
        // Keeps just the bits that separate the two sorts of model: 0 for a mark, the whole of
        // kExtraFlags for a position model. The slot must have a node.
        return slot->node->GetFlags() & CGeosphereScene::kExtraFlags;
    }
};

TEST_F(SlotTest, MarksFollowActivityVisibilityAndEditorDisplay)
{
    CGeosphereScene& scene = ShowGlobe();
    CTSBuildable* fuel = Station("Landing", tsFuel);
    fuel->SetState(tsbsBuilding);
    ASSERT_NE(fuel->node, nullptr) << "active and placed";
    EXPECT_EQ(fuel->node->GetParent(), scene.GetSlotNode());
    EXPECT_TRUE(fuel->node->IsHidden()) << "invisible";
    EXPECT_EQ(globe_test::ModelOf(fuel->node), "Game/Models/Geosphere/Marks/build_gas_deploy.txt");
    EXPECT_EQ(MarkFlags(fuel), 0u) << "a mark model";
    fuel->SetVisibility(tvUnexplored);
    EXPECT_FALSE(fuel->node->IsHidden());
    fuel->SetState(tsbsNone);
    EXPECT_EQ(fuel->node, nullptr) << "inactive";
    // A plain field, so the SetVisibility call after it does the refresh. The station has no state
    // and is invisible here, so the shown node comes from the editor display alone.
    fuel->editor = true;
    fuel->SetVisibility(tvInvisible);
    ASSERT_NE(fuel->node, nullptr) << "editor display shows it anyway";
    EXPECT_FALSE(fuel->node->IsHidden());
    EXPECT_EQ(globe_test::ModelOf(fuel->node), "pos_2.txt");
    EXPECT_EQ(MarkFlags(fuel), CGeosphereScene::kExtraFlags) << "a position model";
    // The slot-name rows hold a plain model and models for selections 1 and 2, so 7 yields an
    // empty name. UpdateGlobeModel then leaves the node alone instead of clearing it.
    fuel->selection = 7;
    fuel->UpdateGlobeModel();
    bool isMark = false;
    EXPECT_EQ(fuel->GetModelName(&isMark), "") << "no model for that selection";
    EXPECT_EQ(globe_test::ModelOf(fuel->node), "pos_2.txt") << "the node keeps what it showed";

    // This slot's lattitude is 180.001, just over the limit of 180, so it counts as not placed.
    // Editor display overrides state and visibility, but not this.
    CTerritorySlot* unplaced = Slot("Dunmoor", tsAttack2);
    unplaced->editor = true;
    unplaced->UpdateGlobeModel();
    EXPECT_EQ(unplaced->node, nullptr) << "never placed, never marked";

    // The main base shows the selection's highlight on its mark (painted
    // in a material of its own first: the highlight leaves id 0 alone).
    Slot("Landing", tsMain)->UpdateGlobeModel();
    jrx::SceneNode* mainBase = Slot("Landing", tsMain)->node;
    ASSERT_NE(mainBase, nullptr);
    // The cast below takes child 0 as the model leaf that carries the material, so the node must
    // have exactly that one child.
    ASSERT_EQ(mainBase->GetChildCount(), 1);
    jrx::CMaterialDesc paint(&world->textures, &world->programs);
    paint.colour = {0.1f, 0.9f, 0.1f, 1.0f};
    static_cast<jrx::SceneDummyModelLeaf*>(mainBase->GetChild(0))
        ->SetMaterial(world->materials.AddMaterial(paint), true);
    // The update that follows picks up this selection and restyles the existing node, which is why
    // the earlier pointer is compared again.
    game->GetGeoSelection().Select({-1, -1, -1, CGeoSelection::kHomeBase});
    Slot("Landing", tsMain)->UpdateGlobeModel();
    EXPECT_EQ(Slot("Landing", tsMain)->node, mainBase) << "the same node";
    const jrx::CProgramManager& programs = world->programs;
    EXPECT_FALSE(globe_test::ShowsEffect(mainBase, programs.GetEffectId("sfxGuiHilight"), world->materials));
    EXPECT_TRUE(globe_test::ShowsEffect(mainBase, programs.GetEffectId("sfxGuiSelected"), world->materials));

    game->GetTerritoryList().Suspend();
    EXPECT_EQ(globe_test::CountNodesBelow(scene.GetSlotNode()), 0);
    game->GetTerritoryList().UnSuspend();
    EXPECT_GT(globe_test::CountNodesBelow(scene.GetSlotNode()), 0);
}

TEST_F(SlotTest, MarkModelsFollowKindStateOwnerAndStory)
{
    const std::string marks = "Game/Models/Geosphere/Marks/";
    CTSBuildable* fuel = Station("Landing", tsFuel);
    CTSGeoSonde* sonde = Slot("Marsh", tsMain)->AsGeoSonde();
    CTSExcavations* gateExcavation = Slot("Ashfield", tsExcavations)->AsExcavations();
    CFraction& veskarans = game->GetFractions()->veskaran;
    // Kinds without a territory.
    CTSExcavations excavation;
    CTSMetal metal;
    CTSRare rare;
    CTSChemical chemical;
    CTSCrystal crystal;
    CTSTerraform terraform;
    CTSMilitary military;
    // Rows run from top to bottom and their changes add up, so moving one can alter the models
    // expected below it. For example, "their main base" needs the veskaran owner set one row
    // earlier, and "excavation upgraded" still has the gate closed by the row before it. The
    // lambdas capture by reference and run in the loop, not while the table is built.
    const struct {
        const char* name;
        std::function<void()> set;
        const CTerritorySlot* slot;
        std::string model;
        bool isMark;
    } cases[] = {
        {"fuel building", [&] { fuel->state = tsbsBuilding; }, fuel, marks + "build_gas_deploy.txt", true},
        {"fuel upgrading", [&] { fuel->state = tsbsUpgrading; }, fuel, marks + "build_gas_deploy.txt", true},
        {"fuel built", [&] { fuel->state = tsbsBuilt; }, fuel, marks + "build_gas_basic.txt", true},
        {"fuel upgraded", [&] { fuel->state = tsbsUpgraded; }, fuel, marks + "build_gas_upg.txt", true},
        // One state of every other buildable kind: each has its own files.
        {"excavation without a territory", [&] { excavation.state = tsbsUpgraded; }, &excavation,
         marks + "build_excavation_basic.txt", true},
        {"metal built", [&] { metal.state = tsbsBuilt; }, &metal, marks + "build_metal_basic.txt", true},
        {"rare building", [&] { rare.state = tsbsBuilding; }, &rare, marks + "build_noble_deploy.txt", true},
        {"chemical upgraded", [&] { chemical.state = tsbsUpgraded; }, &chemical, marks + "build_chemical_upg.txt",
         true},
        {"crystal in no state", [] {}, &crystal, marks + "build_crystal_basic.txt", true},
        {"terraform upgrading", [&] { terraform.state = tsbsUpgrading; }, &terraform,
         marks + "build_terraform_deploy.txt", true},
        {"military upgraded", [&] { military.state = tsbsUpgraded; }, &military, marks + "build_guard_upg.txt", true},
        {"sonde of nobody", [] {}, sonde, "flag_neutral.txt", true},
        {"sonde of the player", [&] { Territory("Marsh").owner = gsHuman; }, sonde, marks + "flag_enemy.txt", true},
        {"sonde of the veskarans", [&] { Territory("Marsh").owner = gsVeskaran; }, sonde, "Flag_veskarans.txt", true},
        {"their main base",
         [&] {
             // Index 4 is Marsh, the sonde's own territory. With the veskarans as owner this turns
             // their flag into base_veskaran.txt; clearing mainBaseOwner in the next row brings
             // the flag back.
             veskarans.mainBaseConcept = true;
             veskarans.mainBaseTerritoryOffs = 4;
         },
         sonde, "base_veskaran.txt", true},
        {"main base lost", [&] { veskarans.mainBaseOwner = false; }, sonde, "Flag_veskarans.txt", true},
        {"sonde of the ferals", [&] { Territory("Marsh").owner = gsFerals; }, sonde, "Flag_beast.txt", true},
        {"rebels, whose flag the table lacks", [&] { Territory("Marsh").owner = gsRetRebel; }, sonde, "", true},
        {"nobody's sonde in an unknown state",
         [&] {
             // With this owner the first sonde row gave flag_neutral.txt; a state outside the
             // known ones gives flag_enemy.txt instead, the mark the player's sonde also gets.
             Territory("Marsh").owner = gsNobody;
             sonde->state = CTSGeoSonde::sLast;
         },
         sonde, marks + "flag_enemy.txt", true},
        {"sonde deploying", [&] { sonde->state = CTSGeoSonde::sDeploying; }, sonde, marks + "build_geo_deploy.txt",
         true},
        {"sonde built", [&] { sonde->state = CTSGeoSonde::sBuilt; }, sonde, marks + "build_geo_basic.txt", true},
        {"sonde in editor display", [&] { sonde->editor = true; }, sonde, "pos_0.txt", false},
        {"main base in editor display", [&] { Slot("Landing", tsMain)->editor = true; }, Slot("Landing", tsMain),
         marks + "base_human.txt", true},
        {"gate closed to the ferals", [] {}, gateExcavation, marks + "build_excavation_basic.txt", true},
        {"gate open", [&] { game->GetFractions()->ferals.state = 1; }, gateExcavation, "base_gate.txt", true},
        {"gate closed by the player", [&] { Territory("Ashfield").gateClosed = true; }, gateExcavation,
         marks + "build_excavation_basic.txt", true},
        {"excavation upgraded", [&] { gateExcavation->state = tsbsUpgraded; }, gateExcavation,
         marks + "build_excavation_upg.txt", true},
        {"attack", [] {}, Slot("Landing", tsAttack1), "pos_10.txt", false},
        {"the ferals' gate", [] {}, Slot("Kessel", tsSpecial1), "base_gate.txt", true},
    };
    for (const auto& c : cases) {
        c.set();
        // Starts as the opposite of the expected value, so a GetModelName that leaves the flag
        // unwritten fails the check.
        bool isMark = !c.isMark;
        EXPECT_EQ(c.slot->GetModelName(&isMark), c.model) << c.name;
        EXPECT_EQ(isMark, c.isMark) << c.name;
    }
    EXPECT_EQ(CTSGeoSonde().GetModelName(nullptr), "flag_neutral.txt") << "a sonde without a territory";
}

TEST_F(SlotTest, StateChangesMarkTheTerritoryAndActivateStations)
{
    // Values are totals after each step: fuel under construction yields 0, built on the major
    // source it yields 2, and repeating the built state leaves 2, so the yield is not added twice.
    // Upgraded metal on the minor source also gives 2. Minor or Major in an entity name follows
    // built or upgraded, not the source: fuel built on Landing's major source is still
    // MineFuelMinor.
    const struct {
        const char* territory;
        ETSlot position;
        int state;
        const char* entity;                  // activated, or null
        CResource CResourceList::*resource;  // updated, or null
        int value;                           // the resource's value afterwards
    } cases[] = {
        {"Landing", tsFuel, tsbsBuilding, nullptr, &CResourceList::fuel, 0},
        {"Landing", tsFuel, tsbsBuilt, "MineFuelMinor", &CResourceList::fuel, 2},  // the major source
        {"Landing", tsFuel, tsbsBuilt, "MineFuelMinor", &CResourceList::fuel, 2},
        {"Landing", tsMetal, tsbsUpgraded, "MineMetalMajor", &CResourceList::metal, 2},
        {"Landing", tsMilitary, tsbsUpgraded, "MilitaryMajor", nullptr, 0},
        {"Landing", tsExcavations, tsbsNone, nullptr, nullptr, 0},
    };
    // Stations yield only in the player's territories.
    Territory("Landing").owner = gsHuman;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.territory) + " " + std::to_string(c.position) + " " + std::to_string(c.state));
        // Without this the second built row would pass on the activation left by the first.
        // Setting the same state again must therefore still activate the entity.
        if (c.entity) entities->Deactivate(c.entity);
        Territory(c.territory).changed = false;
        Take();
        Station(c.territory, c.position)->SetState(static_cast<ETerritorySlotBuildableState>(c.state));
        if (c.resource) {
            EXPECT_EQ((game->GetResourceList().*c.resource).value, c.value);
        }
        EXPECT_TRUE(Territory(c.territory).changed);
        if (c.entity) {
            EXPECT_TRUE(entities->IsActive(c.entity));
        }
    }
    EXPECT_STREQ(FindStationTemplate(0, tstExcavations)->name.CStr(), "Excavations") << "every state";
    EXPECT_EQ(Station("Landing", tsFuel)->AsFuel()->GetNameTextId(), "ID_TERRITORY_FUEL");
    EXPECT_EQ(Slot("Landing", tsAttack1)->GetBuildTextId(), "");

    CTSGeoSonde* sonde = Slot("Dunmoor", tsMain)->AsGeoSonde();
    // The test gives Dunmoor no owner, so activating the Geosonde entity does not depend on
    // handing the territory to the player first.
    sonde->SetState(CTSGeoSonde::sBuilt);
    EXPECT_TRUE(entities->IsActive("Geosonde"));
}

TEST_F(SlotTest, TheSecondPlayerExcavationFiresTwoExcavations)
{
    Territory("Landing").owner = gsHuman;
    Territory("Marsh").owner = gsHuman;
    Station("Landing", tsExcavations)->SetState(tsbsBuilt);
    EXPECT_FALSE(entities->IsActive("TwoExcavations"));
    Station("Marsh", tsExcavations)->SetState(tsbsBuilt);
    EXPECT_TRUE(entities->IsActive("TwoExcavations"));
    entities->Deactivate("TwoExcavations");
    // Ashfield is not given to the player, so the two stations that satisfy the condition are
    // those of Landing and Marsh. Deactivating the entity beforehand shows that this call checks
    // the condition again.
    Station("Ashfield", tsExcavations)->SetState(tsbsBuilt);
    EXPECT_TRUE(entities->IsActive("TwoExcavations")) << "a territory not the player's, with two standing";
}

TEST_F(SlotTest, AnExcavationAsksForItsRetrieveMissionOnTheSixthDay)
{
    // Counting starts at day 10: day 15 is 5 days on and asks for nothing, day 16 is 6 days on and
    // asks. Dunmoor is 30 days on and still does not ask, so elapsed days alone are not enough.
    const struct {
        const char* territory;
        int day;
        bool asks;
    } cases[] = {{"Marsh", 15, false}, {"Marsh", 16, true}, {"Dunmoor", 40, false}};
    for (const auto& c : cases) {
        CTSExcavations* excavation = Slot(c.territory, tsExcavations)->AsExcavations();
        excavation->state = tsbsBuilt;
        // Restarts the count for each row. After the loop Marsh still holds the request raised by
        // its second row, which the territory checks below depend on.
        excavation->ResetRetrieveMission(10);
        excavation->CheckRetrieveMission(c.day);
        EXPECT_EQ(excavation->retrieveMissionRequest, c.asks) << c.territory << " day " << c.day;
    }
    CTerritory& marsh = Territory("Marsh");
    marsh.owner = gsHuman;
    EXPECT_TRUE(marsh.HasExcavationsRetrieveRequest());
    marsh.ResetExcavations(20);
    EXPECT_FALSE(marsh.HasExcavationsRetrieveRequest());
    EXPECT_EQ(marsh.At(tsExcavations)->AsExcavations()->dayBuilt, 20);
}

TEST_F(SlotTest, MineTemplatesBySourceSize)
{
    // Source size picks both name and rank: Landing's major Fuel gives FuelLarge and 2, Dunmoor's
    // minor Fuel gives FuelSmall and 1. The military station has no source, hence 0.
    const struct {
        const char* territory;
        ETSlot position;
        const char* name;
        int rank;
    } cases[] = {
        {"Landing", tsFuel, "FuelLarge", 2},     {"Dunmoor", tsFuel, "FuelSmall", 1},
        {"Landing", tsMetal, "MetalSmall", 1},   {"Ridge", tsMetal, "MetalLarge", 2},
        {"Landing", tsMilitary, "Millitary", 0},
    };
    for (const auto& c : cases) {
        const CTerritorySlot* slot = Slot(c.territory, c.position);
        ASSERT_NE(slot->GetSlotTemplate(), nullptr) << c.name;
        EXPECT_STREQ(slot->GetSlotTemplate()->name.CStr(), c.name);
        EXPECT_EQ(slot->GetSourceRank(), c.rank) << c.name;
    }
    EXPECT_EQ(Slot("Landing", tsMain)->GetSlotTemplateIndex(), -1) << "the main base has none";
    // A slot made outside a territory finds no template, yet SetState must still store the state
    // with no territory to mark.
    CTSFuel orphan;
    EXPECT_EQ(orphan.GetSlotTemplateIndex(), -1) << "no territory";
    orphan.SetState(tsbsBuilt);
    EXPECT_EQ(orphan.state, tsbsBuilt);
}

TEST_F(SlotTest, GateAndSpecialSlotsFollowTheFerals)
{
    CFractionFerals& ferals = game->GetFractions()->ferals;
    CTerritorySlot* excavation = Slot("Ashfield", tsExcavations);
    CTerritorySlot* ashfieldSpecial = Slot("Ashfield", tsSpecial1);
    CTerritorySlot* kesselSpecial = Slot("Kessel", tsSpecial1);
    // Both gate territories belong to the ferals, so the different answers below come from their
    // slots: Kessel has no excavation slot, Ashfield has one.
    Territory("Kessel").owner = gsFerals;
    Territory("Ashfield").owner = gsFerals;
    EXPECT_FALSE(excavation->IsActive());
    EXPECT_TRUE(kesselSpecial->IsActive());
    EXPECT_FALSE(ashfieldSpecial->IsActive()) << "the territory has an excavation slot";
    EXPECT_FALSE(Slot("Landing", tsSpecial1)->IsActive()) << "no gate";
    // IsActive works from current values, so changing this field is enough and no update call is
    // needed.
    ferals.state = 1;
    EXPECT_TRUE(excavation->IsActive()) << "the gate opened";
    EXPECT_FALSE(Slot("Marsh", tsExcavations)->IsActive()) << "no gate there";
    Territory("Kessel").owner = gsHuman;
    EXPECT_FALSE(kesselSpecial->IsActive());
    EXPECT_FALSE(CTSSpecial().IsActive());
}

TEST_F(SlotTest, TerraformStationsAreRecountedWhoeverOwnsThem)
{
    CFractionHuman& humans = game->GetFractions()->human;
    Territory("Landing").owner = gsHuman;
    // Marsh and Dunmoor are given no owner, yet both count: built adds to the common power,
    // upgraded to the advanced power.
    Station("Marsh", tsTerraform)->SetState(tsbsBuilt);
    Station("Dunmoor", tsTerraform)->SetState(tsbsUpgraded);
    EXPECT_EQ(humans.terraformPowerCommon, 1);
    EXPECT_EQ(humans.terraformPowerAdvanced, 1);
    Station("Landing", tsTerraform)->SetState(tsbsUpgrading);
    EXPECT_EQ(humans.terraformPowerCommon, 1) << "upgrading counts for neither";
    EXPECT_EQ(humans.terraformPowerAdvanced, 1);
}

TEST_F(SlotTest, SlotTypeIndicesOfATerritory)
{
    // An upgrading station is listed as built and a deploying sonde as unbuilt, so 102 lands in
    // the first list here and 100 in the second list below.
    Station("Landing", tsFuel)->state = tsbsUpgrading;
    Slot("Dunmoor", tsMain)->AsGeoSonde()->state = CTSGeoSonde::sDeploying;
    std::vector<int> built;
    std::vector<int> unbuilt;
    Territory("Landing").GetSlotTypeIndices(built, unbuilt);
    // Templates: Geosonde 100, Excavation 101, FuelLarge 102, ..., MetalSmall 105, Terraform 106, Millitary 107.
    EXPECT_EQ(built, std::vector<int>{102});
    EXPECT_EQ(unbuilt, (std::vector<int>{101, 105, 106, 107}));
    // The same vectors are passed again. Appending to the old results would leave 101 in front, so
    // a front of 100 shows that the old contents do not stay ahead of the new.
    Territory("Dunmoor").GetSlotTypeIndices(built, unbuilt);
    EXPECT_EQ(unbuilt.front(), 100);
    // The flag chooses between built and unbuilt stations; 0 is the result when none matches.
    EXPECT_EQ(Territory("Landing").FindStationSlot(102, true), tsFuel);
    EXPECT_EQ(Territory("Landing").FindStationSlot(102, false), 0);
}

}  // namespace
}  // namespace strat_test
