/*
 * Reads a whole script file through the global file system, giving false when there is none.
 */
#include "VyxLib/script/StratScriptReader.h"

#include "lua_utils/lua_utils.h"
#include "tvk/vfs/VirtualFileSystem.h"

bool StratScriptReader(const std::string& path, char*& data, int32_t& size)
{
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    return files && lua_utils::read_whole_file(*files, path, data, size);
}
