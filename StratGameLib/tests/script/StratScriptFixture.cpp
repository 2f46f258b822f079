/*
 * Runs Lua test functions inside a C++ test and turns what they report into failures of that test.
 * SetUp fills the database, makes the item registry and the barracks, points two file-level
 * pointers at the fixture's vectors and registers the Test table in the shared Lua state. The
 * Lua-side functions append to those vectors through the pointers, so they need a test between its
 * SetUp and its TearDown. RunLuaTest loads a script, calls one function of the table it returns
 * and then hands the collected failures to the test framework.
 */
#include "StratGameLib/tests/script/StratScriptFixture.h"

#include <fstream>
#include <sstream>

#include <luabind/luabind.hpp>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/squads/UnitSquad.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"
#include "lua_utils/lua_utils.h"

namespace strat_test {
namespace {

const char* const kStratScriptCharacters[] = {"Rook", "Mule"};

// The running test's lists: the hook's functions report to them.
std::vector<std::string>* gFailures = nullptr;
std::vector<std::string>* gNotes = nullptr;

// Goes through Lua's own tostring, so a __tostring metamethod shapes the text; a result that is no
// string becomes "?". The stack is left as it was found.
std::string ToText(lua_State* state, int index)
{
    lua_getglobal(state, "tostring");
    // tostring now lies on top, so a relative index has moved by one: -1 has to be read as -2.
    // Absolute indices stay valid.
    lua_pushvalue(state, index < 0 ? index - 1 : index);
    lua_call(state, 1, 1);
    std::string text = lua_isstring(state, -1) ? lua_tostring(state, -1) : "?";
    lua_pop(state, 1);
    return text;
}

// The caller's chunk and line.
std::string Where(lua_State* state)
{
    lua_Debug frame;
    // Level 0 is the running C function and level 1 its caller. "S" fills short_src and "l" fills
    // currentline; without a caller the prefix is empty.
    if (lua_getstack(state, 1, &frame) && lua_getinfo(state, "Sl", &frame))
        return std::string(frame.short_src) + ":" + std::to_string(frame.currentline) + ": ";
    return "";
}

int Check(lua_State* state)
{
    // The failure is recorded instead of raised, so the script goes on and can report several in
    // one run.
    if (!lua_toboolean(state, 1)) gFailures->push_back(Where(state) + luaL_optstring(state, 2, "check failed"));
    return 0;
}

int Equal(lua_State* state)
{
    if (!lua_equal(state, 1, 2))
        gFailures->push_back(Where(state) + luaL_optstring(state, 3, "values differ") + ": got " + ToText(state, 1) +
                             ", expected " + ToText(state, 2));
    return 0;
}

int Error(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TFUNCTION);
    const std::string expected = luaL_checkstring(state, 2);
    const std::string where = Where(state);
    // lua_pcall consumes the function it calls, so a copy is pushed and argument 1 stays in place.
    lua_pushvalue(state, 1);
    if (lua_pcall(state, 0, 0, 0) == 0) {
        gFailures->push_back(where + "no error, expected one with \"" + expected + "\"");
        return 0;
    }
    // An error value may be a table or another non-string, hence ToText. The search below is a
    // plain substring search, so the position Lua puts before a message does no harm.
    const std::string message = ToText(state, -1);
    lua_pop(state, 1);
    if (message.find(expected) == std::string::npos)
        gFailures->push_back(where + "error \"" + message + "\" lacks \"" + expected + "\"");
    return 0;
}

int Note(lua_State* state)
{
    gNotes->push_back(ToText(state, 1));
    return 0;
}

// Ammunition shows its rounds and a weapon its loaded item in brackets, by one recursive call:
// weapon W with 12 rounds of A reads "W[A(12)]". An unknown id or a missing template reads "?".
std::string DescribeItem(int id)
{
    const CItem* item = GetItemManager()->GetItem(id);
    if (!item || !item->GetTemplate()) return "?";
    std::string text = item->GetTemplate()->name.CStr();
    if (item->IsAmmo()) text += "(" + std::to_string(item->ammo.roundCount) + ")";
    if (const CItem* ammo = item->IsWeapon() && !item->IsAmmo() ? item->weapon.GetAmmoItem() : nullptr)
        text += "[" + DescribeItem(ammo->id) + "]";
    return text;
}

// Gives "Slot:item,item Slot:item" and leaves empty slots out. "none" means no member or no
// inventory, while an inventory with nothing in it gives an empty text.
std::string DescribeStratScript(CUnitSquadUnit* member)
{
    const Inventory* inventory = member ? member->GetInventory() : nullptr;
    if (!inventory) return "none";
    std::string text;
    for (const std::unique_ptr<InventorySlot>& slot : inventory->ListOfInventorySlots) {
        if (!slot || slot->items.empty()) continue;
        text += text.empty() ? "" : " ";
        text += std::string(slot->GetTemplate() ? slot->GetTemplate()->name.CStr() : "?") + ":";
        for (size_t i = 0; i < slot->items.size(); ++i) text += (i ? "," : "") + DescribeItem(slot->items[i].itemId);
    }
    return text;
}

int LiveItems()
{
    int live = 0;
    // GetItem may give null for an index below Size(), so the size alone is not the number of
    // items.
    for (int i = 0; i < GetItemManager()->Size(); ++i) live += GetItemManager()->GetItem(i) ? 1 : 0;
    return live;
}

int StoreCountStratScript(const char* name)
{
    Store* store = GStore();
    const StoreItem* entry = store ? store->GetStoreItem(store->FindByTemplateName(name)) : nullptr;
    // -1 tells a missing store or entry from an entry that is there with count 0.
    return entry ? entry->count : -1;
}

// The length is given because the zero byte would otherwise end the literal after "a".
void FillZero(std::string& text) { text.assign("a\0b", 3); }

const luaL_Reg kHookFunctions[] = {
    {"Check", Check}, {"Equal", Equal}, {"Error", Error}, {"Note", Note}, {nullptr, nullptr}};

std::string ReadScriptStratScript(const char* name)
{
    // A file that can't be opened gives an empty text, which RunLuaTest reports under the script's
    // name.
    std::ifstream file(std::string(STRAT_LUA_TESTS) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

void StratScriptTest::SetUp()
{
    PlanetTest::SetUp();
    game.reset();
    CSharedData& data = *GSharedData();
    unittest::BuildUnitDatabase(data);
    itemtest::BuildItemWorld(data);
    SubItemTemplate& light = itemtest::AddTemplate(data, "LightArmour", 5.0f);
    // `light` refers to a record inside the database, so it is completed before anything else is
    // added to the template list.
    light.armour = itemtest::MakeArmour({{itemtest::kMainHand, 1}, {itemtest::kOffHand, 1}, {itemtest::kBag, 1}}, -1);
    // Units and items point at their records: every record comes before them.
    for (const char* name : kStratScriptCharacters)
        unittest::AddRecord(data.character.list, name).subraceIndex = unittest::kMan;
    items = std::make_unique<CItemManager>();
    barracks = std::make_unique<CBarracks>();
    Rebuild();

    gFailures = &failures;
    gNotes = &notes;
    lua_State* state = lua_utils::get_state();
    // luaL_register leaves the table on the stack, hence the pop. luabind then adds its functions
    // to the same global table.
    luaL_register(state, "Test", kHookFunctions);
    lua_pop(state, 1);
    luabind::module(state,
                    "Test")[(luabind::def("Describe", &DescribeStratScript), luabind::def("LiveItems", &LiveItems),
                             luabind::def("StoreCount", &StoreCountStratScript), luabind::def("FillZero", &FillZero))];
}

void StratScriptTest::TearDown()
{
    gFailures = nullptr;
    gNotes = nullptr;
    // The game, the barracks and the registry go in the reverse of the order in which SetUp set
    // them up.
    game.reset();
    barracks.reset();
    items.reset();
    PlanetTest::TearDown();
}

void StratScriptTest::RunLuaTest(const char* script, const char* function)
{
    lua_State* state = lua_utils::get_state();
    ASSERT_NE(state, nullptr);
    const std::string source = ReadScriptStratScript(script);
    ASSERT_FALSE(source.empty()) << script;
    const int top = lua_gettop(state);
    // The handler must lie below the function that is called, and lua_pcall takes its index; it
    // runs at the point of the error, while the failing calls are still on the stack.
    lua_utils::internal::push_traceback(state);
    const int handler = lua_gettop(state);
    // The "@" marks the chunk name as a file name, so messages and Where show the script's name
    // instead of its source text.
    if (luaL_loadbuffer(state, source.data(), source.size(), (std::string("@") + script).c_str()) != 0 ||
        lua_pcall(state, 0, 1, handler) != 0) {
        ADD_FAILURE() << lua_tostring(state, -1);
        lua_settop(state, top);
        return;
    }
    lua_getfield(state, -1, function);
    if (!lua_isfunction(state, -1)) {
        ADD_FAILURE() << script << " has no test " << function;
    } else if (lua_pcall(state, 0, 0, handler) != 0) {
        ADD_FAILURE() << lua_tostring(state, -1);
    }
    lua_settop(state, top);
    // With the test table off the stack, a full collection runs the finalizers of objects that
    // just Lua still held, before the C++ test looks at the registry.
    lua_gc(state, LUA_GCCOLLECT, 0);
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
    // Cleared so that a second RunLuaTest in the same test doesn't report them again; `notes`
    // stays for the test to read.
    failures.clear();
}

int StratScriptTest::AddCharacterUnit(const char* name)
{
    const int index = GSharedData()->character.FindIndex(name);
    // EXPECT, since an ASSERT returns without a value and can't stand in a function that returns
    // int.
    EXPECT_GE(index, 0) << name;
    auto unit = std::make_unique<CVYXUnit>();
    unit->CreateFromCharacterTemplate(index);
    CVYXUnit* added = unit.release();
    barracks->AddUnit(added);
    return added->GetId();
}

CUnitSquad& StratScriptTest::AddSquad(const std::vector<int>& unitIds)
{
    CUnitSquad& squad = *barracks->CreateNewSquad("Squad", "Common");
    for (int id : unitIds) {
        squad.AddUnit(id);
        // The squad member exists only once AddUnit has run, so the armour comes after it.
        squad.GetSquadUnitByUnitId(id)->SetArmourId(itemtest::kCombatArmour);
    }
    return squad;
}

void StratScriptTest::ExpectTickRuns()
{
    const uint32_t before = game->GetTick();
    game->Tick();
    EXPECT_EQ(game->GetTick(), before + 1);
}

}  // namespace strat_test
