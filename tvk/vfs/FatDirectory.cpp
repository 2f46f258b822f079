// Archive directories: opening and closing files, lookups, directory entries
// and searches.
#include <algorithm>
#include <cstring>

#include "tvk/vfs/FatFileInfo.h"
#include "tvk/vfs/FatNameHash.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VFSPatchManager.h"

namespace tvk {

namespace {

constexpr int kPathCapacity = 260;
constexpr int kPartCapacity = 1024;

// A name that fills the whole field has no terminating NUL, so the length is bounded by the field.
std::string EntryName(const SFatDirEntry& entry)
{
    return std::string(entry.name, strnlen(entry.name, kFatNameLength));
}

// Expects the trailing slash that FindFirst adds: "" arrives as "/", "." as "./" and "!" as "!/".
bool IsRootSearch(const char* directory)
{
    return !std::strcmp(directory, "/") || !std::strcmp(directory, "./") || !std::strcmp(directory, "!/");
}

}  // namespace

// Tells whether lengths and first cluster read from disk can be used. An entry without data has
// first cluster -1 and stored length 0. The uncompressed length is only checked for sign, as it
// may exceed the archive's capacity.
bool CFatVirtualFileSystem::ValidEntry(const SFatDirEntry& entry) const
{
    // Widened before multiplying: 65536 clusters of 65536 bytes give 4294967296, which does not
    // fit 32 bits.
    const int64_t capacity = static_cast<int64_t>(allocatedClusters) * clusterSize;
    const bool noData = entry.firstCluster == -1 && entry.storedLength == 0;
    return entry.storedLength >= 0 && entry.storedLength <= capacity && entry.uncompressedLength >= 0 &&
           (noData || ValidCluster(entry.firstCluster));
}

void CFatVirtualFileSystem::FillFromEntry(FileInfo& info, const SFatDirEntry& entry)
{
    info.flags = entry.flags;
    info.storedLength = entry.storedLength;
    info.uncompressedLength = entry.uncompressedLength;
    info.firstCluster = entry.firstCluster;
    info.currentCluster = entry.firstCluster;
    // The cluster buffer does not yet hold the chain's first cluster.
    info.currentLoaded = false;
}

// Clearing the entry first pads the name with NULs, which EntryName and the free-slot tests rely
// on. Names are stored in lower case because create_FileInfo lowers the names that lookups compare
// with them.
void CFatVirtualFileSystem::BuildEntry(const FileInfo& info, const char* name, SFatDirEntry& entry) const
{
    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.name, name, strnlen(name, kFatNameLength));
    for (char& c : entry.name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    entry.flags = info.flags;
    entry.firstCluster = info.firstCluster;
    entry.storedLength = info.storedLength;
    entry.uncompressedLength = info.uncompressedLength;
}

// Splits a path into the lower-case folder and name that lookups use: "Data/Maps/Town.TXT" gives
// "data/maps" and "town.txt". A path without a folder gets "!", the mark for the root table.
// Returns null for an empty name, so a lookup never matches a cleared entry, whose name is empty.
std::unique_ptr<CFatVirtualFileSystem::FileInfo> CFatVirtualFileSystem::create_FileInfo(const char* path, int mode,
                                                                                        bool withBuffers)
{
    char directory[kPartCapacity], name[kPartCapacity], extension[kPartCapacity];
    SplitPath(path, directory, name, extension, kPartCapacity, kPartCapacity, kPartCapacity);
    auto info = std::make_unique<FileInfo>();
    info->name = name;
    if (*extension) info->name += std::string(".") + extension;
    if (info->name.empty()) {
        FAT_REPORT("\"%s\": null file name\n");
        return nullptr;
    }
    info->directory = *directory ? directory : "!";
    for (std::string* text : {&info->name, &info->directory})
        for (char& c : *text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    info->mode = mode;
    if (withBuffers && !AllocateBuffers(*info)) return nullptr;
    return info;
}

// The compressed flag decides which buffers are made, so info.flags must be final before the call.
// That is why openf creates the info without buffers and allocates after the lookup or the
// creation of the entry.
bool CFatVirtualFileSystem::AllocateBuffers(FileInfo& info)
{
    info.clusterBuffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(clusterSize)]());
    // Only compressed files need the block and its window.
    if (info.IsCompressed()) {
        info.blockBuffer.reset(new (std::nothrow) uint8_t[kFatBlockBuffer]);
        info.window.reset(new (std::nothrow) uint8_t[kFatWindow]);
    }
    // The non-throwing allocations above turn lack of memory into a report and false.
    if (!info.clusterBuffer || (info.IsCompressed() && (!info.blockBuffer || !info.window))) {
        TVK_REPORT("ErrorMemoryAlloc");
        return false;
    }
    return true;
}

