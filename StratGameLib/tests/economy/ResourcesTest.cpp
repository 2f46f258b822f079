// Resource values, levels, messages and availability.
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/tests/EconomyFixture.h"

namespace strat_test {
namespace {

constexpr int kFuel = 2;
// Equal to kFuel only in number: this one is a position in a territory's slots, while kFuel is the
// type that source rows and resource messages carry.
constexpr int kFuelSlot = 2;

class ResourcesTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        for (const char* name : {"Power", "FossilePowerUpgrade", "AlienPowerUpgrade", "StoreFuel"})
            AddBuilding(name, 1);
        AddEntity("T_NobleMetalMining", "Group");
        // Needs fuel at level 3 ("Fuel" is source 2, level 3 is row 3).
        const int needsFuel = AddEntity("NeedsFuel", "Group");
        data->entity.list[static_cast<size_t>(needsFuel)].ListOfSource.push_back({kFuel, 8, 3, 8});
        const int needsNothing = AddEntity("NeedsNone", "Group");
        // Source 0 is no resource: GetByType gives null for it, so the entity fails its
        // requirement check even when all resources are available.
        data->entity.list[static_cast<size_t>(needsNothing)].ListOfSource.push_back({0, 8, 0, 8});
    }

    // Fuel from `value` of the player's territories, each with a built fuel
    // station (a yield of 1: no major source).
    void SetFuel(int value)
    {
        std::vector<CTerritory>& territories = game->GetTerritoryList().GetList();
        // Clearing drops the stations of an earlier call, so SetFuel(13) after SetFuel(14) leaves
        // exactly 13. The list then gets its full size before an address is taken, because each
        // station keeps a raw pointer to its territory and a later resize could move the elements.
        territories.clear();
        territories.resize(static_cast<size_t>(value));
        for (CTerritory& territory : territories) {
            territory.owner = gsHuman;
            territory.territoryTemplate = &plainTemplate;
            territory.slots.resize(tsLast);
            auto station = std::make_unique<CTSFuel>();
            station->territory = &territory;
            station->state = tsbsBuilt;
            territory.slots[kFuelSlot] = std::move(station);
        }
    }
    CResourceList& Resources() { return game->GetResourceList(); }

    SubTerritory plainTemplate;
};

// The cases fix the precedence: a Power building gives 4 even beside a built AlienPowerUpgrade. An
// upgrade still under construction counts as the step below it, so FossilePowerUpgrade gives 4 and
// then 12, AlienPowerUpgrade 12 and then 21.
TEST_F(ResourcesTest, EnergyFollowsThePowerBuildingsFirstRuleFirst)
{
    const struct {
        std::vector<std::pair<const char*, bool>> buildings;  // template, built
        int energy;
    } cases[] = {
        {{}, 0},
        {{{"Power", true}, {"AlienPowerUpgrade", true}}, 4},
        {{{"FossilePowerUpgrade", false}}, 4},
        {{{"FossilePowerUpgrade", true}, {"AlienPowerUpgrade", false}}, 12},
        {{{"AlienPowerUpgrade", false}}, 12},
        {{{"AlienPowerUpgrade", true}}, 21},
    };
    Link();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        Restart();
        int x = 0;
        for (const auto& [name, built] : c.buildings) Place(name, 0, 0, x++, 0, built);
        Resources().UpdateAll();
        EXPECT_EQ(Resources().energy.value, c.energy);
    }
    // Without any power building the last value stays.
    Plat(0, 0).Erase(0);
    EXPECT_EQ(Resources().energy.value, 21);
}

// The level is worked out from the raw value first, then shifted. Value 10 gives level 4: a delta
// of -6 leads to -2, held at 0, and the store adds 1, so 1 comes out; a delta of -2 gives 4 - 2 +
// 1 = 3. Were the lower bound applied only after the store, the first of these would give 0.
TEST_F(ResourcesTest, LevelsTakeModifiersThenStoresClampedToSeven)
{
    const struct {
        int value;
        int delta;
        bool store;
        int level;
    } cases[] = {
        {0, 0, false, 0},  {10, 0, false, 4}, {17, 3, false, 7}, {17, 3, true, 7},
        {10, -6, true, 1}, {10, -2, true, 3}, {25, 0, false, 7},
    };
    Link();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.delta) + " " + std::to_string(c.store));
        Restart();
        SetFuel(c.value);
        // The second source is of type 3 and must leave fuel alone; if it counted, the first case
        // would rise from 0 to 5.
        GFractions()->human.sources = {{gsHuman, kFuel, c.delta}, {gsHuman, 3, 5}};
        if (c.store) Place("StoreFuel", 0, 0, 0, 0);
        Resources().fuel.Update();
        EXPECT_EQ(Resources().fuel.value, c.value);
        EXPECT_EQ(Resources().fuel.level, c.level);
    }
}

