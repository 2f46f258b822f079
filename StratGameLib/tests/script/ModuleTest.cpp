// The module "Strat" on the small planet's game: its registration, and the
// Lua test scripts of tests/script/lua, one per group of bound classes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/script/StratBindings.h"
#include "StratGameLib/script/StratModule.h"
#include "StratGameLib/tests/script/StratScriptFixture.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "lua_utils/lua_utils.h"

namespace strat_test {
namespace {

using Step = void (*)(lua_State*);

// The type of Strat.<name>, "nil" when the name is absent.
std::string TypeInModule(lua_State* state, const char* name)
{
    lua_getglobal(state, "Strat");
    // Before the first binding step there is no Strat table, and indexing nil would raise a Lua
    // error outside a protected call, which ends the program.
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return "nil";
    }
    lua_getfield(state, -1, name);
    std::string type = lua_typename(state, lua_type(state, -1));
    // Takes off both the value and the table. The registration test calls this for many names on
    // one state, so anything left behind would pile up on the stack.
    lua_pop(state, 2);
    return type;
}

class StratModuleTest : public StratScriptTest {
protected:
    // Rook (unit 0, person 0) in squad 0 with the combat armour.
    void AddRook()
    {
        GSharedData()->subrace.list[unittest::kMan].ListOfArmour[0].g_modelid = "armour.model";
        const int id = AddCharacterUnit("Rook");
        game->GetStratBarracks().units.push_back(std::make_unique<CStratUnit>(0, id));
        AddSquad({id});
    }
};

TEST_F(StratModuleTest, EachStepAddsItsNamesAfterTheEarlierSteps)
{
    struct SStep {
        Step bind;
        std::vector<const char*> names;
    };
    // Listed in the order of binding, each name under the step that first adds it. Listed too
    // late, a name fails the "nil" check before its step; listed too early, it fails the check
    // after it.
    const std::vector<SStep> steps = {
        {BindStratModuleBase,
         {"ScriptLoad", "CmdTermPrint", "CmdTermRun", "Enums", "tm", "string", "syslog", "assert"}},
        {BindStratGameClasses, {"CStratGame",     "CStratRandom",    "CStratBarracks",
                                "CStratUnit",     "GStratGame",      "GTerritoryBorderList",
                                "GTerritoryList", "GTerritorySetup", "GGeosphere",
                                "GGeoController", "GVehicleList",    "GTimeAndDate",
                                "GMissionList",   "GMsgList",        "GDiplomacy",
                                "GBase",          "GBaseScene",      "GBaseMode",
                                "GBaseHelpers",   "GBaseHighlight",  "GFractions",
                                "GResourceList",  "GRandom",         "GStore",
                                "GStratBarracks", "EquipToHand",     "EquipToOffHand",
                                "EquipToBackPack"}},
        {BindGlobeClasses, {"CGeosphereController", "CGeoPoint"}},
        {BindDatabaseLists, {"CSharedData", "CTerritoryTemplateList", "GSharedData"}},
        {BindTerritoryClasses,
         {"CTerritory", "CTerritoryList", "CTerritoryBorder", "TerritoryOffsetToId", "Neighbouring"}},
        {BindSlotClasses, {"CTerritorySlot", "CTerritorySetup"}},
        {BindSharedGameObjects,
         {"CEntityManager", "CUnitSquadMng", "CUnitSquad", "CUnitSquadUnit", "CVYXUnit", "CBarracks", "CTimeAndDate",
          "CMission", "GEntityManager", "GSquads", "GBarracks"}},
        {BindVehicleClasses, {"CVehicle", "CVehicleList"}},
        {BindMissionClasses, {"CMissionList", "GetMissionCount"}},
        {BindFractionClasses, {"CFractions", "CFraction"}},
        {BindBaseClasses, {"CBase", "CBasePlat", "CBasePlatBuilding"}},
        {BindResourceClasses, {"CResourceList", "CResource"}},
        {BindMessageClasses, {"CMsgList", "CMsg", "SendMsgTerritory"}},
    };
    lua_State* state = lua_utils::create_state();
    for (size_t i = 0; i < steps.size(); ++i) {
        // Starts at the current step, so names still to come are looked up again before every
        // step. Before the third step, for example, the names of steps 3 to 13 must all be absent.
        for (size_t later = i; later < steps.size(); ++later)
            for (const char* name : steps[later].names)
                EXPECT_EQ(TypeInModule(state, name), "nil") << name << " before step " << i + 1;
        steps[i].bind(state);
        for (const char* name : steps[i].names)
            EXPECT_NE(TypeInModule(state, name), "nil") << name << " after step " << i + 1;
    }
    lua_close(state);

    // The whole registration gives the same names.
    state = lua_utils::create_state();
    RegisterStratModule(state);
    for (const SStep& step : steps)
        for (const char* name : step.names) EXPECT_NE(TypeInModule(state, name), "nil") << name;
    lua_close(state);
}

TEST_F(StratModuleTest, Enums) { RunLuaTest("module.lua", "Enums"); }

TEST_F(StratModuleTest, TimeRecordsAndStrings)
{
    RunLuaTest("module.lua", "TimeRecords");
    RunLuaTest("module.lua", "StringOutArgument");
}

TEST_F(StratModuleTest, TerminalPrintsSyslogAndAssert) { RunLuaTest("module.lua", "TerminalPrints"); }

TEST_F(StratModuleTest, UnboundMembersAreOpaqueHandles) { RunLuaTest("module.lua", "OpaqueHandles"); }

TEST_F(StratModuleTest, GameSpeedsEveryAndScriptValues)
{
    RunLuaTest("game.lua", "SpeedsAndEvery");
    EXPECT_EQ(game->GetScriptValues(), "restored = 1");
    // The tick comes before the script check, which looks at the result of that tick. Both rely on
    // the Lua state left by SpeedsAndEvery, so that script has to run first.
    for (int i = 0; i < 3; ++i) {
        game->Tick();
        RunLuaTest("game.lua", "EveryOnEachTick");
    }
}

TEST_F(StratModuleTest, AccessorsAnswerOneObjectPerGameObject) { RunLuaTest("game.lua", "AccessorsKeepTheirObject"); }

TEST_F(StratModuleTest, ScriptMadeObjectsAreAlignedForTheirClasses)
{
    // luabind builds its objects inside Lua userdata, and they need the
    // alignment malloc gives.
    lua_State* state = lua_utils::get_state();
    // Eight objects, since a single one could be aligned by chance. Where the strictest alignment
    // is 16, an address ending in hexadecimal 8 leaves a remainder of 8 and fails.
    for (int i = 0; i < 8; ++i) {
        // ASSERT, because after an error the top of the stack holds the message and not the object
        // whose address is checked.
        ASSERT_EQ(luaL_dostring(state, "return Strat.CStratRandom()"), 0);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(lua_touserdata(state, -1)) % alignof(std::max_align_t), 0u) << i;
        lua_pop(state, 1);
    }
}

