#pragma once
// What the scripts reach of the messages: the three territory senders, the
// message list (GMsgList) and the dialog operations the meeting items'
// coroutines call back, and the meeting manager (GMeetingManager). luabind must be open on the state.
#include <lua.hpp>

void RegisterMessages(lua_State* state, const char* module);
