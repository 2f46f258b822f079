#include <memory>

#include "lua_utils/assertion.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/src/format.h"
#include "lua_utils/run_limit.h"
#include "lua_utils/src/stack_text.h"

namespace lua_utils::internal {

void include_fun(lua_State* state, const std::string& path, script_reader reader)
{
    char* data = nullptr;
    int32_t size = 0;
    const bool success = reader && reader(path, data, size);
    if (!success) {
        report_assertion("lua_utils/src/include", 52, "lua_utils::internal::include_fun", "(success)",
                         format_text("Unable to load the script file \"%1%\".", path));
        return;
    }
    const std::unique_ptr<char[]> buffer(data);
    const size_t length = size > 0 ? static_cast<size_t>(size) : 0;
    int res = load_chunk(state, buffer.get(), length, path.c_str());
    if (res == 0) {
        run_limit limit(state);
        res = lua_pcall(state, 0, 0, 0);
    }
    if (res != 0) {
        report_assertion("lua_utils/src/include", 71, "lua_utils::internal::include_fun", "res == 0",
                         format_text("%1% unknown error: %2%", path, stack_text(state)));
        lua_pop(state, 1);
    }
}

}  // namespace lua_utils::internal
