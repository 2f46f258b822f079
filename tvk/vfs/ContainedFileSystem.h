#pragma once
// The plain-folder file system confined to the working directory: for files
// whose paths or folders may come from outside input, such as the player
// profiles that players copy between machines.
//
// Opening, creating, listing and removing (Remove and RemoveDirectory of
// CVirtualFileSystem included) answer as for a missing file or folder when
// the path is absolute, has an empty, "." or ".." part, or crosses a link
// below the working directory (OpenBelow); a link in the working
// directory's own path is followed. A trailing "/" or "\" names the folder
// itself. Components are matched without regard to letter case, as in the
// plain-folder file system. Other operations are those of the base.
#include "tvk/vfs/VirtualFileSystem.h"

namespace tvk {

class CContainedFileSystem : public CVirtualFileSystem {
public:
    int Open(const char* path, int mode, int useHash = 1) override;
    // 1 when a regular file of that path opens for reading, else 0.
    int FileExists(const char* path) override;
    bool DirectoryExists(const char* path) override;
    // Creates the missing folders of the path: 0 or -1.
    int MakePath(const char* path) override;
    // As MakePath (missing parents are made too); -1 for an existing folder
    // unless `skipIfExists` is set.
    int MakeDirectory(const char* path, int skipIfExists) override;
    // False for a folder that DirectoryExists does not accept.
    bool FindFirst(const char* directory, const char* mask, SFindData* search) override;

    // Commits the file `from` to disk and renames it over `to`, so that `to`
    // is the old file or the whole new one; a link at `to` is replaced, not
    // followed. 0 or -1.
    int Replace(const char* from, const char* to);
    // The file or the link at `path` removed (a link itself, never what it
    // names; a folder stays): 0, or -1 when nothing went.
    int Discard(const char* path) override;
    // True when anything stands at `path`: a file, a folder, or a link, also
    // one that names nothing.
    bool EntryExists(const char* path);
};

}  // namespace tvk
