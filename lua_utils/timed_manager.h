#pragma once
// Calls script functions again and again at a fixed interval with stored
// parameters. Each firing runs the function in a fresh coroutine that is
// dropped afterwards. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "lua_utils/lua_utils.h"
#include "lua_utils/timer.h"

namespace lua_utils {

class timed_manager {
public:
    struct timed_item {
        int32_t id = 0;
        std::string function_name;
        param_vec args;
        double next_time = 0.0;  // elapsed seconds; 0 makes it due at once
        double interval = 0.0;   // seconds

        template <class Archive>
        void serialize(Archive& archive, unsigned int version);
    };

    // Attached to the runtime's global state (null before init).
    timed_manager();
    explicit timed_manager(lua_State* state);

    // Appends a call and returns its id (the first is 1).
    int32_t register_func(const std::string& function_name, double interval, const param_vec& args);
    // Removes the first call with that id; an unknown id changes nothing.
    void unregister_func(int32_t id);
    // Fires the calls that are due among those present when the tick began.
    // A call gets its list index (0 for the first) and then its stored args.
    void tick();

    const std::vector<timed_item>& get_calls() const { return calls; }
    int32_t get_last_id() const { return last_id; }
    double elapsed() const { return start.elapsed(); }

    template <class Archive>
    void serialize(Archive& archive, unsigned int version);

private:
    std::vector<timed_item> calls;
    timer start;
    int32_t last_id = 0;
    lua_State* state;
};

}  // namespace lua_utils
