/*
 * Splits and joins the paths of scene side files, and checks names before they are joined to a
 * folder. Both '/' and '\' separate parts on input, while JoinPath writes '/'.
 */
#include "jrxkit/core/scene/ScenePaths.h"

#include <cstring>

#include "jrxkit/core/scene/SceneServices.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

namespace {

// Index of the first character after the last separator, 0 when there is none: "a/b.txt" gives 2,
// which FolderOf turns into "a".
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
    // Searched after the folder is cut off, so a dot in a folder name does not count. Only the
    // last extension goes: "maps/town.v2.scn" gives "town.v2".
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
            // The end of the string closes a part like a separator does, so "a/.." is refused too.
            // Only a part of exactly two dots fails; "..a" has three characters and passes.
            if (p - part == 2 && part[0] == '.' && part[1] == '.') return false;
            if (*p == 0) return true;
            part = p + 1;
        }
}

}  // namespace jrx