TEST_F(StratModuleTest, ScriptRandomGeneratorsAreTheirOwn)
{
    RunLuaTest("game.lua", "ScriptRandomIsItsOwn");
    // Whatever the script does with its own generators, the game's seed must still read 7
    // afterwards.
    EXPECT_EQ(game->GetRandom().GetSeed(), 7);
}

TEST_F(StratModuleTest, StrategicBarracks)
{
    AddRook();
    RunLuaTest("game.lua", "StrategicBarracks");
}

TEST_F(StratModuleTest, SquadsAndBarracks)
{
    AddRook();
    RunLuaTest("shared.lua", "SquadsAndBarracksAreOneObject");
    RunLuaTest("shared.lua", "SquadMembers");
    RunLuaTest("shared.lua", "Units");
}

TEST_F(StratModuleTest, ScriptUnitsAreAdoptedOnceAndScriptBarracksStayTheirOwn)
{
    AddRook();
    RunLuaTest("shared.lua", "ScriptUnitsJoinTheBarracks");
    // The script also makes barracks of its own; the global accessor must go on answering with the
    // fixture's. Those hold Rook at index 0 and the adopted unit, with id 1, at index 1.
    EXPECT_EQ(GBarracks(), barracks.get());
    ASSERT_EQ(barracks->Size(), 2);
    EXPECT_EQ(barracks->Get(1)->GetId(), 1);
    // The barracks destroy the adopted unit; Lua does not (the sanitizer build sees a double free).
    barracks->Clear();
    lua_gc(lua_utils::get_state(), LUA_GCCOLLECT, 0);
    ExpectTickRuns();
}