// Takes ownership of the info and gives it the lowest free handle: with 1 and 3 open the next is
// 2. Handles run from 1 to kMaxOpenFiles, so slot 0 stays unused. On failure the info is
// destroyed.
int CFatVirtualFileSystem::TakeHandle(std::unique_ptr<FileInfo> info)
{
    int handle = 1;
    while (handle <= kMaxOpenFiles && openFiles[handle]) ++handle;
    if (handle > kMaxOpenFiles) {
        FAT_REPORT("\"%s\": too many opened files");
        return -1;
    }
    openFiles[handle] = std::move(info);
    ++openFileCount;
    return handle;
}

// Fills the info from the root table, the name hash or the folder's own entries, in that order.
// Folders are files of entries, so "a/b/c.txt" opens "a/b", which in turn opens "a", which is
// found in the root table and ends the recursion. The caller must hold the lock.
int CFatVirtualFileSystem::LookupEntry(FileInfo& info, bool useHash)
{
    if (info.directory == "!") {
        for (int32_t i = 0; i < usedRootEntries; ++i) {
            if (EntryName(root[i]) != info.name) continue;
            if (!ValidEntry(root[i])) {
                FAT_REPORT("\"%s\": bad cluster");
                return flAbsent;
            }
            FillFromEntry(info, root[i]);
            // RewriteEntry uses this slot to update the entry without searching again.
            info.rootSlot = i;
            return flFound;
        }
        return flAbsent;
    }
    if (useHash && nameHash && nameHash->IsLoaded()) {
        const int index = nameHash->Find(info.directory.c_str(), info.name.c_str());
        if (index >= 0) {
            const SFatHashRecord& record = nameHash->GetRecord(index);
            SFatDirEntry entry{};
            entry.flags = record.flags;
            entry.storedLength = record.storedLength;
            entry.uncompressedLength = record.uncompressedLength;
            entry.firstCluster = record.firstCluster;
            // A hash record counts only when it describes a file with plausible clusters;
            // otherwise the folder itself is searched below.
            if ((record.flags & efFile) && ValidEntry(entry)) {
                FillFromEntry(info, entry);
                return flFound;
            }
        }
    }
    // Folders are looked up without the hash, since the record test above accepts files only.
    const int directory = openf(info.directory.c_str(), fmRead, fkDirectory, 0);
    if (directory < 0) return flDirectoryMissing;
    int result = flAbsent;
    SFatDirEntry entry;
    const auto named = [&] { return EntryName(entry) == info.name; };
    if (ScanDirectory(directory, entry, "\"%s\": error reading directory for file", named) == dsStopped) {
        if (!ValidEntry(entry))
            FAT_REPORT("\"%s\": bad cluster");
        else {
            FillFromEntry(info, entry);
            result = flFound;
        }
    }
    Close(directory);
    return result;
}

