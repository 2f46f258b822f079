// Persistence round trips through the "pluto" library between fresh states,
// its refusals, and damaged streams.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lua_utils/persistence.h"

namespace lua_utils::test {
namespace {

// A state with the standard libraries, "pluto" and the permanents tables of
// the runtime as globals perms_out and perms_in.
class State {
public:
    State() : L(luaL_newstate())
    {
        luaL_openlibs(L);
        open_persistence(L);
        PushIgnoredItemTableforSerializeToStack(L);
        lua_setglobal(L, "perms_out");
        PushIgnoredItemTableforUnSerializeToStack(L);
        lua_setglobal(L, "perms_in");
    }
    ~State() { lua_close(L); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Runs the chunk; returns "" or the error message.
    std::string Run(const std::string& source)
    {
        if (luaL_dostring(L, source.c_str()) == 0)
            return "";
        std::string message = lua_tostring(L, -1);
        lua_pop(L, 1);
        return message;
    }

    std::string GetString(const char* name)
    {
        lua_getglobal(L, name);
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        std::string value = text ? std::string(text, length) : std::string();
        lua_pop(L, 1);
        return value;
    }

    void SetString(const char* name, const std::string& value)
    {
        lua_pushlstring(L, value.data(), value.size());
        lua_setglobal(L, name);
    }

    lua_State* L;
};

size_t Occurrences(const std::string& haystack, const std::string& needle)
{
    size_t count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++count;
    return count;
}

TEST(Persistence, TablesClosuresAndEnvironmentsSurviveIntoAFreshState)
{
    State from;
    ASSERT_EQ(from.Run("local shared = 'a shared string of some length'\n"
                       "local t = {name = shared, other = shared, nan = 0/0}\n"
                       "t.self = t\n"
                       "local up = 10\n"
                       "t.counter = function() up = up + 1 return up end\n"
                       "t.peek = function() return up end\n"
                       "t.envf = setfenv(loadstring('return value'), {value = 42})\n"
                       "t.globalf = function() return marker end\n"
                       "setmetatable(t, {__index = function() return 'meta' end})\n"
                       "bytes = pluto.persist({}, t)"),
              "");
    const std::string bytes = from.GetString("bytes");
    EXPECT_EQ(Occurrences(bytes, "a shared string of some length"), 1u);

    State to;
    to.SetString("bytes", bytes);
    ASSERT_EQ(to.Run("marker = 'fresh'\n"
                     "local t = pluto.unpersist({}, bytes)\n"
                     "assert(t.self == t)\n"
                     "assert(t.name == t.other)\n"
                     "assert(t.nan ~= t.nan)\n"
                     "assert(t.counter() == 11 and t.peek() == 11)\n"
                     "assert(t.envf() == 42)\n"
                     "assert(t.globalf() == 'fresh')\n"
                     "assert(t.missing == 'meta')"),
              "");
}

TEST(Persistence, PersistHooksRebuildOrRefuse)
{
    State state;
    ASSERT_EQ(state.Run("local rebuilt = setmetatable({}, {__persist = function(v)\n"
                        "  return function() return {rebuilt = true} end end})\n"
                        "local literal = setmetatable({x = 1}, {__persist = true})\n"
                        "local copy = pluto.unpersist({}, pluto.persist({}, {rebuilt, literal}))\n"
                        "assert(copy[1].rebuilt and copy[2].x == 1 and getmetatable(copy[2]).__persist == true)"),
              "");
    struct Case {
        const char* root;
        const char* error;
    };
    const Case cases[] = {
        {"setmetatable({}, {__persist = false})", "Metatable forbade persistence"},
        {"setmetatable({}, {__persist = function() return 1 end})", "__persist function did not return a function"},
        {"setmetatable({}, {__persist = 5})", "__persist not nil, boolean, or function"},
        {"newproxy()", "Type not literally persistable by default"},
        {"print", "Attempt to persist a C function"},
        {"coroutine.wrap(function() return pluto.persist({}, coroutine.running()) end)",
         "Can't persist currently running thread"},
    };
    for (const Case& c : cases) {
        const std::string error = state.Run(std::string("local root = ") + c.root +
                                            "\nif type(root) == 'function' and pcall(string.dump, root) == false"
                                            " and root ~= print then root() end\n"
                                            "pluto.persist({}, root)");
        EXPECT_NE(error.find(c.error), std::string::npos) << c.root << ": " << error;
    }
}

const char* const kSuspendedScript =
    "holder = {}\n"
    "function body(a)\n"
    "  local n = a\n"
    "  holder.inc = function(by) n = n + by return n end\n"
    "  local b = coroutine.yield(n)\n"
    "  local c = coroutine.yield(n + b)\n"
    "  return n + b + c\n"
    "end\n"
    "co = coroutine.create(body)\n"
    "assert(select(2, coroutine.resume(co, 1)) == 1)\n"
    "bytes = pluto.persist(perms_out, {co = co, holder = holder})\n";

TEST(Persistence, ASuspendedCoroutineResumesWhereItStopped)
{
    State from;
    ASSERT_EQ(from.Run(kSuspendedScript), "");
    State to;
    to.SetString("bytes", from.GetString("bytes"));
    ASSERT_EQ(to.Run("local root = pluto.unpersist(perms_in, bytes)\n"
                     "assert(coroutine.status(root.co) == 'suspended')\n"
                     "assert(root.holder.inc(100) == 101)\n"  // the upvalue is still the coroutine's local
                     "local ok, v = coroutine.resume(root.co, 10)\n"
                     "assert(ok and v == 111, tostring(v))\n"
                     "ok, v = coroutine.resume(root.co, 5)\n"
                     "assert(ok and v == 116, tostring(v))\n"
                     "assert(coroutine.status(root.co) == 'dead')"),
              "");
}

TEST(Persistence, DamagedStreamsFailWithoutBreakingTheState)
{
    State from;
    ASSERT_EQ(from.Run(kSuspendedScript), "");
    const std::string bytes = from.GetString("bytes");
    ASSERT_GT(bytes.size(), 100u);

    State to;
    // Every proper prefix ends early.
    for (size_t length = 0; length < bytes.size(); ++length) {
        to.SetString("bytes", bytes.substr(0, length));
        EXPECT_NE(to.Run("pluto.unpersist(perms_in, bytes)"), "") << length;
    }
    // Damage anywhere either fails or gives values that run safely.
    const char* const use = "local ok, root = pcall(pluto.unpersist, perms_in, bytes)\n"
                            "if ok and type(root) == 'table' then\n"
                            "  if type(root.co) == 'thread' then pcall(coroutine.resume, root.co, 1) end\n"
                            "  if type(root.holder) == 'table' and type(root.holder.inc) == 'function' then\n"
                            "    pcall(root.holder.inc, 1) end\n"
                            "end";
    for (size_t at = 0; at < bytes.size(); ++at) {
        for (const unsigned char change : {0x01, 0x80, 0xFF}) {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(damaged[at] ^ change);
            to.SetString("bytes", damaged);
            EXPECT_EQ(to.Run(use), "") << at;
        }
    }
    lua_gc(to.L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(lua_gettop(to.L), 0);
}

}  // namespace
}  // namespace lua_utils::test
