#pragma once
// Paths of a scene's side files: they live in the folder of the SCENE file,
// named after its base name. Names read from files may only name files at
// or below that folder. Side files are written through a temporary beside
// the target and renamed over it, so a failed save keeps the file saved
// before.
#include <functional>
#include <string>

namespace tvk {
class CVirtualFileSystem;
}

namespace jrx {

class CSaveStream;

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
// Writes `path` with `write` into a save stream (binary or text) on a
// temporary, then renames the temporary over `path`. -1, with the target
// untouched, when the temporary cannot be created or `write` answers
// non-zero.
int SaveThroughTemporary(const std::string& path, bool binary, const std::function<int(CSaveStream&)>& write);
// The same on `fs`, with `mode` handed to the save stream (see
// CSaveStream::CreateSaveStream); `write` answers a negative value for a
// failure, 0 or a positive value for success.
int SaveThroughTemporary(tvk::CVirtualFileSystem& fs, const std::string& path, bool binary, bool mode,
                         const std::function<int(CSaveStream&)>& write);
// Puts the written `temporary` in place of `path` (a sibling of it). -1 when
// a rename fails: the temporary is removed and the file saved before keeps
// its name.
int ReplaceWithTemporary(tvk::CVirtualFileSystem& fs, const std::string& temporary, const std::string& path);

}  // namespace jrx
