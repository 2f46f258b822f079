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

constexpr const char* kTemporarySuffix = ".tmp";
constexpr const char* kPreviousSuffix = ".old";

// The file name of `path`, which renames take as the new name.
std::string NameOf(const std::string& path) { return path.substr(LastSeparator(path)); }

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

SceneFileSet::SceneFileSet() : fs(SceneFileSystem()) {}

SceneFileSet::~SceneFileSet() { RemoveTemporaries(); }

int SceneFileSet::Write(const std::string& path, bool binary, const std::function<int(CSaveStream&)>& write)
{
    const std::string temporary = path + kTemporarySuffix;
    const std::string folder = FolderOf(path);
    // A save never makes folders. The save streams report an unopenable
    // file instead of answering it, so the temporary is tried first.
    const bool placeable = fs && !failed && (folder.empty() || fs->DirectoryExists(folder.c_str()));
    const int probe = placeable ? fs->Open(temporary.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate) : -1;
    if (probe < 0) {
        failed = true;
        return -1;
    }
    fs->Close(probe);
    targets.push_back(path);
    std::unique_ptr<CSaveStream> stream(CSaveStream::CreateSaveStream(fs, temporary.c_str(), binary, false));
    const int result = stream ? write(*stream) : -1;
    stream.reset();
    if (result != 0 || !fs->FileExists(temporary.c_str())) failed = true;
    return failed ? -1 : 0;
}

// Renames never replace a file here, so each previous file steps aside
// first and goes only once every new file holds its name; a failed rename
// puts the previous files back.
int SceneFileSet::Commit()
{
    if (failed || !fs) return -1;
    std::vector<std::string> displaced, placed;
    const auto undo = [&] {
        for (const std::string& path : placed) fs->Remove(path.c_str());
        for (const std::string& path : displaced)
            fs->RenameFile((path + kPreviousSuffix).c_str(), NameOf(path).c_str());
        failed = true;
        return -1;
    };
    for (const std::string& path : targets) {
        if (!fs->FileExists(path.c_str())) continue;
        fs->Remove((path + kPreviousSuffix).c_str());
        if (!fs->RenameFile(path.c_str(), (NameOf(path) + kPreviousSuffix).c_str())) return undo();
        displaced.push_back(path);
    }
    for (const std::string& path : targets) {
        if (!fs->RenameFile((path + kTemporarySuffix).c_str(), NameOf(path).c_str())) return undo();
        placed.push_back(path);
    }
    for (const std::string& path : displaced) fs->Remove((path + kPreviousSuffix).c_str());
    targets.clear();
    return 0;
}

void SceneFileSet::RemoveTemporaries()
{
    if (!fs) return;
    for (const std::string& path : targets) fs->Remove((path + kTemporarySuffix).c_str());
    targets.clear();
}

int SaveThroughTemporary(const std::string& path, bool binary, const std::function<int(CSaveStream&)>& write)
{
    SceneFileSet files;
    return files.Write(path, binary, write) == 0 ? files.Commit() : -1;
}

}  // namespace jrx
