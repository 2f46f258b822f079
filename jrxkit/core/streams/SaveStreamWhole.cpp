#include "jrxkit/core/streams/SaveStreamWhole.h"

#include <memory>
#include <string>

#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

namespace {

// The file name of `path`, which renames take.
std::string NameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Puts the written `temporary` in place of `path`.
int Replace(tvk::CVirtualFileSystem& fs, const std::string& temporary, const std::string& path)
{
    const std::string name = NameOf(path);
    const auto fail = [&] {
        fs.Remove(temporary.c_str());
        return -1;
    };
    if (!fs.FileExists(path.c_str())) return fs.RenameFile(temporary.c_str(), name.c_str()) ? 0 : fail();
    // Renames never replace a file, so the previous file steps aside first
    // and goes only once the new one holds its name: at every moment one
    // complete copy is on disk.
    const std::string previous = path + ".old";
    fs.Remove(previous.c_str());
    if (!fs.RenameFile(path.c_str(), (name + ".old").c_str())) return fail();
    if (!fs.RenameFile(temporary.c_str(), name.c_str())) {
        fs.RenameFile(previous.c_str(), name.c_str());
        return fail();
    }
    fs.Remove(previous.c_str());
    return 0;
}

}  // namespace

int SaveStreamWhole(tvk::CVirtualFileSystem* fileSystem, const char* path, bool binary,
                    const std::function<int(CSaveStream&)>& write)
{
    tvk::CVirtualFileSystem* fs = fileSystem ? fileSystem : tvk::GetGlobalFileSystem();
    if (!fs || !path || !*path) return -1;
    const std::string temporary = std::string(path) + ".tmp";
    // The save streams report a file they cannot open instead of answering
    // it, so the temporary is tried first.
    const int probe = fs->Open(temporary.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate, 1);
    if (probe < 0) return -1;
    fs->Close(probe);
    std::unique_ptr<CSaveStream> stream(CSaveStream::CreateSaveStream(fs, temporary.c_str(), binary, false));
    const int result = stream ? write(*stream) : -1;
    stream.reset();
    if (result != 0 || !fs->FileExists(temporary.c_str())) {
        fs->Remove(temporary.c_str());
        return -1;
    }
    return Replace(*fs, temporary, path);
}

}  // namespace jrx