// Reads entries from the handle's current position, which callers leave at the start by opening
// the folder just before. On dsStopped `entry` holds the match and `place` its offset; on dsEnded
// `place` is the offset just past the last entry. A partial entry counts as damage, not as the
// end.
CFatVirtualFileSystem::EDirectoryScan CFatVirtualFileSystem::ScanDirectory(int handle, SFatDirEntry& entry,
                                                                           const char* readError,
                                                                           const std::function<bool()>& stopHere,
                                                                           int32_t* place)
{
    for (int32_t offset = 0;; offset += kFatEntrySize) {
        if (place) *place = offset;
        const int n = Read(handle, &entry, kFatEntrySize);
        if (n == 0) return dsEnded;
        if (n != kFatEntrySize) {
            FAT_REPORT(readError);
            return dsDamaged;
        }
        if (stopHere()) return dsStopped;
    }
}

// Reuses the first free entry or adds one at the end. The file starts without clusters; Close
// later stores its final lengths.
bool CFatVirtualFileSystem::CreateEntry(FileInfo& info)
{
    if (info.name.size() > static_cast<size_t>(kFatNameLength)) return false;
    info.firstCluster = info.currentCluster = -1;
    info.storedLength = info.uncompressedLength = 0;
    if (info.directory == "!") {
        // Freed slots below usedRootEntries are filled first. With slots 0 to 4 used and 2 freed,
        // the new entry goes to 2 and the count stays 5; with none free it goes to 5 and the count
        // becomes 6.
        int32_t slot = 0;
        while (slot < usedRootEntries && root[slot].name[0]) ++slot;
        if (slot >= rootEntryCount) {
            FAT_REPORT("\"%s\": root directory full\n");
            return false;
        }
        BuildEntry(info, info.name.c_str(), root[slot]);
        info.rootSlot = slot;
        usedRootEntries = std::max(usedRootEntries, slot + 1);
        return true;
    }
    const int directory = openf(info.directory.c_str(), fmRead | fmWrite, fkDirectory, 0);
    if (directory < 0) return false;
    int32_t place = 0;
    SFatDirEntry entry;
    const auto unused = [&] { return !entry.name[0]; };
    // Both other outcomes leave a usable offset in `place`: a free entry, or the end of the
    // folder, where the write extends it. After three used entries that is 3 * kFatEntrySize.
    if (ScanDirectory(directory, entry, "\"%s\": error seeking directory for empty place", unused, &place) ==
        dsDamaged) {
        Close(directory);
        return false;
    }
    // The scan has read past the free entry, so the position must go back before writing.
    bool ok = Seek(directory, place, 0) == 0;
    if (!ok) FAT_REPORT("\"%s\": error seeking in directory");
    BuildEntry(info, info.name.c_str(), entry);
    if (ok && Write(directory, &entry, kFatEntrySize) != kFatEntrySize) {
        FAT_REPORT("\"%s\": error writing directory for file");
        ok = false;
    }
    // Close comes first in the condition so that the folder is closed even after a failed write.
    return Close(directory) == 0 && ok;
}

bool CFatVirtualFileSystem::RewriteEntry(FileInfo& info, const char* newName, bool remove)
{
    const char* name = newName ? newName : info.name.c_str();
    if (info.directory == "!") {
        if (info.rootSlot < 0 || info.rootSlot >= rootEntryCount) return false;
        if (remove)
            std::memset(&root[info.rootSlot], 0, sizeof(SFatDirEntry));
        else
            BuildEntry(info, name, root[info.rootSlot]);
        return true;
    }
    const int directory = openf(info.directory.c_str(), fmRead | fmWrite, fkDirectory, 0);
    if (directory < 0) return false;
    int32_t place = 0;
    SFatDirEntry entry;
    const auto named = [&] { return EntryName(entry) == info.name; };
    const bool found =
        ScanDirectory(directory, entry, "\"%s\": error reading directory for file", named, &place) == dsStopped;
    bool written = false;
    if (found) {
        if (remove)
            std::memset(&entry, 0, sizeof entry);
        else
            BuildEntry(info, name, entry);
        if (Seek(directory, place, 0) != 0)
            FAT_REPORT("\"%s\": error seeking in directory");
        else
            written = Write(directory, &entry, kFatEntrySize) == kFatEntrySize;
        // LookupEntry prefers the hash to the folder, so the record must receive the new lengths
        // and first cluster too.
        if (written && !remove && !(info.flags & efDirectory))
            nameHash->Enter(info.directory.c_str(), EntryName(entry).c_str(), entry.flags, entry.storedLength,
                            entry.uncompressedLength, entry.firstCluster);
    }
    Close(directory);
    return written;
}

