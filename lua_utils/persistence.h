#pragma once
// Persistence of Lua values: a graph reachable from one root value (tables
// with their metatables, Lua functions with prototypes and upvalues, userdata
// that allow it, suspended threads with their stacks and call frames) is
// written to a byte stream and rebuilt in a state of the same build. Shared
// values stay shared and cycles survive. Values found in the permanents table
// are written as their keys (C functions must be permanents).
//
// Stream (little-endian; "int" is int32, "byte" one byte):
//   value := int 0, int ref            a value met before (ref >= 1) or nil (0)
//          | int 1, int ref, int 101, value     a permanent and its key
//          | int 1, int ref, int type, payload  a new value, refs counting 1, 2, ...
//   1 boolean int 0/1; 2 light userdata 8 bytes; 3 number 8-byte double;
//   4 string int length, bytes; 5 table int special (1: value rebuilding
//   function; 0: metatable value, key/value pairs, nil); 6 function byte
//   upvalue count, prototype value, upvalue values, environment (nil for the
//   globals); 7 userdata int special (1: function; 0: int size, bytes,
//   metatable); 8 thread int n, n stack values, int c, c frames of int base,
//   func, top, nresults, savedpc, byte status, int base, int top, int errfunc,
//   (upvalue value, int stack index) per open upvalue, nil; 9 prototype int
//   sizek, constants, int sizep, prototypes, int sizecode, 4-byte
//   instructions, byte nups, numparams, is_vararg, maxstacksize (no debug
//   information); 10 upvalue: its value.
//
// Reading checks every marker, reference, count, index and size against what
// the stream really holds and against the code it rebuilds, so a damaged or
// foreign stream fails with a Lua error instead of building a broken value.
// Code in the stream (rebuilding functions, and what they start) runs while
// it is read, with the state's libraries: a stream is trusted like a script.
// While it runs, the state may grow by at most 64 MiB plus 64 bytes per byte
// read; beyond that allocations fail and reading ends with a Lua error.
//
// Threads: a thread is written as it was before any __persist function met
// inside it ran (such a function may resume or finish it). A thread being
// read counts as dead until it is whole, so code in the stream cannot
// resume it early. A coroutine that died of an error comes back dead with
// its stack as written (the error value on top) and its open upvalues, but
// only its base frame: nothing else of it runs again.
#include <iosfwd>

#include <lua.hpp>

namespace lua_utils {

// Stack: exactly the permanents table (1) and the root value (2). Writes the
// root through `writer`, in chunks of up to 64 KiB; the stack ends as it
// began. Errors are Lua errors: call in protected mode. The index of the
// values written is kept in the state's registry for the next call (32 to
// 64 bytes per value of the largest stream written).
void persist(lua_State* state, lua_Writer writer, void* user_value);

// Stack: the permanents table (1) mapping keys back to values. Reads one
// value and leaves it on top (the stack ends as: permanents, root). Errors
// are Lua errors: call in protected mode.
void unpersist(lua_State* state, lua_Reader reader, void* user_value);

// Protected forms: the same stack contracts; 0 on success, otherwise the Lua
// error code with the error message left on top instead of the root (unpersist)
// or above the two values (persist).
int persist_protected(lua_State* state, lua_Writer writer, void* user_value);
int unpersist_protected(lua_State* state, lua_Reader reader, void* user_value);

// Opens the library "pluto" (global table with "persist" and "unpersist").
//   pluto.persist(permanents, root) -> string
//   pluto.unpersist(permanents, string) -> root
void open_persistence(lua_State* state);

// Permanents for persisting: coroutine.yield -> 1, coroutine.resume -> 2.
void PushIgnoredItemTableforSerializeToStack(lua_State* state);
// Permanents for unpersisting: 1 -> coroutine.yield, 2 -> coroutine.resume.
void PushIgnoredItemTableforUnSerializeToStack(lua_State* state);

// Stream callbacks over standard streams: the writer appends to the
// std::ostream given as user value; the reader takes a stream_reader.
int ostream_writer(lua_State* state, const void* bytes, size_t count, void* user_value);

struct stream_reader {
    explicit stream_reader(std::istream& stream) : in(&stream) {}
    std::istream* in;
    char buffer[60] = {};
};
const char* istream_reader(lua_State* state, void* user_value, size_t* size);

}  // namespace lua_utils
