#pragma once
// Patch archives laid over an archive: archive files in the working directory
// whose names match a mask. Their files stand in front of the archive's own
// files of the same path; for one path the patch opened last wins, and
// patches are opened in the (case-insensitive, sorted) order of the directory
// listing. Patch archives are read-only and never digest-checked.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tvk/vfs/NameMask.h"

namespace tvk {

class CFatVirtualFileSystem;

class CVFSPatchManager {
public:
    // `mapPatches`: map every patch archive into memory.
    CVFSPatchManager(const char* mask, bool mapPatches);
    ~CVFSPatchManager();
    CVFSPatchManager(const CVFSPatchManager&) = delete;
    CVFSPatchManager& operator=(const CVFSPatchManager&) = delete;

    // Opens the patches of `owner` (its own file first when includeSelf) and
    // drops those that lost every file to later ones. 0, or the last non-zero
    // result of a patch (-1 when a search failed or a patch did not open).
    int Init(CFatVirtualFileSystem& owner, bool includeSelf);

    // The patch archive that holds `path`, or null.
    CFatVirtualFileSystem* Lookup(const char* path) const;
    // "VFS patches:\n" and "%s (%d)\n" (path, file count) per patch held.
    std::string GetPatchList() const;
    // True when at least one patch was opened (dropped ones included).
    bool HasPatches() const { return !patches.empty(); }

private:
    struct SPatch {
        std::unique_ptr<CFatVirtualFileSystem> archive;  // null once dropped
        int fileCount = 0;
    };

    int OpenPatch(const char* path);
    int Scan(int index, const std::string& directory);
    void Enter(int index, const std::string& directory, const char* name);

    std::string mask;
    std::map<std::string, int> paths;  // lower-case path, "/" separators, no leading "/"
    std::vector<SPatch> patches;
    bool mapPatches;
};

}  // namespace tvk
