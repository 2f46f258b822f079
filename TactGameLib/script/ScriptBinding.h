#pragma once
// The rules every function of the tactical script interface shares. A
// function is a table row: its global name, the kinds of its arguments, the
// kind of its failure value and its handler. One dispatcher serves every
// row, so the rules hold alike for all 140 names:
//   - an argument count other than the row's gives the failure value (rows
//     without an argument list ignore their arguments);
//   - the first argument of the wrong kind gives no result at all (nil for
//     the caller): a text must be a string or a number (used as its text),
//     a number a number or a numeric string, a flag a boolean (nil is none);
//   - the handler then looks its objects up and answers one value, or the
//     failure value when something is missing.
// No handler raises a Lua error. Main thread only.
#include <cstdint>
#include <span>

#include <lua.hpp>

namespace tactscript {

// What a function answers when it fails.
enum class EFailure : uint8_t {
    kFalse,            // predicates and actions reporting success
    kMinusOne,         // numbers: counts, hit points, ids, campaign figures
    kEmptyText,        // names and string ids
    kUnknownRelation,  // "unknown"
    kZero,             // constants
    kNothing,          // the functions that answer nothing
};

// The checked arguments of a call, numbered from 1.
class CArgs {
public:
    CArgs(lua_State* state, EFailure failure) : L(state), failureKind(failure) {}

    const char* Text(int index) const { return lua_tostring(L, index); }
    float Number(int index) const { return static_cast<float>(lua_tonumber(L, index)); }
    // Truncated toward zero; clamped to the 32-bit range, 0 for not a number.
    int32_t Integer(int index) const;
    bool Flag(int index) const { return lua_toboolean(L, index) != 0; }

    // Each pushes its value and answers the number of results (1).
    int Answer(bool value) const;
    int Answer(int32_t value) const;
    int Answer(float value) const;
    int Answer(const char* text) const;
    // The row's failure value (no result for kNothing).
    int Fail() const;
    // No result.
    static int None() { return 0; }

    lua_State* State() const { return L; }

private:
    lua_State* L;
    EFailure failureKind;
};

using Handler = int (*)(const CArgs& args);

// One function of the interface. `arguments` holds one letter per argument,
// 's' text, 'n' number, 'b' flag; null means "takes whatever it is given".
// A null handler answers the failure value after the argument checks.
// The failures the function tables name most, by their initials.
constexpr EFailure kF = EFailure::kFalse, kN = EFailure::kMinusOne, kT = EFailure::kEmptyText,
                   kNone = EFailure::kNothing;

struct SFunction {
    const char* name;
    const char* arguments;
    EFailure failure;
    Handler handler;
};

// Registers each row as a global native function of `state`; the rows must
// outlive the state.
void RegisterFunctions(lua_State* state, std::span<const SFunction> rows);

}  // namespace tactscript
