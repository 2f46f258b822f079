#include "jrxkit/core/scene/ScenePaths.h"

#include <cstring>
#include <memory>

#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

namespace {

size_t LastSeparator(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

tvk::CVirtualFileSystem* SceneFileSystem()
{
    tvk::CVirtualFileSystem* fs = GetSceneServices().fileSystem;
    return fs ? fs : tvk::GetGlobalFileSystem();
}

std::string FolderOf(const std::string& path)
{
    const size_t cut = LastSeparator(path);
    return cut == 0 ? std::string() : path.substr(0, cut - 1);
}

std::string BaseNameOf(const std::string& path)
{
    std::string name = path.substr(LastSeparator(path));
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "/" + name;
}

bool IsSafeRelativeName(const char* name)
{
    if (!name || !*name || name[0] == '/' || name[0] == '\\' || std::strchr(name, ':')) return false;
    const char* part = name;
    for (const char* p = name;; ++p)
        if (*p == '/' || *p == '\\' || *p == 0) {
            if (p - part == 2 && part[0] == '.' && part[1] == '.') return false;
            if (*p == 0) return true;
            part = p + 1;
        }
}

int SaveThroughTemporary(const std::string& path, bool binary, const std::function<int(CSaveStream&)>& write)
{
    tvk::CVirtualFileSystem* fs = SceneFileSystem();
    if (!fs) return -1;
    return SaveThroughTemporary(*fs, path, binary, false,
                                [&](CSaveStream& stream) { return write(stream) == 0 ? 0 : -1; });
}

int SaveThroughTemporary(tvk::CVirtualFileSystem& fs, const std::string& path, bool binary, bool mode,
                         const std::function<int(CSaveStream&)>& write)
{
    const std::string temporary = path + ".tmp";
    // The save streams report an unopenable file instead of answering it, so
    // the temporary is tried first.
    const int probe = fs.Open(temporary.c_str(), 22);
    if (probe < 0) return -1;
    fs.Close(probe);
    std::unique_ptr<CSaveStream> stream(CSaveStream::CreateSaveStream(&fs, temporary.c_str(), binary, mode));
    const int result = stream ? write(*stream) : -1;
    stream.reset();
    if (result < 0 || !fs.FileExists(temporary.c_str())) {
        fs.Remove(temporary.c_str());
        return -1;
    }
    return ReplaceWithTemporary(fs, temporary, path);
}

int ReplaceWithTemporary(tvk::CVirtualFileSystem& fs, const std::string& temporary, const std::string& path)
{
    const std::string name = path.substr(LastSeparator(path));
    const auto fail = [&] {
        fs.Remove(temporary.c_str());
        return -1;
    };
    if (!fs.FileExists(path.c_str())) return fs.RenameFile(temporary.c_str(), name.c_str()) ? 0 : fail();
    // Renames never replace a file here, so the previous file steps aside
    // first and goes only once the new one holds its name: at every moment
    // one complete copy is on disk.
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

}  // namespace jrx
