/*
 * Calls Lua functions by name at intervals, each firing in a new coroutine. register_func files a
 * call, and tick runs those whose next_time has passed on the start timer.
 */
#include "lua_utils/timed_manager.h"

#include <algorithm>

#include "lua_utils/coroutine.h"

namespace lua_utils {

timed_manager::timed_manager() : timed_manager(lua_utils::get_state()) {}

timed_manager::timed_manager(lua_State* lua_state) : state(lua_state) {}

// next_time starts at 0, so the first firing does not wait for the interval. Ids only count up, so
// unregistering frees none for reuse.
int32_t timed_manager::register_func(const std::string& function_name, double interval, const param_vec& args)
{
    calls.push_back(timed_item{++last_id, function_name, args, 0.0, interval});
    return last_id;
}

void timed_manager::unregister_func(int32_t id)
{
    const auto found = std::find_if(calls.begin(), calls.end(), [id](const timed_item& call) { return call.id == id; });
    if (found != calls.end()) calls.erase(found);
}

void timed_manager::tick()
{
    if (!state) return;
    // Calls registered by the functions this tick runs take ids above
    // `newest` and wait for the next tick, so the walk always ends.
    const int32_t newest = last_id;
    const size_t count = calls.size();
    for (size_t index = 0; index < count && index < calls.size(); ++index) {
        timed_item& call = calls[index];
        if (call.id > newest || !(start.elapsed() > call.next_time)) continue;
        // Set before the script runs, since registering a call there can move the storage behind
        // this reference. Counting from now skips missed firings: with interval 2, a call due at 4
        // but ticked at 5.5 is next due at 7.5.
        call.next_time = start.elapsed() + call.interval;
        param_vec args;
        args.reserve(call.args.size() + 1);
        args.emplace_back(static_cast<double>(index));
        args.insert(args.end(), call.args.begin(), call.args.end());
        internal::coroutine fired(state, call.function_name);
        fired.run(args);
    }
}

}  // namespace lua_utils
