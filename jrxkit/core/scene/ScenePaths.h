#pragma once
// Paths of a scene's side files: they live in the folder of the SCENE file,
// named after its base name. Names read from files may only name files at
// or below that folder. A save writes the SCENE file and its side files as
// one SaveFileSet (streams/SaveFileSet.h) on this file system.
#include <string>

namespace tvk {
class CVirtualFileSystem;
}

namespace jrx {

// The file system of side files (the scene services', else the global one;
// null when neither exists).
tvk::CVirtualFileSystem* SceneFileSystem();
// The folder of `path` without its last separator; "" for a bare name.
std::string FolderOf(const std::string& path);
// The file name of `path` without folder and extension.
std::string BaseNameOf(const std::string& path);
// "folder/name", or the name alone for an empty folder.
std::string JoinPath(const std::string& folder, const std::string& name);
// Not empty, not absolute, no drive and no ".." part.
bool IsSafeRelativeName(const char* name);

}  // namespace jrx
