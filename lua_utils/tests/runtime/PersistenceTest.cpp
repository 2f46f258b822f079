// Persistence round trips through the "pluto" library between fresh states,
// its refusals, threads changed by the code that runs while they are written
// or read, and damaged or hostile streams.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lua_utils/persistence.h"

extern "C" {
#include "lopcodes.h"
}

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
        lua_register(L, "thread_state", ThreadState);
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
        if (luaL_dostring(L, source.c_str()) == 0) return "";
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

private:
    // thread_state(co) -> status code, stack height, top value: what a C
    // caller sees of a thread that scripts cannot look into.
    static int ThreadState(lua_State* state)
    {
        lua_State* co = lua_tothread(state, 1);
        luaL_argcheck(state, co != nullptr, 1, "thread expected");
        const int height = lua_gettop(co);
        lua_pushinteger(state, lua_status(co));
        lua_pushinteger(state, height);
        if (height == 0) return 2;
        lua_pushvalue(co, -1);
        lua_xmove(co, state, 1);
        return 3;
    }
};

size_t Occurrences(const std::string& haystack, const std::string& needle)
{
    size_t count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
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
        {"(function() local u = newproxy(true) getmetatable(u).__persist = true return u end)()",
         "A userdata is persisted only by its __persist function"},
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

// A __persist function that persists a graph of its own while the outer
// one is written: each keeps its own references, both large enough that the
// index grows while the other is in use; a second save gives the same bytes.
TEST(Persistence, NestedPersistsKeepTheirOwnReferences)
{
    State state;
    ASSERT_EQ(state.Run("local function many(tag) local t = {} for i = 1, 3000 do t[i] = {tag .. i} end return t end\n"
                        "local outer = many('outer')\n"
                        "outer.nested = setmetatable({}, {__persist = function()\n"
                        "  local inner = pluto.persist({}, many('inner'))\n"
                        "  return function() return pluto.unpersist({}, inner) end end})\n"
                        "for i = 1, 3000, 7 do outer[i + 3000] = outer[i] end\n"
                        "local bytes = pluto.persist({}, outer)\n"
                        "assert(pluto.persist({}, outer) == bytes)\n"
                        "local copy = pluto.unpersist({}, bytes)\n"
                        "assert(copy[2999][1] == 'outer2999' and copy[7 + 3001] == copy[8])\n"
                        "assert(copy.nested[3000][1] == 'inner3000')"),
              "");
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
    const char* const use =
        "local ok, root = pcall(pluto.unpersist, perms_in, bytes)\n"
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

// A coroutine that died of an error keeps its open upvalues (the closure
// below still reads and writes its local) and its error value on top. The
// C functions left on its stack are permanents, as a game would make them.
TEST(Persistence, ACoroutineThatDiedOfAnErrorComesBackDeadWithItsErrorValue)
{
    struct Case {
        const char* failure;  // the statement that kills the coroutine
        const char* check;    // tests `err`, the top value of the dead thread
    };
    const Case cases[] = {
        {"local function inner(t) return t.x + 1 end local r = inner({}) return r", "err:find('arithmetic', 1, true)"},
        {"error({code = 7})", "err.code == 7"},
        {"local t = setmetatable({}, {__index = function(_, k) return nil .. k end}) local v = t.key return v",
         "err:find('concatenate', 1, true)"},
        {"table.sort({3, 2, 1}, function(a, b) return a.x < b end)", "err:find('index', 1, true)"},
    };
    for (const Case& c : cases) {
        State from;
        ASSERT_EQ(from.Run(std::string("perms_out[error] = 'error' perms_out[table.sort] = 'sort'\n"
                                       "holder = {}\n"
                                       "co = coroutine.create(function()\n"
                                       "  local kept = 5\n"
                                       "  holder.bump = function() kept = kept + 1 return kept end\n"
                                       "  holder.bump()\n") +
                           c.failure +
                           "\nend)\n"
                           "assert(not coroutine.resume(co))\n"
                           "bytes = pluto.persist(perms_out, {co = co, holder = holder})"),
                  "")
            << c.failure;
        State to;
        to.SetString("bytes", from.GetString("bytes"));
        EXPECT_EQ(to.Run(std::string("perms_in.error = error perms_in.sort = table.sort\n"
                                     "local root = pluto.unpersist(perms_in, bytes)\n"
                                     "assert(coroutine.status(root.co) == 'dead')\n"
                                     "local ok, message = coroutine.resume(root.co)\n"
                                     "assert(not ok and message == 'cannot resume dead coroutine', message)\n"
                                     "assert(root.holder.bump() == 7)\n"
                                     "local status, height, err = thread_state(root.co)\n"
                                     "assert(status == 2, status)\n"
                                     "assert(") +
                         c.check + ", tostring(err))"),
                  "")
            << c.failure;
    }
}

// __persist functions that resume or finish the thread being written: the
// stream holds the thread as it was before any of them ran.
TEST(Persistence, AThreadIsWrittenAsItWasBeforeItsHooksRan)
{
    struct Case {
        const char* name;
        const char* script;
        const char* after;  // run on the copy
    };
    const Case cases[] = {
        {"a hook on the stack finishes the thread and its stack shrinks",
         "holder = {}\n"
         "local co\n"
         "co = coroutine.create(function(n)\n"
         "  local guard = setmetatable({}, {__persist = function()\n"
         "    while coroutine.status(co) == 'suspended' do coroutine.resume(co, 0) end\n"
         "    collectgarbage() collectgarbage()\n"
         "    return function() return 'guard' end end})\n"
         "  holder.get = function() return n end\n"
         "  local function deep(k) if k == 0 then return coroutine.yield(guard) end\n"
         "    local a, b, c, d = k, k, k, k local r = deep(k - 1) return r + a end\n"
         "  local r = deep(40) return r + n\n"
         "end)\n"
         "coroutine.resume(co, 1)\n"
         "bytes = pluto.persist(perms_out, {co, holder})",
         "assert(root.holder.get() == 1)\n"
         "local ok, r = coroutine.resume(root.co, 1000)\n"
         "assert(ok and r == 1000 + 820 + 1, tostring(r))"},
        {"a hook met in the open upvalues finishes the thread and closes them",
         "holder = {}\n"
         "local co\n"
         "co = coroutine.create(function()\n"
         "  local low = 0\n"
         "  local high = 1\n"
         "  local a = setmetatable({}, {__persist = function()\n"
         "    coroutine.resume(co)\n"
         "    return function() return 'a' end end})\n"
         "  holder.get = function() return low, high end\n"
         "  coroutine.yield()\n"
         "  low = setmetatable({}, {__persist = function()\n"
         "    coroutine.resume(co) collectgarbage()\n"
         "    return function() return 'low' end end})\n"
         "  coroutine.yield()\n"
         "  return 'finished', high\n"
         "end)\n"
         "coroutine.resume(co)\n"
         "bytes = pluto.persist(perms_out, {co, holder})",
         "local low, high = root.holder.get()\n"
         "assert(low == 0 and high == 1, tostring(low))\n"
         "assert(coroutine.resume(root.co))\n"
         "local ok, done, h = coroutine.resume(root.co)\n"
         "assert(ok and done == 'finished' and h == 1, tostring(done))\n"
         "assert(type(root.holder.get()) == 'table')"},
    };
    for (const Case& c : cases) {
        State from;
        ASSERT_EQ(from.Run(c.script), "") << c.name;
        State to;
        to.SetString("bytes", from.GetString("bytes"));
        EXPECT_EQ(to.Run(std::string("local copy = pluto.unpersist(perms_in, bytes)\n"
                                     "root = {co = copy[1], holder = copy[2]}\n") +
                         c.after),
                  "")
            << c.name;
        lua_gc(to.L, LUA_GCCOLLECT, 0);
    }
}

// Code that the stream runs while a thread is read (a rebuilding function
// met in the thread's stack or open upvalues) cannot resume the thread until
// it is whole; afterwards the thread resumes where it was written.
TEST(Persistence, AThreadBeingReadCannotBeResumed)
{
    State from;
    ASSERT_EQ(from.Run("holder = {}\n"
                       "local co\n"
                       "co = coroutine.create(function()\n"
                       "  local low = 0\n"
                       "  local high = setmetatable({}, {__persist = function()\n"
                       "    return function() on_stack = {coroutine.resume(co, 'finish')} return {} end end})\n"
                       "  local a = setmetatable({}, {__persist = function()\n"
                       "    coroutine.resume(co)\n"
                       "    return function() return 'a' end end})\n"
                       "  holder.get = function() return low, high end\n"
                       "  if coroutine.yield() == 'finish' then return 'finished early' end\n"
                       "  low = setmetatable({}, {__persist = function()\n"
                       "    return function() in_upvalues = {coroutine.resume(co, 'finish')} return 'low' end end})\n"
                       "  coroutine.yield()\n"
                       "  return 'finished'\n"
                       "end)\n"
                       "coroutine.resume(co)\n"
                       "bytes = pluto.persist(perms_out, {co, holder})"),
              "");
    State to;
    to.SetString("bytes", from.GetString("bytes"));
    EXPECT_EQ(to.Run("local copy = pluto.unpersist(perms_in, bytes)\n"
                     "local root = {co = copy[1], holder = copy[2]}\n"
                     "collectgarbage()\n"
                     "assert(on_stack[1] == false and in_upvalues[1] == false, tostring(in_upvalues[2]))\n"
                     "assert(coroutine.status(root.co) == 'suspended')\n"
                     "local ok, result = coroutine.resume(root.co, 'finish')\n"
                     "assert(ok and result == 'finished early', tostring(result))\n"
                     "collectgarbage()\n"
                     "assert(root.holder.get() == 0)"),
              "");
}

// A stream is built by hand: int32 and byte fields, little-endian.
class StreamBuilder {
public:
    StreamBuilder& Int(int32_t value)
    {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    StreamBuilder& Byte(uint8_t value)
    {
        bytes.push_back(static_cast<char>(value));
        return *this;
    }
    std::string bytes;
};

// A table rebuilt by a function of three instructions: NEWTABLE with the
// given size operands, RETURN of it, RETURN.
std::string NewTableStream(int array_operand, int hash_operand)
{
    StreamBuilder stream;
    stream.Int(1).Int(1).Int(LUA_TTABLE).Int(1);       // table 1, rebuilt
    stream.Int(1).Int(2).Int(LUA_TFUNCTION).Byte(0);   // function 2, no upvalues
    stream.Int(1).Int(3).Int(9).Int(0).Int(0).Int(3);  // prototype 3: no constants or prototypes
    stream.Int(static_cast<int32_t>(CREATE_ABC(OP_NEWTABLE, 0, array_operand, hash_operand)));
    stream.Int(static_cast<int32_t>(CREATE_ABC(OP_RETURN, 0, 2, 0)));
    stream.Int(static_cast<int32_t>(CREATE_ABC(OP_RETURN, 0, 1, 0)));
    stream.Byte(0).Byte(0).Byte(0).Byte(2);  // nups, params, vararg, stack
    stream.Int(0).Int(0);                    // the globals as environment
    return stream.bytes;
}

// Code in a stream may allocate only what its size can explain: a table of
// 2^30 array slots (16 GiB) or 2^26 nodes (2.7 GB), or a string built up in a loop,
// fails at once with a Lua error and leaves the state's allocator as it was.
TEST(Persistence, CodeInAStreamCannotAllocateWithoutBound)
{
    State state;
    void* ud = nullptr;
    const lua_Alloc allocator = lua_getallocf(state.L, &ud);
    state.SetString("small", NewTableStream(1, 1));
    ASSERT_EQ(state.Run("assert(type(pluto.unpersist({}, small)) == 'table')"), "");
    for (const auto& [array, hash] : {std::pair{224, 0}, std::pair{0, 192}}) {
        state.SetString("bytes", NewTableStream(array, hash));
        const std::string error = state.Run("pluto.unpersist({}, bytes)");
        EXPECT_NE(error.find("memory"), std::string::npos) << error;
    }
    // The same rebuild, its function written by a script.
    ASSERT_EQ(state.Run("local grow = setmetatable({}, {__persist = function() return function()\n"
                        "  local s = 'x' while true do s = s .. s end end end})\n"
                        "bytes = pluto.persist({}, grow)"),
              "");
    const std::string error = state.Run("pluto.unpersist({}, bytes)");
    EXPECT_NE(error.find("memory"), std::string::npos) << error;
    void* ud_after = nullptr;
    EXPECT_EQ(lua_getallocf(state.L, &ud_after), allocator);
    EXPECT_EQ(ud_after, ud);
    EXPECT_EQ(lua_gettop(state.L), 0);
}

}  // namespace
}  // namespace lua_utils::test
