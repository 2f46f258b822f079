/*
 * Carries calls from Lua to the handlers in the function tables. Registration binds each row's
 * address to a global closure; on a call, the shared entry point takes the row back from the
 * closure, checks the arguments against it and runs the handler. Handlers read arguments and push
 * results through CArgs, and the count it returns must go back to Lua unchanged.
 */
#include "TactGameLib/script/ScriptBinding.h"

#include <cmath>
#include <cstring>

namespace tactscript {

namespace {

// Lua's own conversions count: a number passes as 's' and the text "12" as 'n'; only 'b' is
// strict.
bool ArgumentFits(lua_State* L, int index, char kind)
{
    switch (kind) {
    case 's': return lua_isstring(L, index) != 0;
    case 'n': return lua_isnumber(L, index) != 0;
    case 'b': return lua_type(L, index) == LUA_TBOOLEAN;
    default: return false;
    }
}

int Dispatch(lua_State* L)
{
    const auto* row = static_cast<const SFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
    const CArgs args(L, row->failure);
    // A null argument string skips the checks, while an empty one demands a call without
    // arguments. A wrong count answers the row's failure value, a wrong kind no value at all.
    if (row->arguments) {
        const int count = static_cast<int>(std::strlen(row->arguments));
        if (lua_gettop(L) != count) return args.Fail();
        for (int i = 0; i < count; ++i)
            if (!ArgumentFits(L, i + 1, row->arguments[i])) return CArgs::None();
    }
    return row->handler ? row->handler(args) : args.Fail();
}

}  // namespace

int32_t CArgs::Integer(int index) const
{
    // Drops the fraction, so 2.9 gives 2. The range tests must precede the cast, which is
    // undefined for a double outside the range: 3e9 gives 2147483647.
    const double value = std::trunc(lua_tonumber(L, index));
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(value);
}

int CArgs::Answer(bool value) const
{
    lua_pushboolean(L, value ? 1 : 0);
    return 1;
}

int CArgs::Answer(int32_t value) const
{
    lua_pushnumber(L, static_cast<lua_Number>(value));
    return 1;
}

int CArgs::Answer(float value) const
{
    lua_pushnumber(L, static_cast<lua_Number>(value));
    return 1;
}

int CArgs::Answer(const char* text) const
{
    lua_pushstring(L, text ? text : "");
    return 1;
}

int CArgs::Fail() const
{
    switch (failureKind) {
    case EFailure::kFalse: return Answer(false);
    case EFailure::kMinusOne: return Answer(int32_t{-1});
    case EFailure::kEmptyText: return Answer("");
    case EFailure::kUnknownRelation: return Answer("unknown");
    case EFailure::kZero: return Answer(int32_t{0});
    case EFailure::kNothing: break;
    }
    return None();
}

void RegisterFunctions(lua_State* state, std::span<const SFunction> rows)
{
    if (!state) return;
    for (const SFunction& row : rows) {
        // Lua keeps only the address, so the rows must outlive the state.
        lua_pushlightuserdata(state, const_cast<SFunction*>(&row));
        lua_pushcclosure(state, Dispatch, 1);
        lua_setfield(state, LUA_GLOBALSINDEX, row.name);
    }
}

}  // namespace tactscript
