#pragma once
// A file changed as a whole or not at all: the change is made on a temporary
// copy beside the file (same folder, so the same file system) and renamed
// over it only when complete. Archive tools and save writers use it, so a
// full disk, a full archive or a crash never leaves a half-written file.
//
// The temporary is the file's path with ".partial" appended. A replacement
// removes a leftover of that name from a run that ended before its rename,
// and removes its own temporary unless it was committed.
#include <string>

namespace tvk {

class CFileReplacement {
public:
    static constexpr const char* kSuffix = ".partial";

    // `path` names the file to replace; a link is followed to the file it
    // names, which is replaced in its own folder (the link stays).
    explicit CFileReplacement(const char* path);
    ~CFileReplacement();
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;

    // Makes the temporary a copy of the file (for a change to it) or leaves
    // it absent (for a file built anew): 0, or -1 when the copy fails or the
    // file is missing (the temporary is then removed).
    int Begin(bool copyFile);
    const char* GetTemporaryPath() const { return temporary.c_str(); }
    // Commits the temporary to disk and renames it over the file, which keeps
    // its permission bits: 0, or -1 with the file unchanged and the
    // temporary removed.
    int Commit();
    // Removes the temporaries of every replacement not committed yet. For
    // failure-report callbacks: a fatal report ends the program without
    // running destructors.
    static void RemoveUnfinished();

private:
    void RemoveTemporary();

    std::string target;
    std::string temporary;
    bool pending = false;
    CFileReplacement* nextLive = nullptr;  // the list RemoveUnfinished walks
};

}  // namespace tvk
