#include <memory>

#include "lua_utils/lua_utils.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace lua_utils {

bool read_whole_file(tvk::CVirtualFileSystem& files, const std::string& path, char*& data, int32_t& size)
{
    data = nullptr;
    size = 0;
    const int handle = files.Open(path.c_str(), tvk::fmRead);
    if (handle == -1) return false;
    const int length = files.GetLength(handle);
    if (length <= 0) {
        files.Close(handle);
        return length == 0;
    }
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(length)]);
    const bool complete = buffer && files.Read(handle, buffer.get(), length) == length;
    files.Close(handle);
    if (!complete) return false;
    data = buffer.release();
    size = length;
    return true;
}

bool read_disk_file(const std::string& path, char*& data, int32_t& size)
{
    // Scripts name disk files by relative paths below the working directory;
    // anything that could leave it is refused before the OS sees it.
    if (!tvk::IsRelativePathBelow(path.c_str())) return false;
    tvk::CVirtualFileSystem disk;
    // An empty file gives nothing to run and counts as unreadable.
    return read_whole_file(disk, path, data, size) && size > 0;
}

}  // namespace lua_utils
