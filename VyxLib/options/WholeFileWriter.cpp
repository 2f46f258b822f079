#include "VyxLib/options/WholeFileWriter.h"

#include <string>

#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/ContainedFileSystem.h"

int WriteWholeFile(tvk::CContainedFileSystem& fileSystem, const char* path,
                   const std::function<int(jrx::CSaveStream&)>& write)
{
    if (!path || !*path) return -1;
    jrx::CMemSaveStream text(false);
    if (write(text) != 0) return -1;
    const std::string temporary = std::string(path) + ".partial";
    const int handle = fileSystem.Open(temporary.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    if (handle < 0) return -1;
    const int size = text.GetSize();
    const bool written = size == 0 || fileSystem.Write(handle, text.GetBuffer(), size) == size;
    const bool closed = fileSystem.Close(handle) == 0;
    if (written && closed && fileSystem.Replace(temporary.c_str(), path) == 0) return 0;
    fileSystem.Remove(temporary.c_str());
    return -1;
}
