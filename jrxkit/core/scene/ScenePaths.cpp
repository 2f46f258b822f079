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
    const std::string temporary = path + ".tmp";
    // The save streams report an unopenable file instead of answering it, so
    // the temporary is tried first.
    const int probe = fs->Open(temporary.c_str(), 22);
    if (probe < 0) return -1;
    fs->Close(probe);
    std::unique_ptr<CSaveStream> stream(CSaveStream::CreateSaveStream(fs, temporary.c_str(), binary, false));
    const int result = stream ? write(*stream) : -1;
    stream.reset();
    if (result != 0 || !fs->FileExists(temporary.c_str())) {
        fs->Remove(temporary.c_str());
        return -1;
    }
    if (fs->FileExists(path.c_str())) fs->Remove(path.c_str());
    return fs->RenameFile(temporary.c_str(), path.substr(LastSeparator(path)).c_str()) ? 0 : -1;
}

}  // namespace jrx
