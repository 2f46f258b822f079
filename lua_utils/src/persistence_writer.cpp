// Writing persisted values: the reference index, the form of each value
// type, and the writer's entry points.
#include "lua_utils/persistence.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "lua_utils/run_limit.h"
// After the standard headers: the runtime's internals define short macros.
#include "lua_utils/src/persistence_internal.h"

namespace lua_utils {
namespace {

using namespace persistence_internal;

// Makes room for `count` more values on L's stack. Unlike lua_checkstack it
// has no cap: a thread's stack is copied here whole before it is written.
void ensure_stack(lua_State* L, int count)
{
    luaD_checkstack(L, count);
    if (L->ci->top < L->top + count) L->ci->top = L->top + count;
}

// The reference numbers of the values written so far: an open-addressing
// index over the value's type and bits (the object's address, or the
// number, boolean or pointer itself). It grows by doubling into the other of
// two buffers (userdata in the table at kRefs), which are kept in the
// registry between calls: a state that saves again finds the memory
// already mapped, where fresh pages of a large index would cost more than
// the rest of the writing. Written objects are also anchored in chunks of
// kAnchors, so none is collected and its address reused under a live
// reference while the stream is written (values made by __persist
// functions are reachable from nothing else).
struct ref_slot {
    uint64_t bits;
    int32_t type;
    int32_t ref;  // 0: empty
};

constexpr size_t kWriteBuffer = 64 * 1024;
constexpr int kAnchorChunk = 1024;

struct persist_info {
    lua_Writer writer;
    void* user_value;
    int32_t counter;
    int depth;
    ref_slot* slots;  // in buffer 1 + (generation & 1) of kRefs
    size_t mask;      // slots - 1 (a power of two less one)
    size_t used;
    int generation;
    int anchored;  // values in the chunk at kAnchors, its first slot the previous chunk
    char* buffer;  // kWriteBuffer bytes in the userdata at kBuffer
    size_t buffered;
};

void flush(lua_State* L, persist_info* pi)
{
    if (pi->buffered > 0 && pi->writer(L, pi->buffer, pi->buffered, pi->user_value) != 0)
        luaL_error(L, "Unable to write the persisted stream");
    pi->buffered = 0;
}

void write_bytes(lua_State* L, persist_info* pi, const void* bytes, size_t count)
{
    if (count > kWriteBuffer - pi->buffered) {
        flush(L, pi);
        if (count > kWriteBuffer) {
            if (pi->writer(L, bytes, count, pi->user_value) != 0) luaL_error(L, "Unable to write the persisted stream");
            return;
        }
    }
    std::memcpy(pi->buffer + pi->buffered, bytes, count);
    pi->buffered += count;
}

void write_int(lua_State* L, persist_info* pi, int32_t value)
{
    // Most of a stream is ints: a copy of constant size, not a call.
    if (kWriteBuffer - pi->buffered >= sizeof value) {
        std::memcpy(pi->buffer + pi->buffered, &value, sizeof value);
        pi->buffered += sizeof value;
    } else {
        write_bytes(L, pi, &value, sizeof value);
    }
}

void write_byte(lua_State* L, persist_info* pi, lu_byte value) { write_bytes(L, pi, &value, 1); }

// The bits that identify a value as a key of the reference index; tables
// treat -0 and 0 as one key, so does the index. NaN never gets here.
uint64_t key_bits(const TValue* value)
{
    switch (ttype(value)) {
    case LUA_TBOOLEAN: return static_cast<uint64_t>(bvalue(value));
    case LUA_TLIGHTUSERDATA: return reinterpret_cast<uintptr_t>(pvalue(value));
    case LUA_TNUMBER: {
        const double number = nvalue(value) == 0 ? 0.0 : nvalue(value);
        uint64_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        return bits;
    }
    default: return reinterpret_cast<uintptr_t>(gcvalue(value));
    }
}

size_t hash_slot(uint64_t bits, int type, size_t mask)
{
    const uint64_t mixed = (bits ^ (bits >> 31) ^ static_cast<uint64_t>(type)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed >> 20) & mask;
}

// The slot of the value: the one holding it, or the empty one where it goes.
ref_slot* find_ref(persist_info* pi, uint64_t bits, int type)
{
    for (size_t i = hash_slot(bits, type, pi->mask);; i = (i + 1) & pi->mask) {
        ref_slot* s = pi->slots + i;
        if (s->ref == 0 || (s->bits == bits && s->type == type)) return s;
    }
}

// Moves the index into `count` empty slots of the other buffer.
void new_ref_index(lua_State* L, persist_info* pi, size_t count)
{
    const int buffer = 1 + (++pi->generation & 1);
    lua_rawgeti(L, kRefs, buffer);
    if (lua_type(L, -1) != LUA_TUSERDATA || lua_objlen(L, -1) < sizeof(ref_slot) * count) {
        lua_pop(L, 1);
        lua_newuserdata(L, sizeof(ref_slot) * count);
        lua_pushvalue(L, -1);
        lua_rawseti(L, kRefs, buffer);
    }
    auto* slots = static_cast<ref_slot*>(lua_touserdata(L, -1));
    lua_pop(L, 1);  // held by kRefs
    std::memset(slots, 0, sizeof(ref_slot) * count);
    const ref_slot* old = pi->slots;
    const size_t old_count = old ? pi->mask + 1 : 0;
    pi->slots = slots;
    pi->mask = count - 1;
    for (size_t i = 0; i < old_count; ++i) {
        if (old[i].ref != 0) *find_ref(pi, old[i].bits, old[i].type) = old[i];
    }
}

// Takes the index buffers of the last call out of the registry (a nested
// call must not share them) into a table at kRefs, or starts a new one.
char index_key = 0;  // its address is the registry key

void take_ref_buffers(lua_State* L)
{
    lua_pushlightuserdata(L, &index_key);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_createtable(L, 2, 0);
    }
    lua_replace(L, kRefs);
    lua_pushlightuserdata(L, &index_key);
    lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void keep_ref_buffers(lua_State* L)
{
    lua_pushlightuserdata(L, &index_key);
    lua_pushvalue(L, kRefs);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Keeps the collectable value on top alive until writing ends.
void anchor(lua_State* L, persist_info* pi)
{
    if (pi->anchored == kAnchorChunk) {
        lua_createtable(L, kAnchorChunk + 1, 0);
        lua_pushvalue(L, kAnchors);
        lua_rawseti(L, -2, 1);
        lua_replace(L, kAnchors);
        pi->anchored = 0;
    }
    Table* chunk = hvalue(slot(L, kAnchors));
    TValue* entry = &chunk->array[1 + pi->anchored++];
    setobj2t(L, entry, L->top - 1);
    luaC_barriert(L, chunk, L->top - 1);
}

// Gives the value on top the next reference number. Returns 0 when it is
// new, otherwise the number it was given before.
int32_t take_ref(lua_State* L, persist_info* pi)
{
    const TValue* value = L->top - 1;
    const uint64_t bits = key_bits(value);
    const int type = ttype(value);
    ref_slot* s = find_ref(pi, bits, type);
    if (s->ref != 0) return s->ref;
    *s = ref_slot{bits, type, ++pi->counter};
    if (iscollectable(value)) anchor(L, pi);
    // Kept at most three quarters full.
    if (++pi->used * 4 > (pi->mask + 1) * 3) new_ref_index(L, pi, (pi->mask + 1) * 2);
    return 0;
}

void persist_value(lua_State* L, persist_info* pi);

// Persists the value of `object` (pushed, written, popped).
void persist_object(lua_State* L, persist_info* pi, const TValue* object)
{
    luaA_pushobject(L, object);
    persist_value(L, pi);
    lua_pop(L, 1);
}

void persist_gc(lua_State* L, persist_info* pi, GCObject* object, int type)
{
    push_gc(L, object, type);
    persist_value(L, pi);
    lua_pop(L, 1);
}

// Writes the special marker of a table or userdata on top. Returns true when
// a rebuilding function was written, false when the literal form follows.
bool persist_special(lua_State* L, persist_info* pi, bool is_table)
{
    const char* const not_literal = "Type not literally persistable by default";
    if (!lua_getmetatable(L, -1)) {
        if (!is_table) luaL_error(L, not_literal);
        return false;
    }
    lua_pushstring(L, "__persist");
    lua_rawget(L, -2);
    switch (lua_type(L, -1)) {
    case LUA_TNIL:
        if (!is_table) luaL_error(L, not_literal);
        lua_pop(L, 2);
        return false;
    case LUA_TBOOLEAN:
        if (!lua_toboolean(L, -1)) luaL_error(L, "Metatable forbade persistence");
        lua_pop(L, 2);
        return false;
    case LUA_TFUNCTION:
        lua_pushvalue(L, -3);
        lua_call(L, 1, 1);
        if (!lua_isfunction(L, -1)) luaL_error(L, "__persist function did not return a function");
        write_int(L, pi, 1);
        persist_value(L, pi);
        lua_pop(L, 2);
        return true;
    default: luaL_error(L, "__persist not nil, boolean, or function"); return false;
    }
}

void persist_table(lua_State* L, persist_info* pi)
{
    if (persist_special(L, pi, true)) return;
    write_int(L, pi, 0);
    if (!lua_getmetatable(L, -1)) lua_pushnil(L);
    persist_value(L, pi);
    lua_pop(L, 1);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        lua_pushvalue(L, -2);
        persist_value(L, pi);
        lua_pop(L, 1);
        persist_value(L, pi);
        lua_pop(L, 1);
    }
    lua_pushnil(L);
    persist_value(L, pi);
    lua_pop(L, 1);
}

// A userdata is written only through its rebuilding function: its bytes
// with a metatable could carry a finalizer, which runs outside every error
// handler and run limit, so the reader refuses them (as this writer does).
void persist_userdata(lua_State* L, persist_info* pi)
{
    if (!persist_special(L, pi, false)) luaL_error(L, "A userdata is persisted only by its __persist function");
}

void persist_function(lua_State* L, persist_info* pi)
{
    Closure* cl = clvalue(L->top - 1);
    if (cl->c.isC) luaL_error(L, "Attempt to persist a C function");
    write_byte(L, pi, cl->l.nupvalues);
    persist_gc(L, pi, obj2gco(cl->l.p), LUA_TPROTO);
    for (int i = 0; i < cl->l.nupvalues; ++i) persist_gc(L, pi, obj2gco(cl->l.upvals[i]), LUA_TUPVAL);
    if (cl->l.env == hvalue(gt(L)))
        lua_pushnil(L);
    else
        sethvalue(L, L->top++, cl->l.env);
    persist_value(L, pi);
    lua_pop(L, 1);
}

void persist_proto(lua_State* L, persist_info* pi)
{
    Proto* p = gco2p(gcvalue(L->top - 1));
    write_int(L, pi, p->sizek);
    for (int i = 0; i < p->sizek; ++i) persist_object(L, pi, &p->k[i]);
    write_int(L, pi, p->sizep);
    for (int i = 0; i < p->sizep; ++i) persist_gc(L, pi, obj2gco(p->p[i]), LUA_TPROTO);
    write_int(L, pi, p->sizecode);
    write_bytes(L, pi, p->code, sizeof(Instruction) * static_cast<size_t>(p->sizecode));
    write_byte(L, pi, p->nups);
    write_byte(L, pi, p->numparams);
    write_byte(L, pi, p->is_vararg);
    write_byte(L, pi, p->maxstacksize);
}

bool is_lua_frame(const CallInfo* ci) { return ttisfunction(ci->func) && !clvalue(ci->func)->c.isC; }

constexpr int kFrameFields = 5;

// Copies what is written of L1 onto L's stack above `first` (its height,
// stack values, frame count, frames, status, base, top, errfunc, then each
// open upvalue and its stack index); returns the number of open upvalues.
// Nothing here can run Lua code, so __persist functions met later (which
// may resume or finish L1, moving or freeing its stack and closing its
// upvalues) cannot change what is written.
int snapshot_thread(lua_State* L, lua_State* L1)
{
    const int height = static_cast<int>(L1->top - L1->stack);
    const int frames = static_cast<int>(L1->ci - L1->base_ci) + 1;
    int upvalues = 0;
    for (const GCObject* o = L1->openupval; o != nullptr; o = o->gch.next) ++upvalues;
    ensure_stack(L, height + frames * kFrameFields + 2 * upvalues + 8);
    const auto push_int = [L](ptrdiff_t value) { setnvalue(L->top++, static_cast<lua_Number>(value)); };
    push_int(height);
    for (int i = 0; i < height; ++i) setobj2s(L, L->top++, L1->stack + i);
    push_int(frames);
    for (int k = 0; k < frames; ++k) {
        const CallInfo* ci = L1->base_ci + k;
        push_int(ci->base - L1->stack);
        push_int(ci->func - L1->stack);
        push_int(ci->top - L1->stack);
        // Lua never sets the base frame's result count: 0 keeps saves of
        // the same state the same.
        push_int(k > 0 ? ci->nresults : 0);
        ptrdiff_t pc = 0;
        if (k > 0 && is_lua_frame(ci)) {
            const Instruction* saved = (ci == L1->ci) ? L1->savedpc : ci->savedpc;
            pc = saved - clvalue(ci->func)->l.p->code;
        }
        push_int(pc);
    }
    push_int(L1->status);
    push_int(L1->base - L1->stack);
    push_int(height);
    push_int(L1->errfunc);
    for (GCObject* o = L1->openupval; o != nullptr; o = o->gch.next) {
        push_gc(L, o, LUA_TUPVAL);
        push_int(gco2uv(o)->v - L1->stack);
    }
    return upvalues;
}

void persist_thread(lua_State* L, persist_info* pi)
{
    lua_State* L1 = thvalue(L->top - 1);
    if (L1 == L) luaL_error(L, "Can't persist currently running thread");
    const int first = lua_gettop(L) + 1;
    const int upvalues = snapshot_thread(L, L1);
    int at = first;
    const auto copy_int = [L, pi, &at] {
        const int32_t value = static_cast<int32_t>(nvalue(slot(L, at++)));
        write_int(L, pi, value);
        return value;
    };
    const int32_t height = copy_int();
    for (int32_t i = 0; i < height; ++i) {
        lua_pushvalue(L, at++);
        persist_value(L, pi);
        lua_pop(L, 1);
    }
    const int32_t frames = copy_int();
    for (int32_t k = 0; k < frames * kFrameFields; ++k) copy_int();
    write_byte(L, pi, static_cast<lu_byte>(nvalue(slot(L, at++))));
    copy_int();  // base
    copy_int();  // top
    copy_int();  // errfunc
    for (int u = 0; u < upvalues; ++u) {
        lua_pushvalue(L, at++);
        persist_value(L, pi);
        lua_pop(L, 1);
        copy_int();
    }
    lua_settop(L, first - 1);
    lua_pushnil(L);
    persist_value(L, pi);
    lua_pop(L, 1);
}

void persist_payload(lua_State* L, persist_info* pi, int type)
{
    switch (type) {
    case LUA_TBOOLEAN: write_int(L, pi, lua_toboolean(L, -1)); break;
    case LUA_TLIGHTUSERDATA: {
        const uint64_t pointer = reinterpret_cast<uintptr_t>(lua_touserdata(L, -1));
        write_bytes(L, pi, &pointer, sizeof pointer);
        break;
    }
    case LUA_TNUMBER: {
        const double number = lua_tonumber(L, -1);
        write_bytes(L, pi, &number, sizeof number);
        break;
    }
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        if (length > INT32_MAX) luaL_error(L, "String too long to persist");
        write_int(L, pi, static_cast<int32_t>(length));
        write_bytes(L, pi, text, length);
        break;
    }
    case LUA_TTABLE: persist_table(L, pi); break;
    case LUA_TFUNCTION: persist_function(L, pi); break;
    case LUA_TUSERDATA: persist_userdata(L, pi); break;
    case LUA_TTHREAD: persist_thread(L, pi); break;
    case LUA_TPROTO: persist_proto(L, pi); break;
    case LUA_TUPVAL: persist_object(L, pi, gco2uv(gcvalue(L->top - 1))->v); break;
    default: luaL_error(L, "Unknown type to persist: %d", type);
    }
}

void persist_value(lua_State* L, persist_info* pi)
{
    ensure_stack(L, 8);
    if (++pi->depth > kMaxDepth) luaL_error(L, "persisted value nests too deeply");
    const int type = ttype(L->top - 1);
    if (type == LUA_TNIL) {
        write_int(L, pi, 0);
        write_int(L, pi, 0);
    } else if (type == LUA_TNUMBER && std::isnan(nvalue(L->top - 1))) {
        // NaN cannot be a table key; it gets a number but is never shared.
        write_int(L, pi, 1);
        write_int(L, pi, ++pi->counter);
        write_int(L, pi, LUA_TNUMBER);
        persist_payload(L, pi, type);
    } else if (const int32_t known = take_ref(L, pi); known != 0) {
        write_int(L, pi, 0);
        write_int(L, pi, known);
    } else {
        write_int(L, pi, 1);
        write_int(L, pi, pi->counter);
        lua_pushvalue(L, -1);
        lua_rawget(L, kPermanents);
        if (!lua_isnil(L, -1)) {
            write_int(L, pi, kTypePermanent);
            persist_value(L, pi);
            lua_pop(L, 1);
        } else {
            lua_pop(L, 1);
            write_int(L, pi, type);
            persist_payload(L, pi, type);
        }
    }
    --pi->depth;
}

int persist_entry(lua_State* L)
{
    const auto* call = static_cast<const protected_call*>(lua_touserdata(L, 3));
    lua_settop(L, 2);
    persist(L, call->writer, call->user_value);
    return 0;
}

int string_writer(lua_State*, const void* bytes, size_t count, void* user_value)
{
    static_cast<std::string*>(user_value)->append(static_cast<const char*>(bytes), count);
    return 0;
}

}  // namespace