TEST_F(StratModuleTest, ScriptEntityManagerHasNoEffectOnTheGame)
{
    RunLuaTest("shared.lua", "ScriptEntityManagerStaysOwn");
    // An entity manager made by the script must not take the place of the one the game uses.
    EXPECT_EQ(GEntityManager(), entities.get());
}

TEST_F(StratModuleTest, MissionRecord) { RunLuaTest("shared.lua", "MissionRecord"); }

class StratBaseModuleTest : public StratModuleTest {
protected:
    void SetUp() override
    {
        StratModuleTest::SetUp();
        SubBuilding& lab = GSharedData()->building.list.emplace_back();
        // The record is already in the list when the size is taken, so ids count from 1: the first
        // record would get 1, the fifth 5.
        lab.id = static_cast<int>(GSharedData()->building.list.size());
        lab.name = "Lab";
        lab.size = 1;
        lab.humanallow = 2;
        lab.g_modelid = "Lab.model";
        AddRook();
    }
};

TEST_F(StratBaseModuleTest, PlatformsAndBuildings) { RunLuaTest("base.lua", "PlatformsAndBuildings"); }

TEST_F(StratBaseModuleTest, CheckedLookupsRaiseErrorsAndTheGameTicksOn)
{
    RunLuaTest("base.lua", "CheckedLookups");
    // Runs an ordinary script in the same Lua state after the raised errors, to show that they
    // left the state usable.
    RunLuaTest("game.lua", "SpeedsAndEvery");
    ExpectTickRuns();
}

TEST_F(StratBaseModuleTest, AScriptBaseLeavesTheGamesBase) { RunLuaTest("base.lua", "ScriptBaseStaysOwn"); }

TEST_F(StratBaseModuleTest, AScriptPlatformBuildsUpgradesAndErasesOnItselfOnly)
{
    SubBuilding& upgrade = GSharedData()->building.list.emplace_back();
    upgrade.id = static_cast<int>(GSharedData()->building.list.size());
    upgrade.name = "LabUpgrade";
    upgrade.size = 1;
    // The upgrade is tied to its base building by name, so this must match the name "Lab" given in
    // SetUp.
    upgrade.upgradebuilding = "Lab";
    CBase& base = *GBase();
    CBasePlat& plat = base.GetPlat(0, 0);
    plat.SetType(bptOuter);
    // Starts a construction in the game's own base. It is the control: the script works on a
    // platform of its own, and this one must come through unchanged.
    plat.Build(*FindBuildingTemplate("Lab"), 0, 0, false);
    // A copy, so it keeps the values from before the script for the comparison below.
    const std::vector<STimer> timers = base.GetDeployTimers();
    ASSERT_EQ(timers.size(), 1u);
    ASSERT_NE(GEntityManager(), nullptr);
    // Recorded and not assumed, because what matters is that the script's building leaves the
    // state as it was, whichever it was.
    const bool labActive = GEntityManager()->IsActive("Lab");

    RunLuaTest("base.lua", "ScriptPlatformActsOnItself");
    ASSERT_EQ(base.GetDeployTimers().size(), 1u) << "the game's construction goes on";
    EXPECT_EQ(base.GetDeployTimers()[0].buildingOffs, timers[0].buildingOffs);
    EXPECT_EQ(base.GetDeployTimers()[0].ticksRemaining, timers[0].ticksRemaining);
    // Lab is still under construction once and LabUpgrade not at all, so neither the script's
    // building nor its upgrade or erasing reached the game's base.
    EXPECT_EQ(base.GetBuildingCount("Lab", CBasePlatBuilding::emInConstruction, false, false), 1);
    EXPECT_EQ(base.GetBuildingCount("LabUpgrade", CBasePlatBuilding::emInConstruction, false, false), 0);
    EXPECT_EQ(GEntityManager()->IsActive("Lab"), labActive) << "no story from a script's building";
}

