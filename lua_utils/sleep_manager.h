#pragma once
// Lets script coroutines wait for a number of seconds: a coroutine run
// through the manager sleeps with coroutine.yield("sleep", seconds) and is
// resumed by the first tick at or after its wake time. The game hears of
// coroutines that finished through `finished`. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "lua_utils/coroutine.h"
#include "lua_utils/timer.h"

namespace lua_utils {

class sleep_manager {
public:
    struct entry {
        internal::coroutine coroutine;
        double wake_time = 0.0;  // elapsed seconds
        std::string tag;
    };

    explicit sleep_manager(lua_State* state);
    ~sleep_manager();
    sleep_manager(const sleep_manager&) = delete;
    sleep_manager& operator=(const sleep_manager&) = delete;

    // Runs the coroutine once; files it when it yields "sleep", t (reporting
    // t outside (0, 60) but keeping it), signals `finished` when it ended.
    // `results` receives what it yielded or returned.
    void run(internal::coroutine& coroutine, const param_vec& args, param_vec* results, const std::string& tag);
    // Resumes the entries that were due, among those present when the tick
    // began; entries filed by the coroutines it resumes wait for the next tick.
    void tick();
    // Makes every entry of the tag due now (the next tick resumes them).
    void make_due(const std::string& tag);
    // Resumes every entry of the tag now, in list order, and removes it.
    void resume_now(const std::string& tag);
    // Slots are called in connection order for the life of the manager.
    void connect_finished(const std::function<void(internal::coroutine&)>& slot);

    const std::vector<entry>& get_entries() const { return entries; }
    double elapsed() const { return start.elapsed(); }

    boost::signals2::signal<void(internal::coroutine&)> finished;

private:
    // Removes and runs the entry at `index`.
    void resume_entry(size_t index);

    std::vector<entry> entries;
    timer start;
    lua_State* state;
};

}  // namespace lua_utils
