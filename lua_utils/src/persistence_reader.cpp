// Reading persisted values: every count and reference checked against the
// stream, the memory limit, threads rebuilt whole, and the reader's entry
// points.
#include "lua_utils/persistence.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <istream>
#include <string>

#include "lua_utils/run_limit.h"
// After the standard headers: the runtime's internals define short macros.
#include "lua_utils/src/persistence_internal.h"

namespace lua_utils {
namespace {

using namespace persistence_internal;

struct unpersist_info {
    ZIO zio;
    int32_t last_ref;
    int depth;
    int64_t consumed;  // bytes read from the stream so far
};

void read_bytes(lua_State* L, unpersist_info* ui, void* bytes, size_t count)
{
    if (count > 0 && luaZ_read(&ui->zio, bytes, count) != 0) luaL_error(L, "The persisted stream ends early");
    ui->consumed += static_cast<int64_t>(count);
}

// While a stream is read, the state may grow by kMemoryBase bytes plus
// kMemoryPerByte for each byte read so far. What a stream describes needs
// far less; code in it (rebuilding functions, and whatever they start) that
// asks for more, such as one NEWTABLE instruction sizing a table at 16 GiB,
// gets a memory error at once.
constexpr int64_t kMemoryBase = int64_t{64} << 20;
constexpr int64_t kMemoryPerByte = 64;

struct memory_limit {
    lua_Alloc alloc;  // the state's own allocator
    void* ud;
    const unpersist_info* ui;
    int64_t growth;  // bytes allocated less bytes freed since reading began
    bool refused;
};

void* limited_alloc(void* ud, void* block, size_t old_size, size_t new_size)
{
    auto* limit = static_cast<memory_limit*>(ud);
    const int64_t change = static_cast<int64_t>(new_size) - static_cast<int64_t>(old_size);
    if (change > 0 && limit->growth + change > kMemoryBase + kMemoryPerByte * limit->ui->consumed) {
        limit->refused = true;
        return nullptr;
    }
    void* result = limit->alloc(limit->ud, block, old_size, new_size);
    if (result != nullptr || new_size == 0) limit->growth += change;
    return result;
}

int32_t read_int(lua_State* L, unpersist_info* ui)
{
    int32_t value = 0;
    read_bytes(L, ui, &value, sizeof value);
    return value;
}

lu_byte read_byte(lua_State* L, unpersist_info* ui)
{
    lu_byte value = 0;
    read_bytes(L, ui, &value, 1);
    return value;
}

// Pushes a string of `count` bytes read in chunks, so a damaged count costs
// only as much memory as the stream really holds.
void read_lstring(lua_State* L, unpersist_info* ui, size_t count)
{
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    while (count > 0) {
        const size_t chunk = count < kChunk ? count : kChunk;
        char* space = luaL_prepbuffer(&buffer);
        read_bytes(L, ui, space, chunk);
        luaL_addsize(&buffer, chunk);
        count -= chunk;
    }
    luaL_pushresult(&buffer);
}

[[noreturn]] void fail(lua_State* L, const char* what)
{
    luaL_error(L, "The persisted stream is damaged: %s", what);
    __builtin_unreachable();
}

int32_t read_count(lua_State* L, unpersist_info* ui, int32_t low, int32_t high, const char* what)
{
    const int32_t count = read_int(L, ui);
    if (count < low || count > high) fail(L, what);
    return count;
}

void register_value(lua_State* L, int32_t ref)
{
    lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<intptr_t>(ref)));
    lua_pushvalue(L, -2);
    lua_rawset(L, kRefs);
}

void check_first_class(lua_State* L, int index, const char* what)
{
    if (ttype(slot(L, index)) > LUA_TTHREAD) fail(L, what);
}

void check_table_or_nil(lua_State* L, const char* what)
{
    if (!lua_istable(L, -1) && !lua_isnil(L, -1)) fail(L, what);
}

Proto* complete_proto_on_top(lua_State* L, const char* what)
{
    const TValue* top = L->top - 1;
    if (ttype(top) != LUA_TPROTO) fail(L, what);
    Proto* p = gco2p(gcvalue(top));
    // The source is set once a prototype has been read and checked.
    if (p->source == nullptr) fail(L, "a prototype refers to itself");
    return p;
}

