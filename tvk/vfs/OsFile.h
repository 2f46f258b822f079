#pragma once
// The operating-system side of the plain-folder file system: descriptors,
// file information, directories. Private to tvk/vfs.
//
// Paths come in the data's own form: "\" and "/" both separate, and a
// component that does not exist as written is matched without regard to
// letter case (the data names its files in mixed case). Directory listings
// are sorted by name without regard to case, so every machine sees the same
// order.
#include <cstdint>
#include <string>
#include <vector>

namespace tvk::os {

// Open flags, translated from the file system's mode bits.
// kExclusive with kCreate makes only a file that does not exist yet: of two
// processes after the same name, one gets it and the other fails.
enum : int { kRead = 1, kWrite = 2, kCreate = 4, kAppend = 8, kTruncate = 16, kExclusive = 32 };

// The path as the OS should see it: separators turned to "/", each missing
// component replaced by an existing one that differs only in letter case.
// Components that match nothing are kept as written (they may be created).
std::string ResolvePath(const char* path);

// A descriptor, or -1. Files are created readable and writable by the owner.
// Only regular files open: a folder, a FIFO, a device or a socket fails at
// once, without waiting for a peer. Opening for writing never follows a link
// at the last component.
int OpenFile(const char* path, int flags);

// OpenFile for `path` below the folder `root` (the working directory when
// empty), where `path` comes from outside input: -1 unless it is relative
// without empty, "." or ".." parts, and no link is crossed on the way down
// from `root` or followed at the end. Components are matched without regard
// to case as in ResolvePath; a match that is a link fails too, and so does
// writing a file that has a second (hard) link.
int OpenFileBelow(const char* root, const char* path, int flags);
// Creates every missing folder of `path` below `root` under the same rule:
// 0, or -1 when a component is a link or no folder, or cannot be made.
int MakeDirectoriesBelow(const char* root, const char* path);
// True when `path` names a real folder below `root` under the same rule ("" is
// `root` itself).
bool IsFolderBelow(const char* root, const char* path);
// The entry at `path` below `root` (the folders on the way under the same
// rule), when it is no folder: a file, or a link, which goes itself and
// never what it names. 0, or -1 when nothing but a folder stands there or
// the OS refuses.
int RemoveEntryBelow(const char* root, const char* path);
// True when anything stands at `path` below `root` under the same rule: a
// file, a folder, a link (also one that names nothing) or anything else.
bool EntryExistsBelow(const char* root, const char* path);
// ReplaceFile for two files below `root` under the same rule: `from` must be
// a regular file; a link at `to` is replaced itself, never followed. 0 or -1.
int ReplaceFileBelow(const char* root, const char* from, const char* to);
// Reads or writes the whole count unless the file ends or the OS fails;
// returns the bytes moved, or -1 when nothing could be moved because of an
// error.
int64_t ReadFile(int fd, void* buffer, int64_t count);
int64_t WriteFile(int fd, const void* buffer, int64_t count);
// whence: 0 start, 1 current, 2 end. Returns the new offset or -1.
int64_t SeekFile(int fd, int64_t offset, int whence);
int SyncFile(int fd);   // 0 or -1
int CloseFile(int fd);  // 0 or -1

struct SStat {
    bool isDirectory = false;
    bool isRegular = false;
    bool isReadOnly = false;
    int64_t size = 0;
    int64_t creationTime = 0;  // status-change time: the nearest Linux has
    int64_t accessTime = 0;
    int64_t modificationTime = 0;
};
bool StatPath(const char* path, SStat& out);
bool StatFile(int fd, SStat& out);

int MakeDirectory(const char* path);               // 0 or -1
int RemoveDirectory(const char* path);             // 0 or -1
int RemoveFile(const char* path);                  // 0 or -1
int RenamePath(const char* from, const char* to);  // 0 or -1
// Commits `from` to disk and renames it over `to` in one step, so `to` is
// either the old file or the whole new one: 0 or -1.
int ReplaceFile(const char* from, const char* to);
// The path of the file `path` names: the whole path resolved when its last
// component is a link, else the path as ResolvePath gives it.
std::string FollowLinks(const char* path);
// Gives `to` the permission bits of `from`: 0 or -1.
int CopyPermissions(const char* from, const char* to);

struct SDirEntry {
    std::string name;
    // The kind (directory, regular file, neither) always; the size, the
    // read-only bit and the times only when `detailed`.
    SStat stat;
    bool detailed = false;
};
// Every entry of the directory, "." and ".." included, sorted by name without
// regard to ASCII case (ties broken byte-wise). False when it cannot be read.
// The kinds come from the listing itself; an entry is asked of the file
// system only where the listing cannot tell its kind (links, file systems
// that give no kinds), and is then `detailed`. A link to a directory is
// neither file nor directory, so that a tree walk never runs in circles.
bool ListDirectory(const char* path, std::vector<SDirEntry>& out);
// Fills the details of `entry` of the listing of `directory` (as given to
// ListDirectory) unless it has them: false when the entry can no longer be
// asked, which leaves its kind as listed.
bool DetailDirEntry(const char* directory, SDirEntry& entry);

// A read-only mapping of a whole file; null when it cannot be made.
const uint8_t* MapReadOnly(int fd, int64_t length);
void Unmap(const uint8_t* view, int64_t length);

}  // namespace tvk::os
