#include "lua_utils/event_manager.h"

#include <algorithm>

#include "lua_utils/assertion.h"
#include "lua_utils/src/format.h"
#include "lua_utils/src/numbers.h"

namespace lua_utils {
namespace {

// Takes the entry with `id` out of `entries` when `wanted` accepts it.
template <typename Entry, typename Predicate>
bool take_entry(std::vector<Entry>& entries, int32_t id, Predicate wanted, Entry& out)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (found == entries.end() || !wanted(*found)) return false;
    out = std::move(*found);
    entries.erase(found);
    return true;
}

template <typename Entry>
std::vector<int32_t> ids_of(const std::vector<Entry>& entries)
{
    std::vector<int32_t> ids;
    ids.reserve(entries.size());
    for (const Entry& entry : entries) ids.push_back(entry.id);
    return ids;
}

}  // namespace

event_manager::event_manager() : event_manager(lua_utils::get_state()) {}

event_manager::event_manager(lua_State* lua_state) : state(lua_state) {}

int32_t event_manager::take_survive_stamp()
{
    if (!stamp_pending) return -1;
    stamp_pending = false;
    return survive_stamp;
}

void event_manager::run_item(internal::coroutine& coroutine, const param_vec& args)
{
    param_vec results;
    coroutine.run(args, &results);
    if (coroutine.get_status() != internal::coroutine::suspended || results.size() < 2) return;
    const std::string* kind = std::get_if<std::string>(&results[0]);
    if (!kind) return;
    const double* number = std::get_if<double>(&results[1]);
    const std::string* name = std::get_if<std::string>(&results[1]);
    if (*kind == "sleep" && number) {
        const int32_t stamp = take_survive_stamp();
        timed_items.push_back(timed_item{coroutine, clock.elapsed() + *number, stamp, ++next_entry_id});
    } else if (*kind == "event" && name) {
        const int32_t stamp = take_survive_stamp();
        items.push_back(item{coroutine, *name, 0, stamp, ++next_entry_id});
    } else if (*kind == "sound_end" && number) {
        const int32_t stamp = take_survive_stamp();
        items.push_back(item{coroutine, std::string(), truncate_to_int(*number), stamp, ++next_entry_id});
    }
}

void event_manager::run_new_coroutine(const std::string& function_name, const param_vec& args)
{
    if (!state) return;
    internal::coroutine handler(state, function_name);
    run_item(handler, args);
}

const event_manager::registration* event_manager::find_handler(const std::string& event_name, int32_t id) const
{
    const auto range = handlers.equal_range(event_name);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.id == id) return &it->second;
    }
    return nullptr;
}

void event_manager::invoke(const std::string& event_name, const param_vec& args)
{
    // Entries filed and handlers registered while this runs wait for the
    // next invoke: a coroutine that waits again for the event it was woken
    // by must not be woken again by the same call.
    for (const int32_t id : ids_of(items)) {
        item waiting;
        if (take_entry(
                items, id, [&](const item& e) { return e.event_name == event_name; }, waiting))
            run_item(waiting.coroutine, args);
    }
    std::vector<int32_t> handler_ids;
    const auto range = handlers.equal_range(event_name);
    for (auto it = range.first; it != range.second; ++it) handler_ids.push_back(it->second.id);
    for (const int32_t id : handler_ids) {
        const registration* handler = find_handler(event_name, id);
        if (!handler || handler->ignored) continue;
        const auto ignored = ignored_handlers.equal_range(event_name);
        if (std::any_of(ignored.first, ignored.second,
                        [&](const auto& pair) { return pair.second == handler->function_name; }))
            continue;
        param_vec handler_args;
        handler_args.reserve(args.size() + 1);
        handler_args.emplace_back(static_cast<double>(id));
        handler_args.insert(handler_args.end(), args.begin(), args.end());
        const std::string function_name = handler->function_name;
        run_new_coroutine(function_name, handler_args);
    }
}

void event_manager::register_func(const std::string& event_name, const std::string& function_name)
{
    handlers.emplace(event_name, registration{function_name, next_handler_id++, false});
}

void event_manager::register_func(double interval, const std::string& function_name)
{
    periodics.push_back(periodic{next_handler_id++, function_name, clock.elapsed() + interval, interval, false});
}

void event_manager::unregister(int32_t id)
{
    for (auto& [name, handler] : handlers) {
        if (handler.id == id) {
            handler.ignored = true;
            break;
        }
    }
    for (periodic& timer_entry : periodics) {
        if (timer_entry.id == id) {
            timer_entry.disabled = true;
            break;
        }
    }
}

void event_manager::set_survive_time(double /*first*/, double second)
{
    survive_stamp = truncate_to_int(second);
    stamp_pending = true;
}

void event_manager::AddToIgnored(int32_t id)
{
    for (const auto& [name, handler] : handlers) {
        if (handler.id == id) {
            ignored_handlers.emplace(name, handler.function_name);
            return;
        }
    }
    for (const periodic& timer_entry : periodics) {
        if (timer_entry.id == id) {
            ignored_timers.push_back(id);
            return;
        }
    }
    report_assertion("lua_utils/src/event_manager", 263, "lua_utils::event_manager::AddToIgnored", "(false)",
                     format_text("Unable to find reg %1%", id));
}

void event_manager::clear()
{
    handlers.clear();
    items.clear();
    timed_items.clear();
    if (state) lua_gc(state, LUA_GCCOLLECT, 0);
}

void event_manager::tick()
{
    for (const int32_t id : ids_of(timed_items)) {
        timed_item sleeping;
        if (take_entry(
                timed_items, id, [&](const timed_item& e) { return clock.elapsed() > e.wake_time; }, sleeping))
            run_item(sleeping.coroutine, param_vec());
    }
    const size_t count = periodics.size();
    for (size_t index = 0; index < count && index < periodics.size(); ++index) {
        periodic& timer_entry = periodics[index];
        if (timer_entry.disabled || !(clock.elapsed() > timer_entry.next_time)) continue;
        timer_entry.next_time = clock.elapsed() + timer_entry.interval;
        const int32_t id = timer_entry.id;
        if (std::find(ignored_timers.begin(), ignored_timers.end(), id) != ignored_timers.end()) continue;
        const std::string function_name = timer_entry.function_name;
        run_new_coroutine(function_name, param_vec{static_cast<double>(id)});
    }
}

}  // namespace lua_utils
