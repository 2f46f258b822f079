// Archive maintenance: offsets and OS handles onto file data, renaming,
// moving and linking entries, measuring, copying between the archive and
// plain folders, and the consistency walk of Verify.
#include <algorithm>
#include <cstring>

#include "tvk/vfs/DotEntries.h"
#include "tvk/vfs/FatFileInfo.h"
#include "tvk/vfs/OsFile.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VFSPatchManager.h"

namespace tvk {

namespace {

// CopyHandle moves data through one buffer of this size, so memory use does not grow with the
// file. With full reads, a file of 250000 bytes goes over as 100000, 100000 and 50000 bytes, and
// the next read gives 0 and ends the copy.
constexpr int kCopyPiece = 100000;
// Has no fmTruncate: Move and LinkFile use it just after they have found the target name to be
// free, so there is no old content to drop.
constexpr int kModeCreateNew = fmRead | fmWrite | fmCreate;                           // 7
constexpr int kModeReplace = fmWrite | fmCreate | fmTruncate;                         // 22
constexpr int kModeReplaceRead = fmRead | fmWrite | fmCreate | fmTruncate;            // 23
constexpr int kModeReplaceCompressed = fmRead | fmWrite | fmTruncate | fmCompressed;  // 51

// Joins with exactly one added "/" unless the directory already ends in either kind of separator:
// "a" and "b" give "a/b", and "a/" and "b" give the same. An empty or null side yields the other
// side alone, so a name in the root gets no leading slash.
std::string Join(const char* directory, const char* name)
{
    if (!directory || !*directory) return name ? name : "";
    if (!name || !*name) return directory;
    const size_t n = std::strlen(directory);
    const bool slash = directory[n - 1] == '/' || directory[n - 1] == '\\';
    return std::string(directory) + (slash ? "" : "/") + name;
}

// Copies everything left in `source` to `destination`; false when a piece is
// not taken whole.
bool CopyHandle(CVirtualFileSystem& from, int source, CVirtualFileSystem& to, int destination)
{
    std::vector<uint8_t> piece(kCopyPiece);
    for (;;) {
        const int n = from.Read(source, piece.data(), kCopyPiece);
        // Zero is the normal end of the source and gives true; a negative count is a failed read
        // and gives false. Both handles stay open, because closing them is left to the caller.
        if (n <= 0) return n == 0;
        if (to.Write(destination, piece.data(), n) != n) return false;
    }
}

}  // namespace

// ---- offsets and OS handles ----------------------------------------------------

int64_t CFatVirtualFileSystem::GetHandleOffset(int handle)
{
    // The offset is that of the first cluster alone. The bytes that follow it in the archive
    // belong to the file just as far as its chain runs on in order, which is why OpenWinHandle
    // asks IsFragmented first. Files served by a patch, and files without stored data, have no
    // offset in this archive and give -1.
    FileInfo* info = GetInfo(handle);
    if (!info || info->patch || info->storedLength == 0 || info->firstCluster == -1) return -1;
    if (info->firstCluster == 0) {
        FAT_REPORT("\"%s\": bad number of cluster");
        return -1;
    }
    // Clusters are numbered from 1, so cluster 1 lies at dataOffset itself, and with clusters of
    // 1024 bytes cluster 3 lies 2048 bytes after it. The cast comes before the multiplication so
    // that the product is formed in 64 bits; a large archive would overflow 32.
    return dataOffset + static_cast<int64_t>(info->firstCluster - 1) * clusterSize;
}

int64_t CFatVirtualFileSystem::GetFileOffset(const char* path)
{
    const int handle = Open(path, fmRead, 1);
    if (handle < 0) return -1;
    const int64_t offset = GetHandleOffset(handle);
    Close(handle);
    return offset;
}

// Has three answers: 0 when the chain runs through consecutive clusters, 1 when it jumps, and -1
// when that cannot be said (no path, no open, a patched file, an empty one or a bad first
// cluster). A caller that needs contiguous data must therefore compare with 0 and not just test
// for 1.
int CFatVirtualFileSystem::IsFragmented(const char* path)
{
    if (!path) {
        FAT_REPORT("\"%s\": null file name (IsFragmented)\n");
        return -1;
    }
    const int handle = Open(path, fmRead, 1);
    if (handle < 0) return -1;
    const FileInfo* info = GetInfo(handle);
    int result = -1;
    if (!info->patch && info->storedLength > 0 && ValidCluster(info->firstCluster)) {
        result = 0;
        int32_t c = info->firstCluster;
        // Follows the chain until a cluster is not the direct successor of the one before: 5, 6, 7
        // leaves 0, while 5, 6, 9 gives 1 at the step from 6 to 9. The step limit ends the walk
        // even where a damaged table links clusters into a ring.
        for (int32_t steps = 0; steps < allocatedClusters; ++steps) {
            const int32_t next = clusters[c].next;
            if (next == -1 || !ValidCluster(next)) break;
            if (next != c + 1) {
                result = 1;
                break;
            }
            c = next;
        }
    }
    Close(handle);
    return result;
}

// Gives the flag bit itself, so a compressed file answers 8 and not 1, an uncompressed or patched
// one 0, and a failure -1. Since -1 is also nonzero, a plain truth test would take a failure for a
// compressed file.
int CFatVirtualFileSystem::IsCompressed(const char* path)
{
    if (!path) {
        FAT_REPORT("\"%s\": null file name (IsCompressed)\n");
        return -1;
    }
    const int handle = Open(path, fmRead, 1);
    if (handle < 0) return -1;
    const FileInfo* info = GetInfo(handle);
    const int result = info->patch ? 0 : (info->flags & efCompressed);
    Close(handle);
    return result;
}

// Opens the archive file itself a second time and places the descriptor at the first byte of the
// entry, so that the caller can read the data without this class. Nothing stops such reads at the
// end of the entry; the caller has to keep to its length.
OsHandle CFatVirtualFileSystem::OpenWinHandle(const char* path, int count)
{
    if (!path) {
        FAT_REPORT("\"%s\": null file name (OpenWinHandle)\n");
        return kNoOsHandle;
    }
    if (patchManager) {
        // A patch that holds the path answers in place of this archive. It is asked with a count
        // of 0, so handles opened by way of a patch do not enter its osHandleCount.
        if (CFatVirtualFileSystem* patch = patchManager->Lookup(path)) return patch->OpenWinHandle(path, 0);
    }
    // A raw descriptor sees stored bytes in archive order, so the entry must be a file, lie in
    // consecutive clusters and be uncompressed. Empty files drop out here too, because
    // IsFragmented answers -1 for them.
    if (FileExists(path) != 1 || IsFragmented(path) != 0 || IsCompressed(path) != 0) return kNoOsHandle;
    const int64_t offset = GetFileOffset(path);
    if (offset < 0) return kNoOsHandle;
    const int fd = os::OpenFile(archivePath.c_str(), os::kRead);
    if (fd < 0) return kNoOsHandle;
    if (os::SeekFile(fd, offset, 0) != offset) {
        os::CloseFile(fd);
        return kNoOsHandle;
    }
    if (count) ++osHandleCount;
    return fd;
}

// ---- renaming, moving, linking -------------------------------------------------

bool CFatVirtualFileSystem::RenameDirectory(const char* path, const char* newName)
{
    if (!path || !newName || !IsEntryName(newName) || !DirectoryExists(path)) return false;
    char target[kSiblingPathCapacity];
    SiblingPath(path, newName, target);
    // Refuses when the sibling name is taken by a file or by a directory, since FileExists answers
    // nonzero for both. Renaming an entry to the name it already has is refused by the same test.
    if (FileExists(target) != 0) return false;
    const int handle = openf(path, fmRead, fkDirectory, 0);
    if (handle < 0) return false;
    // Just the entry of the directory is rewritten under the new name. Its children are found
    // through its clusters, which stay where they are, so nothing below it has to be touched.
    const bool written = RewriteEntry(*GetInfo(handle), newName, false);
    Close(handle);
    return written;
}

bool CFatVirtualFileSystem::RenameFile(const char* path, const char* newName)
{
    if (!path || !newName || !IsEntryName(newName) || FileExists(path) != 1) return false;
    char target[kSiblingPathCapacity];
    SiblingPath(path, newName, target);
    if (FileExists(target) != 0) return false;
    const int handle = Open(path, fmRead, 1);
    if (handle < 0) return false;
    FileInfo* info = GetInfo(handle);
    // An entry that a patch supplies is not renamed: its open record refers to the patch, and
    // rewriting it here would act on the wrong archive.
    const bool written = !info->patch && RewriteEntry(*info, newName, false);
    Close(handle);
    return written;
}

// Moves an entry without copying data: a new empty entry is made at the target, then it takes over
// the flags, lengths and first cluster of the source. The chain keeps its clusters and the
// reference counts are not changed here, unlike in LinkFile, because one entry holds it before and
// one after.
bool CFatVirtualFileSystem::Move(const char* from, const char* to)
{
    if (!from || !to || !(flags & afWritable)) return false;
    const int kind = FileExists(from);
    if (kind == 1) {
        if (FileExists(to) != 0) return false;
        char directory[1024];
        SplitPath(to, directory, nullptr, nullptr, sizeof directory, 0, 0);
        if (*directory && MakePath(directory) != 0) return false;
        // The file is created and closed again at once, just so that an entry exists at the
        // target. The openf calls below then find both entries in the same way for files and
        // directories.
        const int created = Open(to, kModeCreateNew, 1);
        if (created < 0) return false;
        Close(created);
    } else if (kind == 2) {
        // A directory moved below itself would leave its tree unreachable
        // and chained into itself.
        const size_t n = std::strlen(from);
        // The character after the matched prefix decides: moving "a" to "A/b" is refused, since
        // the comparison ignores case, while moving "a" to "ab" is allowed because "b" is no
        // separator.
        if (DirectoryExists(to) || (strncasecmp(to, from, n) == 0 && (to[n] == '/' || to[n] == '\\'))) return false;
        if (MakePath(to) != 0) return false;
    } else {
        return false;
    }
    const int entryKind = kind == 1 ? fkFile : fkDirectory;
    const int source = openf(from, fmRead, entryKind, 0);
    // The target is opened only after the source has opened, and a failure of either leaves target
    // at -1, so that nothing is rewritten and just the handles that did open are closed.
    const int target = source < 0 ? -1 : openf(to, fmRead, entryKind, 0);
    bool written = false;
    if (target >= 0) {
        FileInfo& sourceInfo = *GetInfo(source);
        FileInfo& targetInfo = *GetInfo(target);
        // The source entry is rewritten before the target takes the chain over, and the target is
        // left alone if that fails. The target would otherwise name the same clusters as a source
        // that still holds them, without a matching reference count.
        if (RewriteEntry(sourceInfo, nullptr, true)) {
            targetInfo.flags = sourceInfo.flags;
            targetInfo.storedLength = sourceInfo.storedLength;
            targetInfo.uncompressedLength = sourceInfo.uncompressedLength;
            targetInfo.firstCluster = sourceInfo.firstCluster;
            written = RewriteEntry(targetInfo, nullptr, false);
        }
    }
    if (target >= 0) Close(target);
    if (source >= 0) Close(source);
    return written;
}

// Makes a second entry that shares the data of the first. An empty source is refused because it
// has no chain to share, and so is a patched one, whose data is not in this archive, or a target
// name already in use.
int CFatVirtualFileSystem::LinkFile(const char* path, const char* newPath)
{
    const int source = Open(path, fmRead, 1);
    if (source < 0) return -1;
    FileInfo* sourceInfo = GetInfo(source);
    if (sourceInfo->patch || sourceInfo->storedLength == 0 || FileExists(newPath) != 0) {
        Close(source);
        return -1;
    }
    const int target = Open(newPath, kModeCreateNew, 1);
    if (target < 0) {
        Close(source);
        return -1;
    }
    FileInfo& targetInfo = *GetInfo(target);
    targetInfo.uncompressedLength = sourceInfo->uncompressedLength;
    targetInfo.storedLength = sourceInfo->storedLength;
    targetInfo.flags = sourceInfo->flags;
    // The copied values stay in the open record of the target; nothing here writes its entry
    // directly. The target is open for writing, and the results of both Close calls are part of
    // the answer.
    targetInfo.firstCluster = targetInfo.currentCluster = sourceInfo->firstCluster;
    // The cluster buffer has not been filled from the cluster just assigned, so it must not pass
    // for loaded.
    targetInfo.currentLoaded = false;
    int32_t c = sourceInfo->firstCluster;
    // Counts the new holder on each cluster of the chain: after linking a file with clusters 4, 5
    // and 9, counts of 1 have become 2. Verify compares these counts with the chains it finds. The
    // walk ends at the -1 of the last cluster, and the step limit covers a chain that loops.
    for (int32_t steps = 0; ValidCluster(c) && steps < allocatedClusters; ++steps) {
        ++clusters[c].refCount;
        c = clusters[c].next;
    }
    const int closedTarget = Close(target);
    const int closedSource = Close(source);
    return closedTarget == 0 && closedSource == 0 ? 0 : -1;
}

// ---- measuring -------------------------------------------------------------------

int CFatVirtualFileSystem::GetSize(const char* path, int* fileCount)
{
    // The null test stands in front of the base class so that the report carries the archive path.
    // The answer is then a size of 0, not -1 as in the other methods.
    if (!path) {
        FAT_REPORT("\"%s\": null file name (GetSize)\n");
        return 0;
    }
    return CVirtualFileSystem::GetSize(path, fileCount);
}

int CFatVirtualFileSystem::GetDirectorySize(const char* directory, SFindData* search, int* fileCount)
{
    if (!directory) {
        FAT_REPORT("\"%s\": null directory name (GetDirectorySize)\n");
        return 0;
    }
    return CVirtualFileSystem::GetDirectorySize(directory, search, fileCount);
}

// ---- copying between the archive and plain folders --------------------------------

int CFatVirtualFileSystem::GetFile(const char* path, int destinationHandle, CVirtualFileSystem* destination)
{
    if (!destination) {
        TVK_REPORT("null file system(GetFile)\n");
        return -1;
    }
    if (!path) {
        FAT_REPORT("\"%s\": null file name (GetFile)\n");
        return -1;
    }
    const int handle = Open(path, fmRead, 1);
    if (handle < 0) return -1;
    const bool copied = CopyHandle(*this, handle, *destination, destinationHandle);
    Close(handle);
    if (!copied) {
        FAT_REPORT("\"%s\": error while writing to file (GetFile)\n");
        return -1;
    }
    return 0;
}

int CFatVirtualFileSystem::ExtractFile(CVirtualFileSystem& plain, const std::string& path, const char* root,
                                       int overwrite, int mode)
{
    // Without overwrite the destination is first opened for reading as a probe. If that succeeds,
    // the file is already there: the probe is closed, no handle for writing is opened and the call
    // fails with the path kept in extractFailure.
    const int existing = overwrite ? -1 : plain.OpenBelow(root, path.c_str(), fmRead);
    const int handle = existing >= 0 ? -1 : plain.OpenBelow(root, path.c_str(), mode);
    if (existing >= 0) plain.Close(existing);
    if (handle < 0) {
        extractFailure = path;
        return -1;
    }
    const int r = GetFile(path.c_str(), handle, &plain);
    // The result of Close counts as well, so a file whose last step fails on closing is not
    // reported as extracted.
    return plain.Close(handle) == 0 ? r : -1;
}

// Unpacks a directory and what lies below it, recreating the same relative path under the
// destination root. It calls itself for subdirectories with the root unchanged, so each level
// builds its full path from the archive path alone.
int CFatVirtualFileSystem::GetDirectory(const char* sourceDirectory, const char* destinationRoot, int overwrite)
{
    if (!sourceDirectory) {
        FAT_REPORT("\"%s\": null dir name (GetDirectory)\n");
        return -1;
    }
    // Nothing of a directory is written before all of its names are known to
    // be sound, so a bad name never loses its file silently.
    if (CheckDirectory(sourceDirectory) != 0) return -1;
    CVirtualFileSystem plain;
    const char* root = destinationRoot ? destinationRoot : "";
    SFindData search;
    if (!FindFirst(sourceDirectory, "*", &search)) return -1;
    // The destination root is made too, so an archive unpacks into a new
    // folder; below it, names from the archive never pass through a link.
    const bool made = (!*root || plain.DirectoryExists(root) || plain.MakePath(root) == 0) &&
                      (!*sourceDirectory || plain.MakePathBelow(root, sourceDirectory) == 0);
    if (!made) {
        extractFailure = sourceDirectory;
        FindClose(&search);
        return -1;
    }
    int result = 0;
    while (const char* found = FindNext(&search)) {
        const bool directory = IsFoundDirectory(found), file = IsFoundFile(found);
        if (!directory && !file) continue;  // a freed entry
        const std::string inner = Join(sourceDirectory, found);
        if (directory) {
            const int r = GetDirectory(inner.c_str(), destinationRoot, overwrite);
            // A failed subdirectory is remembered, but its siblings are still unpacked. A failed
            // file ends the loop of its directory at once.
            if (r != 0) result = r;
            continue;
        }
        if (ExtractFile(plain, inner, root, overwrite, kModeReplace) != 0) {
            result = -1;
            break;
        }
    }
    FindClose(&search);
    return result;
}

int CFatVirtualFileSystem::Extract(const char* path, const char* destinationDirectory, int overwrite)
{
    const char* destination = destinationDirectory ? destinationDirectory : "./";
    // Cleared at the start, so that a path found there afterwards stems from this extraction and
    // not from an earlier one.
    extractFailure.clear();
    if (path && FileExists(path) == 1) {
        CVirtualFileSystem plain;
        char directory[1024];
        SplitPath(path, directory, nullptr, nullptr, sizeof directory, 0, 0);
        if ((!plain.DirectoryExists(destination) && plain.MakePath(destination) != 0) ||
            (*directory && plain.MakePathBelow(destination, directory) != 0)) {
            extractFailure = path;
            return -1;
        }
        return ExtractFile(plain, path, destination, overwrite, kModeReplaceRead);
    }
    // What is not a file is treated as a directory, and a null path becomes the empty one, which
    // stands for the whole archive.
    return GetDirectory(path ? path : "", destination, overwrite);
}

int CFatVirtualFileSystem::AddFile(const char* sourceDirectory, const char* fileName, int compress,
                                   const char* archiveDirectory, int overwrite)
{
    if (!sourceDirectory) {
        FAT_REPORT("\"%s\": null dir name (AddFile)\n");
        return -1;
    }
    if (!fileName) {
        FAT_REPORT("\"%s\": null fileName name (AddFile)\n");
        return -1;
    }
    const bool inDirectory = archiveDirectory && *archiveDirectory;
    CVirtualFileSystem plain;
    // The archive directory is part of both paths: with source directory "data", archive directory
    // "maps" and name "a.txt", the file is read from "data/maps/a.txt" and stored as "maps/a.txt".
    const std::string source = Join(sourceDirectory, Join(inDirectory ? archiveDirectory : "", fileName).c_str());
    const int input = plain.Open(source.c_str(), fmRead, 1);
    if (input < 0) return -1;
    const std::string target = Join(inDirectory ? archiveDirectory : "", fileName);
    int result = 0;
    // An entry already there is kept and counts as success, so adding a folder again without
    // overwrite just fills in what is absent. The source has been opened before this test, so a
    // missing source still fails.
    if (FileExists(target.c_str()) != 0 && !overwrite) {
        plain.Close(input);
        return 0;
    }
    if (inDirectory && !DirectoryExists(archiveDirectory) && MakePath(archiveDirectory) != 0) result = -1;
    const int output = result != 0 ? -1 : Open(target.c_str(), compress ? kModeReplaceCompressed : kModeReplaceRead, 1);
    if (output < 0)
        result = -1;
    else {
        // A short write (a full archive) is a failure, never a silent loss.
        if (!CopyHandle(plain, input, *this, output)) result = -1;
        // Close is called even after a failed copy, so that the handle is given back, and a
        // failure of its own turns the result to -1.
        if (Close(output) != 0) result = -1;
    }
    plain.Close(input);
    return result;
}

// The recursion leaves sourceDirectory as it is and lengthens archiveDirectory: from "data" and
// "", a found folder "maps" leads to a call with "data" and "maps", which reads "data/maps".
// Failures do not stop the loop; the last nonzero result is returned.
int CFatVirtualFileSystem::AddDirectory(const char* sourceDirectory, int compress, const char* archiveDirectory,
                                        int overwrite)
{
    if (!sourceDirectory) {
        FAT_REPORT("\"%s\": null dir name (AddDirectory)\n");
        return -1;
    }
    const bool inDirectory = archiveDirectory && *archiveDirectory;
    CVirtualFileSystem plain;
    SFindData search;
    const std::string source = inDirectory ? Join(sourceDirectory, archiveDirectory) : std::string(sourceDirectory);
    if (!plain.FindFirst(source.c_str(), "*", &search)) return -1;
    if (inDirectory && (MakePath(archiveDirectory) != 0 || !DirectoryExists(archiveDirectory))) return -1;
    int result = 0;
    while (const char* found = plain.FindNext(&search)) {
        int r = 0;
        if (plain.IsFoundDirectory(found)) {
            // Plain folders list themselves and their parent. Following "." would add the same
            // folder again without end, and ".." would climb out of it.
            if (IsDotEntry(found)) continue;
            r = AddDirectory(sourceDirectory, compress, Join(inDirectory ? archiveDirectory : "", found).c_str(),
                             overwrite);
        } else if (plain.IsFoundFile(found)) {
            r = AddFile(sourceDirectory, found, compress, inDirectory ? archiveDirectory : "", overwrite);
        }
        if (r != 0) result = r;
    }
    plain.FindClose(&search);
    return result;
}

int CFatVirtualFileSystem::Add(const char* path, int compress, int flatten, int overwrite)
{
    if (!path) {
        FAT_REPORT("\"%s\": null file name (Add)\n");
        return -1;
    }
    CVirtualFileSystem plain;
    if (plain.DirectoryExists(path)) {
        // With flatten the content of the folder goes to the root of the archive; otherwise the
        // whole path is kept as the archive directory and read relative to the current folder. For
        // a single file flatten has no effect, and its directory is kept.
        return flatten ? AddDirectory(path, compress, "", overwrite) : AddDirectory(".", compress, path, overwrite);
    }
    if (plain.FileExists(path)) {
        char directory[1024], name[1024], extension[1024];
        SplitPath(path, directory, name, extension, sizeof directory, sizeof name, sizeof extension);
        // SplitPath hands the extension over without its dot, so it is put back here: "maps/a.txt"
        // is added as "a.txt" in "maps". A name without an extension gets no dot.
        const std::string fileName = *extension ? std::string(name) + "." + extension : std::string(name);
        return AddFile(".", fileName.c_str(), compress, directory, overwrite);
    }
    return 0;
}

// ---- consistency walk ----------------------------------------------------------------

int CFatVirtualFileSystem::VerifyChain(const SFatEntryInfo& entry, std::vector<int32_t>& seen)
{
    // Rounds up to whole clusters: 2500 stored bytes in clusters of 1024 need (2500 + 1023) / 1024
    // = 3. The sum is formed in 64 bits because a length near the 32-bit limit would overflow. A
    // length of 0 needs none, and the first cluster is then not looked at.
    const int64_t needed = (static_cast<int64_t>(entry.storedLength) + clusterSize - 1) / clusterSize;
    std::vector<int32_t> chain;
    int32_t c = entry.storedLength > 0 ? entry.firstCluster : -1;
    while (c != -1) {
        // A chain that comes back to a cluster never ends, so it outgrows the
        // clusters its stored length needs.
        if (!ValidCluster(c) || clusters[c].next == 0 || static_cast<int64_t>(chain.size()) >= needed) {
            FAT_REPORT("\"%s\": bad cluster");
            return -1;
        }
        chain.push_back(c);
        c = clusters[c].next;
    }
    if (static_cast<int64_t>(chain.size()) != needed) {
        FAT_REPORT("\"%s\": unexpected end of file");
        return -1;
    }
    // The chain is counted only once it has proved whole, so a damaged one leaves no partial
    // counts behind.
    for (const int32_t cluster : chain) ++seen[static_cast<size_t>(cluster)];
    return 0;
}

int CFatVirtualFileSystem::VerifyDirectory(const std::string& directory, int depth, std::vector<int32_t>& seen)
{
    SFindData search;
    // The depth limit ends the recursion in a tree whose directories lead back into themselves.
    // The root is searched as "/" but passed on as "", so that Join builds paths without a leading
    // slash.
    if (depth > kMaxOpenFiles || !FindFirst(directory.empty() ? "/" : directory.c_str(), "*", &search)) {
        FAT_REPORT("\"%s\": error reading directory for file");
        return -1;
    }
    if (CheckDirectory(directory.c_str()) != 0) {
        FindClose(&search);
        return -1;
    }
    int result = 0;
    std::vector<uint8_t> piece(65536);
    while (result == 0) {
        const char* found = FindNext(&search);
        if (!found) break;
        if (!IsFoundDirectory(found) && !IsFoundFile(found)) continue;
        const std::string path = Join(directory.c_str(), found);
        SFatEntryInfo entry;
        // Directories keep their entries in clusters as well, so their chains are checked and
        // counted just like those of files, and this happens before the directory is entered or
        // the file is read.
        if (!GetEntryInfo(path.c_str(), &entry) || VerifyChain(entry, seen) != 0) {
            result = -1;
            break;
        }
        if (IsFoundDirectory(found)) {
            result = VerifyDirectory(path, depth + 1, seen);
            continue;
        }
        const int handle = Open(path.c_str(), fmRead, 0);
        if (handle < 0) {
            result = -1;
            break;
        }
        int64_t total = 0;
        // Reads the file to its end through the normal path, which also inflates compressed data.
        // A read error ends the loop like the end of the file does, and then shows as a total
        // below the expected length.
        for (int n; (n = Read(handle, piece.data(), static_cast<int>(piece.size()))) > 0;) total += n;
        if (total != GetLength(handle)) {
            FAT_REPORT("\"%s\": unexpected end of file");
            result = -1;
        }
        Close(handle);
    }
    FindClose(&search);
    return result;
}

int CFatVirtualFileSystem::Verify()
{
    if (!isOpen) return -1;
    // seen[c] counts the chains holding cluster c; it must match the table.
    std::vector<int32_t> seen(static_cast<size_t>(clusterCount) + 1, 0);
    if (VerifyDirectory("", 0, seen) != 0) return -1;
    // A shared chain must be met as often as its count says: after LinkFile, a count of 2 needs
    // two entries that lead to the cluster. A cluster marked as used that no entry reaches has
    // seen 0 against its count and fails too.
    for (int32_t c = 1; c <= allocatedClusters; ++c) {
        const bool inUse = clusters[c].next != 0;
        if ((inUse && seen[static_cast<size_t>(c)] != clusters[c].refCount) ||
            (!inUse && seen[static_cast<size_t>(c)] != 0)) {
            FAT_REPORT("\"%s\": bad cluster");
            return -1;
        }
    }
    return 0;
}

}  // namespace tvk