void read_value(lua_State* L, unpersist_info* ui);

// Reads a value that scripts may see.
void read_first_class(lua_State* L, unpersist_info* ui, const char* what)
{
    read_value(L, ui);
    check_first_class(L, -1, what);
}

// Reads a metatable or nil and gives it to the value below it.
void read_metatable(lua_State* L, unpersist_info* ui)
{
    read_value(L, ui);
    check_table_or_nil(L, "a metatable is no table");
    if (lua_istable(L, -1))
        lua_setmetatable(L, -2);
    else
        lua_pop(L, 1);
}

void read_table(lua_State* L, unpersist_info* ui, int32_t ref)
{
    lua_newtable(L);
    register_value(L, ref);
    read_metatable(L, ui);
    for (;;) {
        read_first_class(L, ui, "a table key");
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            return;
        }
        read_first_class(L, ui, "a table value");
        // Literal contents are raw: a __newindex of the metatable must not
        // see them.
        lua_rawset(L, -3);
    }
}

// The special form: a function whose result stands for the value.
void read_rebuilt(lua_State* L, unpersist_info* ui, int32_t ref)
{
    read_value(L, ui);
    if (!lua_isfunction(L, -1)) fail(L, "a rebuilding function is no function");
    lua_call(L, 0, 1);
    register_value(L, ref);
}

void record_user(lua_State* L, int closure_index)
{
    lua_pushvalue(L, -1);
    lua_rawget(L, kUsers);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, kUsers);
    }
    lua_pushvalue(L, closure_index);
    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
    lua_pop(L, 1);
}

void read_function(lua_State* L, unpersist_info* ui, int32_t ref)
{
    const int nups = read_byte(L, ui);
    if (nups > LUAI_MAXUPVALUES) fail(L, "an upvalue count");
    // Until its parts arrive the closure holds placeholders that are safe to
    // collect and even to call (the placeholder code only returns).
    Closure* cl = luaF_newLclosure(L, nups, hvalue(gt(L)));
    cl->l.p = gco2p(gcvalue(slot(L, kPlaceholderProto)));
    for (int i = 0; i < nups; ++i) cl->l.upvals[i] = gco2uv(gcvalue(slot(L, kPlaceholderUpval)));
    setclvalue(L, L->top, cl);
    L->top++;
    const int closure_index = lua_gettop(L);
    register_value(L, ref);

    read_value(L, ui);
    Proto* p = complete_proto_on_top(L, "a function without a prototype");
    if (p->nups != nups) fail(L, "an upvalue count differs from the prototype's");
    cl->l.p = p;
    luaC_objbarrier(L, cl, p);
    lua_pop(L, 1);
    for (int i = 0; i < nups; ++i) {
        read_value(L, ui);
        if (ttype(L->top - 1) != LUA_TUPVAL) fail(L, "a function upvalue");
        UpVal* uv = gco2uv(gcvalue(L->top - 1));
        cl->l.upvals[i] = uv;
        luaC_objbarrier(L, cl, uv);
        record_user(L, closure_index);
        lua_pop(L, 1);
    }
    read_value(L, ui);
    check_table_or_nil(L, "an environment is no table");
    if (lua_istable(L, -1))
        lua_setfenv(L, closure_index);
    else
        lua_pop(L, 1);
}

// Reads `count` values, each checked by `check`, into a new table 1..count
// left on top.
template <typename Check>
void read_sequence(lua_State* L, unpersist_info* ui, int32_t count, Check check)
{
    lua_createtable(L, 0, 0);
    for (int32_t i = 0; i < count; ++i) {
        read_value(L, ui);
        check();
        lua_rawseti(L, -2, i + 1);
    }
}

