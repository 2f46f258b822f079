// Persisting and unpersisting about 10 MB of tables, and 1,000 suspended
// coroutines, between two states. Throughput is the stream's size.
#include <string>

#include <benchmark/benchmark.h>

#include "lua_utils/persistence.h"

namespace {

// Measures saving and restoring Lua object graphs through an in-memory byte string. A script
// builds the global "root", Persist streams it out through Append, and Read feeds the stream back
// to the unpersister. The persist benchmark times repeated writes from one state; the unpersist
// benchmark writes once, closes the source state and times repeated reads into another.
const char* const kTables =
    "root = {}\n"
    "for i = 1, 42000 do\n"
    "  root[i] = {id = i, name = 'unit' .. i, x = i * 0.5, y = -i, alive = (i % 2 == 0), tags = {i, i + 1}}\n"
    "end";

// Each coroutine is resumed once with n = 10 and stops at its first yield, with i = 1 and total =
// 0 still live, so its call frame and locals are part of what gets persisted.
const char* const kCoroutines =
    "function body(n)\n"
    "  local total = 0\n"
    "  for i = 1, n do total = total + coroutine.yield('sleep', i) end\n"
    "  return total\n"
    "end\n"
    "root = {}\n"
    "for i = 1, 1000 do\n"
    "  local co = coroutine.create(body)\n"
    "  coroutine.resume(co, 10)\n"
    "  root[i] = co\n"
    "end";

lua_State* NewState(const char* script)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_utils::open_persistence(L);
    if (script) luaL_dostring(L, script);
    return L;
}

// A Lua writer callback: it may be called many times per stream, and returning 0 tells the caller
// to carry on.
int Append(lua_State*, const void* bytes, size_t count, void* out)
{
    static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), count);
    return 0;
}

// Persists the global "root" into `bytes`, which keeps its capacity from run
// to run: the benchmark measures the persister, not the string's growth.
void Persist(lua_State* L, std::string& bytes)
{
    bytes.clear();
    // Starting from an empty stack puts the ignored-item table directly beneath root, with nothing
    // left over from an earlier run.
    lua_settop(L, 0);
    lua_utils::PushIgnoredItemTableforSerializeToStack(L);
    lua_getglobal(L, "root");
    lua_utils::persist_protected(L, Append, &bytes);
    lua_settop(L, 0);
}

struct Source {
    const std::string* bytes;
    bool given;
};

// Hands over the entire stream as one block, then reports size 0 and null, which is how a Lua
// reader signals the end. The string must stay unchanged while it is being read.
const char* Read(lua_State*, void* user, size_t* size)
{
    auto* source = static_cast<Source*>(user);
    *size = source->given ? 0 : source->bytes->size();
    source->given = true;
    return *size ? source->bytes->data() : nullptr;
}

void PersistBench(benchmark::State& state, const char* script)
{
    lua_State* L = NewState(script);
    std::string bytes;
    for (auto _ : state) Persist(L, bytes);
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size()) * state.iterations());
    state.counters["stream_MB"] = static_cast<double>(bytes.size()) / 1e6;
    lua_close(L);
}

void UnpersistBench(benchmark::State& state, const char* script)
{
    lua_State* from = NewState(script);
    std::string bytes;
    Persist(from, bytes);
    lua_close(from);
    lua_State* L = NewState(nullptr);
    for (auto _ : state) {
        lua_settop(L, 0);
        lua_utils::PushIgnoredItemTableforUnSerializeToStack(L);
        // Needs to be new for each pass, since Read leaves given set and a reused source would
        // look empty.
        Source source{&bytes, false};
        // The error message is read from the stack top before the next line clears it.
        if (lua_utils::unpersist_protected(L, Read, &source) != 0) state.SkipWithError(lua_tostring(L, -1));
        lua_settop(L, 0);
        // Collecting inside the timed loop charges each pass for its own garbage and stops rebuilt
        // objects piling up.
        lua_gc(L, LUA_GCCOLLECT, 0);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size()) * state.iterations());
    lua_close(L);
}

void BM_PersistTables(benchmark::State& state) { PersistBench(state, kTables); }
void BM_UnpersistTables(benchmark::State& state) { UnpersistBench(state, kTables); }
void BM_PersistCoroutines(benchmark::State& state) { PersistBench(state, kCoroutines); }
void BM_UnpersistCoroutines(benchmark::State& state) { UnpersistBench(state, kCoroutines); }

BENCHMARK(BM_PersistTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpersistTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersistCoroutines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpersistCoroutines)->Unit(benchmark::kMillisecond);

}  // namespace
