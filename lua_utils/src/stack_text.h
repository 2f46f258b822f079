#pragma once
// The text of a stack value for reports.
#include <string>

#include <lua.hpp>

namespace lua_utils {

// The value at `index` as text: a string whole (embedded zeros kept), a
// number converted in place as lua_tolstring does; empty for anything else.
inline std::string stack_text(lua_State* state, int index = -1)
{
    size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return text ? std::string(text, length) : std::string();
}

}  // namespace lua_utils