void read_proto(lua_State* L, unpersist_info* ui, int32_t ref)
{
    Proto* p = luaF_newproto(L);
    push_gc(L, obj2gco(p), LUA_TPROTO);
    register_value(L, ref);

    const int32_t sizek = read_count(L, ui, 0, MAXARG_Bx + 1, "a constant count");
    read_sequence(L, ui, sizek, [L] {
        const int type = lua_type(L, -1);
        if (type != LUA_TNIL && type != LUA_TBOOLEAN && type != LUA_TNUMBER && type != LUA_TSTRING)
            fail(L, "a constant");
    });
    p->k = luaM_newvector(L, sizek, TValue);
    for (int32_t i = 0; i < sizek; ++i) setnilvalue(&p->k[i]);
    p->sizek = sizek;
    Table* constants = hvalue(L->top - 1);
    for (int32_t i = 0; i < sizek; ++i) {
        const TValue* value = luaH_getnum(constants, i + 1);
        setobj(L, &p->k[i], value);
        luaC_barrier(L, p, value);
    }
    lua_pop(L, 1);

    const int32_t sizep = read_count(L, ui, 0, MAXARG_Bx + 1, "a prototype count");
    read_sequence(L, ui, sizep, [L] { complete_proto_on_top(L, "a nested prototype"); });
    p->p = luaM_newvector(L, sizep, Proto*);
    for (int32_t i = 0; i < sizep; ++i) p->p[i] = nullptr;
    p->sizep = sizep;
    Table* nested = hvalue(L->top - 1);
    for (int32_t i = 0; i < sizep; ++i) {
        p->p[i] = gco2p(gcvalue(luaH_getnum(nested, i + 1)));
        luaC_objbarrier(L, p, p->p[i]);
    }
    lua_pop(L, 1);

    const int32_t sizecode = read_count(L, ui, 1, kMaxCode, "an instruction count");
    read_lstring(L, ui, sizeof(Instruction) * static_cast<size_t>(sizecode));
    p->code = luaM_newvector(L, sizecode, Instruction);
    std::memcpy(p->code, lua_tostring(L, -1), sizeof(Instruction) * static_cast<size_t>(sizecode));
    p->sizecode = sizecode;
    lua_pop(L, 1);

    p->nups = read_byte(L, ui);
    p->numparams = read_byte(L, ui);
    p->is_vararg = read_byte(L, ui);
    p->maxstacksize = read_byte(L, ui);
    if (p->nups > LUAI_MAXUPVALUES || p->is_vararg > (VARARG_HASARG | VARARG_ISVARARG | VARARG_NEEDSARG) ||
        !luaG_checkcode(p))
        fail(L, "a prototype holds invalid code");
    p->source = luaS_newliteral(L, "");
    luaC_objbarrier(L, p, p->source);
}

void read_upvalue(lua_State* L, unpersist_info* ui, int32_t ref)
{
    UpVal* uv = luaF_newupval(L);
    push_gc(L, obj2gco(uv), LUA_TUPVAL);
    register_value(L, ref);
    read_first_class(L, ui, "an upvalue's value");
    setobj(L, uv->v, L->top - 1);
    luaC_barrier(L, uv, L->top - 1);
    lua_pop(L, 1);
}

// ---- threads

struct frame {
    int32_t base;
    int32_t func;
    int32_t top;
    int32_t nresults;
    int32_t savedpc;
};

// The prototype of a Lua function on a frame; null for a C function. A
// closure still being read (its prototype a placeholder) cannot be checked
// against its frame, so it fails.
const Proto* lua_proto_of(lua_State* L, const TValue* function)
{
    if (!ttisfunction(function) || clvalue(function)->c.isC) return nullptr;
    const Proto* p = clvalue(function)->l.p;
    if (p == gco2p(gcvalue(slot(L, kPlaceholderProto)))) fail(L, "a call frame of a function still being read");
    return p;
}

