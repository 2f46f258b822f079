// Feeds arbitrary bytes to the persistence reader of a fresh state, with the
// permanents the runtime uses, and exercises whatever comes back: damaged
// streams must fail with a Lua error, never build a value that breaks the VM
// or the collector. What came back is resumed, called and written again.
//
// Seeds (fuzz/seeds/lua_unpersist_fuzzer/) include streams whose rebuilding
// functions call back into the threads being read: they resume a thread
// from its own stack values and open upvalues (resume-while-read), look at
// and resume threads that died of errors (dead-threads), persist the thread
// being read and leave a finalizer that resumes it (persist-while-read), and
// resume each other's threads across two suspended threads that hold each
// other (nested-threads).
#include <cstddef>
#include <cstdint>

#include "lua_utils/persistence.h"

namespace {

const char* const kExercise =
    "local ok, root = pcall(pluto.unpersist, perms, bytes)\n"
    "if not ok then return end\n"
    "local function poke(v, depth)\n"
    "  local t = type(v)\n"
    "  if t == 'thread' then pcall(coroutine.resume, v, 1, 2)\n"
    "  elseif t == 'function' then pcall(v, 1, 2)\n"
    "  elseif t == 'table' and depth < 3 then\n"
    "    local n = 0\n"
    "    for k, x in next, v do poke(k, depth + 1) poke(x, depth + 1) n = n + 1 if n > 16 then break end end\n"
    "  end\n"
    "end\n"
    "poke(root, 0)\n"
    "poke(root, 0)\n"
    "collectgarbage('collect')\n"
    "pcall(pluto.persist, perms_out, root)\n"
    "collectgarbage('collect')\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_utils::open_persistence(L);
    lua_utils::PushIgnoredItemTableforUnSerializeToStack(L);
    lua_setglobal(L, "perms");
    lua_utils::PushIgnoredItemTableforSerializeToStack(L);
    lua_setglobal(L, "perms_out");
    lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
    lua_setglobal(L, "bytes");
    // Scripts that came back must not run forever.
    lua_sethook(
        L, [](lua_State* state, lua_Debug*) { luaL_error(state, "instruction budget spent"); }, LUA_MASKCOUNT, 1000000);
    if (luaL_dostring(L, kExercise) != 0) lua_pop(L, 1);
    lua_close(L);
    return 0;
}
