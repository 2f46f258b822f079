#pragma once
// Paths of a scene's side files: they live in the folder of the SCENE file,
// named after its base name. Names read from files may only name files at
// or below that folder. A save writes the SCENE file and its side files as
// one set of temporaries renamed into place together, so a failed save
// keeps the files saved before.
#include <functional>
#include <string>
#include <vector>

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
// The files of one save. Each is written to a temporary beside its target
// ("<target>.tmp"); Commit puts them all in place only once every one was
// written, so a save that fails at any file leaves the files saved before
// whole and matching one another. Temporaries that were not committed are
// removed when the set goes.
class SceneFileSet {
public:
    SceneFileSet();
    ~SceneFileSet();
    SceneFileSet(const SceneFileSet&) = delete;
    SceneFileSet& operator=(const SceneFileSet&) = delete;

    // Writes `path` with `write` into a save stream (binary or text) on its
    // temporary. -1 when there is no file system, the temporary cannot be
    // created (a missing folder included) or `write` answers non-zero; the
    // set is then failed and commits nothing.
    int Write(const std::string& path, bool binary, const std::function<int(CSaveStream&)>& write);
    // Renames every temporary over its target. -1 when the set failed or a
    // rename fails: every target then keeps the file it had before.
    int Commit();

private:
    void RemoveTemporaries();

    tvk::CVirtualFileSystem* fs;
    std::vector<std::string> targets;
    bool failed = false;
};

// A set of the one file `path`: Write, then Commit.
int SaveThroughTemporary(const std::string& path, bool binary, const std::function<int(CSaveStream&)>& write);

}  // namespace jrx