// Checks the frames against the stack values in `values` (a table 1..n).
// A suspended thread must look exactly like one that yielded: Lua frames
// that called each other and a C function (the yield) on top.
void check_frames(lua_State* L, const frame* frames, int32_t count, int32_t height, int status, Table* values)
{
    const int32_t bound = height + MAXSTACK + LUA_MINSTACK;
    const frame& bottom = frames[0];
    if (bottom.func != 0 || bottom.base != 1 || bottom.top < 1 || bottom.top > bound) fail(L, "the base frame");
    for (int32_t k = 1; k < count; ++k) {
        const frame& f = frames[k];
        const frame& caller = frames[k - 1];
        if (f.func < caller.base || f.func >= caller.top || f.func >= height || f.base <= f.func || f.base > f.top ||
            f.top > bound)
            fail(L, "a call frame");
        const TValue* function = luaH_getnum(values, f.func + 1);
        if (!ttisfunction(function)) fail(L, "a call frame without a function");
        const Proto* p = lua_proto_of(L, function);
        if (p) {
            const bool base_fits = p->is_vararg ? f.base >= f.func + 1 + p->numparams : f.base == f.func + 1;
            if (!base_fits || f.top != f.base + p->maxstacksize || f.savedpc < 0 || f.savedpc > p->sizecode)
                fail(L, "a Lua call frame");
        } else if (f.savedpc != 0) {
            fail(L, "a C call frame");
        }
        if (status != LUA_YIELD) continue;
        if (k == 1) {
            if (!p || f.nresults != LUA_MULTRET) fail(L, "the body of a suspended thread");
            continue;
        }
        const Proto* caller_proto = lua_proto_of(L, luaH_getnum(values, caller.func + 1));
        if (!caller_proto || caller.savedpc < 1 || (!p && k != count - 1))
            fail(L, "a call chain of a suspended thread");
        const Instruction call = caller_proto->code[caller.savedpc - 1];
        const OpCode op = GET_OPCODE(call);
        const int wanted = op == OP_CALL ? GETARG_C(call) - 1 : LUA_MULTRET;
        if ((op != OP_CALL && op != OP_TAILCALL) || f.func != caller.base + GETARG_A(call) || f.nresults != wanted)
            fail(L, "a call of a suspended thread");
    }
    if (status == LUA_YIELD && (count < 3 || lua_proto_of(L, luaH_getnum(values, frames[count - 1].func + 1))))
        fail(L, "a suspended thread that did not yield");
}

// Gives the fresh thread `L1` a stack of `size` slots and `ci_count` frames,
// allocated on L so that a failure raises where it can be caught.
void resize_fresh_thread(lua_State* L, lua_State* L1, int32_t size, int32_t ci_count)
{
    TValue* stack = luaM_newvector(L, size, TValue);
    for (int32_t i = 0; i < size; ++i) setnilvalue(stack + i);
    luaM_freearray(L, L1->stack, L1->stacksize, TValue);
    L1->stack = stack;
    L1->stacksize = size;
    L1->stack_last = stack + size - EXTRA_STACK - 1;
    L1->top = L1->base = stack + 1;
    L1->base_ci->func = stack;
    L1->base_ci->base = stack + 1;
    L1->base_ci->top = stack + 1 + LUA_MINSTACK;

    CallInfo* cis = luaM_newvector(L, ci_count, CallInfo);
    cis[0] = *L1->base_ci;
    luaM_freearray(L, L1->base_ci, L1->size_ci, CallInfo);
    L1->base_ci = L1->ci = cis;
    L1->size_ci = ci_count;
    L1->end_ci = cis + ci_count - 1;
}

