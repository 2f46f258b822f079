#include "lua_utils/run_limit.h"

#include "lua_utils/lua_utils.h"

namespace lua_utils {
namespace {

// Instructions between two looks at the limit: often enough to stop a loop
// at once, rarely enough to cost nothing.
constexpr int kCheckStep = 1000;
// Bytes allocated between two looks at the clock inside library calls.
constexpr size_t kCheckBytes = size_t{1} << 20;

bool running = false;
bool exceeded = false;  // the current run is past its limit
bool exceeded_by_budget = false;
bool budgeted = false;
int64_t budget_left = 0;
size_t bytes_since_check = 0;
std::chrono::steady_clock::time_point deadline;
std::chrono::milliseconds run_time = run_limit::kRunTime;

// Coroutines inherit the hook of the thread that made them, so one made
// during a run clears its hook when it runs after the run has ended.
void limit_hook(lua_State* state, lua_Debug*)
{
    if (!running) {
        lua_sethook(state, nullptr, 0, 0);
        return;
    }
    if (budgeted) budget_left -= kCheckStep;
    const bool over_budget = budgeted && budget_left <= 0;
    if (!exceeded && !over_budget && std::chrono::steady_clock::now() < deadline) return;
    // From now on every instruction of the run fails, so a pcall that caught
    // the error cannot start the loop again.
    if (!exceeded) exceeded_by_budget = over_budget;
    exceeded = true;
    lua_sethook(state, limit_hook, LUA_MASKCOUNT, 1);
    luaL_error(state, exceeded_by_budget ? "instruction budget exhausted" : "script run time exhausted");
}

}  // namespace

run_limit::run_limit(lua_State* thread, int64_t budget) : thread(thread), outermost(!running)
{
    if (outermost) {
        running = true;
        budgeted = budget > 0;
        budget_left = budget;
        deadline = std::chrono::steady_clock::now() + (budgeted ? std::chrono::milliseconds(kBudgetTime) : run_time);
        exceeded = false;
        bytes_since_check = 0;
    }
    lua_sethook(thread, limit_hook, LUA_MASKCOUNT, exceeded ? 1 : kCheckStep);
}

void run_limit::set_run_time(std::chrono::milliseconds time) { run_time = time; }

bool run_limit::is_running() { return running; }

bool run_limit::allows_growth(size_t bytes)
{
    if (!running) return true;
    bytes_since_check += bytes;
    if (bytes_since_check < kCheckBytes) return true;
    bytes_since_check = 0;
    if (std::chrono::steady_clock::now() < deadline) return true;
    // The run's next look at the limit raises the time error, so a script
    // that caught the memory error cannot go on. The small allocations of
    // that error and its traceback still pass.
    if (!exceeded) exceeded_by_budget = false;
    exceeded = true;
    return false;
}

run_limit::~run_limit()
{
    if (!outermost) return;
    running = false;
    budgeted = false;
    lua_sethook(thread, nullptr, 0, 0);
}

}  // namespace lua_utils
