#pragma once
// What the writer and the reader of persisted values share (the stream
// format is documented in lua_utils/persistence.h): the Lua internals both
// work on, the limits of a stream, the stack slots of each direction and
// the record that carries a protected call's arguments.
//
// Everything between the entry points and the Lua errors they may raise runs
// under longjmp: no object with a destructor may live in these frames.
#include <cstddef>
#include <cstdint>

extern "C" {
#include "lapi.h"
#include "ldebug.h"
#include "ldo.h"
#include "lfunc.h"
#include "lgc.h"
#include "lmem.h"
#include "lobject.h"
#include "lopcodes.h"
#include "lstate.h"
#include "lstring.h"
#include "ltable.h"
#include "lzio.h"
}

namespace lua_utils::persistence_internal {

inline constexpr int kTypePermanent = 101;
inline constexpr int kMaxDepth = 2000;           // nesting of values in one stream
inline constexpr int kMaxCode = 1 << 24;         // instructions of one prototype
inline constexpr int kMaxThreadStack = 1 << 20;  // stack slots of one thread
inline constexpr size_t kChunk = LUAL_BUFFERSIZE;

// Stack slots while persisting.
inline constexpr int kPermanents = 1;
inline constexpr int kRefs = 2;     // the two buffers of the reference index, a table {1, 2}
inline constexpr int kBuffer = 3;   // the output not yet given to the writer
inline constexpr int kAnchors = 4;  // the newest chunk of values written
// ... and while unpersisting.
inline constexpr int kUsers = 3;    // upvalue -> array of closures holding it
inline constexpr int kAliases = 4;  // closed upvalue -> the open one replacing it
inline constexpr int kPlaceholderProto = 5;
inline constexpr int kPlaceholderUpval = 6;

// The stack slot of an absolute (positive) or relative (negative) index.
inline TValue* slot(lua_State* L, int index) { return index > 0 ? L->base + (index - 1) : L->top + index; }

inline void push_gc(lua_State* L, GCObject* object, int type)
{
    TValue* top = L->top;
    top->value.gc = object;
    top->tt = type;
    L->top++;
}

struct protected_call {
    lua_Writer writer;
    lua_Reader reader;
    void* user_value;
};

// The functions of the "pluto" library.
int pluto_persist(lua_State* L);
int pluto_unpersist(lua_State* L);

}  // namespace lua_utils::persistence_internal
