#include "VyxLib/options/WholeFileWriter.h"

#include <cstring>
#include <string>
#include <vector>

#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/ContainedFileSystem.h"

namespace {

// True when the file holds exactly these bytes. Replacing a file commits it
// and its folder to disk, which costs far more than reading it; the list of
// profiles is written at every start and rarely changes.
bool HoldsAlready(tvk::CContainedFileSystem& fileSystem, const char* path, const char* bytes, int size)
{
    const int handle = fileSystem.Open(path, tvk::fmRead);
    if (handle < 0) return false;
    std::vector<char> old(static_cast<size_t>(size) + 1);
    const bool same = fileSystem.GetLength(handle) == size && fileSystem.Read(handle, old.data(), size + 1) == size &&
                      std::memcmp(old.data(), bytes, static_cast<size_t>(size)) == 0;
    fileSystem.Close(handle);
    return same;
}

}  // namespace

int WriteWholeFile(tvk::CContainedFileSystem& fileSystem, const char* path,
                   const std::function<int(jrx::CSaveStream&)>& write)
{
    if (!path || !*path) return -1;
    jrx::CMemSaveStream text(false);
    if (write(text) != 0) return -1;
    const int size = text.GetSize();
    if (HoldsAlready(fileSystem, path, text.GetBuffer(), size)) return 0;
    const std::string temporary = std::string(path) + ".partial";
    const int handle = fileSystem.Open(temporary.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    if (handle < 0) return -1;
    const bool written = size == 0 || fileSystem.Write(handle, text.GetBuffer(), size) == size;
    const bool closed = fileSystem.CloseAnyway(handle) == 0;
    if (written && closed && fileSystem.Replace(temporary.c_str(), path) == 0) return 0;
    fileSystem.Remove(temporary.c_str());
    return -1;
}