// Common way in for files and folders, also used by the lookups themselves; the lock must
// therefore allow the same thread to take it again. Returns a handle above 0 or -1. Patches are
// asked first, then the entry is looked up, checked against the mode and possibly truncated or
// created.
int CFatVirtualFileSystem::openf(const char* path, int mode, int kind, int useHash)
{
    if (!path) {
        FAT_REPORT("\"%s\": null file name (openf)");
        return -1;
    }
    if (!isOpen) return -1;
    CLockGuard guard(lock);
    if (openFileCount >= kMaxOpenFiles) return -1;
    if (patchManager) {
        if (CFatVirtualFileSystem* patch = patchManager->Lookup(path)) {
            const int patchHandle = patch->Open(path, mode, 1);
            if (patchHandle < 0) return -1;
            // A file in a patch gets a handle here that only refers to the patch's own handle,
            // which Close passes on.
            auto info = std::make_unique<FileInfo>();
            info->patchHandle = patchHandle;
            info->patch = patch;
            info->mode = mode;
            const int handle = TakeHandle(std::move(info));
            // Without a handle of ours nobody could close the patch's file later.
            if (handle < 0) patch->Close(patchHandle);
            return handle;
        }
    }
    if (mode & fmAppend) mode |= fmWrite;
    if ((mode & fmWrite) && !(flags & afWritable)) return -1;
    const size_t length = std::strlen(path);
    // The last part must be a name; folders are opened without their trailing slash.
    if (length == 0 || path[length - 1] == '/' || path[length - 1] == '\\') return -1;
    std::unique_ptr<FileInfo> info = create_FileInfo(path, mode, false);
    if (!info) return -1;
    const int found = LookupEntry(*info, useHash != 0);
    if (found == flDirectoryMissing) return -1;
    if (found == flFound) {
        const bool isDirectory = info->flags & efDirectory;
        // The entry must be of the kind asked for: a folder does not open as a file, nor a file as
        // a folder.
        if (isDirectory != (kind == fkDirectory) || (!isDirectory && !(info->flags & efFile))) return -1;
        if ((info->flags & efReadOnly) && (mode & (fmWrite | fmTruncate))) return -1;
        // Compressed data can only be written anew from the start, not changed in place.
        if (info->IsCompressed() && (mode & fmWrite) && !(mode & fmTruncate)) return -1;
        if ((mode & fmWrite) && (mode & fmTruncate)) {
            // Buffers come before the release, so that running out of memory leaves the old
            // contents alone.
            if (!AllocateBuffers(*info)) return -1;
            ReleaseChain(info->firstCluster);
            info->firstCluster = info->currentCluster = -1;
            info->storedLength = info->uncompressedLength = 0;
        } else {
            // A shared chain is written only after truncation, which detaches it.
            if ((mode & fmWrite) && info->firstCluster != -1 && clusters[info->firstCluster].refCount > 1) return -1;
            if (!AllocateBuffers(*info)) return -1;
            // Appending starts at the end, so nothing already written is lost.
            if ((mode & fmAppend) && !info->IsCompressed() && !SeekStored(*info, info->storedLength)) return -1;
        }
    } else {
        // A missing file is created only when writing is asked for together with fmCreate or
        // fmCompressed.
        if (!(mode & (fmCreate | fmCompressed)) || !(mode & fmWrite) || !IsArchivePath(path)) return -1;
        // `kind` goes straight into the entry flags, so the fk values must match the ef bits
        // tested above.
        info->flags = kind | ((mode & fmCompressed) ? efCompressed : 0);
        if (!CreateEntry(*info) || !AllocateBuffers(*info)) return -1;
    }
    return TakeHandle(std::move(info));
}