// Re-opens the closed upvalue on top onto slot `index` of L1 and makes every
// closure read so far use the open one.
void reopen_upvalue(lua_State* L, lua_State* L1, int32_t index, GCObject**& tail)
{
    global_State* g = G(L);
    UpVal* old = gco2uv(gcvalue(L->top - 1));
    UpVal* uv = luaM_new(L, UpVal);
    uv->tt = LUA_TUPVAL;
    uv->marked = luaC_white(g);
    uv->v = L1->stack + index;
    uv->next = nullptr;
    *tail = obj2gco(uv);
    tail = &uv->next;
    uv->u.l.prev = &g->uvhead;
    uv->u.l.next = g->uvhead.u.l.next;
    uv->u.l.next->u.l.prev = uv;
    g->uvhead.u.l.next = uv;

    lua_pushvalue(L, -1);
    push_gc(L, obj2gco(uv), LUA_TUPVAL);
    lua_rawset(L, kAliases);
    lua_pushvalue(L, -1);
    lua_rawget(L, kUsers);
    if (lua_istable(L, -1)) {
        const int users = static_cast<int>(lua_objlen(L, -1));
        for (int i = 1; i <= users; ++i) {
            lua_rawgeti(L, -1, i);
            Closure* cl = clvalue(L->top - 1);
            for (int j = 0; j < cl->l.nupvalues; ++j) {
                if (cl->l.upvals[j] == old) {
                    cl->l.upvals[j] = uv;
                    luaC_objbarrier(L, cl, uv);
                }
            }
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
}

// Reads a thread's open upvalues (upvalue, stack index; nil ends) into a
// new table {upvalue, index, upvalue, index ...} left on top. They are
// listed from the top of the stack down.
void read_open_upvalues(lua_State* L, unpersist_info* ui, int32_t height)
{
    lua_createtable(L, 0, 0);
    int32_t previous = height;
    for (int n = 1;; n += 2) {
        read_value(L, ui);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            return;
        }
        if (ttype(L->top - 1) != LUA_TUPVAL) fail(L, "an open upvalue");
        lua_rawseti(L, -2, n);
        const int32_t index = read_int(L, ui);
        if (index < 1 || index >= previous) fail(L, "an open upvalue");
        previous = index;
        lua_pushinteger(L, index);
        lua_rawseti(L, -2, n + 1);
    }
}

// Re-opens the upvalues listed in the table on top onto L1's stack, in
// their order. Each must still be closed and not re-opened on another
// thread already.
void reopen_upvalues(lua_State* L, lua_State* L1)
{
    GCObject** tail = &L1->openupval;
    const int list = lua_gettop(L);
    for (int n = 1;; n += 2) {
        lua_rawgeti(L, list, n);
        if (lua_isnil(L, -1)) break;
        const UpVal* old = gco2uv(gcvalue(L->top - 1));
        lua_pushvalue(L, -1);
        lua_rawget(L, kAliases);
        if (old->v != &old->u.value || !lua_isnil(L, -1)) fail(L, "an open upvalue");
        lua_pop(L, 1);
        lua_rawgeti(L, list, n + 1);
        const int32_t index = static_cast<int32_t>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        reopen_upvalue(L, L1, index, tail);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Places the stack values, the first `placed` frames (none for a thread
// that died of an error: its base frame is a fresh one and nothing else of
// it runs again) and the open upvalues. Runs no code of the stream.
void build_thread(lua_State* L, lua_State* L1, const frame* frames, int32_t placed, int32_t height, int32_t base,
                  Table* values)
{
    int32_t highest = height;
    for (int32_t k = 0; k < placed; ++k) highest = frames[k].top > highest ? frames[k].top : highest;
    const int32_t size = (highest > BASIC_STACK_SIZE ? highest : BASIC_STACK_SIZE) + 1 + EXTRA_STACK;
    resize_fresh_thread(L, L1, size, placed > BASIC_CI_SIZE ? placed : BASIC_CI_SIZE);
    for (int32_t i = 0; i < height; ++i) setobj2s(L, L1->stack + i, luaH_getnum(values, i + 1));
    for (int32_t k = 0; k < placed; ++k) {
        CallInfo* ci = L1->base_ci + k;
        ci->base = L1->stack + frames[k].base;
        ci->func = L1->stack + frames[k].func;
        ci->top = L1->stack + frames[k].top;
        ci->nresults = frames[k].nresults;
        ci->tailcalls = 0;
        const Proto* p = k > 0 ? lua_proto_of(L, ci->func) : nullptr;
        ci->savedpc = p ? p->code + frames[k].savedpc : nullptr;
    }
    L1->ci = L1->base_ci + (placed > 1 ? placed - 1 : 0);
    L1->savedpc = L1->ci->savedpc ? L1->ci->savedpc : (placed > 1 ? (L1->ci - 1)->savedpc : nullptr);
    L1->base = L1->stack + base;
    L1->top = L1->stack + height;
    L1->errfunc = 0;
    reopen_upvalues(L, L1);
}

void read_thread(lua_State* L, unpersist_info* ui, int32_t ref)
{
    lua_State* L1 = lua_newthread(L);
    // Until it is whole the thread counts as dead, so code that the stream
    // runs meanwhile (rebuilding functions, finalizers) cannot resume it.
    L1->status = LUA_ERRRUN;
    const int thread_index = lua_gettop(L);
    register_value(L, ref);

    const int32_t height = read_count(L, ui, 1, kMaxThreadStack, "a thread's stack height");
    read_sequence(L, ui, height, [L] { check_first_class(L, -1, "a thread's stack value"); });
    const int32_t count = read_count(L, ui, 1, LUAI_MAXCALLS, "a thread's frame count");
    read_lstring(L, ui, sizeof(frame) * static_cast<size_t>(count));
    frame* frames = static_cast<frame*>(lua_newuserdata(L, sizeof(frame) * static_cast<size_t>(count)));
    std::memcpy(frames, lua_tostring(L, -2), sizeof(frame) * static_cast<size_t>(count));
    const int status = read_byte(L, ui);
    int32_t base = read_int(L, ui);
    const int32_t top = read_int(L, ui);
    const int32_t errfunc = read_int(L, ui);
    if (status > LUA_ERRERR || top != height || errfunc != 0) fail(L, "a thread's state");
    read_open_upvalues(L, ui, height);

    // The stream's code has run; the thread is checked and built whole.
    Table* values = hvalue(slot(L, thread_index + 1));
    const bool dead = status > LUA_YIELD;
    if (dead) {
        base = 1;
    } else {
        if (base < frames[count - 1].base || base > height) fail(L, "a thread's state");
        check_frames(L, frames, count, height, status, values);
    }
    build_thread(L, L1, frames, dead ? 0 : count, height, base, values);
    L1->status = static_cast<lu_byte>(status);
    lua_settop(L, thread_index);
}

void read_payload(lua_State* L, unpersist_info* ui, int type, int32_t ref)
{
    switch (type) {
    case kTypePermanent:
        read_first_class(L, ui, "a permanent's key");
        if (lua_isnil(L, -1)) fail(L, "a permanent's key");
        lua_rawget(L, kPermanents);
        register_value(L, ref);
        break;
    case LUA_TBOOLEAN: {
        const int32_t value = read_count(L, ui, 0, 1, "a boolean");
        lua_pushboolean(L, value);
        register_value(L, ref);
        break;
    }
    case LUA_TLIGHTUSERDATA: {
        uint64_t pointer = 0;
        read_bytes(L, ui, &pointer, sizeof pointer);
        lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<uintptr_t>(pointer)));
        register_value(L, ref);
        break;
    }
    case LUA_TNUMBER: {
        double number = 0;
        read_bytes(L, ui, &number, sizeof number);
        lua_pushnumber(L, number);
        register_value(L, ref);
        break;
    }
    case LUA_TSTRING:
        read_lstring(L, ui, static_cast<size_t>(read_count(L, ui, 0, INT32_MAX, "a string length")));
        register_value(L, ref);
        break;
    case LUA_TTABLE:
    case LUA_TUSERDATA: {
        const int32_t special = read_count(L, ui, 0, 1, "a special marker");
        if (special == 1)
            read_rebuilt(L, ui, ref);
        else if (type == LUA_TTABLE)
            read_table(L, ui, ref);
        else
            // Userdata come back only through their rebuilding function:
            // literal bytes with a metatable could carry a finalizer.
            fail(L, "a literal userdata");
        break;
    }
    case LUA_TFUNCTION: read_function(L, ui, ref); break;
    case LUA_TTHREAD: read_thread(L, ui, ref); break;
    case LUA_TPROTO: read_proto(L, ui, ref); break;
    case LUA_TUPVAL: read_upvalue(L, ui, ref); break;
    default: fail(L, "an unknown type");
    }
}

void read_value(lua_State* L, unpersist_info* ui)
{
    luaL_checkstack(L, 8, "persisted value nests too deeply");
    if (++ui->depth > kMaxDepth) fail(L, "values nest too deeply");
    const int32_t marker = read_int(L, ui);
    const int32_t ref = read_int(L, ui);
    if (marker == 0) {
        if (ref < 0 || ref > ui->last_ref) fail(L, "a reference");
        if (ref == 0) {
            lua_pushnil(L);
        } else {
            lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<intptr_t>(ref)));
            lua_rawget(L, kRefs);
            if (ttype(L->top - 1) == LUA_TUPVAL) {
                lua_pushvalue(L, -1);
                lua_rawget(L, kAliases);
                if (lua_isnil(L, -1))
                    lua_pop(L, 1);
                else
                    lua_remove(L, -2);
            }
        }
    } else {
        if (marker != 1 || ref != ui->last_ref + 1) fail(L, "a value marker");
        ui->last_ref = ref;
        read_payload(L, ui, read_int(L, ui), ref);
    }
    --ui->depth;
}

