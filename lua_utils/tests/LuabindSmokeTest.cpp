// The binding layer must work against the Lua 5.1 we build from source.
#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <gtest/gtest.h>

namespace {

class Counter {
public:
    explicit Counter(int start) : value(start) {}
    void Add(int amount) { value += amount; }
    int Value() const { return value; }

private:
    int value;
};

int Twice(int x) { return 2 * x; }

}  // namespace

// Covers a constructor, methods and a free function in one script: 20 plus Twice(11) gives 42.
TEST(Luabind, BindsAClassAndAFreeFunctionIntoLua51)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // luabind has to be opened in the state before any module is registered there.
    luabind::open(L);
    luabind::module(L)[(luabind::class_<Counter>("Counter")
                            .def(luabind::constructor<int>())
                            .def("Add", &Counter::Add)
                            .def("Value", &Counter::Value),
                        luabind::def("Twice", &Twice))];

    // The version assert makes the whole script fail under another Lua, and its message is then on
    // top of the stack for the ASSERT below.
    const char* script =
        "assert(_VERSION == 'Lua 5.1')\n"
        "local c = Counter(20)\n"
        "c:Add(Twice(11))\n"
        "result = c:Value()\n";
    ASSERT_EQ(luaL_dostring(L, script), 0) << lua_tostring(L, -1);
    lua_getglobal(L, "result");
    EXPECT_EQ(lua_tointeger(L, -1), 42);
    lua_close(L);
}