int CFatVirtualFileSystem::Open(const char* path, int mode, int useHash)
{
    if (!path) {
        FAT_REPORT("\"%s\": null file name (Open)");
        return -1;
    }
    char normal[kPathCapacity + 1];
    NormalizeSlashes(path, normal, '/', sizeof normal);
    if (!*normal) return -1;
    return openf(normal, mode, fkFile, useHash);
}

// Writes the lengths and first cluster of a written file back to its entry. A folder opened for
// writing is itself a written file, so closing it updates its parent's entry, and so on up to the
// root table. The handle is freed even when this fails.
int CFatVirtualFileSystem::Close(int handle)
{
    CLockGuard guard(lock);
    FileInfo* info = GetInfo(handle);
    if (!info) return -1;
    int result = 0;
    if (info->patch)
        result = info->patch->Close(info->patchHandle);
    else if (info->IsWriting())
        result = RewriteEntry(*info, nullptr, false) ? 0 : -1;
    openFiles[handle].reset();
    --openFileCount;
    return result;
}

// Returns 2 for a folder, 1 for a file, 0 for neither and -1 for a null or empty path, so callers
// must compare with a value and not test for nonzero.
int CFatVirtualFileSystem::FileExists(const char* path)
{
    if (!path) {
        FAT_REPORT("\"%s\": null file name (FileExists)\n");
        return -1;
    }
    if (!*path) return -1;
    if (!isOpen) return 0;
    if (patchManager) {
        if (CFatVirtualFileSystem* patch = patchManager->Lookup(path)) return patch->FileExists(path);
    }
    char normal[kPathCapacity + 1];
    NormalizeSlashes(path, normal, '/', sizeof normal);
    CLockGuard guard(lock);
    // No buffers are needed, as only the entry's flags are read.
    std::unique_ptr<FileInfo> info = create_FileInfo(normal, fmRead, false);
    if (!info || LookupEntry(*info, true) != flFound) return 0;
    return (info->flags & efDirectory) ? 2 : 1;
}

bool CFatVirtualFileSystem::DirectoryExists(const char* path) { return FileExists(path) == 2; }

bool CFatVirtualFileSystem::GetEntryInfo(const char* path, SFatEntryInfo* out)
{
    if (!path || !out || !isOpen) return false;
    char normal[kPathCapacity + 1];
    NormalizeSlashes(path, normal, '/', sizeof normal);
    CLockGuard guard(lock);
    std::unique_ptr<FileInfo> info = create_FileInfo(normal, fmRead, false);
    // Skips the hash so that the values come from the directory entry itself.
    if (!info || LookupEntry(*info, false) != flFound) return false;
    out->flags = info->flags;
    out->storedLength = info->storedLength;
    out->uncompressedLength = info->uncompressedLength;
    out->firstCluster = info->firstCluster;
    return true;
}

int CFatVirtualFileSystem::MakeDirectory(const char* path, int skipIfExists)
{
    if (skipIfExists && DirectoryExists(path)) return 0;
    return CreateDirectoryEntry(path);
}

int CFatVirtualFileSystem::CreateDirectoryEntry(const char* path)
{
    // Nonzero covers an existing file or folder as well as an empty path.
    if (!path || FileExists(path) != 0) return -1;
    const int handle = openf(path, fmRead | fmWrite | fmCreate, fkDirectory, 0);
    if (handle < 0) return -1;
    // Closing stores the new folder's entry, so its result is the result of the creation.
    return Close(handle);
}

