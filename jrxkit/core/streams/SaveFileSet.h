#pragma once
// Files saved whole or not at all. Each file of a set is written into a save
// stream on a temporary beside it ("<path>.tmp", same folder, same file
// system); Commit puts them all in place only once every one was written, so
// a save that fails at any file leaves the files saved before byte for byte
// and matching one another. A save never makes folders: a file in a folder
// that does not exist fails the set. No failure of the file system ends the
// program here: a full disk fails the set.
#include <functional>
#include <string>
#include <vector>

namespace tvk {
class CVirtualFileSystem;
}

namespace jrx {

class CSaveStream;

class SaveFileSet {
public:
    // The files go to `fileSystem` (the global one when null).
    explicit SaveFileSet(tvk::CVirtualFileSystem* fileSystem = nullptr);
    // Removes the temporaries that were not committed.
    ~SaveFileSet();
    SaveFileSet(const SaveFileSet&) = delete;
    SaveFileSet& operator=(const SaveFileSet&) = delete;

    // Writes `path` with `write` into a save stream (binary or text, with
    // `streamMode` handed to CSaveStream::CreateSaveStream) on its temporary.
    // `write` answers a negative value for a failure. A file left at the
    // temporary's name (a link included) is removed first. -1 when there is
    // no file system, the set already failed, the temporary cannot be
    // created (a missing folder included) or written whole, or `write`
    // fails; the set is then failed and commits nothing.
    int Write(const std::string& path, bool binary, const std::function<int(CSaveStream&)>& write,
              bool streamMode = false);
    // Renames every temporary over its target. -1 when the set failed or a
    // rename fails: every target then keeps the file it had before.
    int Commit();

private:
    void RemoveTemporaries();

    tvk::CVirtualFileSystem* fs;
    std::vector<std::string> targets;
    bool failed = false;
};

// A set of the one file `path` of `fileSystem` (the global one when null):
// Write, then Commit.
int SaveStreamWhole(tvk::CVirtualFileSystem* fileSystem, const std::string& path, bool binary,
                    const std::function<int(CSaveStream&)>& write, bool streamMode = false);

}  // namespace jrx
