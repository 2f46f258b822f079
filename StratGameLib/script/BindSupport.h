#pragma once
// What the binding steps of the module "Strat" share: the checks at the
// script boundary and the hand-over of script-made objects to the game.
// The errors themselves are those of StratScriptError.h.
//
// Scripts may come from a patch archive, so values the game trusts its own
// callers with are checked here. A failed check throws CStratScriptError
// with a text naming the call and the value; luabind turns it into a Lua
// error at the boundary (lua_error itself would unwind past C++ frames), the
// script runtime reports it and the game goes on. Nothing outside the
// binding steps throws for this.
#include <stdexcept>
#include <string>

#include <luabind/class.hpp>
#include <luabind/detail/object_rep.hpp>

namespace strat_bind {

// "<call>: <what>" as the Lua error of a refused call.
[[noreturn]] void Refuse(const char* call, const std::string& what);

// The number as scripts wrote it: integers without a fraction part.
std::string NumberText(double value);

// `value` as an index below `count`; refuses the call otherwise (also for
// NaN and fractions).
int CheckedIndex(const char* call, double value, int count);

// `self` when the object still exists; refuses the call for an object that
// the game took over from Lua (its Lua reference then points nowhere).
template <typename T>
T& Alive(const char* call, T* self)
{
    if (!self) Refuse(call, "the object was handed to the game");
    return *self;
}

// The holder luabind gives an object made by a bound constructor or adopted
// from a result: the object belongs to that Lua value.
template <typename T>
using LuaOwner = typename luabind::detail::default_pointer<luabind::detail::null_type, T>::type;

// Takes the object at stack `index` away from Lua when Lua owns it as a `T`
// (made by T's constructor, or adopted as a T result): the holder lets go,
// so the Lua value no longer reaches the object and collecting it frees
// nothing. Null when the value is no such object, or Lua does not own it.
template <typename T>
T* TakeFromLua(lua_State* state, int index)
{
    luabind::detail::object_rep* rep = luabind::detail::get_instance(state, index);
    if (!rep) return nullptr;
    const std::pair<void*, int> holder = rep->get_instance(luabind::detail::registered_class<LuaOwner<T>>::id);
    return holder.first ? static_cast<LuaOwner<T>*>(holder.first)->release() : nullptr;
}

}  // namespace strat_bind