namespace persistence_internal {

int pluto_persist(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_settop(L, 2);
    int status = 0;
    {
        std::string bytes;
        status = persist_protected(L, string_writer, &bytes);
        if (status == 0) lua_pushlstring(L, bytes.data(), bytes.size());
    }
    if (status != 0) return lua_error(L);
    return 1;
}

}  // namespace persistence_internal

void persist(lua_State* L, lua_Writer writer, void* user_value)
{
    luaL_checktype(L, kPermanents, LUA_TTABLE);
    lua_settop(L, 2);
    persist_info pi{writer, user_value, 0, 0, nullptr, 0, 0, 0, 0, nullptr, 0};
    lua_pushnil(L);
    lua_insert(L, kRefs);
    take_ref_buffers(L);
    pi.buffer = static_cast<char*>(lua_newuserdata(L, kWriteBuffer));
    lua_insert(L, kBuffer);
    lua_createtable(L, kAnchorChunk + 1, 0);
    lua_insert(L, kAnchors);
    new_ref_index(L, &pi, 1024);
    persist_value(L, &pi);
    flush(L, &pi);
    keep_ref_buffers(L);
    lua_replace(L, 2);
    lua_settop(L, 2);
}

int persist_protected(lua_State* L, lua_Writer writer, void* user_value)
{
    protected_call call{writer, nullptr, user_value};
    lua_pushcfunction(L, persist_entry);
    lua_pushvalue(L, -3);
    lua_pushvalue(L, -3);
    lua_pushlightuserdata(L, &call);
    // __persist functions are script code.
    lua_utils::run_limit limit(L);
    return lua_pcall(L, 3, 0, 0);
}

int ostream_writer(lua_State*, const void* bytes, size_t count, void* user_value)
{
    std::ostream& out = *static_cast<std::ostream*>(user_value);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    return out ? 0 : 1;
}

}  // namespace lua_utils