void push_placeholders(lua_State* L)
{
    Proto* p = luaF_newproto(L);
    push_gc(L, obj2gco(p), LUA_TPROTO);
    p->code = luaM_newvector(L, 1, Instruction);
    p->code[0] = CREATE_ABC(OP_RETURN, 0, 1, 0);
    p->sizecode = 1;
    p->maxstacksize = 2;
    p->source = luaS_newliteral(L, "");
    push_gc(L, obj2gco(luaF_newupval(L)), LUA_TUPVAL);
}

// Reads the root value: permanents (1) and the unpersist_info (2) in, the
// root out.
int read_root(lua_State* L)
{
    auto* ui = static_cast<unpersist_info*>(lua_touserdata(L, 2));
    lua_settop(L, 1);
    lua_newtable(L);  // kRefs
    lua_newtable(L);  // kUsers
    lua_newtable(L);  // kAliases
    push_placeholders(L);
    read_first_class(L, ui, "the root value");
    return 1;
}

int unpersist_entry(lua_State* L)
{
    const auto* call = static_cast<const protected_call*>(lua_touserdata(L, 2));
    lua_settop(L, 1);
    unpersist(L, call->reader, call->user_value);
    return 1;
}

struct string_source {
    const char* data;
    size_t size;
};

const char* string_reader(lua_State*, void* user_value, size_t* size)
{
    auto* source = static_cast<string_source*>(user_value);
    *size = source->size;
    source->size = 0;
    return *size ? source->data : nullptr;
}

}  // namespace

