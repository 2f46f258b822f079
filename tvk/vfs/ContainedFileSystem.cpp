/*
 * Puts a check of the path in front of each file operation, handing the work to helpers that
 * resolve paths below a fixed root. Folder operations first trim trailing separators; file
 * operations pass the path on unchanged.
 */
#include "tvk/vfs/ContainedFileSystem.h"

#include <string>

#include "tvk/vfs/OsFile.h"

namespace tvk {

namespace {

// The working directory, below which every path is taken.
constexpr const char* kRoot = "";

// The path without trailing separators, which the checks below the root
// would take for an empty component.
std::string Trimmed(const char* path)
{
    // "saves/\" becomes "saves"; null and "/" both become an empty string.
    std::string text = path ? path : "";
    while (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    return text;
}

}  // namespace

int CContainedFileSystem::Open(const char* path, int mode, int) { return OpenBelow(kRoot, path, mode); }

int CContainedFileSystem::FileExists(const char* path)
{
    // Asking through Open makes the answer agree with what a later read would get.
    const int handle = Open(path, fmRead);
    if (handle < 0) return 0;
    Close(handle);
    return 1;
}

bool CContainedFileSystem::DirectoryExists(const char* path)
{
    // Null is refused here because Trimmed would turn it into an ordinary empty path.
    return path && DirectoryExistsBelow(kRoot, Trimmed(path).c_str());
}

int CContainedFileSystem::MakePath(const char* path) { return path ? MakePathBelow(kRoot, Trimmed(path).c_str()) : -1; }

int CContainedFileSystem::MakeDirectory(const char* path, int skipIfExists)
{
    if (!skipIfExists && DirectoryExists(path)) return -1;
    return MakePath(path);
}

bool CContainedFileSystem::FindFirst(const char* directory, const char* mask, SFindData* search)
{
    // The check must come first, since the base search does not confine the folder itself.
    return DirectoryExists(directory) && CVirtualFileSystem::FindFirst(directory, mask, search);
}

int CContainedFileSystem::Replace(const char* from, const char* to) { return ReplaceBelow(kRoot, from, to); }

int CContainedFileSystem::Discard(const char* path) { return path ? os::RemoveEntryBelow(kRoot, path) : -1; }

bool CContainedFileSystem::EntryExists(const char* path) { return path && os::EntryExistsBelow(kRoot, path); }

}  // namespace tvk
