#pragma once
// The memory the game's script state may take. Scripts come from patchable
// archives and save games, and one line of script can ask for gigabytes; a
// state made by new_limited_state refuses, while script code runs
// (run_limit.h), every allocation that would take it past the limit. The
// script then fails with a memory error, which is reported like any script
// error, and the game goes on. Between runs the runtime's own pushes are
// never refused: a refusal outside a protected call would end the program.
// Main thread only, as the runtime is.
#include <cstddef>

struct lua_State;

namespace lua_utils {

class memory_limit {
public:
    // The game's scripts and their saved values hold a few MiB. Lua's
    // collector lets garbage grow to the live size before it collects, and
    // joining two strings holds both and the result at once, so scripts
    // need several times what they keep. 256 MiB leaves that room many times
    // over, while the program stays far from what the machine or a fuzz run
    // (2 GiB) allows.
    static constexpr size_t kMemoryLimit = size_t{256} << 20;
    // Settings name the limit in MiB.
    static constexpr int kMemoryLimitMiB = static_cast<int>(kMemoryLimit >> 20);

    // The limit of states made from now on; a value of 0 MiB or less
    // restores kMemoryLimit.
    static void set_limit_mib(int mib);
    static size_t get_limit();
};

// A state as luaL_newstate makes it (with the same panic function), whose
// allocator keeps to the limit of memory_limit. Null when even the state
// cannot be allocated.
lua_State* new_limited_state();

}  // namespace lua_utils
