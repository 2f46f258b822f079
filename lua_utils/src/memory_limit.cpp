#include "lua_utils/memory_limit.h"

#include <cstdio>
#include <cstdlib>

#include "lua_utils/lua_utils.h"
#include "lua_utils/run_limit.h"

namespace lua_utils {
namespace {

size_t limit = memory_limit::kMemoryLimit;

// What one state has taken. Lua frees the state's own block last when it
// closes the state, and the account goes with it: every user closes the
// state with lua_close, and nothing else has to know about the account.
struct memory_account {
    size_t used = 0;
    size_t limit = 0;
    bool owned_by_state = false;  // set once the state exists
};

bool allows_growth(const memory_account& account, size_t growth)
{
    if (!run_limit::is_running()) return true;
    if (account.used > account.limit || growth > account.limit - account.used) return false;
    return run_limit::allows_growth(growth);
}

void* limited_alloc(void* data, void* block, size_t old_size, size_t new_size)
{
    auto* account = static_cast<memory_account*>(data);
    if (new_size == 0) {
        std::free(block);
        account->used -= old_size;
        if (account->used == 0 && account->owned_by_state) delete account;
        return nullptr;
    }
    if (new_size > old_size && !allows_growth(*account, new_size - old_size)) return nullptr;
    void* moved = std::realloc(block, new_size);
    if (moved) account->used = account->used - old_size + new_size;
    return moved;
}

int panic(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", message ? message : "no message");
    return 0;
}

}  // namespace

void memory_limit::set_limit_mib(int mib) { limit = mib > 0 ? static_cast<size_t>(mib) << 20 : kMemoryLimit; }

size_t memory_limit::get_limit() { return limit; }

lua_State* new_limited_state()
{
    auto* account = new memory_account;
    account->limit = limit;
    lua_State* state = lua_newstate(limited_alloc, account);
    if (!state) {
        // A state that failed part way has freed what it had taken.
        delete account;
        return nullptr;
    }
    account->owned_by_state = true;
    lua_atpanic(state, panic);
    return state;
}

}  // namespace lua_utils
