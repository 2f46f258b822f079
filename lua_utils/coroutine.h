#pragma once
// The native handle of one Lua thread that runs a named global function step
// by step. Every handle keeps the thread alive through a reference of its own
// in the global table "coroutines" of the parent state, so copies share the
// thread and the thread lives while any copy lives. Main thread only.
#include <cstdint>
#include <string>

#include "lua_utils/lua_utils.h"

namespace lua_utils::internal {

class coroutine {
public:
    enum : int32_t { created = 0, running = 1, suspended = 2, finished = 3 };

    // A new thread on `parent_state` holding the global `name` (fetched now;
    // a name that is no function fails at the first run). When the global
    // "coroutines" is no table the handle stays empty and the report says so.
    coroutine(lua_State* parent_state, const std::string& name);
    // The same on the runtime's global state.
    explicit coroutine(const std::string& name);
    // An empty handle: no thread, no parent, no reference, finished.
    coroutine();
    coroutine(const coroutine& other);
    coroutine& operator=(const coroutine& other);
    ~coroutine();

    // Starts or resumes the thread with `args`. When `results` is given, what
    // the thread yielded or returned (or its error message) is appended and
    // popped from the thread. Errors are reported and finish the coroutine.
    // A handle without a parent does nothing.
    void run(const param_vec& args, param_vec* results = nullptr);

    lua_State* get_state() const { return state; }
    // Attaches `thread` to an empty handle whose parent is set; reports and
    // does nothing on a handle that already has a thread.
    void set_state(lua_State* thread);

    const std::string& get_name() const { return name; }
    int32_t get_status() const { return status; }
    int32_t get_reference() const { return reference; }
    lua_State* get_parent_state() const { return parent_state; }
    void set_parent_state(lua_State* parent) { parent_state = parent; }

    // Archive fields: name and status (lua_utils/s11n.h).
    template <class Archive>
    void serialize(Archive& archive, unsigned int version);

private:
    void release_reference(int line, const char* function, const char* condition);

    std::string name;
    lua_State* state = nullptr;
    lua_State* parent_state = nullptr;
    int32_t reference = LUA_NOREF;
    int32_t status = finished;
};

// Pushes the global table "coroutines" of `state`, creating it (with n = 0)
// when the global is nil. Whatever else the global holds is pushed as it is.
void push_coroutines_table(lua_State* state);

}  // namespace lua_utils::internal
