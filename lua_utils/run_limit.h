#pragma once
// Every run of script code that the program starts (a call, an include, an
// evaluation, a coroutine resumed, a stream persisted or read back) ends
// with a script error once it has run for kRunTime, so a script, or script
// state restored from a save, that never returns cannot stop the game. An
// evaluation may also carry an instruction budget. Runs nest: script code
// that a binding starts while a run is going on belongs to that run and
// shares its limit. Main thread only, as the runtime is.
#include <chrono>
#include <cstddef>
#include <cstdint>

struct lua_State;

namespace lua_utils {

// The instructions script text from a save may run (saved values, saved
// globals): room for hundreds of thousands of saved values, while a chunk
// that raises an error in a loop (each error costs far more than an
// instruction) still ends within a second.
inline constexpr int32_t kSavedScriptBudget = 1'000'000;

class run_limit {
public:
    // How long an unbudgeted run may take: the program keeps the default,
    // tests shorten it.
    static constexpr std::chrono::milliseconds kRunTime{10000};
    static void set_run_time(std::chrono::milliseconds time);
    // Library calls (string.rep and the like) can take far longer than an
    // instruction, so a budgeted run also ends after this much time.
    static constexpr std::chrono::seconds kBudgetTime{2};

    // Starts a run on `thread` (the main state or a coroutine). `budget` > 0
    // limits the instructions of an outermost run; nested runs keep the
    // outer limit.
    explicit run_limit(lua_State* thread, int64_t budget = 0);
    ~run_limit();
    run_limit(const run_limit&) = delete;
    run_limit& operator=(const run_limit&) = delete;

    // True while a run is going on.
    static bool is_running();
    // Asked by the allocator of the game's state (memory_limit.h) before it
    // grows a block by `bytes`: false once the run is past its limit, so a
    // library call that builds a string or a table, where no instruction is
    // counted, ends in a memory error. Looks at the clock once per MiB.
    static bool allows_growth(size_t bytes);

private:
    lua_State* thread;
    bool outermost;
};

}  // namespace lua_utils
