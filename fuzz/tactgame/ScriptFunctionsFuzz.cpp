// Arbitrary bytes as a sequence of calls of the 140 functions of the
// tactical script interface on a small battle (ScriptWorld.h): each call
// takes an arbitrary number of arguments, each nil, a flag, a number
// (huge, negative, not a number, small integers, fractions), a known name
// (squads, units, sides, areas, records, levels, doors) or arbitrary text,
// or a table. No handler may raise a Lua error, crash, hang or trip a
// sanitizer, and the item registry must come out whole: once the battle
// and the barracks are gone, the items left are exactly those the script
// still holds (created, or taken off the ground) with their magazines, and
// releasing those empties the registry.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "TactGameLib/script/ScriptInterface.h"
#include "TactGameLib/tests/script/ScriptWorld.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/script/ScriptManager.h"
#include "lua_utils/run_limit.h"

namespace {

constexpr size_t kMaxCalls = 64;
constexpr int kMaxArguments = 6;

const char* const kNames[] = {
    "",      "player",     "guards",   "rebels",    "robots", "homing_missiles", "a",       "b",
    "Man",   "Woman",      "Hero",     "Scout",     "Brute",  "Ferals",          "Patrol",  "yard",
    "far",   "empty",      "Rifle",    "RifleClip", "Pistol", "PistolClip",      "Grenade", "CombatArmour",
    "Bag",   "DoubleHand", "MainHand", "green",     "red",    "Brown",           "all",     "node",
    "ENEMY", "friend",     "unknown",  "/entrance", "_unit0", "squad 3",         "1",       "0",
};

const double kNumbers[] = {0.0, 1.0, -1.0, 2.5, 15.0, 1e300, -1e300, 4294967296.0, -2147483649.0, 0.5, 3.0, 100.0};

struct SProcess {
    SProcess()
    {
        DEFAULT_GAME_SPEED = 10.0f;
        scripttest::BuildScriptDatabase();
        items = std::make_unique<CItemManager>();
        for (const auto& family : tactscript::AllFunctionFamilies())
            for (const tactscript::SFunction& row : family) functions.push_back(row.name);
    }
    std::unique_ptr<CItemManager> items;
    std::vector<const char*> functions;
};

void PushArgument(lua_State* L, FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: lua_pushnil(L); break;
    case 1: lua_pushboolean(L, in.ConsumeBool()); break;
    case 2: lua_pushnumber(L, in.PickValueInArray(kNumbers)); break;
    case 3: lua_pushnumber(L, std::numeric_limits<double>::quiet_NaN()); break;
    case 4: lua_pushnumber(L, in.ConsumeIntegralInRange(-3, 40)); break;
    case 5: lua_pushstring(L, in.PickValueInArray(kNames)); break;
    case 6: {
        const std::string text = in.ConsumeRandomLengthString(16);
        lua_pushlstring(L, text.data(), text.size());
        break;
    }
    default: lua_newtable(L); break;
    }
}

// The script's holds on items, followed through the results of the calls
// that give or take them.
void FollowHolds(const std::string& name, int top, lua_State* L, double argument, std::multiset<int>& held)
{
    if (top < 1 || (!lua_isnumber(L, -1) && !lua_isboolean(L, -1))) return;
    const bool done = lua_toboolean(L, -1) != 0;
    if ((name == "create_item" || name == "create_item_weapon") && lua_tonumber(L, -1) >= 0)
        held.insert(static_cast<int>(lua_tonumber(L, -1)));
    const int item = std::isnan(argument) ? 0 : static_cast<int>(std::trunc(std::fmin(std::fmax(argument, -1e9), 1e9)));
    if (name == "place_item" && done) {
        const auto found = held.find(item);
        if (found == held.end()) __builtin_trap();  // it took a hold the script did not have
        held.erase(found);
    }
    if (name == "unplace_item" && done) held.insert(item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SProcess process;
    FuzzedDataProvider in(data, size);
    std::multiset<int> held;
    {
        scripttest::CScriptWorld world;
        lua_State* L = world.game->GetScriptMng()->GetState();
        lua_utils::run_limit::set_run_time(std::chrono::milliseconds(500));
        for (size_t call = 0; call < kMaxCalls && in.remaining_bytes() > 0; ++call) {
            const std::string name =
                process.functions[in.ConsumeIntegralInRange<size_t>(0, process.functions.size() - 1)];
            lua_settop(L, 0);
            lua_getglobal(L, name.c_str());
            const int count = in.ConsumeIntegralInRange(0, kMaxArguments);
            for (int i = 0; i < count; ++i) PushArgument(L, in);
            const double first = count > 0 && lua_isnumber(L, 2) ? lua_tonumber(L, 2) : -1.0;
            lua_utils::run_limit limit(L);
            if (lua_pcall(L, count, LUA_MULTRET, 0) != 0 && name != "load_script") __builtin_trap();
            FollowHolds(name, lua_gettop(L), L, first, held);
        }
        lua_settop(L, 0);
    }
    CItemManager& items = *process.items;
    std::multiset<int> expected = held;
    for (const int id : held)
        if (const CItem* item = items.GetItem(id);
            item && item->weapon.ammoItemId != -1 && item->weapon.ammoItemId != id)
            expected.insert(item->weapon.ammoItemId);
    std::multiset<int> live;
    for (int i = 0; i < items.Size(); ++i)
        if (const CItem* item = items.GetItem(i)) live.insert(item->id);
    std::set<int> expectedIds(expected.begin(), expected.end());
    if (std::set<int>(live.begin(), live.end()) != expectedIds) __builtin_trap();  // leaked or lost
    for (const int id : held) items.ReleaseItem(id);
    for (int i = 0; i < items.Size(); ++i)
        if (items.GetItem(i)) __builtin_trap();  // a hold nobody gives back
    return 0;
}
