#include <memory>
#include <string_view>

#include "lua_utils/lua_utils.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace lua_utils {
namespace {

// Scripts name disk files by relative paths below the working directory;
// anything that could leave it is refused before the OS sees it.
bool is_below_working_directory(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        if (std::string_view(path).substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

bool read_whole_file(tvk::CVirtualFileSystem& files, const std::string& path, char*& data, int32_t& size)
{
    data = nullptr;
    size = 0;
    const int handle = files.Open(path.c_str(), tvk::fmRead);
    if (handle == -1)
        return false;
    const int length = files.GetLength(handle);
    if (length <= 0) {
        files.Close(handle);
        return length == 0;
    }
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(length)]);
    const bool complete = buffer && files.Read(handle, buffer.get(), length) == length;
    files.Close(handle);
    if (!complete)
        return false;
    data = buffer.release();
    size = length;
    return true;
}

bool read_disk_file(const std::string& path, char*& data, int32_t& size)
{
    if (!is_below_working_directory(path))
        return false;
    tvk::CVirtualFileSystem disk;
    // An empty file gives nothing to run and counts as unreadable.
    return read_whole_file(disk, path, data, size) && size > 0;
}

}  // namespace lua_utils