int CFatVirtualFileSystem::MakePath(const char* path)
{
    char normal[256];
    NormalizeSlashes(path, normal, '/', sizeof normal);
    if (!*normal || !std::strcmp(normal, "/")) return -1;
    size_t length = std::strlen(normal);
    if (normal[length - 1] == '/') normal[--length] = 0;
    // Cuts the path at each slash in turn and makes what is missing: "a/b/c" tries "a", "a/b" and
    // "a/b/c". The round at i == length handles the last part, and a leading slash is passed over.
    for (size_t i = normal[0] == '/' ? 1 : 0; i <= length; ++i) {
        if (i < length && normal[i] != '/') continue;
        if (i == 0) continue;
        const char saved = normal[i];
        normal[i] = 0;
        const bool failed = !DirectoryExists(normal) && MakeDirectory(normal, 0) != 0;
        normal[i] = saved;
        if (failed) return -1;
    }
    return 0;
}

// Starts a search in one of two forms. The root is walked by index, with position 0 or more and no
// handle; other folders are read through a handle, with position -1. FindNext and FindClose tell
// them apart by that sign. `search` must be initialised, because an earlier search in it is closed
// first.
bool CFatVirtualFileSystem::FindFirst(const char* directory, const char* mask, SFindData* search)
{
    if (!search || !directory || !isOpen) return false;
    FindClose(search);
    const size_t n = std::strlen(directory);
    const bool hasSlash = n > 0 && (directory[n - 1] == '/' || directory[n - 1] == '\\');
    std::snprintf(search->directory, sizeof search->directory, "%s%s", directory, hasSlash ? "" : "/");
    search->handle = -1;
    search->found = SFoundEntry{};
    if (IsRootSearch(search->directory)) {
        search->position = 0;
    } else {
        search->handle = openf(directory, fmRead, fkDirectory, 0);
        if (search->handle < 0) return false;
        search->position = -1;
    }
    if (!search->masks.Compile(mask)) {
        FindClose(search);
        return false;
    }
    search->active = 1;
    return true;
}

// Returns the next match or null at the end. The name points into `search`, so the following call
// overwrites it.
const char* CFatVirtualFileSystem::FindNext(SFindData* search)
{
    if (!search || !search->active) return nullptr;
    for (;;) {
        SFatDirEntry entry;
        if (search->position >= 0) {
            // The root listing skips free entries and goes on to the last used one.
            while (search->position < usedRootEntries && !root[search->position].name[0]) ++search->position;
            if (search->position >= usedRootEntries) return nullptr;
            entry = root[search->position++];
        } else if (Read(search->handle, &entry, kFatEntrySize) != kFatEntrySize) {
            return nullptr;
        }
        SFoundEntry& found = search->found;
        found = SFoundEntry{};
        std::memcpy(found.name, entry.name, strnlen(entry.name, kFatNameLength));
        found.isDirectory = (entry.flags & efDirectory) != 0;
        found.isFile = (entry.flags & efFile) != 0;
        found.isReadOnly = (entry.flags & efReadOnly) != 0;
        // Callers see the unpacked size: a file stored in 300 bytes that unpacks to 1000 is listed
        // with 1000.
        found.size = (entry.flags & efCompressed) ? entry.uncompressedLength : entry.storedLength;
        // The mask filters files only; "*.txt" still returns the folder "maps", so that callers
        // can descend into it.
        if (found.isDirectory || search->masks.Matches(found.name)) return found.name;
    }
}

int CFatVirtualFileSystem::FindClose(SFindData* search)
{
    if (!search) return -1;
    search->masks.Free();
    // Clearing `active` below makes a second call harmless: the handle, which may by then belong
    // to another file, is not closed again.
    if (search->active && search->position < 0 && search->handle > 0) Close(search->handle);
    search->handle = -1;
    search->active = 0;
    return 0;
}

}  // namespace tvk