// Messages follow the value, not the level: 14 to 13 queues a decrease although both give the same
// level, and the third Update sees no change and queues nothing. The number at the end of each
// text is the resource type, kFuel.
TEST_F(ResourcesTest, ValueChangesQueueOneMessageEach)
{
    Link();
    SetFuel(14);
    Resources().fuel.Update();
    SetFuel(13);  // the same level
    Resources().fuel.Update();
    Resources().fuel.Update();
    EXPECT_EQ(Messages("resource"), (std::vector<std::string>{"resource increase 2", "resource decrease 2"}));
}

TEST_F(ResourcesTest, WaterFollowsTheAqueduct)
{
    Link();
    CAquaduct& aquaduct = game->GetAquaduct();
    // An inactive aqueduct gives 10; an active one gives 5 while delivering and 0 otherwise.
    const struct {
        bool active, delivering;
        int water;
    } cases[] = {{true, true, 5}, {true, false, 0}, {false, false, 10}};
    for (const auto& c : cases) {
        aquaduct.active = c.active;
        aquaduct.delivering = c.delivering;
        Resources().water.Update();
        EXPECT_EQ(Resources().water.value, c.water);
    }
}

TEST_F(ResourcesTest, AvailabilityBySlotNameAndRequirement)
{
    Link();
    for (int kind : {0, 1, 7, 8, 12}) EXPECT_TRUE(Resources().IsAvailableForSlot(kind)) << kind;
    EXPECT_FALSE(Resources().IsAvailableForSlot(kFuelSlot));
    Resources().fuel.SetAvailability(true);
    EXPECT_TRUE(Resources().IsAvailableForSlot(kFuelSlot));
    EXPECT_FALSE(Resources().IsAvailableForSlot(6));  // crystal

    SetFuel(7);  // level 3
    Resources().UpdateAll();
    EXPECT_TRUE(Resources().HasLevel("Fuel", 3));
    EXPECT_FALSE(Resources().HasLevel("Fuel", 4));
    EXPECT_TRUE(Resources().MeetsRequirementsByName("NeedsFuel"));
    SetFuel(6);
    Resources().UpdateAll();
    EXPECT_FALSE(Resources().MeetsRequirementsByName("NeedsFuel"));
    EXPECT_FALSE(Resources().MeetsRequirementsByName("NoSuchEntity"));

    // Rare metal becomes available with its mining entity.
    EXPECT_FALSE(Resources().rare.IsAvailable());
    entities->Activate("T_NobleMetalMining");
    EXPECT_TRUE(Resources().rare.IsAvailable());
}

TEST_F(ResourcesTest, WhatIsNoResourceIsNotAvailable)
{
    Link();
    // Everything is made available first, so the refusals below come from the type or name and not
    // from availability.
    Resources().SetAllAvailable();
    for (int type : {-1, 0, 8, 100}) EXPECT_EQ(Resources().GetByType(type), nullptr) << type;
    for (const char* name : {"None", "Bogus", ""}) {
        EXPECT_FALSE(Resources().HasLevel(name, 0)) << name;
        EXPECT_FALSE(Resources().IsAvailableByName(name)) << name;
    }
    EXPECT_TRUE(Resources().IsAvailableByName("Water"));
    EXPECT_FALSE(Resources().MeetsRequirementsByName("NeedsNone"));
}

TEST_F(ResourcesTest, TheActivationConnectionEndsWithTheList)
{
    Link();
    // Destroying the game destroys its resource list, while the entity manager lives on. A handler
    // still connected would run on the freed list.
    game.reset();
    // No list is left to be told.
    EXPECT_EQ(entities->Activate("T_NobleMetalMining"), 0);
}

TEST_F(ResourcesTest, DebugModeMakesEverythingAvailableAtTwentyOne)
{
    Link();
    // No update follows: the mode itself must set value and level, and 7 is the level cap.
    Resources().EnterDebugAllMode();
    for (int type = 1; type <= CResourceList::kTypes; ++type) {
        EXPECT_TRUE(Resources().GetByType(type)->IsAvailable());
        EXPECT_EQ(Resources().GetByType(type)->value, 21);
        EXPECT_EQ(Resources().GetByType(type)->level, 7);
    }
}

}  // namespace
}  // namespace strat_test
