/*
 * Runs Lua source against the real runtime on a stepped clock, while the assertion dialog hook
 * gathers reports as text. Script globals come back to the test as parameter values.
 */
#include "lua_utils/tests/runtime/RuntimeFixture.h"

#include "lua_utils/assertion.h"
#include "lua_utils/timer.h"

namespace lua_utils::test {

ReportRecorder::ReportRecorder()
{
    // The hook captures this recorder's address, so it has to be cleared before the recorder goes,
    // which the destructor does.
    set_assertion_dialog_hook([this](const std::string& title, const std::string& text) {
        EXPECT_EQ(title, "Assertion failed.");
        texts.push_back(text);
        return answer;
    });
}

ReportRecorder::~ReportRecorder() { set_assertion_dialog_hook(nullptr); }

bool ReportRecorder::Contains(const std::string& part) const
{
    for (const std::string& text : texts) {
        if (text.find(part) != std::string::npos) return true;
    }
    return false;
}

void RuntimeTest::SetUp()
{
    // Managers take the runtime clock when they are made, so it must be installed before init.
    // TearDown undoes the steps in reverse.
    set_runtime_clock(&clock);
    init();
}

void RuntimeTest::TearDown()
{
    shutdown();
    set_runtime_clock(nullptr);
}

void RuntimeTest::Run(const std::string& source)
{
    lua_State* L = get_state();
    ASSERT_EQ(luaL_dostring(L, source.c_str()), 0) << lua_tostring(L, -1);
}

param Global(lua_State* L, const std::string& name)
{
    lua_getglobal(L, name.c_str());
    param_vec values;
    internal::collect_params(L, 1, values);
    lua_pop(L, 1);
    return values.front();
}

param RuntimeTest::Global(const std::string& name) { return test::Global(get_state(), name); }

}  // namespace lua_utils::test
