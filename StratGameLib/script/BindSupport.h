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
#include <luabind/object.hpp>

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

// A game accessor bound for the scripts. Scripts ask for the same few game
// objects at every step, and luabind would make a new Lua object (and
// garbage) at each call: the Lua object of the last answer stays in the
// closure's upvalues and is made again only when the answer changes. Like
// luabind's own result it holds only the address; null answers nil.
template <typename T, T* (*Accessor)()>
int CachedAccessor(lua_State* state)
{
    T* answer = Accessor();
    if (!answer) {
        lua_pushnil(state);
        return 1;
    }
    if (lua_touserdata(state, lua_upvalueindex(1)) != answer) {
        bool made = true;
        try {
            luabind::object(state, answer).push(state);
        } catch (const std::exception&) {
            made = false;
        }
        // Raised outside the try: lua_error unwinds past C++ frames.
        if (!made) luaL_error(state, "the game object's class is not bound");
        lua_replace(state, lua_upvalueindex(2));
        lua_pushlightuserdata(state, answer);
        lua_replace(state, lua_upvalueindex(1));
    }
    lua_pushvalue(state, lua_upvalueindex(2));
    return 1;
}

// Sets `name` in the table at the stack top to a CachedAccessor of `Accessor`.
template <typename T, T* (*Accessor)()>
void SetCachedAccessor(lua_State* state, const char* name)
{
    lua_pushnil(state);
    lua_pushnil(state);
    lua_pushcclosure(state, &CachedAccessor<T, Accessor>, 2);
    lua_setfield(state, -2, name);
}

}  // namespace strat_bind
