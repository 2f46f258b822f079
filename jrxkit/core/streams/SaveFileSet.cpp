#include "jrxkit/core/streams/SaveFileSet.h"

#include <memory>

#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

namespace {

constexpr const char* kTemporarySuffix = ".tmp";
constexpr const char* kPreviousSuffix = ".old";

// The file name of `path`, which renames take as the new name.
std::string NameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

SaveFileSet::SaveFileSet(tvk::CVirtualFileSystem* fileSystem) : fs(fileSystem ? fileSystem : tvk::GetGlobalFileSystem())
{}

SaveFileSet::~SaveFileSet() { RemoveTemporaries(); }

int SaveFileSet::Write(const std::string& path, bool binary, const std::function<int(CSaveStream&)>& write,
                       bool streamMode)
{
    const std::string temporary = path + kTemporarySuffix;
    const tvk::CString folder = tvk::GetPathDirectory(path.c_str());
    const bool placeable =
        fs && !failed && !path.empty() && (folder.GetLength() == 0 || fs->DirectoryExists(folder.CStr()));
    if (!placeable) {
        failed = true;
        return -1;
    }
    // A temporary left by a save that was killed, a link included, goes.
    fs->Discard(temporary.c_str());
    targets.push_back(path);
    // The stream answers the file system's failures (a full disk): a save
    // that cannot be written fails the set, never the program.
    std::unique_ptr<CSaveStream> stream(CSaveStream::CreateSaveStream(fs, temporary.c_str(), binary, streamMode, true));
    const int result = stream ? write(*stream) : -1;
    const int closed = stream ? stream->Close() : -1;
    stream.reset();
    if (result < 0 || closed != 0 || !fs->FileExists(temporary.c_str())) failed = true;
    return failed ? -1 : 0;
}

// Renames never replace a file here, so each previous file steps aside
// first and goes only once every new file holds its name; a failed rename
// puts the previous files back.
int SaveFileSet::Commit()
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
        fs->Discard((path + kPreviousSuffix).c_str());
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

void SaveFileSet::RemoveTemporaries()
{
    if (!fs) return;
    for (const std::string& path : targets) fs->Remove((path + kTemporarySuffix).c_str());
    targets.clear();
}

int SaveStreamWhole(tvk::CVirtualFileSystem* fileSystem, const std::string& path, bool binary,
                    const std::function<int(CSaveStream&)>& write, bool streamMode)
{
    SaveFileSet files(fileSystem);
    return files.Write(path, binary, write, streamMode) == 0 ? files.Commit() : -1;
}

}  // namespace jrx
