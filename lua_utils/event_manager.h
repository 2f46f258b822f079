#pragma once
// The scripts' own event system. Scripts register global functions as
// handlers of named events and as periodic timers, raise events with
// parameters, and write coroutines that wait with
//   coroutine.yield("event", name)      until invoke(name); its args are the results
//   coroutine.yield("sleep", seconds)   until the first tick after the time
//   coroutine.yield("sound_end", sound) until invoke("") (the number is kept only)
// Every handler call runs in a coroutine of its own. Walks of invoke and tick
// visit only the entries present when they began. Main thread only.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "lua_utils/coroutine.h"
#include "lua_utils/timer.h"

namespace lua_utils {

class event_manager {
public:
    struct registration {
        std::string function_name;
        int32_t id = 0;
        bool ignored = false;

        template <class Archive>
        void serialize(Archive& archive, unsigned int version);
    };

    struct periodic {
        int32_t id = 0;
        std::string function_name;
        double next_time = 0.0;  // elapsed seconds
        double interval = 0.0;   // seconds
        bool disabled = false;
    };

    // A coroutine waiting for an event (sound 0) or a sound's end (empty name).
    struct item {
        internal::coroutine coroutine;
        std::string event_name;
        int32_t sound = 0;
        int32_t survive_stamp = -1;
        int32_t id = 0;

        template <class Archive>
        void serialize(Archive& archive, unsigned int version);
    };

    // A coroutine sleeping until `wake_time` (elapsed seconds).
    struct timed_item {
        internal::coroutine coroutine;
        double wake_time = 0.0;
        int32_t survive_stamp = -1;
        int32_t id = 0;

        template <class Archive>
        void serialize(Archive& archive, unsigned int version);
    };

    // Attached to the runtime's global state (null before init).
    event_manager();
    explicit event_manager(lua_State* state);
    event_manager(const event_manager&) = delete;
    event_manager& operator=(const event_manager&) = delete;

    // Resumes the items waiting for the event, then calls its handlers, each
    // with its id followed by `args`.
    void invoke(const std::string& event_name, const param_vec& args);
    // A handler of the event (ids from 10, shared with periodic timers).
    void register_func(const std::string& event_name, const std::string& function_name);
    // A periodic timer; its function gets its id as the only argument.
    void register_func(double interval, const std::string& function_name);
    // Switches off the first handler and the first timer with the id.
    void unregister(int32_t id);
    // The next waiting entry takes `second` (truncated) as its survive stamp.
    void set_survive_time(double first, double second);
    // Ignores the handler's (event, function) pair, or else the timer's id;
    // reports an id that neither has.
    void AddToIgnored(int32_t id);
    // Drops handlers and waiting entries, then collects garbage. Timers,
    // ignored collections and id sources stay.
    void clear();

    // Resumes due timed items and fires due periodic timers.
    void tick();
    // Runs the coroutine once and files it by what it yielded.
    void run_item(internal::coroutine& coroutine, const param_vec& args);

    // Persists the threads of the timed items, in list order, as a table
    // 1..n (lua_utils/persistence.h). 0, or -1 when persisting failed (the
    // stream then holds nothing usable). The stack is left empty.
    int persist_threads(std::ostream& out);
    // Reads such a table and gives the k-th thread to the k-th timed item.
    // 0, or -1 when the stream could not be read (reported; no item changed).
    int unpersist_threads(std::istream& in);

    const std::multimap<std::string, registration>& get_handlers() const { return handlers; }
    const std::vector<periodic>& get_periodics() const { return periodics; }
    const std::vector<item>& get_items() const { return items; }
    const std::vector<timed_item>& get_timed_items() const { return timed_items; }
    int32_t get_next_handler_id() const { return next_handler_id; }
    int32_t get_next_entry_id() const { return next_entry_id; }
    double elapsed() const { return clock.elapsed(); }
    lua_State* get_lua_state() const { return state; }

    // Archive entry points (lua_utils/s11n.h).
    template <class Archive>
    void serialize(Archive& archive, unsigned int version);
    template <class Archive>
    void save(Archive& archive, unsigned int version) const;
    template <class Archive>
    void load(Archive& archive, unsigned int version);

private:
    int32_t take_survive_stamp();
    const registration* find_handler(const std::string& event_name, int32_t id) const;
    void run_new_coroutine(const std::string& function_name, const param_vec& args);

    int32_t survive_stamp = 0;
    bool stamp_pending = false;
    int32_t next_handler_id = 10;
    int32_t next_entry_id = 100;
    std::multimap<std::string, registration> handlers;
    std::vector<periodic> periodics;
    std::vector<item> items;
    std::vector<timed_item> timed_items;
    timer clock;
    lua_State* state;
    std::multimap<std::string, std::string> ignored_handlers;
    std::vector<int32_t> ignored_timers;
};

}  // namespace lua_utils
