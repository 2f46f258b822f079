#include <luabind/luabind.hpp>

#include "lua_utils/event_manager.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/memory_limit.h"
#include "lua_utils/persistence.h"
#include "lua_utils/sleep_manager.h"
#include "lua_utils/timed_manager.h"

namespace lua_utils {
namespace {

void push_param(param_vec& params, const param& value) { params.push_back(value); }

using handler_registration = void (event_manager::*)(const std::string&, const std::string&);
using timer_registration = void (event_manager::*)(double, const std::string&);

}  // namespace

lua_State* create_state()
{
    lua_State* state = new_limited_state();
    if (!state) return nullptr;
    open_script_libraries(state);
    open_persistence(state);
    lua_settop(state, 0);
    luabind::open(state);
    register_classes(state);
    return state;
}

void register_classes(lua_State* state)
{
    using luabind::class_;
    using luabind::constructor;
    luabind::module(state, "lut")[(
        class_<timed_manager>("timed_manager")
            .def(constructor<>())
            .def("register_func", &timed_manager::register_func)
            .def("unregister_func", &timed_manager::unregister_func),
        class_<event_manager>("event_manager")
            .def(constructor<>())
            .def("invoke", &event_manager::invoke)
            .def("register_func", static_cast<handler_registration>(&event_manager::register_func))
            .def("register_func", static_cast<timer_registration>(&event_manager::register_func))
            .def("unregister", &event_manager::unregister)
            .def("set_survive_time", &event_manager::set_survive_time)
            .def("add_to_ignored", &event_manager::AddToIgnored)
            .def("clear", &event_manager::clear),
        class_<param>("param").def(constructor<double>()).def(constructor<std::string>()).def(constructor<bool>()),
        class_<param_vec>("param_vec").def(constructor<>()).def("push_back", &push_param))];
}

void register_functions(lua_State* state)
{
    // The managers come back as pointers so that a script asking before
    // init or after shutdown gets nil instead of a reference to nothing.
    luabind::module(
        state,
        "lut")[(luabind::def("g_timed_manager", &g_timed_manager), luabind::def("g_event_manager", &g_event_manager),
                luabind::def("g_sleep_manager", &g_sleep_manager), luabind::def("include", &include),
                luabind::def("include_std", &include_std))];
}

}  // namespace lua_utils