TEST_F(StratModuleTest, AssigningAResourceCopiesItsRecord)
{
    CResourceList& list = game->GetResourceList();
    // Two different values, so that a copy of just one field, or of the wrong one, shows up. Water
    // must end with the same 5 and 2.
    list.fuel.value = 5;
    list.fuel.level = 2;
    RunLuaTest("resources.lua", "AssigningCopiesTheRecord");
    EXPECT_EQ(list.water.value, 5);
    EXPECT_EQ(list.water.level, 2);
    EXPECT_TRUE(list.rare.IsAvailable());
    // The script's list was collected: its activation handler went with it.
    entities->Activate("MilitaryMajor");
    ExpectTickRuns();
}

TEST_F(StratModuleTest, ACheckedCallInAScriptFunctionIsReportedAndTheGameGoesOn)
{
    // The script's Tick function fails on purpose: x runs from 0 to 4, so 7 is refused. The error
    // must come out as one report while the game's tick completes.
    Run("function Tick() Strat.GBase():GetPlat(7, 0) end");
    reports.clear();
    ExpectTickRuns();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("CBase.GetPlat: x 7 is outside 0 to 4"), std::string::npos) << reports[0];
    // Ticks once more with the failing function still in place, so a failure in one tick must not
    // block the next.
    ExpectTickRuns();
}

class StratEquipTest : public StratModuleTest {
protected:
    void SetUp() override
    {
        StratModuleTest::SetUp();
        // SetArmourId takes the item's index in the template list, so the name is looked up here
        // first.
        const int lightIndex = GSharedData()->itemTemplate.FindIndex("LightArmour");
        AddRook();
        const int mule = AddCharacterUnit("Mule");
        // Squad 0 exists because AddRook made it, so that call has to come first. Mule joins the
        // same squad in light armour, beside Rook in the combat armour.
        CUnitSquad& squad = *barracks->GetUnitSquad(0);
        squad.AddUnit(mule);
        squad.GetSquadUnitByUnitId(mule)->SetArmourId(lightIndex);
        Store& store = game->GetStore();
        // The equip scripts start from these amounts: two pistols, one rifle, three clips and one
        // light armour.
        store.AddItemsByName("Pistol", 2);
        store.AddItemsByName("Rifle", 1);
        store.AddItemsByName("RifleClip", 3);
        store.AddItemsByName("LightArmour", 1);
    }
};

// The fixture is built anew for each test, so the store is full again here and in the tests below,
// whatever another script took out.
TEST_F(StratEquipTest, HandsTakeNothingFromTheStore) { RunLuaTest("equip.lua", "HandsFromTheStore"); }

TEST_F(StratEquipTest, ATwoHandedWeaponNeedsADoubleHandSlot) { RunLuaTest("equip.lua", "TwoHandedWithoutDoubleHand"); }

TEST_F(StratEquipTest, AFullBagTakesNothing) { RunLuaTest("equip.lua", "BackPackUntilFull"); }

TEST_F(StratEquipTest, AnArmourComesFromTheStore) { RunLuaTest("equip.lua", "ArmourFromTheStore"); }

}  // namespace
}  // namespace strat_test