namespace persistence_internal {

int pluto_unpersist(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checktype(L, 2, LUA_TSTRING);
    lua_settop(L, 2);
    string_source source{lua_tostring(L, 2), lua_objlen(L, 2)};
    protected_call call{nullptr, string_reader, &source};
    // The string stays in this frame while the nested call reads it.
    lua_pushcfunction(L, unpersist_entry);
    lua_pushvalue(L, 1);
    lua_pushlightuserdata(L, &call);
    lua_call(L, 2, 1);
    return 1;
}

}  // namespace persistence_internal

void unpersist(lua_State* L, lua_Reader reader, void* user_value)
{
    luaL_checktype(L, kPermanents, LUA_TTABLE);
    lua_settop(L, 1);
    unpersist_info ui;
    luaZ_init(L, &ui.zio, reader, user_value);
    ui.last_ref = 0;
    ui.depth = 0;
    ui.consumed = 0;
    memory_limit limit{nullptr, nullptr, &ui, 0, false};
    limit.alloc = lua_getallocf(L, &limit.ud);
    lua_pushcfunction(L, read_root);
    lua_pushvalue(L, kPermanents);
    lua_pushlightuserdata(L, &ui);
    // The limit is lifted however reading ends; calls nest, so do limits.
    lua_setallocf(L, limited_alloc, &limit);
    const int status = lua_pcall(L, 2, 1, 0);
    lua_setallocf(L, limit.alloc, limit.ud);
    if (status == LUA_ERRMEM && limit.refused)
        luaL_error(L, "The persisted stream is damaged: its code asks for more memory than the stream explains");
    if (status != 0) luaD_throw(L, status);  // the error value is on top; the code is kept
}

int unpersist_protected(lua_State* L, lua_Reader reader, void* user_value)
{
    protected_call call{nullptr, reader, user_value};
    lua_pushcfunction(L, unpersist_entry);
    lua_pushvalue(L, -2);
    lua_pushlightuserdata(L, &call);
    // A stream's rebuilding functions are script code.
    lua_utils::run_limit limit(L);
    return lua_pcall(L, 2, 1, 0);
}

const char* istream_reader(lua_State*, void* user_value, size_t* size)
{
    auto* reader = static_cast<stream_reader*>(user_value);
    reader->in->read(reader->buffer, sizeof reader->buffer);
    *size = static_cast<size_t>(reader->in->gcount());
    return *size ? reader->buffer : nullptr;
}

}  // namespace lua_utils
