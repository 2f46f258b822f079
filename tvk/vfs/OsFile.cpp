#include "tvk/vfs/OsFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <libgen.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvk::os {

namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of the open folder `dir` whose name equals `name` without regard
// to case; the first in sorted order wins so the choice is stable. Closes
// `dir`.
bool FindNoCaseIn(DIR* dir, const std::string& name, std::string& found)
{
    if (!dir) return false;
    bool any = false;
    while (const dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        if (!any || std::string(entry->d_name) < found) found = entry->d_name;
        any = true;
    }
    closedir(dir);
    return any;
}

bool FindNoCase(const std::string& directory, const std::string& name, std::string& found)
{
    return FindNoCaseIn(opendir(directory.empty() ? "." : directory.c_str()), name, found);
}

void FillStat(const struct stat& st, SStat& out)
{
    out.isDirectory = S_ISDIR(st.st_mode);
    out.isRegular = S_ISREG(st.st_mode);
    out.isReadOnly = (st.st_mode & S_IWUSR) == 0;
    out.size = st.st_size;
    out.creationTime = st.st_ctime;
    out.accessTime = st.st_atime;
    out.modificationTime = st.st_mtime;
}

int LowerAscii(int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

bool LessNoCase(const SDirEntry& a, const SDirEntry& b)
{
    const size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = LowerAscii(static_cast<unsigned char>(a.name[i]));
        const int cb = LowerAscii(static_cast<unsigned char>(b.name[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    return a.name < b.name;
}

int OsOpenFlags(int flags)
{
    int osFlags = 0;
    const bool read = flags & kRead, write = flags & kWrite;
    if (read && write)
        osFlags = O_RDWR;
    else if (write)
        osFlags = O_WRONLY;
    else if (read)
        osFlags = O_RDONLY;
    else
        return -1;
    if (flags & kCreate) osFlags |= O_CREAT;
    if (flags & kTruncate) osFlags |= O_TRUNC;
    if (flags & kAppend) osFlags |= O_APPEND;
    if ((flags & kExclusive) && (flags & kCreate)) osFlags |= O_EXCL;
    return osFlags | O_CLOEXEC;
}

// Opens `name` relative to the folder `dirFd` as a regular file. A special
// file is refused before it is opened where it can be seen (opening a FIFO
// waits for its peer, opening a device may act on it), and after it, without
// blocking, in case it appeared in between.
int OpenRegularAt(int dirFd, const char* name, int osFlags)
{
    struct stat st;
    const int statFlags = (osFlags & O_NOFOLLOW) ? AT_SYMLINK_NOFOLLOW : 0;
    if (fstatat(dirFd, name, &st, statFlags) == 0 && !S_ISREG(st.st_mode)) return -1;
    int fd;
    do {
        fd = ::openat(dirFd, name, osFlags | O_NONBLOCK, S_IRUSR | S_IWUSR);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    const int status = ::fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The components of a path from outside input; false when it is absolute or
// has an empty, "." or ".." component.
bool SplitBelow(const char* path, std::vector<std::string>& parts)
{
    parts.clear();
    if (!path) return false;
    if (!*path) return true;
    const char* start = path;
    for (;;) {
        const size_t n = std::strcspn(start, "/\\");
        const std::string part(start, n);
        if (part.empty() || part == "." || part == "..") return false;
        parts.push_back(part);
        if (!start[n]) return true;
        start += n + 1;
    }
}

// The name of the entry of the folder `dirFd` that `name` stands for: itself
// when it exists as written (a link included), else the first entry that
// differs only in case, else `name`.
std::string MatchAt(int dirFd, const std::string& name)
{
    struct stat st;
    if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
    const int copy = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) return name;
    DIR* dir = fdopendir(copy);
    if (!dir) ::close(copy);
    std::string found;
    return FindNoCaseIn(dir, name, found) ? found : name;
}

// The folder `name` inside the folder `dirFd`, never through a link; with
// `make` a missing one is created. A descriptor, or -1.
int OpenFolderAt(int dirFd, const std::string& name, bool make)
{
    const std::string actual = MatchAt(dirFd, name);
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(dirFd, actual.c_str(), flags);
    if (fd < 0 && errno == ENOENT && make && (::mkdirat(dirFd, actual.c_str(), 0755) == 0 || errno == EEXIST))
        fd = ::openat(dirFd, actual.c_str(), flags);
    return fd;
}

// The folder reached from `root` through the first `count` parts, each a real
// folder: a descriptor, or -1.
int WalkBelow(const char* root, const std::vector<std::string>& parts, size_t count, bool make)
{
    const std::string start = ResolvePath(root);
    int fd = ::open(start.empty() ? "." : start.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t i = 0; i < count && fd >= 0; ++i) {
        const int next = OpenFolderAt(fd, parts[i], make);
        ::close(fd);
        fd = next;
    }
    return fd;
}

}  // namespace

std::string ResolvePath(const char* path)
{
    std::string normal(path ? path : "");
    std::replace(normal.begin(), normal.end(), '\\', '/');
    if (normal.empty() || Exists(normal)) return normal;

    // Walk the components; the first one that matches nothing ends the walk,
    // and the rest is kept as written.
    std::string resolved;
    size_t start = 0;
    if (normal[0] == '/') {
        resolved = "/";
        start = 1;
    }
    bool matching = true;
    while (start <= normal.size()) {
        size_t end = normal.find('/', start);
        if (end == std::string::npos) end = normal.size();
        std::string part = normal.substr(start, end - start);
        if (!part.empty()) {
            std::string candidate = resolved + part;
            if (matching && part != "." && part != ".." && !Exists(candidate)) {
                std::string found;
                if (FindNoCase(resolved, part, found)) {
                    candidate = resolved + found;
                } else {
                    matching = false;
                }
            }
            resolved = candidate;
        }
        if (end < normal.size()) resolved += '/';
        start = end + 1;
    }
    return resolved;
}

int OpenFile(const char* path, int flags)
{
    int osFlags = OsOpenFlags(flags);
    if (osFlags < 0) return -1;
    if (flags & (kWrite | kCreate | kTruncate | kAppend)) osFlags |= O_NOFOLLOW;
    return OpenRegularAt(AT_FDCWD, ResolvePath(path).c_str(), osFlags);
}

int OpenFileBelow(const char* root, const char* path, int flags)
{
    std::vector<std::string> parts;
    const int osFlags = OsOpenFlags(flags);
    if (osFlags < 0 || !SplitBelow(path, parts) || parts.empty()) return -1;
    const int folder = WalkBelow(root, parts, parts.size() - 1, false);
    if (folder < 0) return -1;
    const std::string name = MatchAt(folder, parts.back());
    // A file with a second (hard) link may be the same file as one outside
    // the folder: writing it would change that one too.
    struct stat st;
    const bool writing = flags & (kWrite | kTruncate);
    const bool shared = writing && fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_nlink > 1;
    const int fd = shared ? -1 : OpenRegularAt(folder, name.c_str(), osFlags | O_NOFOLLOW);
    ::close(folder);
    return fd;
}

int MakeDirectoriesBelow(const char* root, const char* path)
{
    std::vector<std::string> parts;
    if (!SplitBelow(path, parts)) return -1;
    const int folder = WalkBelow(root, parts, parts.size(), true);
    if (folder < 0) return -1;
    ::close(folder);
    return 0;
}

bool IsFolderBelow(const char* root, const char* path)
{
    std::vector<std::string> parts;
    if (!SplitBelow(path, parts)) return false;
    const int folder = WalkBelow(root, parts, parts.size(), false);
    if (folder < 0) return false;
    ::close(folder);
    return true;
}

namespace {

// The folder holding the last part of `path` below `root` and that part's
// name as it stands there; -1 for no such folder.
int ParentBelow(const char* root, const char* path, std::string& name)
{
    std::vector<std::string> parts;
    if (!SplitBelow(path, parts) || parts.empty()) return -1;
    const int folder = WalkBelow(root, parts, parts.size() - 1, false);
    if (folder >= 0) name = MatchAt(folder, parts.back());
    return folder;
}

}  // namespace

int RemoveEntryBelow(const char* root, const char* path)
{
    std::string name;
    const int folder = ParentBelow(root, path, name);
    if (folder < 0) return -1;
    struct stat st;
    const bool removable = fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode);
    const int result = removable && ::unlinkat(folder, name.c_str(), 0) == 0 ? 0 : -1;
    ::close(folder);
    return result;
}

bool EntryExistsBelow(const char* root, const char* path)
{
    std::string name;
    const int folder = ParentBelow(root, path, name);
    if (folder < 0) return false;
    struct stat st;
    const bool exists = fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    ::close(folder);
    return exists;
}

int ReplaceFileBelow(const char* root, const char* from, const char* to)
{
    std::vector<std::string> source, target;
    if (!SplitBelow(from, source) || source.empty() || !SplitBelow(to, target) || target.empty()) return -1;
    const int sourceFolder = WalkBelow(root, source, source.size() - 1, false);
    const int targetFolder = sourceFolder < 0 ? -1 : WalkBelow(root, target, target.size() - 1, false);
    int result = -1;
    if (targetFolder >= 0) {
        const std::string sourceName = MatchAt(sourceFolder, source.back());
        const std::string targetName = MatchAt(targetFolder, target.back());
        const int fd = OpenRegularAt(sourceFolder, sourceName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (synced && ::renameat(sourceFolder, sourceName.c_str(), targetFolder, targetName.c_str()) == 0) {
            // The new name reaches the disk with its folder.
            ::fsync(targetFolder);
            result = 0;
        }
    }
    if (targetFolder >= 0) ::close(targetFolder);
    if (sourceFolder >= 0) ::close(sourceFolder);
    return result;
}

int64_t ReadFile(int fd, void* buffer, int64_t count)
{
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, static_cast<char*>(buffer) + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done > 0 ? done : -1;
        if (n == 0) break;
        done += n;
    }
    return done;
}

int64_t WriteFile(int fd, const void* buffer, int64_t count)
{
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, static_cast<const char*>(buffer) + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done > 0 ? done : -1;
        if (n == 0) break;
        done += n;
    }
    return done;
}

int64_t SeekFile(int fd, int64_t offset, int whence)
{
    const int w = whence == 1 ? SEEK_CUR : whence == 2 ? SEEK_END : SEEK_SET;
    const off_t r = ::lseek(fd, static_cast<off_t>(offset), w);
    return r < 0 ? -1 : static_cast<int64_t>(r);
}

int SyncFile(int fd) { return ::fsync(fd) == 0 ? 0 : -1; }

int CloseFile(int fd) { return ::close(fd) == 0 ? 0 : -1; }

bool StatPath(const char* path, SStat& out)
{
    struct stat st;
    if (!path || !*path || ::stat(ResolvePath(path).c_str(), &st) != 0) return false;
    FillStat(st, out);
    return true;
}

bool StatFile(int fd, SStat& out)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    FillStat(st, out);
    return true;
}

int MakeDirectory(const char* path) { return ::mkdir(ResolvePath(path).c_str(), 0755) == 0 ? 0 : -1; }

int RemoveDirectory(const char* path) { return ::rmdir(ResolvePath(path).c_str()) == 0 ? 0 : -1; }

int RemoveFile(const char* path) { return ::unlink(ResolvePath(path).c_str()) == 0 ? 0 : -1; }

int RenamePath(const char* from, const char* to)
{
    return ::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0 ? 0 : -1;
}

int ReplaceFile(const char* from, const char* to)
{
    const std::string source = ResolvePath(from), target = ResolvePath(to);
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(source.c_str(), target.c_str()) != 0) return -1;
    // The new name reaches the disk with its folder.
    std::string folder = target;
    const int dir = ::open(dirname(folder.data()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

std::string FollowLinks(const char* path)
{
    const std::string resolved = ResolvePath(path);
    struct stat st;
    char real[PATH_MAX];
    if (resolved.empty() || ::lstat(resolved.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return resolved;
    return ::realpath(resolved.c_str(), real) ? std::string(real) : resolved;
}

int CopyPermissions(const char* from, const char* to)
{
    struct stat st;
    if (::stat(ResolvePath(from).c_str(), &st) != 0) return -1;
    return ::chmod(ResolvePath(to).c_str(), st.st_mode & 07777) == 0 ? 0 : -1;
}

namespace {

// The entry's kind as the listing tells it; false when only the file
// system can say (a link, or a listing without kinds).
bool KindFromListing(unsigned char type, SStat& out)
{
    switch (type) {
    case DT_DIR: out.isDirectory = true; return true;
    case DT_REG: out.isRegular = true; return true;
    case DT_LNK:
    case DT_UNKNOWN: return false;
    default: return true;  // a FIFO, device or socket is neither
    }
}

// The entry `name` of the folder `dirFd` asked of the file system: a link
// is followed, but a link to a directory is neither file nor directory.
void StatEntryAt(int dirFd, const char* name, SDirEntry& item)
{
    item.detailed = true;
    struct stat st, link;
    if (fstatat(dirFd, name, &st, 0) == 0) FillStat(st, item.stat);
    if (item.stat.isDirectory && fstatat(dirFd, name, &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode))
        item.stat = SStat{};
}

}  // namespace

bool ListDirectory(const char* path, std::vector<SDirEntry>& out)
{
    out.clear();
    std::string directory = ResolvePath(path);
    if (directory.empty()) directory.push_back('.');  // assigning "." trips a false overlap warning at -O3
    DIR* dir = opendir(directory.c_str());
    if (!dir) return false;
    const int dirFd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        SDirEntry item;
        item.name = entry->d_name;
        if (!KindFromListing(entry->d_type, item.stat)) StatEntryAt(dirFd, entry->d_name, item);
        out.push_back(std::move(item));
    }
    closedir(dir);
    std::sort(out.begin(), out.end(), LessNoCase);
    return true;
}

bool DetailDirEntry(const char* directory, SDirEntry& entry)
{
    if (entry.detailed) return true;
    std::string folder = ResolvePath(directory);
    if (folder.empty()) folder.push_back('.');
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return false;
    SDirEntry asked{entry.name, {}, false};
    StatEntryAt(dirFd, asked.name.c_str(), asked);
    ::close(dirFd);
    // An entry gone or changed since the listing keeps the kind it was listed with.
    const bool same = asked.stat.isDirectory == entry.stat.isDirectory && asked.stat.isRegular == entry.stat.isRegular;
    if (same) entry = std::move(asked);
    return same;
}

const uint8_t* MapReadOnly(int fd, int64_t length)
{
    if (length <= 0) return nullptr;
    void* view = ::mmap(nullptr, static_cast<size_t>(length), PROT_READ, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) return nullptr;
    ::madvise(view, static_cast<size_t>(length), MADV_SEQUENTIAL);
    return static_cast<const uint8_t*>(view);
}

void Unmap(const uint8_t* view, int64_t length)
{
    if (view) ::munmap(const_cast<uint8_t*>(view), static_cast<size_t>(length));
}

}  // namespace tvk::os
